// What the updater installs, tried as it tries a new executable: the check of the
// file (update/ExecutableCheck.h) and, when that passes, its answer to --version
// (update/AnswerCheck.h). The program itself passes both; every other download fails the
// one that shows its fault, so that none is installed and then fails to start.
#include "ElfSamples.h"
#include "update/AnswerCheck.h"
#include "update/ExecutableCheck.h"
#include "update/VersionAnswer.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/types.h>
#include <unistd.h>

using namespace updater;
using namespace elfsamples;

namespace {

// A program that never ends is given this long.
constexpr int kShortLimitMs = 500;

QByteArray programOnPath(const QString& name)
{
    return contentOf(QStandardPaths::findExecutable(name));
}

// Why the check's one end says the executable is no answer; empty when it answered.
QString problemOf(const QSignalSpy& ended)
{
    const auto answer = ended.first().first().value<platform::Expected<void>>();
    return answer ? QString() : answer.failure().description;
}

// A process the misbehaving download started, by the marker it wrote into its folder.
struct Marker {
    pid_t pid = 0;
    QByteArray startTime;
};

QList<Marker> markersIn(const QDir& folder)
{
    QList<Marker> markers;
    for (const QString& name : folder.entryList({QStringLiteral("pid-*")}, QDir::Files))
        markers.append({pid_t(name.mid(4).toInt()), contentOf(folder.filePath(name)).trimmed()});
    return markers;
}

// Whether the process of the marker is still there (as a zombie, too): a process of
// that number with that start time. A later process that got the number differs in
// its start time.
bool isAlive(const Marker& marker)
{
    const QByteArray stat = contentOf(QStringLiteral("/proc/%1/stat").arg(marker.pid));
    if (stat.isEmpty())
        return false;
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    // The fields after the name start with the 3rd; the start time is the 22nd.
    return fields.size() > 19 && fields[19] == marker.startTime;
}

// The processes (zombies too) whose parent is this test.
int childrenOfThisProcess()
{
    int children = 0;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const QByteArray stat = contentOf(QStringLiteral("/proc/%1/stat").arg(entry));
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        children += fields.size() > 1 && fields[1].toLongLong() == ::getpid();
    }
    return children;
}

// The write end of a pipe into which every fork handler of the child side writes a
// byte, in the process the fork made.
int forkHandlerPipe = -1;

void noteForkInChild()
{
    const char byte = 1;
    (void)!::write(forkHandlerPipe, &byte, 1);
}

// Copies the misbehaving download into folder as "vistrel", told what to do.
QString placeMisbehavingDownload(const QTemporaryDir& folder, const QByteArray& behaviour)
{
    const QString path = folder.filePath(QStringLiteral("vistrel"));
    if (!QFile::copy(QStringLiteral(MISBEHAVING_PROGRAM), path))
        return {};
    QFile file(folder.filePath(QStringLiteral("behaviour")));
    if (!file.open(QIODevice::WriteOnly) || file.write(behaviour) != behaviour.size())
        return {};
    return path;
}

} // namespace

class AnswerCheckTest : public QObject {
    Q_OBJECT

private slots:
    void tellsWhatMayBeInstalled_data()
    {
        QTest::addColumn<QByteArray>("download");
        QTest::addColumn<int>("limitMs");
        // Empty: it may be installed; otherwise which defence refuses it and why.
        QTest::addColumn<QString>("refusal");
        const QByteArray program = contentOf(QStringLiteral(VISTREL_EXECUTABLE));
        const QByteArray zeros(64, '\0');
        const int limit = kVersionAnswerLimitMs;
        const QString answer = QStringLiteral("answer: ");
        const QString check = QStringLiteral("check: ");

        QTest::newRow("the program") << program << limit << QString();
        QTest::newRow("the stand-in for a new version")
            << contentOf(QStringLiteral(ANSWERING_PROGRAM)) << limit << QString();
        QTest::newRow("the string component") << contentOf(QStringLiteral(LEXMARA_LIBRARY)) << limit
                                              << check + QStringLiteral("it is a shared library, not a program");
        QTest::newRow("184 bytes whose entry point is 0")
            << tinyProgram(zeros, 0) << limit
            << check + QStringLiteral("its entry point lies in no executable segment");
        QTest::newRow("184 bytes with zeros at the entry point")
            << tinyProgram(zeros) << limit << answer + QStringLiteral("it crashed when asked for its version");
        if (!endlessLoop().isEmpty())
            QTest::newRow("a program that never ends")
                << tinyProgram(endlessLoop() + zeros) << kShortLimitMs
                << answer + QStringLiteral("it did not answer --version in time");
        QTest::newRow("overlapping loads, the entry point outside them")
            << withOverlappingLoads(program) << limit
            << check + QStringLiteral("its loadable segments overlap or are out of order");
        QTest::newRow("a missing program interpreter")
            << withMissingInterpreter(program) << limit
            << check + QStringLiteral("its program interpreter /nonexistent/ld.so is not on this computer");
        QTest::newRow("65534 program headers")
            << tinyProgram(zeros, {}, 65534) << limit
            << check + QStringLiteral("its program header table is larger than 64 KiB");
        QTest::newRow("the section count taken from the first section header")
            << withSectionCountInFirstSection(program) << limit
            << check + QStringLiteral("its section count is not valid");
        QTest::newRow("a program that fails")
            << programOnPath(QStringLiteral("false")) << limit << answer + QStringLiteral("it ended with exit code 1");
        QTest::newRow("a program that says nothing")
            << programOnPath(QStringLiteral("true")) << limit
            << answer + QStringLiteral("it did not answer --version with its title and version");
        QTest::newRow("another program's version")
            << programOnPath(QStringLiteral("sleep")) << limit
            << answer + QStringLiteral("it did not answer --version with its title and version");
    }

    void tellsWhatMayBeInstalled()
    {
        QFETCH(QByteArray, download);
        QFETCH(int, limitMs);
        QFETCH(QString, refusal);
        QVERIFY(!download.isEmpty());
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("vistrel"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(download), download.size());
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        QString found;
        const ExecutableCheck check = checkExecutableFile(QFile::encodeName(path).constData());
        if (!check.passed()) {
            found = QStringLiteral("check: ") + QString::fromStdString(check.description());
        } else {
            AnswerCheck answer(limitMs);
            QSignalSpy ended(&answer, &AnswerCheck::ended);
            answer.start(path);
            QVERIFY(ended.wait(kVersionAnswerLimitMs * 2));
            const QString problem = problemOf(ended);
            found = problem.isEmpty() ? QString() : QStringLiteral("answer: ") + problem;
        }
        QVERIFY2(refusal.isEmpty() ? found.isEmpty() : found.startsWith(refusal), qPrintable(found));
    }

    // The answer is judged on the first line, cut at the size cap, of what was printed.
    void judgesTheAnswer_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<bool>("answered");
        QTest::newRow("the version") << 0 << QByteArray("Vistrel 2.0.1\n") << true;
        QTest::newRow("without a line end") << 0 << QByteArray("Vistrel 10.20.300") << true;
        QTest::newRow("more lines") << 0 << QByteArray("Vistrel 2.0.1\nmore\n") << true;
        QTest::newRow("a failure") << 3 << QByteArray("Vistrel 2.0.1\n") << false;
        QTest::newRow("nothing") << 0 << QByteArray() << false;
        QTest::newRow("two numbers") << 0 << QByteArray("Vistrel 2.0\n") << false;
        QTest::newRow("four numbers") << 0 << QByteArray("Vistrel 2.0.1.1\n") << false;
        QTest::newRow("an empty number") << 0 << QByteArray("Vistrel 2..1\n") << false;
        QTest::newRow("a letter") << 0 << QByteArray("Vistrel 2.0.1a\n") << false;
        QTest::newRow("another title") << 0 << QByteArray("Vistrelx 2.0.1\n") << false;
        QTest::newRow("the title alone") << 0 << QByteArray("Vistrel\n") << false;
        QTest::newRow("the version on the second line") << 0 << QByteArray("starting\nVistrel 2.0.1\n") << false;
    }

    void judgesTheAnswer()
    {
        QFETCH(int, exitCode);
        QFETCH(QByteArray, output);
        QFETCH(bool, answered);
        VersionRun run;
        run.end = VersionRun::End::Exited;
        run.exitCode = exitCode;
        VersionRun::keep(run.output, output.toStdString());
        QCOMPARE(versionAnswerProblem(run).empty(), answered);
    }

    void keepsNoMoreThanTheSizeCap()
    {
        std::string kept;
        VersionRun::keep(kept, std::string(kVersionAnswerSizeCap - 1, 'a'));
        VersionRun::keep(kept, "bcd");
        VersionRun::keep(kept, "e");
        QCOMPARE(kept.size(), kVersionAnswerSizeCap);
        QCOMPARE(kept.back(), 'b');
    }

    // However a download starts processes of its own, none of them outlives the check:
    // its end is the end of every process the download started, answered or not.
    void leavesNoProcessBehind_data()
    {
        QTest::addColumn<QByteArray>("behaviour");
        QTest::addColumn<int>("processes");
        QTest::addColumn<bool>("answered");
        QTest::newRow("20 children in its group") << QByteArray("group right") << 21 << true;
        QTest::newRow("a daemon in a session of its own") << QByteArray("daemon right") << 2 << true;
        QTest::newRow("a child that holds the output") << QByteArray("pipe right") << 2 << true;
        QTest::newRow("all three, and a wrong answer") << QByteArray("all wrong") << 23 << false;
        QTest::newRow("all three, and no end") << QByteArray("all never") << 23 << false;
        QTest::newRow("none") << QByteArray("none right") << 1 << true;
    }

    void leavesNoProcessBehind()
    {
        QFETCH(QByteArray, behaviour);
        QFETCH(int, processes);
        QFETCH(bool, answered);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = placeMisbehavingDownload(folder, behaviour);
        QVERIFY(!path.isEmpty());

        AnswerCheck answer(kVersionAnswerLimitMs);
        QSignalSpy ended(&answer, &AnswerCheck::ended);
        answer.start(path);
        QVERIFY(ended.wait(kVersionAnswerLimitMs * 4));
        QCOMPARE(problemOf(ended).isEmpty(), answered);

        const QList<Marker> markers = markersIn(QDir(folder.path()));
        QStringList alive;
        for (const Marker& marker : markers) {
            if (isAlive(marker)) {
                alive.append(QString::number(marker.pid));
                ::kill(marker.pid, SIGKILL);
            }
        }
        QVERIFY2(alive.isEmpty(), qPrintable(QStringLiteral("still running: ") + alive.join(u' ')));
        QCOMPARE(markers.size(), processes);
    }

    // A cancelled check ends the download's processes too, after it has returned.
    void aCancelledCheckLeavesNoProcessBehind()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = placeMisbehavingDownload(folder, "all never");
        QVERIFY(!path.isEmpty());
        const QDir markerFolder(folder.path());
        AnswerCheck answer(kVersionAnswerLimitMs * 100);
        QSignalSpy ended(&answer, &AnswerCheck::ended);
        answer.start(path);
        QVERIFY(QTest::qWaitFor([&] { return markersIn(markerFolder).size() == 23; }, kVersionAnswerLimitMs * 4));
        answer.cancel();
        const QList<Marker> markers = markersIn(markerFolder);
        QVERIFY(QTest::qWaitFor([&] { return std::ranges::none_of(markers, isAlive); }, kVersionAnswerLimitMs * 4));
        // The run's keeper is reaped from the event loop: no child of the check is left.
        QVERIFY(QTest::qWaitFor([] { return childrenOfThisProcess() == 0; }, kVersionAnswerLimitMs * 4));
        QCOMPARE(ended.size(), 0);
    }

    // The download sees no display (not through an X authority file either), and runs
    // with a bound on its address space (except in a sanitizer's build, whose shadow
    // memory alone is far larger) and on the processes it may start.
    void runsWithoutADisplayAndWithinLimits()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = placeMisbehavingDownload(folder, "none right");
        QVERIFY(!path.isEmpty());
        const QList<QByteArray> display = {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"};
        for (const QByteArray& variable : display)
            qputenv(variable.constData(), "set by the test");

        AnswerCheck answer(kVersionAnswerLimitMs);
        QSignalSpy ended(&answer, &AnswerCheck::ended);
        answer.start(path);
        const bool answered = ended.wait(kVersionAnswerLimitMs * 4);
        for (const QByteArray& variable : display)
            qunsetenv(variable.constData());
        QVERIFY(answered);
        QCOMPARE(problemOf(ended), QString());

        const QList<QByteArray> limits = contentOf(folder.filePath(QStringLiteral("limits"))).trimmed().split(' ');
        QCOMPARE(limits.size(), 3);
        QCOMPARE(limits[0].toLongLong(), kVersionAnswerAddressSpaceLimited ? qint64(kVersionAnswerAddressSpace) : -1);
        QVERIFY2(limits[1].toLongLong() > 0, limits[1].constData());
        QCOMPARE(limits[2], QByteArray("0"));
    }

    // The run starts its processes without fork(), which would run the fork handlers
    // every library of the caller registered (pthread_atfork) in each of them.
    void startsItsProcessesWithoutTheForkHandlers()
    {
        int handlerPipe[2];
        QCOMPARE(::pipe2(handlerPipe, O_CLOEXEC | O_NONBLOCK), 0);
        forkHandlerPipe = handlerPipe[1];
        QCOMPARE(::pthread_atfork(nullptr, nullptr, noteForkInChild), 0);
        QTemporaryDir folder;
        const QString path = placeMisbehavingDownload(folder, "none right");
        QVERIFY(!path.isEmpty());

        AnswerCheck answer(kVersionAnswerLimitMs);
        QSignalSpy ended(&answer, &AnswerCheck::ended);
        answer.start(path);
        QVERIFY(ended.wait(kVersionAnswerLimitMs * 4));
        QCOMPARE(problemOf(ended), QString());
        char bytes[16];
        QCOMPARE(::read(handlerPipe[0], bytes, sizeof bytes), ssize_t(-1));
        ::close(handlerPipe[0]);
        // The handler stays registered; it has nowhere to write now.
        forkHandlerPipe = -1;
        ::close(handlerPipe[1]);
    }

    void aProgramThatCannotStartIsNoAnswer()
    {
        QTemporaryDir folder;
        AnswerCheck answer(kVersionAnswerLimitMs);
        QSignalSpy ended(&answer, &AnswerCheck::ended);
        answer.start(folder.filePath(QStringLiteral("missing")));
        QVERIFY(ended.wait(kVersionAnswerLimitMs * 2));
        QVERIFY2(problemOf(ended).startsWith(QStringLiteral("it cannot be started: ")), qPrintable(problemOf(ended)));
    }
};

QTEST_GUILESS_MAIN(AnswerCheckTest)
#include "test_answercheck.moc"
