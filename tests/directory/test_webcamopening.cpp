// Opening the webcam of a clicked node: the program started with its arguments, the page,
// the relay and transmitter addresses and the snapshot windows for each kind of stream
// address; the password prompt; missing player path files and missing players.
#include "Control.h"
#include "FakeWebServer.h"
#include "FrameWorld.h"
#include "TestWindows.h"
#include "directory/MainWindow.h"
#include "directory/PlayerStart.h"
#include "directory/SnapshotWindow.h"
#include "directory/SnapshotWindows.h"
#include "directory/TreeNodes.h"
#include "directory/WebCamOpening.h"
#include "directory/WebCamPasswordPrompt.h"
#include "directory/WebCamRecord.h"
#include "linkwindows/ServerSettingsWindow.h"
#include "platform/Launcher.h"
#include "platform/RuntimeError.h"
#include "tools/PlayerSearchWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

// The player paths that Opening writes into Real.txt and MediaPlay.txt; a started program must
// equal one of them.
const QString kRealPlayer = QStringLiteral("/opt/real/realplay");
const QString kMediaPlayer = QStringLiteral("/opt/wmp/wmplayer");
// The relay address shown in "cboAddress" is this prefix followed by the camera's host and port,
// and the prefix begins with the main reflector address Opening sets.
const QString kRelay = QStringLiteral("http://10.0.0.9:81/?go=");

// A record named "Cam" for France with id "1"; passwordNeeded defaults to "N", which means no
// prompt.
WebCamRecord webCam(const QByteArray& address, const QByteArray& kind, const QByteArray& passwordNeeded = "N",
                    const QByteArray& password = {})
{
    return {"1", address, {}, "Cam", passwordNeeded, password, "France", kind};
}

// The main window with a main reflector address, the two player path files, a web
// server with a picture for the snapshot webcams, and fresh snapshot slots.
class Opening {
public:
    Opening() : main(testWindows().main())
    {
        // Both the main and the backup reflector addresses are filled in.
        control<QLineEdit>(testWindows().link.serverSettings(), "txtIPAddress")->setText(QStringLiteral("10.0.0.9"));
        control<QLineEdit>(testWindows().link.serverSettings(), "txtIPAddressBackUp")
            ->setText(QStringLiteral("10.0.0.8"));
        world.writeProgramFile(QStringLiteral("Real.txt"), kRealPlayer.toUtf8() + "\r\n");
        // MediaPlay.txt holds the path in quotes, yet the program started is kMediaPlayer without
        // them, so the quotes are dropped when the file is read.
        world.writeProgramFile(QStringLiteral("MediaPlay.txt"), "\"" + kMediaPlayer.toUtf8() + "\"\r\n");
        // The body is not an image; the snapshot tests check only which window opens, not what it
        // shows.
        web.serve("/cam.jpg", 200, "not really a picture");
    }

    // "WEB" in an address stands for the web server.
    QByteArray address(const QByteArray& pattern) const
    {
        QByteArray text = pattern;
        // web.url({}) is the server's base address, so "WEB/cam.jpg" becomes a real address on the
        // fake server.
        return text.replace("WEB", web.url({}).toUtf8());
    }

    TreeNode& node(const QByteArray& text, std::optional<WebCamRecord> record)
    {
        // Each node is top-level and gets a key "node N" of its own, so nodes never collide;
        // without a record it is a plain topic node.
        TreeNode& added = main.treeNodes().addTopLevel("node " + QByteArray::number(++nodes_), text, {}, nullptr);
        if (record)
            added.webCam = std::make_unique<WebCamRecord>(std::move(*record));
        return added;
    }

    RecordingLauncher& launcher() { return world.folder().launcher(); }
    ScriptedDialogs& dialogs() { return world.folder().dialogs(); }

    FrameWorld world;
    FakeWebServer web;
    MainWindow& main;

private:
    int nodes_ = 0;
};

QLineEdit* passwordBox(WebCamPasswordPrompt& prompt)
{
    return prompt.findChild<QLineEdit*>("txtPassword");
}

// The answer is posted to the event loop, so it runs while the prompt is up after the click has
// shown it; the QVERIFY inside makes sure the prompt is visible by then.
void answerPrompt(std::function<void(WebCamPasswordPrompt&)> answer)
{
    QTimer::singleShot(0, [answer] {
        WebCamPasswordPrompt& prompt = testWindows().webCamPasswordPrompt();
        QVERIFY(prompt.isVisible());
        answer(prompt);
    });
}

// The player the search window looks for; 0 when it is not open or looks for none.
int searchedPlayerKind()
{
    if (!testWindows().tools.playerSearch.isMade())
        return 0;
    // playerKind is optional, and an empty one counts as 0, like a search window that was never
    // made.
    const std::optional<PlayerKind> kind = testWindows().tools.playerSearch().playerKind();
    return kind ? int(*kind) : 0;
}

} // namespace

class TestWebCamOpening : public QObject {
    Q_OBJECT
private slots:
    void opens_data();
    void opens();
    void webPageAddresses_data();
    void webPageAddresses();
    void aNodeWithoutAWebCamEndsQuietly();
    void gifAddressesAlsoGoToTheDefaultSnapshotWindow();
    void snapshotWindowsTakeTenSlotsInTurn();
    void password_data();
    void password();
    void thePasswordBoxKeepsItsTextForTheNextPrompt();
    void aPromptAnsweredForAnotherClickEndsThisOne();
    void theTreeEmptiedDuringThePromptStillOpensTheWebCam();
    void aFailureAfterThePromptGoesToTheClicksReport();
    void missingPlayers_data();
    void missingPlayers();
    void aWebCamThatCannotOpenIsTold_data();
    void aWebCamThatCannotOpenIsTold();
};

// One row per kind of address: which program starts with which arguments, which page opens, the
// end of the relay address, the transmitter box and whether a snapshot window opens.
void TestWebCamOpening::opens_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("nodeText");
    QTest::addColumn<QString>("program"); // empty: nothing started
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("page");        // empty: no page opened
    QTest::addColumn<QString>("cameraHost");  // the end of the relay address; WEBHOST: the web server's
    QTest::addColumn<QString>("transmitter"); // the transmitter address box
    QTest::addColumn<bool>("snapshot");

    auto row = [](const char* name, QByteArray address, QByteArray kind, QByteArray nodeText, QString program,
                  QStringList arguments, QString page, QString cameraHost, QString transmitter, bool snapshot) {
        QTest::newRow(name) << address << kind << nodeText << program << arguments << page << cameraHost << transmitter
                            << snapshot;
    };
    // An address ending in .rm starts RealPlayer, and the relay gets its host with the port.
    row("rm", "http://cam.example:8080/live.rm", "RealPlay", "Cam", kRealPlayer, {"http://cam.example:8080/live.rm"},
        {}, "cam.example:8080", {}, false);
    // ".ram" is found before "asx", so RealPlayer starts even though the kind is MediaPlay.
    row("ram before asx", "http://h/clip.ram?list.asx", "MediaPlay", "Cam", kRealPlayer, {"http://h/clip.ram?list.asx"},
        {}, "h", {}, false);
    row("ssf", "rtsp://h/a.ssf", "IEStream", "Cam", kRealPlayer, {"rtsp://h/a.ssf"}, {}, "h", {}, false);
    // ".rm" at position 0 does not count, so the media player starts and the relay gets no host.
    row(".rm at the start is not RealPlayer", ".rm/stream", "RealPlay", "Cam", kMediaPlayer, {".rm/stream"}, {}, {}, {},
        false);
    // The RealPlay kind alone does not pick RealPlayer; the address decides.
    row("RealPlay kind without an rm address", "rtsp://h/live", "RealPlay", "Cam", kMediaPlayer, {"rtsp://h/live"}, {},
        "h", {}, false);
    // An ASX stream at a numeric address puts the address, without its port, into the transmitter
    // box.
    row("asx with a transmitter", "http://10.1.2.3:8080/ASXfeed", "MediaPlay", "Cam", kMediaPlayer,
        {"http://10.1.2.3:8080/ASXfeed"}, {}, "10.1.2.3:8080", "10.1.2.3", false);
    // With "show.asx" the address has a fourth dot, and the transmitter box stays empty.
    row("asx file: a fourth dot, no transmitter", "http://10.1.2.3:8080/show.asx", "MediaPlay", "Cam", kMediaPlayer,
        {"http://10.1.2.3:8080/show.asx"}, {}, "10.1.2.3:8080", {}, false);
    row("media stream", "mms://127.0.0.1/keys.asf", "MediaPlay", "Cam", kMediaPlayer, {"mms://127.0.0.1/keys.asf"}, {},
        "127.0.0.1", {}, false);
    row("transmitter camera", "http://10.1.2.3:8080/", "Talvero", "Studio - Transmitter Cam ", kMediaPlayer,
        {"http://10.1.2.3:8080/"}, {}, "10.1.2.3:8080", "10.1.2.3", false);
    // The address "n" starts nothing and leaves the relay with no host.
    row("n starts nothing", "n", "MediaPlay", "Cam", {}, {}, {}, {}, {}, false);
    // An address that begins with "-" starts RealPlayer with no arguments, so it cannot be read as
    // an option.
    row("an option-like address is not passed", "-x.rm", "RealPlay", "Cam", kRealPlayer, {}, {}, {}, {}, false);
    // An IEStream page opens in the browser and nothing is started.
    row("page", "http://example.com/cam/page.html", "IEStream", "Cam", {}, {}, "http://example.com/cam/page.html",
        "example.com", {}, false);
    // A snapshot window opens only when the node text holds " NoStream "; the next row, with the
    // same record, starts the media player instead.
    row("snapshot", "WEB/cam.jpg", "NoStream", "Paris NoStream ", {}, {}, {}, "WEBHOST", {}, true);
    row("still pictures under a node text without NoStream", "WEB/cam.jpg", "NoStream", "Paris", kMediaPlayer,
        {"WEB/cam.jpg"}, {}, "WEBHOST", {}, false);
    row("still pictures without an address", "", "NoStream", "Paris", {}, {}, {}, {}, {}, false);
}

void TestWebCamOpening::opens()
{
    QFETCH(QByteArray, address);
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, nodeText);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, page);
    QFETCH(QString, cameraHost);
    QFETCH(QString, transmitter);
    QFETCH(bool, snapshot);

    Opening opening;
    address = opening.address(address);
    for (QString& argument : arguments)
        argument = QString::fromUtf8(opening.address(argument.toUtf8()));
    cameraHost.replace(QStringLiteral("WEBHOST"), opening.web.url({}).mid(7));

    openWebCamOfNode(testWindows(), opening.node(nodeText, webCam(address, kind)));

    // Every row checks the relay address, even those that start nothing.
    QCOMPARE(control<QComboBox>(opening.main, "cboAddress")->currentText(), kRelay + cameraHost);
    const QList<RecordingLauncher::Start>& starts = opening.launcher().starts();
    QCOMPARE(starts.size(), program.isEmpty() ? 0 : 1);
    if (!program.isEmpty()) {
        QCOMPARE(starts[0].program, program);
        QCOMPARE(starts[0].arguments, arguments);
    }
    QCOMPARE(opening.launcher().pages(), page.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(page)});
    QCOMPARE(control<QLineEdit>(opening.main, "txtRemoteIP")->text(), transmitter);
    // Snapshot rows open the window in slot 1, titled with the node text and showing the address.
    QCOMPARE(testWindows().snapshots.window(1) != nullptr, snapshot);
    if (snapshot) {
        QCOMPARE(testWindows().snapshots.window(1)->windowTitle(), QString::fromUtf8(nodeText));
        QCOMPARE(testWindows().snapshots.window(1)->findChild<QLineEdit*>("txtURL")->text(),
                 QString::fromUtf8(address));
        QVERIFY(testWindows().snapshots.window(1)->isVisible());
    }
    // No row shows a message box or opens the player search.
    QVERIFY(opening.dialogs().messageTexts().isEmpty());
    QVERIFY(!testWindows().tools.playerSearch.isMade());
}

void TestWebCamOpening::webPageAddresses_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QString>("opened"); // the page the browser gets; empty: refused
    QTest::newRow("https") << QByteArray("https://cams.example/cam.html") << "https://cams.example/cam.html";
    QTest::newRow("no scheme") << QByteArray("www.host/cam.html") << "http://www.host/cam.html";
    QTest::newRow("no scheme, a port") << QByteArray("cams.example:8080/cam.html")
                                       << "http://cams.example:8080/cam.html";
    QTest::newRow("file") << QByteArray("file:///etc/passwd") << QString();
    QTest::newRow("mail") << QByteArray("mailto:someone@example.com") << QString();
    QTest::newRow("ftp") << QByteArray("ftp://cams.example/cam.html") << QString();
}

// A page address without a scheme is a web address; the browser gets no other scheme.
void TestWebCamOpening::webPageAddresses()
{
    QFETCH(QByteArray, address);
    QFETCH(QString, opened);
    Opening opening;
    openWebCamOfNode(testWindows(), opening.node("Cam", webCam(address, "IEStream")));

    QList<QUrl> openedPages;
    // Only pages that isWebPage accepts are counted, so a refused address counts as not opened
    // even if the launcher recorded it.
    for (const QUrl& page : opening.launcher().pages()) {
        if (platform::isWebPage(page))
            openedPages << page;
    }
    QCOMPARE(openedPages, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opened)});
    QVERIFY(opening.launcher().starts().isEmpty());
    // A refused address is told, as any page that does not open.
    const QStringList boxes = opening.dialogs().messageTexts();
    // A refused address gives one message box, which names the address.
    QCOMPARE(boxes.size(), opened.isEmpty() ? 1 : 0);
    if (opened.isEmpty())
        QVERIFY2(boxes[0].contains(QString::fromUtf8(address)), qPrintable(boxes[0]));
}

void TestWebCamOpening::aNodeWithoutAWebCamEndsQuietly()
{
    Opening opening;
    openWebCamOfNode(testWindows(), opening.node("Cam", webCam("http://h/live.rm", "RealPlay")));
    // Setting the box by hand shows whether the second click touches it.
    control<QComboBox>(opening.main, "cboAddress")->setEditText(QStringLiteral("kept"));

    // A topic whose text holds a webcam's name opens nothing.
    openWebCamOfNode(testWindows(), opening.node("Camden NoStream", std::nullopt));
    QCOMPARE(control<QComboBox>(opening.main, "cboAddress")->currentText(), QStringLiteral("kept"));
    // The count stays at 1 from the first node, and no snapshot window opens.
    QCOMPARE(opening.launcher().starts().size(), 1);
    QVERIFY(!testWindows().snapshots.window(1));
}

void TestWebCamOpening::gifAddressesAlsoGoToTheDefaultSnapshotWindow()
{
    Opening opening;
    // ".GIF" in capitals opens a slot window only and does not make the default window.
    openWebCamOfNode(testWindows(), opening.node("Big NoStream ", webCam(opening.address("WEB/CAM.GIF"), "NoStream")));
    QVERIFY(!testWindows().snapshots.defaultWindow.isMade());
    QVERIFY(testWindows().snapshots.window(1));

    openWebCamOfNode(testWindows(),
                     opening.node("Small NoStream ", webCam(opening.address("WEB/cam.gif"), "NoStream")));
    // Lower-case ".gif" also makes the default snapshot window, but leaves it hidden, and fills
    // slot 2.
    QVERIFY(testWindows().snapshots.defaultWindow.isMade());
    QVERIFY(!testWindows().snapshots.defaultWindow().isVisible());
    QVERIFY(testWindows().snapshots.window(2));
}

void TestWebCamOpening::snapshotWindowsTakeTenSlotsInTurn()
{
    Opening opening;
    TreeNode& node = opening.node("Paris NoStream ", webCam(opening.address("WEB/cam.jpg"), "NoStream"));
    for (int click = 1; click <= 10; ++click)
        openWebCamOfNode(testWindows(), node);
    // Ten clicks fill slots 1 to 10 in turn.
    QCOMPARE(testWindows().snapshots.lastSlot(), 10);
    const QPointer<SnapshotWindow> first = testWindows().snapshots.window(1);
    const QPointer<SnapshotWindow> third = testWindows().snapshots.window(3);

    // The user closes the third; the eleventh replaces the first.
    third->close();
    openWebCamOfNode(testWindows(), node);
    // After closing the third, the eleventh click goes back to slot 1 rather than to the freed
    // slot 3.
    QCOMPARE(testWindows().snapshots.lastSlot(), 1);
    // QTRY lets the event loop run, since the replaced window and the closed one may be deleted
    // only then.
    QTRY_VERIFY(first.isNull());
    QTRY_VERIFY(third.isNull());
    QVERIFY(!testWindows().snapshots.window(3));
    QVERIFY(testWindows().snapshots.window(1) && testWindows().snapshots.window(1)->isVisible());

    openWebCamOfNode(testWindows(), node);
    openWebCamOfNode(testWindows(), node);
    // The next two clicks take slots 2 and 3, so all ten slots are filled again.
    QCOMPARE(testWindows().snapshots.lastSlot(), 3);
    QVERIFY(testWindows().snapshots.window(3));
    for (int slot = 1; slot <= 10; ++slot)
        QVERIFY(testWindows().snapshots.window(slot));
}

// The ways the password prompt gets answered; Q_DECLARE_METATYPE lets QTest hold them in a data
// column.
enum class Answer { Ok, Cancel, Close, Enter, Escape };
Q_DECLARE_METATYPE(Answer)

void TestWebCamOpening::password_data()
{
    // "Y" in either case means a password is needed. The match keeps letter case, and an empty box
    // counts as wrong. Cancel, Esc and closing the prompt end the click with no message, even when
    // the right password was typed.
    QTest::addColumn<QByteArray>("flag");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("incorrect"); // "Password is incorrect" shown

    QTest::newRow("right") << QByteArray("Y") << "s3cret" << Answer::Ok << true << false;
    QTest::newRow("flag in lower case") << QByteArray("y") << "s3cret" << Answer::Ok << true << false;
    QTest::newRow("Enter presses OK") << QByteArray("Y") << "s3cret" << Answer::Enter << true << false;
    QTest::newRow("wrong") << QByteArray("Y") << "secret" << Answer::Ok << false << true;
    QTest::newRow("other letter case") << QByteArray("Y") << "S3CRET" << Answer::Ok << false << true;
    QTest::newRow("empty box") << QByteArray("Y") << "" << Answer::Ok << false << true;
    QTest::newRow("Cancel with the right password") << QByteArray("Y") << "s3cret" << Answer::Cancel << false << false;
    QTest::newRow("Esc presses Cancel") << QByteArray("Y") << "s3cret" << Answer::Escape << false << false;
    QTest::newRow("closed") << QByteArray("Y") << "s3cret" << Answer::Close << false << false;
}

void TestWebCamOpening::password()
{
    QFETCH(QByteArray, flag);
    QFETCH(QString, typed);
    QFETCH(Answer, answer);
    QFETCH(bool, opens);
    QFETCH(bool, incorrect);

    Opening opening;
    // The answer is posted before the click, so it is waiting when the prompt comes up.
    answerPrompt([typed, answer](WebCamPasswordPrompt& prompt) {
        passwordBox(prompt)->setText(typed);
        switch (answer) {
        case Answer::Ok: prompt.answerOk(); break;
        case Answer::Cancel: prompt.answerCancel(); break;
        case Answer::Close: prompt.close(); break;
        case Answer::Enter: QTest::keyClick(passwordBox(prompt), Qt::Key_Return); break;
        case Answer::Escape: QTest::keyClick(passwordBox(prompt), Qt::Key_Escape); break;
        }
    });
    openWebCamOfNode(testWindows(), opening.node("Cam", webCam("http://h/live.rm", "RealPlay", flag, "s3cret")));

    QTRY_VERIFY(!testWindows().webCamPasswordPrompt().isVisible());
    QCOMPARE(opening.launcher().starts().size(), opens ? 1 : 0);
    // The relay address is set only when the webcam opens, so it stays empty on every refusal.
    QCOMPARE(control<QComboBox>(opening.main, "cboAddress")->currentText().isEmpty(), !opens);
    QCOMPARE(opening.dialogs().messageTexts(),
             incorrect ? QStringList{QStringLiteral("Password is incorrect")} : QStringList{});
}

void TestWebCamOpening::thePasswordBoxKeepsItsTextForTheNextPrompt()
{
    Opening opening;
    TreeNode& node = opening.node("Cam", webCam("http://h/live.rm", "RealPlay", "Y", "s3cret"));
    answerPrompt([](WebCamPasswordPrompt& prompt) {
        passwordBox(prompt)->setText(QStringLiteral("s3cret"));
        prompt.answerOk();
    });
    openWebCamOfNode(testWindows(), node);
    QTRY_VERIFY(!testWindows().webCamPasswordPrompt().isVisible());
    answerPrompt([](WebCamPasswordPrompt& prompt) {
        // The second prompt still shows the first answer, hidden as a password.
        QCOMPARE(passwordBox(prompt)->text(), QStringLiteral("s3cret"));
        QCOMPARE(passwordBox(prompt)->echoMode(), QLineEdit::Password);
        prompt.answerOk();
    });
    openWebCamOfNode(testWindows(), node);
    QTRY_COMPARE(opening.launcher().starts().size(), 2);

    // Without a password the prompt does not come up at all.
    openWebCamOfNode(testWindows(), opening.node("Open", webCam("http://h/open.rm", "RealPlay", "N")));
    // Plain QCOMPARE, not QTRY: with "N" the webcam starts before the call returns.
    QCOMPARE(opening.launcher().starts().size(), 3);
}

void TestWebCamOpening::aPromptAnsweredForAnotherClickEndsThisOne()
{
    Opening opening;
    TreeNode& outer = opening.node("Outer", webCam("http://h/outer.rm", "RealPlay", "Y", "pw"));
    TreeNode& inner = opening.node("Inner", webCam("http://h/inner.rm", "RealPlay", "Y", "pw"));
    // The inner click comes from the event loop while the outer prompt is up; its answer is posted
    // ahead of it.
    QTimer::singleShot(0, [&] {
        answerPrompt([](WebCamPasswordPrompt& prompt) {
            passwordBox(prompt)->setText(QStringLiteral("pw"));
            prompt.answerOk();
        });
        openWebCamOfNode(testWindows(), inner);
    });
    openWebCamOfNode(testWindows(), outer); // the prompt, which the inner click's prompt then takes over

    // Only one program starts, with the inner address, so the outer click ended without opening
    // anything.
    QTRY_COMPARE(opening.launcher().starts().size(), 1);
    QCOMPARE(opening.launcher().starts()[0].arguments, QStringList{QStringLiteral("http://h/inner.rm")});
}

void TestWebCamOpening::theTreeEmptiedDuringThePromptStillOpensTheWebCam()
{
    Opening opening;
    answerPrompt([&opening](WebCamPasswordPrompt& prompt) {
        opening.main.emptyTree();
        passwordBox(prompt)->setText(QStringLiteral("pw"));
        prompt.answerOk();
    });
    // The record is taken at click time, so emptying the tree during the prompt still opens the
    // snapshot window, titled with the old node text.
    openWebCamOfNode(testWindows(),
                     opening.node("Paris NoStream ", webCam(opening.address("WEB/cam.jpg"), "NoStream", "Y", "pw")));
    QTRY_VERIFY(testWindows().snapshots.window(1));
    QCOMPARE(testWindows().snapshots.window(1)->windowTitle(), QStringLiteral("Paris NoStream "));
}

// The webcam opens from the prompt's answer, after the click has returned: a player
// path file that cannot be read is told by the click's error report from there.
void TestWebCamOpening::aFailureAfterThePromptGoesToTheClicksReport()
{
    Opening opening;
    // Real.txt is removed, so opening the .rm address after the answer cannot read the RealPlayer
    // path.
    QVERIFY(QFile::remove(opening.world.folder().filePath(QStringLiteral("Real.txt"))));
    answerPrompt([](WebCamPasswordPrompt& prompt) {
        passwordBox(prompt)->setText(QStringLiteral("pw"));
        prompt.answerOk();
    });
    openWebCamOfNode(testWindows(), opening.node("Cam", webCam("http://h/live.rm", "RealPlay", "Y", "pw")));
    QTRY_VERIFY(!testWindows().webCamPasswordPrompt().isVisible());
    QCOMPARE(opening.dialogs().messageTexts(),
             QStringList({"Either the Real.txt or MediaPlay.txt file is missing from the Application directory.",
                          "Error =  52"}));
    QCOMPARE(searchedPlayerKind(), int(PlayerKind::RealPlayer));
}

void TestWebCamOpening::missingPlayers_data()
{
    QTest::addColumn<QString>("removedFile");    // empty: both path files there
    QTest::addColumn<QByteArray>("realContent"); // what Real.txt holds when not the default
    QTest::addColumn<bool>("startsSucceed");
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("nodeText");
    QTest::addColumn<int>("error");     // 0: none raised
    QTest::addColumn<int>("searchFor"); // the search window's player kind, 0: no search window

    const QString real = QStringLiteral("Real.txt");
    const QString media = QStringLiteral("MediaPlay.txt");
    QTest::newRow("Real.txt missing") << real << QByteArray() << true << QByteArray("http://h/a.rm")
                                      << QByteArray("RealPlay") << QByteArray("Cam") << 52 << 1;
    QTest::newRow("MediaPlay.txt missing") << media << QByteArray() << true << QByteArray("mms://h/a")
                                           << QByteArray("MediaPlay") << QByteArray("Cam") << 52 << 2;
    QTest::newRow("MediaPlay.txt missing, asx") << media << QByteArray() << true << QByteArray("http://h/a.asx")
                                                << QByteArray("MediaPlay") << QByteArray("Cam") << 52 << 2;
    QTest::newRow("MediaPlay.txt missing, n")
        << media << QByteArray() << true << QByteArray("n") << QByteArray("MediaPlay") << QByteArray("Cam") << 52 << 0;
    QTest::newRow("MediaPlay.txt missing for still pictures")
        << media << QByteArray() << true << QByteArray("http://h/a.jpg") << QByteArray("NoStream") << QByteArray("Cam")
        << 0 << 2;
    QTest::newRow("RealPlayer missing") << QString() << QByteArray() << false << QByteArray("http://h/a.rm")
                                        << QByteArray("RealPlay") << QByteArray("Cam") << 0 << 1;
    QTest::newRow("media player missing") << QString() << QByteArray() << false << QByteArray("http://10.1.2.3:80/")
                                          << QByteArray("Talvero") << QByteArray("Cam") << 0 << 2;
    QTest::newRow("empty Real.txt") << QString() << QByteArray("\r\n") << true << QByteArray("http://h/a.rm")
                                    << QByteArray("RealPlay") << QByteArray("Cam") << 0 << 1;
    QTest::newRow("media player missing for still pictures: nothing")
        << QString() << QByteArray() << false << QByteArray("http://h/a.jpg") << QByteArray("NoStream")
        << QByteArray("Cam") << 0 << 0;
}

void TestWebCamOpening::missingPlayers()
{
    QFETCH(QString, removedFile);
    QFETCH(QByteArray, realContent);
    QFETCH(bool, startsSucceed);
    QFETCH(QByteArray, address);
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, nodeText);
    QFETCH(int, error);
    QFETCH(int, searchFor);

    Opening opening;
    if (!removedFile.isEmpty())
        QVERIFY(QFile::remove(opening.world.folder().filePath(removedFile)));
    if (!realContent.isEmpty())
        opening.world.writeProgramFile(QStringLiteral("Real.txt"), realContent);
    opening.launcher().setStartsSucceed(startsSucceed);

    int raised = 0;
    // The click is called directly here, so an error it raises reaches the test as
    // platform::RuntimeError rather than as a message box.
    try {
        openWebCamOfNode(testWindows(), opening.node(nodeText, webCam(address, kind)));
    } catch (const platform::RuntimeError& failure) {
        raised = failure.number();
    }
    QCOMPARE(raised, error);
    QCOMPARE(searchedPlayerKind(), searchFor);
    // No row shows a message box: the error goes to the caller instead.
    QVERIFY(opening.dialogs().messageTexts().isEmpty());
    // A click that ends at a missing player leaves the transmitter box alone.
    QCOMPARE(control<QLineEdit>(opening.main, "txtRemoteIP")->text(), QString());
    if (searchFor == 0) {
        QVERIFY(!testWindows().tools.playerSearch.isMade() || !testWindows().tools.playerSearch().isVisible());
        return;
    }
    const PlayerSearchWindow& search = testWindows().tools.playerSearch();
    QVERIFY(search.isVisible());
    const bool real = searchFor == int(PlayerKind::RealPlayer);
    // The label names the player being searched for, and the search box and button follow it: mpv
    // and the Real Player button, or vlc and the Media Player button.
    QCOMPARE(control<QLabel>(search, "Label7")->text(),
             QStringLiteral("If this search screen appears it means that the Vistrel Application cannot find the ")
                 + (real ? QStringLiteral("RealPlayer") : QStringLiteral("Windows Media Player"))
                 + QStringLiteral(" on your system. Select Solution buttons at the left for help."));
    QCOMPARE(control<QLineEdit>(search, "txtSearch")->text(), real ? QStringLiteral("mpv") : QStringLiteral("vlc"));
    QCOMPARE(control<QPushButton>(search, "cmdSearch")->text(),
             real ? QStringLiteral("Search for Real Player") : QStringLiteral("Search for Media Player"));
}

// A page that will not open, or an address that is no web page, gives a message with its reason. A
// player that fails to start gives "The program <path> could not be started: <reason>."
void TestWebCamOpening::aWebCamThatCannotOpenIsTold_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("startFailure"); // empty: starts succeed, pages do not open
    QTest::addColumn<QString>("message");

    const QString denied = QStringLiteral("Permission denied");
    const QString cannotRunReal =
        QStringLiteral("The program /opt/real/realplay could not be started: Permission denied.");
    const QString cannotRunMedia =
        QStringLiteral("The program /opt/wmp/wmplayer could not be started: Permission denied.");
    QTest::newRow("page without a browser")
        << QByteArray("http://example.com/cam/page.html") << QByteArray("IEStream") << QString()
        << QStringLiteral("The page http://example.com/cam/page.html could not be opened: no web browser could be "
                          "started.");
    QTest::newRow("address that is no web page")
        << QByteArray("file:///etc/passwd") << QByteArray("IEStream") << QString()
        << QStringLiteral("The page file:///etc/passwd could not be opened: only web pages (http and https "
                          "addresses) are opened.");
    QTest::newRow("RealPlayer that cannot run")
        << QByteArray("http://h/a.rm") << QByteArray("RealPlay") << denied << cannotRunReal;
    QTest::newRow("media player that cannot run, asx")
        << QByteArray("http://10.1.2.3:8080/ASXfeed") << QByteArray("MediaPlay") << denied << cannotRunMedia;
    QTest::newRow("media player that cannot run")
        << QByteArray("http://10.1.2.3:8080/") << QByteArray("Talvero") << denied << cannotRunMedia;
    QTest::newRow("media player that cannot run, still pictures")
        << QByteArray("http://h/a.jpg") << QByteArray("NoStream") << denied << cannotRunMedia;
}

// A page that does not open and a player that is there but does not start are told
// with the reason, and the click goes no further: no player search, no transmitter
// address.
void TestWebCamOpening::aWebCamThatCannotOpenIsTold()
{
    QFETCH(QByteArray, address);
    QFETCH(QByteArray, kind);
    QFETCH(QString, startFailure);
    QFETCH(QString, message);

    Opening opening;
    // An empty startFailure makes pages fail to open; any other value makes every start fail with
    // that text as the reason.
    if (startFailure.isEmpty())
        opening.launcher().setPagesOpen(false);
    else
        opening.launcher().setStartsFail(startFailure);

    openWebCamOfNode(testWindows(), opening.node("Cam", webCam(address, kind)));

    QCOMPARE(opening.dialogs().messageTexts(), QStringList{message});
    // Exactly one attempt is made, either a start or a page, and it is not retried.
    QCOMPARE(opening.launcher().starts().size() + opening.launcher().pages().size(), 1);
    QCOMPARE(searchedPlayerKind(), 0);
    QVERIFY(!testWindows().tools.playerSearch.isMade() || !testWindows().tools.playerSearch().isVisible());
    QCOMPARE(control<QLineEdit>(opening.main, "txtRemoteIP")->text(), QString());
}

QTEST_MAIN(TestWebCamOpening)
#include "test_webcamopening.moc"
