// What the updater installs, tried as it tries a new executable: the check of the
// file (update/ExecutableCheck.h) and, when that passes, its answer to --version
// (update/AnswerCheck.h). The program itself passes both; every other download fails the
// one that shows its fault, so that none is installed and then fails to start.
#include "ElfSamples.h"
#include "update/AnswerCheck.h"
#include "update/ExecutableCheck.h"
#include "update/VersionAnswer.h"

#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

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
