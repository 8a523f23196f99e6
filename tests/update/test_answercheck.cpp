// What the updater installs, tried as it tries a new executable: the check of the
// file (update/ExecutableCheck.h) and, when that passes, its answer to --version
// (update/AnswerCheck.h). The program itself passes both; every other download fails the
// one that shows its fault, so that none is installed and then fails to start.
#include "ElfSamples.h"
#include "MisbehavingDownload.h"
#include "update/AnswerCheck.h"
#include "update/ExecutableCheck.h"
#include "update/VersionAnswer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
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
            AnswerCheckEnds ended(answer);
            answer.start(path);
            QVERIFY(ended.wait(kVersionAnswerLimitMs * 2));
            const QString problem = ended.problem();
            found = problem.isEmpty() ? QString() : QStringLiteral("answer: ") + problem;
        }
        QVERIFY2(refusal.isEmpty() ? found.isEmpty() : found.startsWith(refusal), qPrintable(found));
    }

    // The answer is judged on the first line, cut at the size cap, of what was printed;
    // the version it gives follows the title.
    void judgesTheAnswer_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("output");
        // Empty when it is no answer.
        QTest::addColumn<QByteArray>("version");
        QTest::newRow("the version") << 0 << QByteArray("Vistrel 2.0.1\n") << QByteArray("2.0.1");
        QTest::newRow("without a line end") << 0 << QByteArray("Vistrel 10.20.300") << QByteArray("10.20.300");
        QTest::newRow("more lines") << 0 << QByteArray("Vistrel 2.0.1\nmore\n") << QByteArray("2.0.1");
        QTest::newRow("a failure") << 3 << QByteArray("Vistrel 2.0.1\n") << QByteArray();
        QTest::newRow("nothing") << 0 << QByteArray() << QByteArray();
        QTest::newRow("two numbers") << 0 << QByteArray("Vistrel 2.0\n") << QByteArray();
        QTest::newRow("four numbers") << 0 << QByteArray("Vistrel 2.0.1.1\n") << QByteArray();
        QTest::newRow("an empty number") << 0 << QByteArray("Vistrel 2..1\n") << QByteArray();
        QTest::newRow("a letter") << 0 << QByteArray("Vistrel 2.0.1a\n") << QByteArray();
        QTest::newRow("another title") << 0 << QByteArray("Vistrelx 2.0.1\n") << QByteArray();
        QTest::newRow("the title alone") << 0 << QByteArray("Vistrel\n") << QByteArray();
        QTest::newRow("the version on the second line") << 0 << QByteArray("starting\nVistrel 2.0.1\n") << QByteArray();
    }

    void judgesTheAnswer()
    {
        QFETCH(int, exitCode);
        QFETCH(QByteArray, output);
        QFETCH(QByteArray, version);
        VersionRun run;
        run.end = VersionRun::End::Exited;
        run.exitCode = exitCode;
        VersionRun::keep(run.output, output.toStdString());
        QCOMPARE(versionAnswerProblem(run).empty(), !version.isEmpty());
        QCOMPARE(QByteArray::fromStdString(answeredVersion(run)), version);
    }

    // The check gives the version the executable answered.
    void givesTheAnsweredVersion()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("vistrel"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(answeringProgram("2.0.7")) > 0);
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
        AnswerCheck answer(kVersionAnswerLimitMs);
        AnswerCheckEnds ended(answer);
        answer.start(path);
        QVERIFY(ended.wait(kVersionAnswerLimitMs * 4));
        const auto version = ended.first();
        QVERIFY(version);
        QCOMPARE(*version, QByteArray("2.0.7"));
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
    // its end is the end of every process the download started, answered or not, in
    // namespaces of its own and under its keeper alone. Only in namespaces does this
    // hold for a download that kills its keeper: there it cannot see it.
    void leavesNoProcessBehind_data()
    {
        QTest::addColumn<QByteArray>("behaviour");
        QTest::addColumn<int>("processes");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("withoutNamespaces");
        for (const bool without : {false, true}) {
            const char* way = without ? "under its keeper alone" : "in namespaces";
            QTest::addRow("20 children in its group, %s", way) << QByteArray("group right") << 21 << true << without;
            QTest::addRow("a daemon in a session of its own, %s", way)
                << QByteArray("daemon right") << 2 << true << without;
            QTest::addRow("a child that holds the output, %s", way) << QByteArray("pipe right") << 2 << true << without;
            QTest::addRow("all three, and a wrong answer, %s", way)
                << QByteArray("all wrong") << 23 << false << without;
            QTest::addRow("all three, and no end, %s", way) << QByteArray("all never") << 23 << false << without;
            QTest::addRow("none, %s", way) << QByteArray("none right") << 1 << true << without;
        }
        QTest::newRow("a deaf daemon, and a kill of its keeper, in namespaces")
            << QByteArray("killkeeper right") << 2 << true << false;
    }

    void leavesNoProcessBehind()
    {
        QFETCH(QByteArray, behaviour);
        QFETCH(int, processes);
        QFETCH(bool, answered);
        QFETCH(bool, withoutNamespaces);
        const bool namespaces = !withoutNamespaces && machineHasNamespaces();
        if (behaviour.startsWith("killkeeper") && !namespaces)
            QSKIP("This machine makes no namespaces for the download.");
        MisbehavingDownloadInFolder download(behaviour);
        QVERIFY(download.isReady());
        MisbehavingRun& run = download.run();
        const WithoutNamespaces isolation(withoutNamespaces);

        AnswerCheck answer(kVersionAnswerLimitMs);
        AnswerCheckEnds ended(answer);
        answer.start(download.path());
        QVERIFY(ended.wait(kVersionAnswerLimitMs * 4));
        const QString left = run.killRunning();
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("still running: ") + left));
        QCOMPARE(ended.problem().isEmpty(), answered);
        QCOMPARE(run.processes(), processes);
        QCOMPARE(run.ranInNamespaces(), namespaces);
    }

    // A cancelled check ends the download's processes too, after it has returned.
    void aCancelledCheckLeavesNoProcessBehind()
    {
        MisbehavingDownloadInFolder download("all never");
        QVERIFY(download.isReady());
        MisbehavingRun& run = download.run();
        AnswerCheck answer(kVersionAnswerLimitMs * 100);
        AnswerCheckEnds ended(answer);
        answer.start(download.path());
        QVERIFY(QTest::qWaitFor([&run] { return run.processes() == 23; }, kVersionAnswerLimitMs * 4));
        answer.cancel();
        QVERIFY(QTest::qWaitFor([&run] { return run.running().isEmpty(); }, kVersionAnswerLimitMs * 4));
        // The run's keeper is reaped from the event loop: no child of the check is left.
        QVERIFY(QTest::qWaitFor([] { return childrenOfThisProcess() == 0; }, kVersionAnswerLimitMs * 4));
        QCOMPARE(ended.size(), 0);
    }

    // The download sees no display (not through an X authority file either), and runs
    // with a bound on its CPU time, on its address space (except in a sanitizer's
    // build, whose shadow memory alone is far larger) and on the processes it may start.
    void runsWithoutADisplayAndWithinLimits_data()
    {
        QTest::addColumn<bool>("withoutNamespaces");
        QTest::newRow("in namespaces") << false;
        QTest::newRow("under its keeper alone") << true;
    }

    void runsWithoutADisplayAndWithinLimits()
    {
        QFETCH(bool, withoutNamespaces);
        MisbehavingDownloadInFolder download("none right");
        QVERIFY(download.isReady());
        MisbehavingRun& run = download.run();
        const WithoutNamespaces isolation(withoutNamespaces);
        const QList<QByteArray> display = {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"};
        for (const QByteArray& variable : display)
            qputenv(variable.constData(), "set by the test");

        AnswerCheck answer(kVersionAnswerLimitMs);
        AnswerCheckEnds ended(answer);
        answer.start(download.path());
        const bool answered = ended.wait(kVersionAnswerLimitMs * 4);
        for (const QByteArray& variable : display)
            qunsetenv(variable.constData());
        QVERIFY(answered);
        QCOMPARE(ended.problem(), QString());

        const QList<QByteArray> limits = run.limits();
        QCOMPARE(limits.size(), 5);
        QCOMPARE(limits[0].toLongLong(), kVersionAnswerAddressSpaceLimited ? qint64(kVersionAnswerAddressSpace) : -1);
        QCOMPARE(limits[1].toLongLong(), qint64(kVersionAnswerCpuSeconds));
        QVERIFY2(limits[2].toLongLong() > 0, limits[2].constData());
        QCOMPARE(limits[3], QByteArray("0"));
    }

    // In its namespaces the download can write to no file, its own folder's or any
    // other, and reach no network, not even this machine's loopback; under its keeper
    // alone it can.
    void changesNoFileAndReachesNoNetwork_data()
    {
        QTest::addColumn<bool>("withoutNamespaces");
        QTest::newRow("in namespaces") << false;
        QTest::newRow("under its keeper alone") << true;
    }

    void changesNoFileAndReachesNoNetwork()
    {
        QFETCH(bool, withoutNamespaces);
        if (!withoutNamespaces && !machineHasNamespaces())
            QSKIP("This machine makes no namespaces for the download.");
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QString other = elsewhere.filePath(QStringLiteral("other"));
        const int listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        QVERIFY(listening >= 0);
        QCOMPARE(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        QCOMPARE(::listen(listening, 4), 0);
        QCOMPARE(::getsockname(listening, reinterpret_cast<sockaddr*>(&address), &length), 0);
        const WithoutNamespaces isolation(withoutNamespaces);
        const QByteArray afterwards = withoutNamespaces ? QByteArray("garbage\n") : QByteArray("as it was");

        for (const QByteArray& behaviour : {"overwrite right beside " + QFile::encodeName(other),
                                            "connect right " + QByteArray::number(ntohs(address.sin_port))}) {
            MisbehavingDownloadInFolder download(behaviour);
            QVERIFY(download.isReady());
            const QString beside = QDir(download.folder()).filePath(QStringLiteral("beside"));
            for (const QString& file : {beside, other}) {
                QFile written(file);
                QVERIFY(written.open(QIODevice::WriteOnly) && written.write("as it was") == 9);
            }
            AnswerCheck answer(kVersionAnswerLimitMs);
            AnswerCheckEnds ended(answer);
            answer.start(download.path());
            QVERIFY(ended.wait(kVersionAnswerLimitMs * 4));
            QCOMPARE(ended.problem(), QString());
            if (behaviour.startsWith("connect")) {
                QVERIFY(download.run().said(withoutNamespaces ? "connected" : "not connected"));
            } else {
                QCOMPARE(contentOf(beside), afterwards);
                QCOMPARE(contentOf(other), afterwards);
            }
        }
        ::close(listening);
    }

    // The run starts its processes without fork(), which would run the fork handlers
    // every library of the caller registered (pthread_atfork) in each of them.
    void startsItsProcessesWithoutTheForkHandlers()
    {
        int handlerPipe[2];
        QCOMPARE(::pipe2(handlerPipe, O_CLOEXEC | O_NONBLOCK), 0);
        forkHandlerPipe = handlerPipe[1];
        QCOMPARE(::pthread_atfork(nullptr, nullptr, noteForkInChild), 0);
        MisbehavingDownloadInFolder download("none right");
        QVERIFY(download.isReady());

        AnswerCheck answer(kVersionAnswerLimitMs);
        AnswerCheckEnds ended(answer);
        answer.start(download.path());
        QVERIFY(ended.wait(kVersionAnswerLimitMs * 4));
        QCOMPARE(ended.problem(), QString());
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
        AnswerCheckEnds ended(answer);
        answer.start(folder.filePath(QStringLiteral("missing")));
        QVERIFY(ended.wait(kVersionAnswerLimitMs * 2));
        QVERIFY2(ended.problem().startsWith(QStringLiteral("it cannot be started: ")), qPrintable(ended.problem()));
    }
};

QTEST_GUILESS_MAIN(AnswerCheckTest)
#include "test_answercheck.moc"
