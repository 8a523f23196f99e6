// The main window's transmitter controls joined to the control channel, against the
// fake transmitter site on 127.0.0.1: Connect lists the site's files, a click on a
// file asks for the chosen speed and then the file, the replies label follows the
// site, Stop and Disconnect; the help pages of a right press.
#include "Control.h"
#include "FakeTransmitter.h"
#include "FrameWorld.h"
#include "RefusingPort.h"
#include "RightPressHelp.h"
#include "TestWindows.h"
#include "Wait.h"
#include "directory/MainWindow.h"
#include "linkwindows/ServerSettingsWindow.h"
#include "linkwindows/StatusWindow.h"
#include "ui/CommandRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// 5 s of real time at the world's time scale.
constexpr int kEventLimitMs = int(5000 / FrameWorld::kTimeScale);

// Waits with events running until the condition holds; kEventLimitMs is 5 s of real time divided
// by the world's scale.
bool waitFor(const std::function<bool()>& condition)
{
    return waitUntil(condition, kEventLimitMs);
}

// Texts of the list box's items, top row first.
QStringList listed(const QListWidget& list)
{
    QStringList names;
    for (int row = 0; row < list.count(); ++row)
        names << list.item(row)->text();
    return names;
}

// Finds a child by object name; findChild returns nullptr when no child of that type and name
// exists.
template <typename T>
T* control(const MainWindow& main, const char* name)
{
    return main.findChild<T*>(QString::fromLatin1(name));
}

// The transmitter's videos.
QListWidget& fileList(const MainWindow& main)
{
    // Dereferenced at once, so the main window must hold a list box named List1.
    return *control<QListWidget>(main, "List1");
}

// Clicks the centre of the row's rectangle in the viewport; the row must exist and be on screen
// for the click to hit it.
void clickFile(QListWidget& list, int row)
{
    QListWidgetItem* item = list.item(row);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
}

} // namespace

// Drives the main window through its widgets; every test gets a new FrameWorld and a fake site
// from init().
class TestTransmitterControls : public QObject {
    Q_OBJECT

    std::unique_ptr<FrameWorld> world;
    // The fake site the window's Connect reaches on 127.0.0.1.
    std::unique_ptr<FakeTransmitter> site;

    // The main window, shown, with the site's address and port in their boxes, after
    // its Connect has listed the site's files.
    MainWindow& connectedMainWindow()
    {
        // Shown, so clicks reach its widgets.
        MainWindow& main = testWindows().main();
        main.show();
        // The port goes in the server settings window, not the main window; Connect takes it from
        // there.
        control<QLineEdit>(testWindows().link.serverSettings(), "txtViewerPort")
            ->setText(QString::number(site->port()));
        control<QLineEdit>(main, "txtRemoteIP")->setText(QStringLiteral("127.0.0.1"));
        // Command7 is Connect.
        QTest::mouseClick(control<QPushButton>(main, "Command7"), Qt::LeftButton);
        // Returns whether or not two rows arrive; each test's own checks catch a missing list.
        waitFor([&] { return fileList(main).count() == 2; });
        return main;
    }

private slots:
    // The fake listens and lists two files before any window connects to it.
    void init()
    {
        world = std::make_unique<FrameWorld>();
        site = std::make_unique<FakeTransmitter>();
        QVERIFY(site->listen());
        site->setFiles({"Countdown.avi", "Liftoff.avi"});
    }

    // The site goes before the world that holds the windows.
    void cleanup()
    {
        site.reset();
        world.reset();
    }

    void connectListsTheSitesFiles()
    {
        MainWindow& main = connectedMainWindow();
        QCOMPARE(listed(fileList(main)), QStringList({"Countdown.avi", "Liftoff.avi"}));
        // Label3 shows the channel's state texts and replies.
        QCOMPARE(control<QLabel>(main, "Label3")->text(), QStringLiteral("Current state = Connected"));
        QCOMPARE(site->requestTexts(), QList<QByteArray>{"/FileList/"});
        // A Connect that succeeds shows no message box.
        QVERIFY(world->folder().dialogs().messageBoxes().isEmpty());
    }

    // A list in pieces cut inside names, the last name far too long: the list box shows
    // each name whole as it ends, the long one at its bound, and the status log says why.
    void listInPiecesShowsInTheListBox()
    {
        // 3000 bytes, well past the 1024-byte bound on one name.
        const QByteArray longName(3000, 'x');
        // The last piece ends with the long name and no slash, so that name is still growing when
        // the bound is met.
        site->script("/FileList/", FakeTransmitter::Reply::inPieces({"Count", "down.avi/Lift", "off.avi/" + longName}));
        MainWindow& main = testWindows().main();
        main.show();
        control<QLineEdit>(testWindows().link.serverSettings(), "txtViewerPort")
            ->setText(QString::number(site->port()));
        control<QLineEdit>(main, "txtRemoteIP")->setText(QStringLiteral("127.0.0.1"));
        QTest::mouseClick(control<QPushButton>(main, "Command7"), Qt::LeftButton);

        // The status window ends each log line with "\r\n".
        const QByteArray logLine = "Transmitter file name longer than 1024 bytes: the rest of the list is dropped\r\n";
        QVERIFY(waitFor([&] { return testWindows().link.status().logText().contains(logLine); }));
        // The long name is shown at its bound: 1024 of its 3000 bytes.
        QCOMPARE(listed(fileList(main)), QStringList({"Countdown.avi", "Liftoff.avi", QString(1024, u'x')}));
        // Logged once only.
        QCOMPARE(testWindows().link.status().logText().count(logLine), 1);
    }

    // The exact tool tip texts, double blanks included, of the five controls.
    void controlsCarryTheirToolTips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tip");
        QTest::newRow("Connect") << "Command7"
                                 << "This button connects you too Transmitters within the Larkspire network. Right "
                                    "click for more Info...";
        QTest::newRow("Stop Transmission") << "Command8"
                                           << "This will stop the video transmission. Right click for more Info...";
        QTest::newRow("file list") << "List1"
                                   << "Select a Video and it will Start Automatically";
        QTest::newRow("Modem") << "optModem"
                               << "This modem option sets the speed  of transmission to be compatible with modem "
                                  "connections. Right click for more info...";
        QTest::newRow("Cable") << "optCable"
                               << "This cable option sets the speed  of transmission to be compatible with DSL/Cable "
                                  "connections. Right click for more info...";
    }

    void controlsCarryTheirToolTips()
    {
        QFETCH(QString, name);
        QFETCH(QString, tip);
        // Looked up by name as any widget type, so a missing control fails QVERIFY rather than
        // crashing.
        const QWidget* widget = testWindows().main().findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->toolTip(), tip);
    }

    // Whether Modem is chosen, and the speed request that choice must send.
    void clickOnAFileSendsTheSpeedThenTheName_data()
    {
        QTest::addColumn<bool>("modem");
        QTest::addColumn<QByteArray>("speedRequest");
        QTest::newRow("Cable / DSL, as the window opens") << false << QByteArray("/Cable/");
        QTest::newRow("Modem") << true << QByteArray("/Modem/");
    }

    void clickOnAFileSendsTheSpeedThenTheName()
    {
        QFETCH(bool, modem);
        QFETCH(QByteArray, speedRequest);
        MainWindow& main = connectedMainWindow();
        // Cable is chosen when the window opens.
        QVERIFY(control<QRadioButton>(main, "optCable")->isChecked());
        if (modem)
            control<QRadioButton>(main, "optModem")->setChecked(true);

        // Row 1 holds Liftoff.avi.
        clickFile(fileList(main), 1);

        // Three requests: the list, then the speed and the file.
        QVERIFY(waitFor([&] { return site->requestTexts().size() == 3; }));
        QCOMPARE(site->requestTexts(), QList<QByteArray>({"/FileList/", speedRequest, "/VF/Liftoff.avi"}));
        // The click reuses the connection Connect opened.
        QCOMPARE(site->connections().size(), 1);
        QLabel* replies = control<QLabel>(main, "Label3");
        // The site's reply to the file request shows on Label3.
        QVERIFY(waitFor([&] { return replies->text() == QStringLiteral("Transmitting Video"); }));
    }

    void encodingFailureShowsOnTheLabel()
    {
        // The site answers any file request with the failure reply.
        site->script("/VF/", FakeTransmitter::Reply::text("/Failed Encoding/"));
        MainWindow& main = connectedMainWindow();
        // Row 0 holds Countdown.avi.
        clickFile(fileList(main), 0);
        QLabel* replies = control<QLabel>(main, "Label3");
        QVERIFY(waitFor([&] { return replies->text() == QStringLiteral("Transmitter Failed to Start"); }));
    }

    void stopAndDisconnect()
    {
        MainWindow& main = connectedMainWindow();
        // Command8 is Stop Transmission.
        QTest::mouseClick(control<QPushButton>(main, "Command8"), Qt::LeftButton);
        QLabel* replies = control<QLabel>(main, "Label3");
        QVERIFY(waitFor([&] { return replies->text() == QStringLiteral("Stop command was successful"); }));
        QCOMPARE(site->requestTexts().last(), QByteArray("/Stop/"));

        // Disconnect runs through the command registry, and the list box is empty before the call
        // returns.
        testKit().commands.run(ui::command::kDisconnect);
        QCOMPARE(fileList(main).count(), 0);
    }

    void offLineSiteShowsTheBox()
    {
        MainWindow& main = testWindows().main();
        // Nothing listens behind the port, so Connect is refused.
        const RefusingPort refusing; // held, so that no program beside this one can listen there
        control<QLineEdit>(testWindows().link.serverSettings(), "txtViewerPort")
            ->setText(QString::number(refusing.port()));
        control<QLineEdit>(main, "txtRemoteIP")->setText(QStringLiteral("127.0.0.1"));
        QTest::mouseClick(control<QPushButton>(main, "Command7"), Qt::LeftButton);
        // QTRY_COMPARE polls until the box is recorded or Qt's default timeout runs out.
        QTRY_COMPARE(world->folder().dialogs().messageTexts(), QStringList{"Transmitter is Off Line"});
        // No files are listed from a site that is off line.
        QCOMPARE(fileList(main).count(), 0);
    }

    void rightPressOpensTheHelpPages()
    {
        MainWindow& main = testWindows().main();
        main.show();
        // Connect takes presses only with an address.
        control<QLineEdit>(main, "txtRemoteIP")->setText(QStringLiteral("127.0.0.1"));
        // Right presses on these open the station help page.
        const QList<QWidget*> station = {control<QWidget>(main, "Command7"), control<QWidget>(main, "Command8"),
                                         control<QWidget>(main, "Label3"), control<QWidget>(main, "Label4"),
                                         control<QWidget>(main, "Label5")};
        // Right presses on the speed frame and its two buttons open the connection help page.
        const QList<QWidget*> speed = {control<QWidget>(main, "Frame2"), control<QRadioButton>(main, "optModem"),
                                       control<QRadioButton>(main, "optCable")};
        // Right-presses each widget in turn and returns the path of each page the launcher opened.
        const QStringList paths = helpPathsOnRightPress(world->folder().launcher(), station + speed);
        QStringList expected;
        for (int i = 0; i < station.size(); ++i)
            expected << QStringLiteral("/help/StationR.htm");
        for (int i = 0; i < speed.size(); ++i)
            expected << QStringLiteral("/help/Connecti.htm");
        // One page per widget, in the order they were pressed.
        QCOMPARE(paths, expected);
        // A right press on the window's background opens nothing.
        QTest::mousePress(&main, Qt::RightButton, {}, QPoint(1, 1));
        // The launcher's count is unchanged: the background press opened nothing.
        QCOMPARE(world->folder().launcher().pages().size(), expected.size());
    }
};

// Builds a main() that runs the slots above, each between init() and cleanup().
QTEST_MAIN(TestTransmitterControls)
#include "test_transmittercontrols.moc"
