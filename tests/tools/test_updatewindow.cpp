/*
 * Drives the update window against a fake web server that serves a version page and an executable,
 * with a fake reflector or a port that never answers behind the session. Each test gets a fresh
 * temporary download folder, passed on through an environment variable, a fresh server, and a
 * frame world whose web address points at that server. The test clicks the check button and waits
 * either for the whole hand-over or for one message box with no hand-over. Each logout end is
 * noted with how many updater starts and process ends had happened by then, so the order of the
 * steps can be checked.
 */
#include "Control.h"
#include "ElfSamples.h"
#include "FakeReflector.h"
#include "FakeWebServer.h"
#include "FrameWorld.h"
#include "OpenForm.h"
#include "ReflectorAt.h"
#include "SessionStateForTests.h"
#include "StallingPort.h"
#include "TestWindows.h"
#include "Wait.h"
#include "common/ProgramVersion.h"
#include "link/ReflectorSession.h"
#include "platform/TimeScale.h"
#include "tools/UpdateCheck.h"
#include "tools/UpdateDownload.h"
#include "tools/UpdateVersion.h"
#include "tools/UpdateWindow.h"
#include "ui/PanelStatusBar.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <optional>

namespace {

// Limit in milliseconds for each wait on a check, a download or a hand-over.
constexpr int kCheckLimitMs = 500000;

// The version the fake web server offers.
constexpr char kOfferedVersion[] = "99.0.0";

// A whole executable for this computer that answers --version as the program does,
// with the offered version, since the update check hands nothing else over: the
// tests' stand-in for a new version (a test program itself is too large for the
// download's size cap).
const QByteArray& newExecutable()
{
    // Built on the first call and then shared by every test. It is both the served body and the
    // expected content of the downloaded file.
    static const QByteArray executable = elfsamples::answeringProgram(kOfferedVersion);
    return executable;
}

QByteArray runningVersion()
{
    // The form the window shows in Text1 and the form the version page and the downloaded program
    // give.
    return versionText(kProgramVersionMajor, kProgramVersionMinor, kProgramVersionRevision);
}

} // namespace

class UpdateWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The download folder must exist before its path goes into the environment. The server
        // must exist before the world, because the world's web address takes the server's port.
        downloads_.emplace();
        qputenv(kUpdateDownloadVariable, downloadPath().toLocal8Bit());
        server_.emplace();
        world_.emplace(QStringLiteral("http://127.0.0.1:%1").arg(server_->port()));
        noteLogouts();
    }

    void cleanup()
    {
        world_.reset();
        server_.reset();
        downloads_.reset();
        // Clearing the variable keeps a later run from using a folder that has been removed.
        qunsetenv(kUpdateDownloadVariable);
        logouts_.clear();
    }

    void load_showsTheRunningVersion()
    {
        UpdateWindow& window = openForm(testWindows().tools.update);
        QCOMPARE(window.windowTitle(), QStringLiteral("Check for Updated Version"));
        QCOMPARE(control<QLineEdit>(window, "Text1")->text(), QString::fromLatin1(runningVersion()));
    }

    // The shared Disconnect command logs out from a reflector of the last login; the
    // updater starts and the program ends only once the logout has been sent.
    void anotherVersion_downloadsLogsOutAndThenHandsOverToTheUpdater()
    {
        FakeReflector reflector;
        QVERIFY(reflector.listen());
        useReflector(reflector.port());
        setLoggedIn(testSession(), true);
        placeUpdater();
        // The trailing CRLF is accepted: Text2 later shows just 99.0.0.
        server_->serve(UpdateCheck::kVersionPage, 200, "99.0.0\r\n");
        server_->serve(UpdateCheck::kExecutablePage, 200, newExecutable());
        UpdateWindow& window = openForm(testWindows().tools.update);
        control<QPushButton>(window, "Command1")->click();
        // The end of the process is the hand-over's last step, so every later check sees a
        // finished hand-over.
        QVERIFY(waitUntil([this] { return !world_->folder().endProcessCalls().isEmpty(); }, kCheckLimitMs));

        QCOMPARE(control<QLineEdit>(window, "Text2")->text(), QStringLiteral("99.0.0"));
        QCOMPARE(contentOf(downloadPath()), newExecutable());
        // Zero starts and zero ends when the logout ended: the logout came before the updater
        // start and the end.
        QCOMPARE(logouts_, QStringList{QStringLiteral("Sent, 0 starts, 0 ends")});
        // The reflector may read the request some time after the session reports it sent, so the
        // comparison is retried.
        QTRY_COMPARE(reflector.requestTexts(), QList<QByteArray>{"DeleteConnection*/"});
        QCOMPARE(world_->folder().launcher().starts().size(), 1);
        const RecordingLauncher::Start& start = world_->folder().launcher().starts().first();
        QCOMPARE(start.program, world_->folder().filePath(QStringLiteral("update")));
        QVERIFY(start.arguments.isEmpty());
        QCOMPARE(world_->folder().endProcessCalls(), QList<int>{0});
        QVERIFY(world_->folder().dialogs().messageTexts().isEmpty());
        // Panel 1 of the status bar must carry some text once the hand-over is done.
        QVERIFY(!control<ui::PanelStatusBar>(window, "StatusBar1")->panelText(1).isEmpty());
    }

    // While the hand-over's logout is on its way (to a reflector that never answers),
    // "Check Update" starts nothing: a second check could hand over a second time.
    void duringTheHandOver_noFurtherCheckStarts()
    {
        StallingPort stalling;
        QVERIFY(stalling.port() != 0);
        useReflector(stalling.port());
        setLoggedIn(testSession(), true);
        placeUpdater();
        server_->serve(UpdateCheck::kVersionPage, 200, "99.0.0\n");
        server_->serve(UpdateCheck::kExecutablePage, 200, newExecutable());
        UpdateWindow& window = openForm(testWindows().tools.update);
        control<QPushButton>(window, "Command1")->click();
        QVERIFY(
            waitUntil([] { return testSession().status() == ReflectorSession::Status::LoggingOut; }, kCheckLimitMs));
        control<QPushButton>(window, "Command1")->click();
        QVERIFY(waitUntil([this] { return !world_->folder().endProcessCalls().isEmpty(); }, kCheckLimitMs));

        // One version request shows that the second click started no new check.
        QCOMPARE(versionRequests(), 1);
        // NotSent is expected because the silent port never answers, so the logout ends only at
        // its limit.
        QCOMPARE(logouts_, QStringList{QStringLiteral("NotSent, 0 starts, 0 ends")});
        QCOMPARE(world_->folder().launcher().starts().size(), 1);
        QCOMPARE(world_->folder().endProcessCalls(), QList<int>{0});
    }

    void theRunningVersion_saysSoAndCloses()
    {
        // A leading space and a CRLF around the running version still count as the running
        // version.
        server_->serve(UpdateCheck::kVersionPage, 200, " " + runningVersion() + "\r\n");
        UpdateWindow& window = openForm(testWindows().tools.update);
        control<QPushButton>(window, "Command1")->click();
        // In this case the window closes itself.
        QVERIFY(waitUntil([&window] { return !window.isVisible(); }, kCheckLimitMs));

        QCOMPARE(world_->folder().dialogs().messageTexts(),
                 QStringList{QStringLiteral("You have the current, most up to date Version. ")});
        expectNoHandOver();
        // When the version is the running one, nothing is downloaded.
        QVERIFY(!QFileInfo::exists(downloadPath()));
    }

    void badDownload_isReportedWithoutHandOver_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("404") << 404 << QByteArray("Not Found");
        QTest::newRow("an HTML page") << 200 << QByteArray("<html><body>Moved</body></html>");
        QTest::newRow("empty") << 200 << QByteArray();
        // The explicit length keeps the embedded zero byte and the text after it. Built from the
        // character pointer alone, the array would stop at that byte.
        QTest::newRow("not an executable") << 200 << QByteArray("MZ\x90\x00 a program of another system", 30);
        QTest::newRow("first half of a program") << 200 << newExecutable().left(newExecutable().size() / 2);
        // A real executable of this system that does not answer with a version.
        QTest::newRow("a program that does not answer")
            << 200 << elfsamples::contentOf(QStandardPaths::findExecutable(QStringLiteral("true")));
    }

    void badDownload_isReportedWithoutHandOver()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        placeUpdater();
        server_->serve(UpdateCheck::kVersionPage, 200, "99.0.0\n");
        server_->serve(UpdateCheck::kExecutablePage, status, body);
        UpdateWindow& window = openForm(testWindows().tools.update);
        control<QPushButton>(window, "Command1")->click();
        QVERIFY(waitUntil([this] { return !world_->folder().dialogs().messageTexts().isEmpty(); }, kCheckLimitMs));

        // Exactly one box per failure, and the window stays open, unlike the running-version case,
        // where it closes.
        QCOMPARE(world_->folder().dialogs().messageTexts().size(), 1);
        expectNoHandOver();
        QVERIFY(!QFileInfo::exists(downloadPath()));
        QVERIFY(window.isVisible());
    }

    // A download that answers a version other than the one the server offers (here
    // the program's own) would, installed, be offered the same update at every start:
    // a box names both versions, and nothing is handed over.
    void aDownloadOfAnotherVersion_isReportedWithoutHandOver()
    {
        placeUpdater();
        server_->serve(UpdateCheck::kVersionPage, 200, "99.0.0\n");
        // A program that answers with the running version, not the offered 99.0.0.
        server_->serve(UpdateCheck::kExecutablePage, 200, elfsamples::answeringProgram(runningVersion()));
        UpdateWindow& window = openForm(testWindows().tools.update);
        control<QPushButton>(window, "Command1")->click();
        QVERIFY(waitUntil([this] { return !world_->folder().dialogs().messageTexts().isEmpty(); }, kCheckLimitMs));

        QCOMPARE(world_->folder().dialogs().messageTexts(),
                 QStringList{QStringLiteral("The downloaded program is version %1, but the server offers version "
                                            "99.0.0.")
                                 .arg(QString::fromLatin1(runningVersion()))});
        expectNoHandOver();
        QVERIFY(!QFileInfo::exists(downloadPath()));
    }

    void refusedConnection_isReportedWithoutHandOver()
    {
        world_.reset();
        // Rebuilt without a server address; the test expects an error message and no hand-over.
        world_.emplace(); // its web server is a port where nothing listens
        noteLogouts();
        placeUpdater();
        UpdateWindow& window = openForm(testWindows().tools.update);
        control<QPushButton>(window, "Command1")->click();
        QVERIFY(waitUntil([this] { return !world_->folder().dialogs().messageTexts().isEmpty(); }, kCheckLimitMs));
        expectNoHandOver();
        // No version was read, so Text2 stays empty.
        QCOMPARE(control<QLineEdit>(window, "Text2")->text(), QString());
    }

    void closingBeforeTheHandOver_keepsTheProgramRunning()
    {
        placeUpdater();
        server_->serve(UpdateCheck::kVersionPage, 200, "99.0.0\n");
        server_->serve(UpdateCheck::kExecutablePage, 200, newExecutable());
        UpdateWindow& window = openForm(testWindows().tools.update);
        control<QPushButton>(window, "Command1")->click();
        // Closing as soon as the file exists falls before the hand-over delay has passed.
        QVERIFY(waitUntil([this] { return QFileInfo::exists(downloadPath()); }, kCheckLimitMs));
        window.close();
        expectNoHandOver();
        // Closing the window does not remove the downloaded file.
        QCOMPARE(contentOf(downloadPath()), newExecutable());
    }

private:
    // Notes every end of a logout with what had happened by then: a Disconnect with
    // nothing to log out from ends one too.
    void noteLogouts()
    {
        connect(&testSession(), &ReflectorSession::logoutEnded, this, [this](ReflectorSession::LogoutOutcome outcome) {
            // The lambda reads the counts when the signal fires, so they show what had already
            // happened when the logout ended.
            logouts_ << QStringLiteral("%1, %2 starts, %3 ends")
                            .arg(QString::fromLatin1(
                                QMetaEnum::fromType<ReflectorSession::LogoutOutcome>().valueToKey(int(outcome))))
                            .arg(world_->folder().launcher().starts().size())
                            .arg(world_->folder().endProcessCalls().size());
        });
    }

    qsizetype versionRequests() const
    {
        // Counts only version-page requests; executable downloads are not counted.
        return std::ranges::count_if(server_->requests(), [](const FakeWebServer::Request& request) {
            return request.path == UpdateCheck::kVersionPage;
        });
    }

    // Lies inside the temporary folder. init puts this path into the environment variable, so the
    // window downloads here.
    QString downloadPath() const { return downloads_->filePath(QStringLiteral("update/vistrel")); }

    static QByteArray contentOf(const QString& path)
    {
        QFile file(path);
        // A missing or unreadable file gives an empty array, which never equals the served
        // executable.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void placeUpdater()
    {
        // An empty file with the owner-execute bit set is enough for the hand-over to find it and
        // start it through the recording launcher.
        QFile updater(world_->folder().filePath(QStringLiteral("update")));
        QVERIFY(updater.open(QIODevice::WriteOnly));
        QVERIFY(updater.setPermissions(updater.permissions() | QFile::ExeOwner));
    }

    // Waits past the time a hand-over would take and sees none.
    void expectNoHandOver()
    {
        // Twice the scaled hand-over delay, so a hand-over that had been scheduled would have
        // shown up by now.
        QTest::qWait(platform::scaledMs(UpdateCheck::kHandOverDelayMs) * 2);
        QVERIFY(logouts_.isEmpty());
        QVERIFY(world_->folder().launcher().starts().isEmpty());
        QVERIFY(world_->folder().endProcessCalls().isEmpty());
    }

    // Optional so that init builds fresh instances with emplace and cleanup destroys them, in that
    // order, for each test.
    std::optional<QTemporaryDir> downloads_;
    std::optional<FakeWebServer> server_;
    std::optional<FrameWorld> world_;
    QStringList logouts_;
};

QTEST_MAIN(UpdateWindowTest)
#include "test_updatewindow.moc"
