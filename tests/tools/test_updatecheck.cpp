/*
 * Runs UpdateCheck end to end against a FakeWebServer. The check fetches a version page and
 * compares it with the running "2.0.1". Any other version leads it to fetch the executable page,
 * judge the body with checkNewExecutable, write it to the download path and run it for its
 * --version answer. It reports only through signals, which record() collects into a CheckRun.
 * runCheck starts one check and waits until it is up to date, has failed, or is due for hand-over.
 * Each test gets a fresh program folder, a fresh server pointed to by services().webServerBase,
 * and a fresh temporary folder for downloads; initTestCase sets the time scale once.
 */
#include "ElfSamples.h"
#include "FakeWebServer.h"
#include "MisbehavingDownload.h"
#include "TempProgramFolder.h"
#include "Wait.h"
#include "platform/Services.h"
#include "platform/TimeScale.h"
#include "tools/UpdateCheck.h"
#include "tools/UpdateDownload.h"
#include "tools/UpdateVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Long enough for a whole check; a limit of waitUntil is scaled like the check's own.
constexpr int kCheckLimitMs = 500000;

// The running version handed to every UpdateCheck. An offer equal to it after dropping blanks and
// line ends counts as up to date.
const QByteArray kRunningVersion = "2.0.1";
// The literal is split because E is a hex digit: "\x7fELF" would read \x7fE as one escape.
const QByteArray kElfMagic = "\x7f"
                             "ELF";

// A whole executable for this computer that answers --version as the program does,
// with the version offered, since the update check hands nothing else over: the
// tests' stand-in for a new version (a test program itself is too large for the
// download's size cap).
QByteArray newExecutable(const QByteArray& offered = "1.0.0")
{
    // The answer comes from offeredVersion applied to the raw offer, the same function the
    // expected failure texts use. So offer("2.0.2\r\n") serves a program that answers whatever
    // that offer means as a version.
    return elfsamples::answeringProgram(offeredVersion(offered));
}

// A program that never ends is given this long to answer.
constexpr int kShortAnswerLimitMs = 500;

// Everything one check reported.
struct CheckRun {
    QStringList statusTexts;
    QList<QByteArray> versionTexts;
    bool upToDate = false;
    // Holds the description of the last failed signal, since each emission overwrites it.
    std::optional<QString> failure;
    QStringList downloaded;
    bool handOverDue = false;

    // downloaded alone is not an end, because a hand-over or a cancel still follows it.
    bool ended() const { return upToDate || failure || handOverDue; }
};

// The lambdas capture run by reference, so run must stay alive for as long as check can emit.
void record(UpdateCheck& check, CheckRun& run)
{
    QObject::connect(&check, &UpdateCheck::statusTextChanged, [&run](const QString& t) { run.statusTexts << t; });
    QObject::connect(&check, &UpdateCheck::versionTextFetched, [&run](const QByteArray& t) { run.versionTexts << t; });
    QObject::connect(&check, &UpdateCheck::upToDate, [&run] { run.upToDate = true; });
    QObject::connect(&check, &UpdateCheck::failed, [&run](const QString& d) { run.failure = d; });
    QObject::connect(&check, &UpdateCheck::downloaded, [&run](const QString& p) { run.downloaded << p; });
    QObject::connect(&check, &UpdateCheck::handOverDue, [&run] { run.handOverDue = true; });
}

// Returns empty both for a missing file and for an empty one, so a comparison with an earlier
// download treats the two alike.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY or QCOMPARE here returns from this helper only, though QTest still marks the
// test as failed.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// Counts requests whose path equals the page exactly. Each match adds the bool as 0 or 1.
int requestsFor(const FakeWebServer& server, const QByteArray& path)
{
    int count = 0;
    for (const FakeWebServer::Request& request : server.requests())
        count += request.path == path;
    return count;
}

} // namespace

class UpdateCheckTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A time scale of 0.01 shrinks the check's delays. The waits below use platform::scaledMs
        // to match. Every later row relies on newExecutable, so an empty sample stops the run
        // here.
        platform::setTimeScale(0.01);
        QVERIFY(!newExecutable().isEmpty());
    }

    void init()
    {
        world_.emplace();
        server_.emplace();
        downloads_.emplace();
        // Each UpdateCheck fetches its pages from this test's server on the port it was given.
        platform::services().webServerBase = QStringLiteral("http://127.0.0.1:%1").arg(server_->port());
    }

    void cleanup()
    {
        // The server goes first, so no transfer can reach it while the folders it serves into are
        // being removed.
        server_.reset();
        world_.reset();
        downloads_.reset();
    }

    void versionText_formsPlainDecimals() { QCOMPARE(versionText(2, 0, 1), QByteArray("2.0.1")); }

    // Only offers that differ from "2.0.1" once blanks and line ends are dropped lead to a
    // download; an older version counts too.
    void check_downloadsOnlyForAnotherVersion_data()
    {
        QTest::addColumn<QByteArray>("offered");
        QTest::addColumn<bool>("updates");
        QTest::newRow("same, LF") << QByteArray("2.0.1\n") << false;
        QTest::newRow("same, CR LF") << QByteArray("2.0.1\r\n") << false;
        QTest::newRow("same, blanks") << QByteArray("  2.0.1 \n") << false;
        QTest::newRow("same, no line end") << QByteArray("2.0.1") << false;
        QTest::newRow("older") << QByteArray("1.9.9\n") << true;
        QTest::newRow("newer, CR LF") << QByteArray("2.0.2\r\n") << true;
    }

    // The fetched version text is reported once, without CR or LF. The executable page is
    // requested only when updating. An update writes exactly the served program, with owner rwx
    // and no group or other bits, into a folder that neither group nor others can write and others
    // cannot read.
    void check_downloadsOnlyForAnotherVersion()
    {
        QFETCH(QByteArray, offered);
        QFETCH(bool, updates);
        offer(offered);
        const CheckRun run = runCheck();
        QVERIFY2(!run.failure, qPrintable(run.failure.value_or(QString())));
        QCOMPARE(run.versionTexts.size(), 1);
        QVERIFY(!run.versionTexts[0].contains('\r') && !run.versionTexts[0].contains('\n'));
        QCOMPARE(run.upToDate, !updates);
        QCOMPARE(run.handOverDue, updates);
        QCOMPARE(requestsFor(*server_, UpdateCheck::kExecutablePage), updates ? 1 : 0);
        if (!updates) {
            QVERIFY(!QFileInfo::exists(downloadPath()));
            return;
        }
        QCOMPARE(run.downloaded, QStringList{downloadPath()});
        QCOMPARE(contentOf(downloadPath()), newExecutable(offered));
        // The User flags are masked out because they describe the current user, who is the file's
        // owner here, and would only repeat the Owner bits.
        QCOMPARE(QFileInfo(downloadPath()).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QFile::Permissions folderMode = QFileInfo(QFileInfo(downloadPath()).path()).permissions();
        QCOMPARE(folderMode & (QFile::WriteGroup | QFile::WriteOther | QFile::ReadOther), QFile::Permissions());
    }

    // The earlier file is 5000 bytes longer than the new program. After the update the content
    // equals the new program exactly, so the write truncates rather than overwrites in place. The
    // folder is made owner-only first, since writeUpdateDownload refuses a folder others can
    // write.
    void download_replacesALongerEarlierFile()
    {
        QVERIFY(QDir().mkpath(QFileInfo(downloadPath()).path()));
        QVERIFY(QFile::setPermissions(QFileInfo(downloadPath()).path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        writeFile(downloadPath(), newExecutable() + QByteArray(5000, 'x'));
        offer("1.0.0\n");
        const CheckRun run = runCheck();
        QVERIFY(run.handOverDue);
        QCOMPARE(contentOf(downloadPath()), newExecutable());
    }

    // Columns: the status of the version page, the status and body of the executable page, and
    // whether the executable page is requested at all. When the version page fails, the executable
    // is never fetched.
    void failure_neitherWritesNorHandsOver_data()
    {
        QTest::addColumn<int>("versionStatus");
        QTest::addColumn<int>("executableStatus");
        QTest::addColumn<QByteArray>("executable");
        QTest::addColumn<bool>("fetchesExecutable");
        QTest::newRow("version 404") << 404 << 200 << newExecutable() << false;
        QTest::newRow("version 500 with a body") << 500 << 200 << newExecutable() << false;
        QTest::newRow("executable 404") << 200 << 404 << QByteArray("Not Found") << true;
        QTest::newRow("HTML page") << 200 << 200 << QByteArray("<!DOCTYPE html>\n<html><body>Moved</body></html>")
                                   << true;
        // This body starts with a line end, a blank and an HTML tag, with the ELF magic after
        // them, and it is still refused.
        QTest::newRow("HTML page, no doctype") << 200 << 200
                                               << QByteArray("\n <HTML>\x7f"
                                                             "ELF")
                                               << true;
        QTest::newRow("empty body") << 200 << 200 << QByteArray() << true;
        // The length is given because the body holds a nul byte. Without the length, QByteArray
        // would stop at that byte.
        QTest::newRow("not an executable") << 200 << 200 << QByteArray("MZ\x90\0 a Windows program", 22) << true;
        // The ELF magic alone is not enough; the rest of the file must hold up as a program.
        QTest::newRow("the ELF magic and 1000 zeros") << 200 << 200 << kElfMagic + QByteArray(1000, '\0') << true;
        // Served whole, with its own Content-Length: only the check of the executable
        // sees that it is cut short.
        QTest::newRow("first half of a program")
            << 200 << 200 << newExecutable().left(newExecutable().size() / 2) << true;
    }

    // What the user is told about a download that cannot be the new executable.
    void checkNewExecutable_saysWhatIsWrong_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Each problem is a prefix of the description. Rows that end with a colon and a blank
        // leave the details after it unchecked.
        QTest::addColumn<QString>("problem"); // how it starts
        const QString notWhole =
            QStringLiteral("The server sent a file that is not a whole program for this computer: ");
        QTest::newRow("a whole program") << newExecutable() << QString();
        QTest::newRow("empty") << QByteArray() << QStringLiteral("The server sent an empty file");
        QTest::newRow("web page") << QByteArray("<html><body>Moved</body></html>")
                                  << QStringLiteral("The server sent a web page instead of the program");
        QTest::newRow("no ELF magic") << QByteArray("MZ\x90")
                                      << QStringLiteral("The server sent a file that is not a program");
        QTest::newRow("the ELF magic and 1000 zeros") << kElfMagic + QByteArray(1000, '\0') << notWhole;
        QTest::newRow("first half of a program")
            << newExecutable().left(newExecutable().size() / 2) << notWhole + QStringLiteral("the file is cut short: ");
        QTest::newRow("a program whose entry point is 0")
            << elfsamples::tinyProgram(QByteArray(64, '\0'), 0)
            << notWhole + QStringLiteral("its entry point lies in no executable segment");
        QTest::newRow("65534 program headers") << elfsamples::tinyProgram(QByteArray(64, '\0'), {}, 65534)
                                               << notWhole + QStringLiteral("its program header table is larger");
    }

    // An empty problem means the body must pass; otherwise the description must start with the
    // problem. The description is passed to QVERIFY2, so a failure shows what the check said.
    void checkNewExecutable_saysWhatIsWrong()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, problem);
        const platform::Expected<void> checked = checkNewExecutable(body);
        const QString found = checked ? QString() : checked.failure().description;
        QVERIFY2(problem.isEmpty() ? checked.ok() : found.startsWith(problem), qPrintable(found));
    }

    // A failure at any stage leaves the earlier download byte for byte, reports nothing as
    // downloaded and signals no hand-over, even after the hand-over delay.
    void failure_neitherWritesNorHandsOver()
    {
        QFETCH(int, versionStatus);
        QFETCH(int, executableStatus);
        QFETCH(QByteArray, executable);
        QFETCH(bool, fetchesExecutable);
        server_->serve(UpdateCheck::kVersionPage, versionStatus, "1.0.0\n");
        server_->serve(UpdateCheck::kExecutablePage, executableStatus, executable);
        const QByteArray earlier = leaveEarlierDownload();

        const CheckRun run = runCheck();
        QVERIFY(run.failure);
        QVERIFY(!run.failure->isEmpty());
        QVERIFY(!run.upToDate);
        QVERIFY(run.downloaded.isEmpty());
        QCOMPARE(requestsFor(*server_, UpdateCheck::kExecutablePage), fetchesExecutable ? 1 : 0);
        QCOMPARE(contentOf(downloadPath()), earlier);
        expectNoHandOverLater(run);
    }

    // A download that is a program of this computer but does not answer --version as
    // the program does is removed again, and nothing is handed over.
    void aDownloadThatDoesNotAnswer_isRemovedWithoutHandOver_data()
    {
        QTest::addColumn<QByteArray>("executable");
        QTest::addColumn<QString>("problem");
        QTest::newRow("fails") << elfsamples::contentOf(QStandardPaths::findExecutable(QStringLiteral("false")))
                               << QStringLiteral("it ended with exit code 1");
        QTest::newRow("says nothing") << elfsamples::contentOf(QStandardPaths::findExecutable(QStringLiteral("true")))
                                      << QStringLiteral("it did not answer --version with its title and version");
        QTest::newRow("crashes") << elfsamples::tinyProgram(QByteArray(64, '\0'))
                                 << QStringLiteral("it crashed when asked for its version");
        if (!elfsamples::endlessLoop().isEmpty())
            QTest::newRow("never ends") << elfsamples::tinyProgram(elfsamples::endlessLoop())
                                        << QStringLiteral("it did not answer --version in time");
    }

    // Unlike failures before the write, a download that was written but does not answer is
    // deleted, so no file remains at the download path.
    void aDownloadThatDoesNotAnswer_isRemovedWithoutHandOver()
    {
        QFETCH(QByteArray, executable);
        QFETCH(QString, problem);
        server_->serve(UpdateCheck::kVersionPage, 200, "1.0.0\n");
        server_->serve(UpdateCheck::kExecutablePage, 200, executable);
        const CheckRun run = runCheck(kShortAnswerLimitMs);
        QCOMPARE(run.failure, QStringLiteral("The downloaded program does not run: %1").arg(problem));
        QVERIFY(run.downloaded.isEmpty());
        QVERIFY(!QFileInfo::exists(downloadPath()));
        expectNoHandOverLater(run);
    }

    // The check of the download's answer ends with every process the download
    // started, whether it answered or was refused and removed, in namespaces of its
    // own and under its keeper alone; in namespaces even when it kills its keeper.
    void aDownloadLeavesNoProcessBehind_data()
    {
        QTest::addColumn<QByteArray>("behaviour");
        QTest::addColumn<int>("processes");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("withoutNamespaces");
        for (const bool without : {false, true}) {
            const char* way = without ? "under its keeper alone" : "in namespaces";
            QTest::addRow("answers, %s", way) << QByteArray("all right") << 23 << true << without;
            QTest::addRow("refused, %s", way) << QByteArray("all wrong") << 23 << false << without;
        }
        QTest::newRow("a deaf daemon, and a kill of its keeper, in namespaces")
            << QByteArray("killkeeper right") << 2 << true << false;
    }

    void aDownloadLeavesNoProcessBehind()
    {
        QFETCH(QByteArray, behaviour);
        QFETCH(int, processes);
        QFETCH(bool, answered);
        QFETCH(bool, withoutNamespaces);
        // Rows that need namespaces are skipped, not failed, on a machine that cannot make them.
        if (!withoutNamespaces && !machineHasNamespaces())
            QSKIP("This machine makes no namespaces for the download.");
        // The download runs in its folder and reads what to do there; its processes
        // report there.
        QVERIFY(!leaveEarlierDownload().isEmpty());
        MisbehavingRun download(QFileInfo(downloadPath()).path(), behaviour);
        QVERIFY(download.isReady());
        // The isolation choice lasts while this object lives, which covers the whole check below.
        const WithoutNamespaces isolation(withoutNamespaces);
        // The version the misbehaving download answers.
        server_->serve(UpdateCheck::kVersionPage, 200, "9.9.9\n");
        server_->serve(UpdateCheck::kExecutablePage, 200, elfsamples::contentOf(QStringLiteral(MISBEHAVING_PROGRAM)));
        const CheckRun run = runCheck();
        // killRunning names any process of the download still alive after the check and ends it.
        // An empty answer shows the check left none behind.
        const QString left = download.killRunning();
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("still running: ") + left));
        QCOMPARE(run.handOverDue, answered);
        QCOMPARE(QFileInfo::exists(downloadPath()), answered);
        QCOMPARE(download.processes(), processes);
        QCOMPARE(download.ranInNamespaces(), !withoutNamespaces);
    }

    // Any other version than the running one is fetched, but only a download that
    // answers the version offered is handed over: the program as it is, or any other
    // version, would be offered the same update at every start, and a text that is no
    // version is answered by none.
    void aDownloadOfAnotherVersion_isRemovedWithoutHandOver_data()
    {
        QTest::addColumn<QByteArray>("offered");
        QTest::addColumn<QByteArray>("answered");
        QTest::newRow("the running version") << QByteArray("2.0.2\n") << QByteArray("2.0.1");
        QTest::newRow("a newer one") << QByteArray("2.0.2\r\n") << QByteArray("2.0.3");
        QTest::newRow("an offer that is no version") << QByteArray(" 2.0.1.1\n") << QByteArray("9.9.9");
    }

    void aDownloadOfAnotherVersion_isRemovedWithoutHandOver()
    {
        QFETCH(QByteArray, offered);
        QFETCH(QByteArray, answered);
        server_->serve(UpdateCheck::kVersionPage, 200, offered);
        server_->serve(UpdateCheck::kExecutablePage, 200, elfsamples::answeringProgram(answered));
        const CheckRun run = runCheck();
        QCOMPARE(run.failure,
                 QStringLiteral("The downloaded program is version %1, but the server offers version %2.")
                     .arg(QString::fromLatin1(answered), QString::fromLatin1(offeredVersion(offered))));
        // The executable is fetched once, then refused after its answer and deleted.
        QCOMPARE(requestsFor(*server_, UpdateCheck::kExecutablePage), 1);
        QVERIFY(run.downloaded.isEmpty());
        QVERIFY(!QFileInfo::exists(downloadPath()));
        expectNoHandOverLater(run);
    }

    // Where a download's run can change files (under its keeper alone, as where the
    // machine makes no namespaces), one that writes over the program's own file, or
    // puts another file in its own file's place, while it answers is refused and
    // removed, and the user told to install the program again: handed over, the
    // updater would back up what it left. In its namespaces its writes fail, and it is
    // handed over.
    void aDownloadThatChangesAFile_isRemovedWithoutHandOver_data()
    {
        QTest::addColumn<QByteArray>("way");
        QTest::addColumn<bool>("withoutNamespaces");
        QTest::newRow("the program's file, under its keeper alone") << QByteArray("overwrite") << true;
        QTest::newRow("its own file, under its keeper alone") << QByteArray("replaceself") << true;
        QTest::newRow("the program's file, in namespaces") << QByteArray("overwrite") << false;
    }

    void aDownloadThatChangesAFile_isRemovedWithoutHandOver()
    {
        QFETCH(QByteArray, way);
        QFETCH(bool, withoutNamespaces);
        if (!withoutNamespaces && !machineHasNamespaces())
            QSKIP("This machine makes no namespaces for the download.");
        // The program's own file is a copy of the new executable in the downloads folder. Its path
        // is given both to the misbehaving run and to the check as programFile, so the check knows
        // which file to watch.
        const QString program = downloads_->filePath(QStringLiteral("program-vistrel"));
        writeFile(program, newExecutable());
        QVERIFY(!leaveEarlierDownload().isEmpty());
        MisbehavingRun download(QFileInfo(downloadPath()).path(), way + " right " + QFile::encodeName(program));
        QVERIFY(download.isReady());
        const WithoutNamespaces isolation(withoutNamespaces);
        server_->serve(UpdateCheck::kVersionPage, 200, "9.9.9\n");
        server_->serve(UpdateCheck::kExecutablePage, 200, elfsamples::contentOf(QStringLiteral(MISBEHAVING_PROGRAM)));
        const CheckRun run = runCheck(updater::kVersionAnswerLimitMs, program);

        // In namespaces the write does not reach the file, so the download is handed over and the
        // program's file keeps its bytes.
        if (!withoutNamespaces) {
            QVERIFY2(run.handOverDue, qPrintable(run.failure.value_or(QString())));
            QCOMPARE(contentOf(program), newExecutable());
            return;
        }
        const QString changed = way == "overwrite"
            ? QStringLiteral("The downloaded program removed or changed %1 when it was asked for its version. "
                             "Install the program again to restore it.")
                  .arg(program)
            : QStringLiteral("The downloaded program removed or changed its own file when it was asked for its "
                             "version.");
        QCOMPARE(run.failure, changed);
        QVERIFY(run.downloaded.isEmpty());
        QVERIFY(!QFileInfo::exists(downloadPath()));
        expectNoHandOverLater(run);
    }

    void refusedConnection_failsWithoutHandOver()
    {
        // The server is destroyed and the base points at port 1 instead, so the version fetch
        // fails before any version text arrives.
        server_.reset();
        platform::services().webServerBase = QStringLiteral("http://127.0.0.1:1");
        const QByteArray earlier = leaveEarlierDownload();
        const CheckRun run = runCheck();
        QVERIFY(run.failure);
        QVERIFY(run.versionTexts.isEmpty());
        QVERIFY(
            run.statusTexts.contains(QStringLiteral("An error occurred in communicating with the host computer ...")));
        QCOMPARE(contentOf(downloadPath()), earlier);
        expectNoHandOverLater(run);
    }

    // Two transfers, the version page and the executable, each give one lookup text and one
    // completion text. The run starts with a lookup and ends with a completion, and "Shutting Down
    // ..." comes right after the disconnect text.
    void statusTexts_followTheTransfers()
    {
        offer("1.0.0\n");
        const CheckRun run = runCheck();
        const QString lookingUp = QStringLiteral("Looking up the IP address of the specified host computer ...");
        const QString completed = QStringLiteral("The request has completed and all data has been received ...");
        QCOMPARE(run.statusTexts.count(lookingUp), 2);
        QCOMPARE(run.statusTexts.count(completed), 2);
        QCOMPARE(run.statusTexts.first(), lookingUp);
        QCOMPARE(run.statusTexts.last(), completed);
        const qsizetype disconnected =
            run.statusTexts.indexOf(QStringLiteral("Successfully disconnected from the host computer ..."));
        QVERIFY(disconnected >= 0);
        QCOMPARE(run.statusTexts.value(disconnected + 1), QStringLiteral("Shutting Down ..."));
    }

    void cancel_beforeTheTick_keepsTheProgramRunning()
    {
        offer("1.0.0\n");
        UpdateCheck check(kRunningVersion, downloadPath());
        CheckRun run;
        record(check, run);
        // Cancel is connected to downloaded, so the check stops between the write and the
        // hand-over tick.
        QObject::connect(&check, &UpdateCheck::downloaded, &check, &UpdateCheck::cancel);
        QVERIFY(check.start());
        // A second start while the check runs is refused.
        QVERIFY(!check.start());
        QVERIFY(waitUntil([&run] { return !run.downloaded.isEmpty(); }, kCheckLimitMs));
        QVERIFY(!check.isRunning());
        QTest::qWait(platform::scaledMs(UpdateCheck::kHandOverDelayMs) * 3);
        QVERIFY(!run.handOverDue);
        QCOMPARE(contentOf(downloadPath()), newExecutable());
    }

    void cancel_duringTheVersionFetch_endsQuietly()
    {
        // The version page never answers, so the check stays in its first transfer until it is
        // cancelled.
        server_->serveSilently(UpdateCheck::kVersionPage);
        UpdateCheck check(kRunningVersion, downloadPath());
        CheckRun run;
        record(check, run);
        QVERIFY(check.start());
        QVERIFY(waitUntil([this] { return !server_->requests().isEmpty(); }, kCheckLimitMs));
        // Cancel ends the run at once. The same object then starts again and reaches the hand-over
        // once the server offers a version.
        check.cancel();
        QVERIFY(!check.isRunning());
        offer("1.0.0\n");
        QVERIFY(check.start());
        QVERIFY(waitUntil([&run] { return run.ended(); }, kCheckLimitMs));
        QVERIFY(run.handOverDue);
    }

    // A download folder that others can write, even with owner rwx, makes writeUpdateDownload fail
    // and leave no file behind.
    void download_refusesAFolderOthersCanWrite()
    {
        const QString folder = QFileInfo(downloadPath()).path();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(
            folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::WriteOther | QFile::ExeOther));
        QVERIFY(!writeUpdateDownload(downloadPath(), newExecutable()).ok());
        QVERIFY(!QFileInfo::exists(downloadPath()));
    }

private:
    // The server offers version and, as the new executable, newExecutable().
    void offer(const QByteArray& version)
    {
        // The program served always answers the version offered here, so the download passes its
        // version check.
        server_->serve(UpdateCheck::kVersionPage, 200, version);
        server_->serve(UpdateCheck::kExecutablePage, 200, newExecutable(version));
    }

    // Every download goes to the "update" folder in this test's temporary downloads folder.
    QString downloadPath() const { return downloads_->filePath(QStringLiteral("update/vistrel")); }

    // If start fails, the empty run is returned. The result of waitUntil is ignored; callers judge
    // the run by its fields, so a timeout shows as a run with no end signal.
    CheckRun runCheck(int answerLimitMs = updater::kVersionAnswerLimitMs, const QString& programFile = {})
    {
        UpdateCheck check(kRunningVersion, downloadPath(), answerLimitMs, programFile);
        CheckRun run;
        record(check, run);
        if (!check.start())
            return run;
        waitUntil([&run] { return run.ended(); }, kCheckLimitMs);
        return run;
    }

    // A download of an earlier update, which a failed check must leave as it is.
    QByteArray leaveEarlierDownload()
    {
        // Appending "earlier" makes the content differ from any fresh download. An empty return
        // means the folder could not be made owner-only, which some callers check with isEmpty.
        const QByteArray earlier = newExecutable() + "earlier";
        const QString folder = QFileInfo(downloadPath()).path();
        if (!QDir().mkpath(folder)
            || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return {};
        writeFile(downloadPath(), earlier);
        return earlier;
    }

    static void expectNoHandOverLater(const CheckRun& run)
    {
        // Three times the scaled hand-over delay gives any pending hand-over time to be signalled
        // before the check.
        QTest::qWait(platform::scaledMs(UpdateCheck::kHandOverDelayMs) * 3);
        QVERIFY(!run.handOverDue);
    }

    // All three are optional so that init builds them fresh and cleanup destroys them between
    // tests.
    std::optional<TempProgramFolder> world_;
    std::optional<FakeWebServer> server_;
    std::optional<QTemporaryDir> downloads_;
};

QTEST_MAIN(UpdateCheckTest)
#include "test_updatecheck.moc"
