// The frame's start-up sequence: the reflector address from the product web server or
// from ServerSettings.txt, the first-run marker and guide, the error policy, the pause
// while the address is fetched, a Connect asked for during that pause, and the support
// chat's listener, up without its window.
#include "Control.h"
#include "FakeReflector.h"
#include "FakeSupportPeer.h"
#include "FakeWebServer.h"
#include "FrameWorld.h"
#include "SessionStateForTests.h"
#include "StartedFrame.h"
#include "TestWindows.h"
#include "chat/SupportChatWindow.h"
#include "directory/ConnectCommands.h"
#include "directory/MainWindow.h"
#include "frame/DebugLog.h"
#include "frame/FirstRunMarker.h"
#include "frame/FrameWindow.h"
#include "frame/QuickStartGuide.h"
#include "frame/StartupSequence.h"
#include "frame/ToolbarControl.h"
#include "frame/ToolbarPositions.h"
#include "link/ReflectorSession.h"
#include "linkwindows/ServerSettingsWindow.h"
#include "platform/RuntimeError.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "platform/SocketControl.h"
#include "supportlink/SupportLink.h"
#include "tools/OptionSwitches.h"
#include "tools/OptionsWindow.h"
#include "ui/CommandRegistry.h"
#include "ui/PanelStatusBar.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using Region = StartupSequence::Region;

// Lets an optional be a data column: an empty optional means no ServerSettings.txt is written at
// all.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void addressSources_data();
    void addressSources();
    void missingServerSettingsLeavesTheWindowUnloaded();
    void firstRunMarker_data();
    void firstRunMarker();
    void unwritableMarkerStillShowsTheGuide();
    void errorPolicy_data();
    void errorPolicy();
    void aPausedSequenceGoesOnWhereItStopped();
    void aConnectDuringTheAddressFetchWaitsForIt_data();
    void aConnectDuringTheAddressFetchWaitsForIt();
    void aHeldConnectShowsItsWaitAndTheConnectedState_data();
    void aHeldConnectShowsItsWaitAndTheConnectedState();
    void theSupportSideIsHeardBeforeTheChatWindowIsMade();
    void storedIconSwitch_data();
    void storedIconSwitch();
};

void TestStartup::addressSources_data()
{
    // Status 0 serves nothing, and FrameWorld then gets no web address.
    QTest::addColumn<int>("status"); // 0: no server at all
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<std::optional<QByteArray>>("serverSettings");
    QTest::addColumn<QByteArray>("primary");
    QTest::addColumn<QByteArray>("backup");
    QTest::addColumn<QByteArray>("chatHost");

    const std::optional<QByteArray> twoLines = QByteArray("file-main\r\nfile-backup\r\n");
    // A 200 answer wins over the file: its trimmed host fills the main address, the backup address
    // and the chat host alike.
    QTest::newRow("host CR LF") << 200 << QByteArray("h\r\n") << twoLines << QByteArray("h") << QByteArray("h")
                                << QByteArray("h");
    QTest::newRow("host blank CR LF") << 200 << QByteArray("h \r\n") << twoLines << QByteArray("h") << QByteArray("h")
                                      << QByteArray("h");
    // A lone LF is trimmed from the two reflector fields, but the chat host keeps it and reads h
    // followed by a newline.
    QTest::newRow("host lone LF") << 200 << QByteArray("h\n") << twoLines << QByteArray("h") << QByteArray("h")
                                  << QByteArray("h\n");
    // An answer of blanks still wins: every field stays empty, and the file's names are not used.
    QTest::newRow("blanks only") << 200 << QByteArray("   ") << twoLines << QByteArray() << QByteArray()
                                 << QByteArray();
    // On a 404 or with no server, the file's two lines give main and backup, and the chat host
    // stays empty.
    QTest::newRow("404 page") << 404 << QByteArray("h") << twoLines << QByteArray("file-main")
                              << QByteArray("file-backup") << QByteArray();
    QTest::newRow("no server") << 0 << QByteArray() << twoLines << QByteArray("file-main") << QByteArray("file-backup")
                               << QByteArray();
    QTest::newRow("one-line file") << 0 << QByteArray() << std::optional<QByteArray>("file-main\r\n")
                                   << QByteArray("file-main") << QByteArray() << QByteArray();
    QTest::newRow("two names on line 1") << 0 << QByteArray() << std::optional<QByteArray>("a, b\r\nc\r\n")
                                         << QByteArray("a") << QByteArray("b") << QByteArray();
    QTest::newRow("blanks around the names") << 0 << QByteArray() << std::optional<QByteArray>("a , b \r\nc\r\n")
                                             << QByteArray("a") << QByteArray("b") << QByteArray();
    QTest::newRow("blanks after each line") << 0 << QByteArray() << std::optional<QByteArray>("m  \r\nb \r\n")
                                            << QByteArray("m") << QByteArray("b") << QByteArray();
}

void TestStartup::addressSources()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(std::optional<QByteArray>, serverSettings);
    QFETCH(QByteArray, primary);
    QFETCH(QByteArray, backup);
    QFETCH(QByteArray, chatHost);

    FakeWebServer web;
    if (status != 0)
        web.serve("/sys/serverip.txt", status, answer);
    FrameWorld world(status != 0 ? web.url("") : QString());
    if (serverSettings)
        world.writeProgramFile(QStringLiteral("ServerSettings.txt"), *serverSettings);

    // Runs the start-up through to its end before the checks.
    FrameWindow& frame = startedFrame();

    QCOMPARE(control<QLineEdit>(testWindows().link.serverSettings(), "txtIPAddress")->text().toLatin1(), primary);
    QCOMPARE(control<QLineEdit>(testWindows().link.serverSettings(), "txtIPAddressBackUp")->text().toLatin1(), backup);
    QCOMPARE(control<QLineEdit>(testWindows().chat.supportChat(), "txtChatIP")->text().toLatin1(), chatHost);
    QVERIFY(!testWindows().link.serverSettings().isVisible());
    QVERIFY(!testWindows().chat.supportChat().isVisible());
    QVERIFY(!testWindows().tools.options.isMade()); // made on first use
    QVERIFY(!frame.holdOffOver());                  // the final steps ran
    // The hold-off is not over right after the start-up, and ends on its own a while later.
    QTRY_VERIFY(frame.holdOffOver());
}

// Without ServerSettings.txt the start-up fails: the server settings window is never made, the
// error text goes to the debug log, and that log stays hidden.
void TestStartup::missingServerSettingsLeavesTheWindowUnloaded()
{
    FrameWorld world;
    FrameWindow& frame = startedFrame();
    QVERIFY(!testWindows().link.serverSettings.isMade());
    QVERIFY(!frame.holdOffOver());
    QVERIFY(control<QPlainTextEdit>(testWindows().frames.debugLog(), "Text1")
                ->toPlainText()
                .contains(QStringLiteral("MdiLoad = line 1000 in error handler...")));
    QVERIFY(!testWindows().frames.debugLog().isVisible());
}

void TestStartup::firstRunMarker_data()
{
    QTest::addColumn<bool>("markerPresent");
    QTest::newRow("absent") << false;
    QTest::newRow("present") << true;
}

void TestStartup::firstRunMarker()
{
    QFETCH(bool, markerPresent);
    FrameWorld world;
    world.writeProgramFile(QStringLiteral("ServerSettings.txt"), "m\r\nb\r\n");
    const QByteArray earlier = "written by an earlier run\r\n";
    // Rewriting the marker with other text lets the check tell whether the start-up touched a
    // marker that was already there.
    if (markerPresent) {
        QVERIFY(writeFirstRunMarker());
        QFile marker(firstRunMarkerPath());
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.write(earlier);
    }

    startedFrame();

    QFile marker(firstRunMarkerPath());
    QVERIFY(marker.open(QIODevice::ReadOnly));
    // An existing marker is left as it was; a missing one is written as Complete with CR LF, and
    // only then is the guide shown.
    QCOMPARE(marker.readAll(), markerPresent ? earlier : QByteArray("Complete\r\n"));
    QCOMPARE(testWindows().frames.guide.isMade() && testWindows().frames.guide().isVisible(), !markerPresent);
    // The addresses are read in both cases, so the marker handling does not stop the start-up.
    QCOMPARE(control<QLineEdit>(testWindows().link.serverSettings(), "txtIPAddress")->text(), QStringLiteral("m"));
}

void TestStartup::unwritableMarkerStillShowsTheGuide()
{
    FrameWorld world;
    world.writeProgramFile(QStringLiteral("ServerSettings.txt"), "m\r\nb\r\n");
    // The settings store's folder is a plain file, so no marker can be written there.
    world.writeProgramFile(QStringLiteral("blocker"), "not a folder");
    platform::SettingsStore blocked(world.folder().filePath(QStringLiteral("blocker/settings.ini")));
    platform::Services services = platform::services();
    services.settings = &blocked;
    // The blocked store replaces the settings service until the end of this scope.
    platform::ScopedServices installed(services);

    FrameWindow& frame = startedFrame();

    QVERIFY(!QFile::exists(firstRunMarkerPath()));
    // The guide still shows although no marker could be written, and the start-up goes on to load
    // the backup address.
    QVERIFY(testWindows().frames.guide().isVisible());
    QCOMPARE(control<QLineEdit>(testWindows().link.serverSettings(), "txtIPAddressBackUp")->text(),
             QStringLiteral("b"));
    QVERIFY(!frame.holdOffOver());
}

// Columns: the step that throws (0 for none), the error code it throws, the steps reported as
// completed, and whether onFirstRun is called.
void TestStartup::errorPolicy_data()
{
    QTest::addColumn<int>("failingStep");
    QTest::addColumn<int>("error");
    QTest::addColumn<QList<int>>("completed");
    QTest::addColumn<bool>("firstRun");

    QTest::newRow("no failure") << 0 << 0 << QList<int>{1, 7, 8, 11, 12, 33, 34} << false;
    // Not found in region A skips the rest of A and all of B and C, so only the final steps run.
    QTest::newRow("not found in A") << 1 << 53 << QList<int>{33, 34} << false;
    // In region B the same error skips only the failing step and calls onFirstRun once.
    QTest::newRow("not found in B") << 7 << 53 << QList<int>{1, 8, 11, 12, 33, 34} << true;
    QTest::newRow("not found in C") << 11 << 53 << QList<int>{1, 7, 8, 12, 33, 34} << false;
    QTest::newRow("bad file number in A") << 1 << 52 << QList<int>{33, 34} << false;
    // Bad file number in B skips the rest of B and all of C; in C it skips the rest of C; the
    // final steps still run.
    QTest::newRow("bad file number in B") << 8 << 52 << QList<int>{1, 7, 33, 34} << false;
    QTest::newRow("bad file number in C") << 11 << 52 << QList<int>{1, 7, 8, 33, 34} << false;
    // Already open in A stops everything, final steps included; in C it stops after the steps
    // already done.
    QTest::newRow("already open in A") << 1 << 55 << QList<int>{} << false;
    QTest::newRow("already open in C") << 12 << 55 << QList<int>{1, 7, 8, 11} << false;
    // Any other code skips only the failing step and goes on with the next one.
    QTest::newRow("other failure in A") << 1 << 5 << QList<int>{7, 8, 11, 12, 33, 34} << false;
    QTest::newRow("other failure in B") << 7 << 62 << QList<int>{1, 8, 11, 12, 33, 34} << false;
    // In the final steps, code 52 skips only the step that threw, so step 34 still runs.
    QTest::newRow("other failure in final steps") << 33 << 52 << QList<int>{1, 7, 8, 11, 12, 34} << false;
}

void TestStartup::errorPolicy()
{
    QFETCH(int, failingStep);
    QFETCH(int, error);
    QFETCH(QList<int>, completed);
    QFETCH(bool, firstRun);

    QList<StartupSequence::Step> steps;
    const QList<std::pair<int, Region>> layout = {{1, Region::A},     {7, Region::B},  {8, Region::B},
                                                  {11, Region::C},    {12, Region::C}, {33, Region::Final},
                                                  {34, Region::Final}};
    for (const auto& [number, region] : layout) {
        // Each step throws the row's error only when it is the failing step; otherwise it returns
        // 0, which lets the sequence go on.
        steps.append({number, region, [number, failingStep, error] {
                          if (number == failingStep)
                              throw platform::RuntimeError(error, QStringLiteral("injected"));
                          return 0;
                      }});
    }
    int failures = 0;
    int firstRuns = 0;
    StartupSequence sequence;
    sequence.onFailure = [&failures] { ++failures; };
    sequence.onFirstRun = [&firstRuns] { ++firstRuns; };

    // run returns the numbers of the steps that completed in order; a step that threw is not
    // listed.
    QCOMPARE(sequence.run(steps), completed);
    // onFailure is called once for a thrown step, whatever the region or code.
    QCOMPARE(failures, failingStep == 0 ? 0 : 1);
    QCOMPARE(firstRuns, firstRun ? 1 : 0);
}

// A step that waits for a fetch pauses the sequence; resuming goes on with the next
// step, under the same error policy.
void TestStartup::aPausedSequenceGoesOnWhereItStopped()
{
    int failures = 0;
    const QList<StartupSequence::Step> steps = {
        {1, Region::A, [] { return 0; }},
        {13, Region::C, [] { return StartupSequence::kPause; }},
        {15, Region::C, []() -> int { throw platform::RuntimeError(52, QStringLiteral("injected")); }},
        {16, Region::C, [] { return 0; }},
        {33, Region::Final, [] { return 0; }},
    };
    StartupSequence sequence;
    sequence.onFailure = [&failures] { ++failures; };

    // A step returning kPause counts as completed, and run returns at once with the sequence
    // unfinished.
    QCOMPARE(sequence.run(steps), (QList<int>{1, 13}));
    QVERIFY(!sequence.finished());
    QCOMPARE(failures, 0);
    // resume goes on with step 15; its bad file number in region C skips step 16, the final step
    // runs, and the list still holds the steps from before the pause.
    QCOMPARE(sequence.resume(), (QList<int>{1, 13, 33}));
    QVERIFY(sequence.finished());
    QCOMPARE(failures, 1);
}

void TestStartup::aConnectDuringTheAddressFetchWaitsForIt_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<std::optional<QByteArray>>("serverSettings");
    QTest::addColumn<bool>("disconnectMeanwhile");
    // With 200 the held answer gives the address; with 404 the file's address is used; the same
    // loopback host serves both rows.
    QTest::newRow("the fetched address") << 200 << std::optional<QByteArray>() << false;
    QTest::newRow("ServerSettings.txt's address")
        << 404 << std::optional<QByteArray>("127.0.0.1\r\n127.0.0.1\r\n") << false;
    QTest::newRow("a Disconnect meanwhile") << 200 << std::optional<QByteArray>() << true;
}

// The toolbar's Connect while the web server holds the address: nothing is tried until
// the fetch has ended, and then the login goes to the address the start-up chose. A
// Disconnect meanwhile leaves nothing to run.
void TestStartup::aConnectDuringTheAddressFetchWaitsForIt()
{
    QFETCH(int, status);
    QFETCH(std::optional<QByteArray>, serverSettings);
    QFETCH(bool, disconnectMeanwhile);
    FakeReflector reflector;
    QVERIFY(reflector.listen());
    // The fake reflector answers a login so that a successful connect can be seen.
    reflector.acceptLogin("42");
    FakeWebServer web;
    web.serve("/sys/serverip.txt", status, "127.0.0.1\r\n");
    // Answers for the address page are held back until released, which keeps the start-up inside
    // its fetch.
    web.holdAnswers("/sys/serverip.txt");
    FrameWorld world(web.url(""));
    if (serverSettings)
        world.writeProgramFile(QStringLiteral("ServerSettings.txt"), *serverSettings);
    // Points the login at the fake reflector's port.
    control<QLineEdit>(testWindows().link.serverSettings(), "txtPort")->setText(QString::number(reflector.port()));
    setLoggedIn(testSession(), false);
    showConnectedState(testKit().commands, false);
    MainWindow& main = testWindows().main();
    FrameWindow& frame = testWindows().frames.frame();
    QTRY_COMPARE(web.requests().size(), 2); // the address and the tip's picture
    // The start-up is still running because its fetch has no answer yet.
    QVERIFY(frame.startingUp());

    frame.pressToolbar(ToolbarButton::Connect, Qt::LeftButton);
    // The Connect must not start a login while the address boxes are still empty; it only shows
    // the waiting text.
    QVERIFY(!testSession().busy()); // no login tries the empty address boxes
    QCOMPARE(control<ui::PanelStatusBar>(main, "stsWorld")->panelText(1),
             QByteArray("Waiting for the Reflector Server address..."));
    if (disconnectMeanwhile)
        frame.pressToolbar(ToolbarButton::Disconnect, Qt::LeftButton);
    // Waiting 100 ms shows that no connection is made during the pause.
    QTest::qWait(100);
    QVERIFY(reflector.connections().isEmpty());

    // The spy is made before the release, so the finish signal cannot be missed.
    QSignalSpy finished(&frame, &FrameWindow::startupFinished);
    web.releaseHeldAnswers();
    QVERIFY(finished.wait(10000));
    if (disconnectMeanwhile) {
        QTest::qWait(100);
        QVERIFY(reflector.connections().isEmpty());
        QVERIFY(!testSession().busy());
    } else {
        // Exactly one login request reaches the reflector after the fetch ends.
        QTRY_COMPARE(reflector.requestTexts(), QList<QByteArray>{"/Login/,,"});
        QTRY_VERIFY(testSession().loggedIn());
    }
    // No message box in any row.
    QCOMPARE(world.folder().dialogs().messageTexts(), QStringList());
}

void TestStartup::aHeldConnectShowsItsWaitAndTheConnectedState_data()
{
    // An empty command means the toolbar's button is pressed instead of a menu action.
    QTest::addColumn<QByteArray>("command"); // empty: the toolbar's button
    QTest::newRow("toolbar") << QByteArray();
    QTest::newRow("main window's menu") << QByteArray(ui::command::kConnect);
    QTest::newRow("secondary window's menu") << QByteArray(ui::command::kConnectFromSecondaryWindow);
    QTest::newRow("options window's menu") << QByteArray(ui::command::kConnectFromOptionsWindow);
}

// A Connect held while the address is fetched: every route switches the menus and the
// toolbar at once, and each clearing of the status text while it waits (the frame's,
// every 250 ms at the tests' time scale) leaves its notice shown. Read at each clearing.
void TestStartup::aHeldConnectShowsItsWaitAndTheConnectedState()
{
    QFETCH(QByteArray, command);
    const QByteArray waiting("Waiting for the Reflector Server address...");
    FakeWebServer web;
    // A 404 answer held back keeps the start-up in its fetch for the whole test.
    web.serve("/sys/serverip.txt", 404, "");
    web.holdAnswers("/sys/serverip.txt");
    FrameWorld world(web.url(""));
    setLoggedIn(testSession(), false);
    MainWindow& main = testWindows().main();
    FrameWindow& frame = testWindows().frames.frame();
    QVERIFY(frame.startingUp());
    showConnectedState(testKit().commands, false);
    ui::CommandRegistry& commands = testKit().commands;
    const ToolbarControl& toolbar = *control<ToolbarControl>(frame, "Toolbar1");
    // Connected state means Connect is disabled and Disconnect enabled, on both the menus and the
    // toolbar.
    auto connectedState = [&] {
        return !commands.action(ui::command::kConnect)->isEnabled()
            && commands.action(ui::command::kDisconnect)->isEnabled()
            && !toolbar.isButtonEnabled(int(ToolbarButton::Connect))
            && toolbar.isButtonEnabled(int(ToolbarButton::Disconnect));
    };
    QVERIFY(!connectedState());
    const auto panel = [&main] { return control<ui::PanelStatusBar>(main, "stsWorld")->panelText(1); };

    if (command.isEmpty())
        frame.pressToolbar(ToolbarButton::Connect, Qt::LeftButton);
    else
        commands.action(command)->trigger();
    // The Connect is held and the menus and toolbar switch at once, before any login.
    QVERIFY(frame.connectHeld());
    QVERIFY(connectedState());
    QCOMPARE(panel(), waiting);

    struct Clearing {
        bool held;
        QByteArray text;
    };
    QList<Clearing> clearings;
    // Records at each clearing whether the Connect is still held and what the status panel shows;
    // the context object ends the connection with the main window.
    QObject::connect(&frame, &FrameWindow::statusClearDue, &main, [&] {
        clearings.append({frame.connectHeld(), panel()});
    });
    // Waits for two clearings, or stops early if the start-up ends; the next check tells these two
    // apart.
    QTRY_VERIFY_WITH_TIMEOUT(clearings.size() >= 2 || !frame.startingUp(), 20000);
    QVERIFY2(clearings.size() >= 2, "the start-up ended before two clearings");
    for (const Clearing& clearing : std::as_const(clearings)) {
        QVERIFY(clearing.held);
        QCOMPARE(clearing.text, waiting);
    }
    QVERIFY(connectedState());
}

// The start-up starts the support chat's listener but makes no chat window: the first
// command of the support side makes it.
void TestStartup::theSupportSideIsHeardBeforeTheChatWindowIsMade()
{
    FrameWorld world; // the listener on a port the system chooses
    startedFrame();
    QVERIFY(!testWindows().chat.supportChat.isMade());
    const chat::SupportLink& link = testWindows().chat.supportLink();
    // The start-up leaves the support link listening without any chat window.
    QCOMPARE(link.supportConnectionState(), platform::SocketControl::State::Listening);

    FakeSupportPeer support;
    support.connectToProgram(quint16(link.listenPort()));
    QVERIFY(support.waitForSupportConnection());
    // The support side's SHOW command makes the chat window and shows it.
    QVERIFY(support.sendToProgram("/SHOW/"));
    QTRY_VERIFY(testWindows().chat.supportChat.isMade() && testWindows().chat.supportChat().isVisible());
    // The window made this way shows the port the link already listens on.
    QCOMPARE(control<QLineEdit>(testWindows().chat.supportChat(), "txtPort")->text(),
             QString::number(link.listenPort()));
}

void TestStartup::storedIconSwitch_data()
{
    // Columns: the content of OptionSettings.txt, the tree's expected noIcons flag, and the box
    // state the options window shows.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("noIcons");
    QTest::addColumn<Qt::CheckState>("box");
    QTest::newRow("ticked") << QByteArray(" 1\r\n") << true << Qt::Checked;
    QTest::newRow("unticked") << QByteArray(" 0\r\n") << false << Qt::Unchecked;
    // A greyed box keeps the icons and stores 0; an unknown number such as 7 shows as unticked.
    QTest::newRow("greyed") << QByteArray(" 2\r\n") << false << Qt::PartiallyChecked;
    QTest::newRow("no box state") << QByteArray(" 7\r\n") << false << Qt::Unchecked;
}

// The start-up does what the options window's load does to the tree and the files
// without making the window: a ticked "Do not Load Icons" box in OptionSettings.txt
// takes the tree's pictures away and is stored; the window, made later, shows the box
// as the file has it.
void TestStartup::storedIconSwitch()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, noIcons);
    QFETCH(Qt::CheckState, box);
    FrameWorld world;
    world.writeProgramFile(QStringLiteral("ServerSettings.txt"), "m\r\nb\r\n");
    world.writeProgramFile(QStringLiteral("OptionSettings.txt"), file);
    // The stored state starts at 0, so the ticked row proves that the start-up writes 1.
    QVERIFY(OptionSwitches(platform::settingsStore()).saveIconBoxState(0));
    MainWindow& main = testWindows().main(); // its load starts the frame's
    startedFrame();

    QVERIFY(!testWindows().tools.options.isMade());
    QCOMPARE(main.directoryModel().noIcons, noIcons);
    // 1 is stored only for a ticked box; every other row stores 0.
    QCOMPARE(OptionSwitches(platform::settingsStore()).iconBoxState(), std::optional<int>(noIcons ? 1 : 0));
    // Making the window here loads the box from the file, and the window stays hidden.
    QCOMPARE(control<QCheckBox>(testWindows().tools.options(), "Check1")->checkState(), box);
    QVERIFY(!testWindows().tools.options().isVisible());
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
