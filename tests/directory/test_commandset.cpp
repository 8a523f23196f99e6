// The main window's command set as its menu items run it: the window each one shows
// (in the normal state, also after it was minimized), the program it starts or the
// page it opens; the players' process ids; the same action from the main window's
// menu, a secondary window's menu and the toolbar. Connect, Disconnect and Exit have
// tests of their own (test_connect).
#include "Control.h"
#include "FrameWorld.h"
#include "TestWindows.h"
#include "chat/SupportChatWindow.h"
#include "common/SettingsKeys.h"
#include "directory/MainWindow.h"
#include "directory/SnapshotWindow.h"
#include "frame/AboutBox.h"
#include "frame/FrameWindow.h"
#include "frame/PlayerWatcherWindow.h"
#include "frame/QuickStartGuide.h"
#include "frame/ToolbarPositions.h"
#include "linkwindows/ServerSettingsWindow.h"
#include "linkwindows/StatusWindow.h"
#include "linkwindows/UserSettingsWindow.h"
#include "tools/LocatorWindow.h"
#include "tools/OptionsWindow.h"
#include "tools/PlayerSearchWindow.h"
#include "tools/UpdateWindow.h"
#include "ui/SharedMenuBar.h"
#include "ui/ToolbarState.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

#include <functional>

namespace {

// One row per menu item that shows a window. The window is returned by a function called at test
// time, so it refers to the windows of the running test's world rather than to anything alive when
// the table was built.
struct WindowCommand {
    const char* item;
    std::function<QWidget&()> window;
    bool opensInNormalState; // a minimized window comes back
};

// The table is built once, on first call, and shared by the data function and the test, which
// address its rows by index.
const QList<WindowCommand>& windowCommands()
{
    static const QList<WindowCommand> table = {
        {"mnuSummary", []() -> QWidget& { return testWindows().tools.locator(); }, true},
        {"mnuSystem", []() -> QWidget& { return testWindows().link.status(); }, true},
        {"mnuWebCam", []() -> QWidget& { return testWindows().snapshots.defaultWindow(); }, true},
        {"mnusearch", []() -> QWidget& { return testWindows().tools.playerSearch(); }, true},
        {"mnuOptions", []() -> QWidget& { return testWindows().tools.options(); }, true},
        {"mnuServerSettings", []() -> QWidget& { return testWindows().link.serverSettings(); }, true},
        {"mnuSettings", []() -> QWidget& { return testWindows().link.userSettings(); }, true},
        {"mnuUpdates", []() -> QWidget& { return testWindows().tools.update(); }, true},
        {"mnuAbout", []() -> QWidget& { return testWindows().frames.about(); }, false},
        {"mnuQuickStart", []() -> QWidget& { return testWindows().frames.guide(); }, false},
        {"mnuSupport", []() -> QWidget& { return testWindows().chat.supportChat(); }, false},
    };
    return table;
}

// Looks the item up by object name in the main window's bar, checks that it exists and is enabled,
// then triggers it. The item name is passed as the message so a failing check names the item.
void runMainMenuItem(const char* item)
{
    QAction* action = ui::menuAction(*testWindows().main().findChild<QMenuBar*>(), QString::fromLatin1(item));
    QVERIFY2(action, item);
    QVERIFY2(action->isEnabled(), item);
    action->trigger();
}

// Converts the toolbar position to ToolbarButton and presses it with the left button through the
// frame window.
void pressToolbarButton(int position)
{
    testWindows().frames.frame().pressToolbar(ToolbarButton(position), Qt::LeftButton);
}

} // namespace

class TestCommandSet : public QObject {
    Q_OBJECT
private slots:
    void windowCommandShowsItsWindow_data();
    void windowCommandShowsItsWindow();
    void playerCommandStartsTheConfiguredPlayer_data();
    void playerCommandStartsTheConfiguredPlayer();
    void addNewWebcamsOpensItsPage();
    void addNewWebcamsReportsAPageThatCannotOpen();
    void theSameActionRunsFromEveryPlace();
    void aPlayerThatCannotStartKeepsItsIdWithoutABox();
};

void TestCommandSet::windowCommandShowsItsWindow_data()
{
    // Each row carries only its index into windowCommands() and is named after the item.
    QTest::addColumn<int>("row");
    for (int row = 0; row < windowCommands().size(); ++row)
        QTest::newRow(windowCommands()[row].item) << row;
}

void TestCommandSet::windowCommandShowsItsWindow()
{
    QFETCH(int, row);
    const WindowCommand& command = windowCommands()[row];
    FrameWorld world;
    QWidget& window = command.window();
    // Windows that must come back in the normal state are shown and minimized first. The
    // visibility and not-minimized checks after the command then prove it restored them; the
    // others start hidden.
    if (command.opensInNormalState) {
        window.show();
        window.setWindowState(Qt::WindowMinimized);
    }

    runMainMenuItem(command.item);

    QVERIFY(window.isVisible());
    QVERIFY(!window.isMinimized());
    // The search window also sets its label text when shown from this item.
    if (QByteArray(command.item) == "mnusearch")
        QCOMPARE(control<QLabel>(testWindows().tools.playerSearch(), "Label7")->text(),
                 QStringLiteral("Search for the Real Player"));
    // Showing a window starts no program and raises no message box.
    QVERIFY(world.folder().launcher().starts().isEmpty());
    QVERIFY(world.folder().dialogs().messageBoxes().isEmpty());
}

void TestCommandSet::playerCommandStartsTheConfiguredPlayer_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("storedPath"); // empty: the default
    QTest::addColumn<QString>("program");
    // An empty stored path leaves the setting unsaved, so the default program is expected; the
    // stored rows expect the saved path itself.
    QTest::newRow("Media Player") << "mnuMediaPlayer" << QByteArray() << "/usr/bin/vlc";
    QTest::newRow("Real Player") << "mnuRealPlayer" << QByteArray() << "/usr/bin/mpv";
    QTest::newRow("Media Player, stored") << "mnuMediaPlayer" << QByteArray("/opt/fake/media") << "/opt/fake/media";
    QTest::newRow("Real Player, stored") << "mnuRealPlayer" << QByteArray("/opt/fake/stream") << "/opt/fake/stream";
}

void TestCommandSet::playerCommandStartsTheConfiguredPlayer()
{
    QFETCH(QString, item);
    QFETCH(QByteArray, storedPath);
    QFETCH(QString, program);
    FrameWorld world;
    // Picks the settings key of the player the item starts, so the stored path is saved under that
    // player's key.
    const bool media = item == QStringLiteral("mnuMediaPlayer");
    const SettingsKey& player = media ? kMediaPlayerKey : kStreamPlayerKey;
    if (!storedPath.isEmpty())
        QVERIFY(world.folder().settings().save(kSettingsApplication, player.section, player.key, storedPath));

    runMainMenuItem(qPrintable(item));

    const auto& starts = world.folder().launcher().starts();
    // Exactly one program is started, with no arguments.
    QCOMPARE(starts.size(), 1);
    QCOMPARE(starts[0].program, program);
    QVERIFY(starts[0].arguments.isEmpty());
    // The ids follow the count of starts in a test: the first start is watched as 1000, and later
    // tests show the third as 1002. The player not started keeps 0.
    QCOMPARE(media ? testWindows().frames.watchedPlayers.of(PlayerWindowWatcher::Player::Media)
                   : testWindows().frames.watchedPlayers.of(PlayerWindowWatcher::Player::Real),
             1000);
    QCOMPARE(media ? testWindows().frames.watchedPlayers.of(PlayerWindowWatcher::Player::Real)
                   : testWindows().frames.watchedPlayers.of(PlayerWindowWatcher::Player::Media),
             0);
}

void TestCommandSet::addNewWebcamsOpensItsPage()
{
    FrameWorld world;
    runMainMenuItem("mnuAddWebCams");
    // The launcher records each page opened; the only page must be the web server base followed by
    // /worldwatch.php.
    const QList<QUrl>& pages = world.folder().launcher().pages();
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages[0].toString(), platform::services().webServerBase + QStringLiteral("/worldwatch.php"));
    QVERIFY(world.folder().dialogs().messageBoxes().isEmpty());
}

void TestCommandSet::addNewWebcamsReportsAPageThatCannotOpen()
{
    FrameWorld world;
    // Makes every page opening fail, so the command must report it in a box carrying both the page
    // address and the launcher's reason.
    world.folder().launcher().setPagesOpen(false);
    runMainMenuItem("mnuAddWebCams");
    // The box gives the error's description.
    QCOMPARE(world.folder().dialogs().messageTexts(),
             QStringList{QStringLiteral("The page %1/worldwatch.php could not be opened: %2.")
                             .arg(platform::services().webServerBase, RecordingLauncher::noBrowserReason())});
}

// One action per command: the main window's item, a secondary window's item and the
// toolbar button all run it. Each media player start replaces the id kept before.
void TestCommandSet::theSameActionRunsFromEveryPlace()
{
    // Three starts of the media player, one each from the main bar, the secondary bar and the
    // toolbar, give ids 1000, 1001 and 1002. The watched id of 1002 shows that each start replaces
    // the previous one.
    FrameWorld world;
    runMainMenuItem("mnuMediaPlayer");
    QMenuBar* secondary = testWindows().link.serverSettings().findChild<QMenuBar*>();
    QVERIFY(secondary);
    ui::menuAction(*secondary, QStringLiteral("mnuMediaPlayer"))->trigger();
    pressToolbarButton(int(ToolbarButton::MediaPlayer));

    const auto& starts = world.folder().launcher().starts();
    QCOMPARE(starts.size(), 3);
    for (const RecordingLauncher::Start& start : starts)
        QCOMPARE(start.program, QStringLiteral("/usr/bin/vlc"));
    QCOMPARE(testWindows().frames.watchedPlayers.of(PlayerWindowWatcher::Player::Media), 1002);
    QVERIFY(testWindows().frames.playerWatcher().watcher().isRunning()); // the toolbar's press watches it

    // The buttons that had no command before run theirs too.
    pressToolbarButton(int(ToolbarButton::RealPlayer));
    // This is the fourth start of the test, so its id is 1003.
    QCOMPARE(testWindows().frames.watchedPlayers.of(PlayerWindowWatcher::Player::Real), 1003);
    pressToolbarButton(15); // About
    QVERIFY(testWindows().frames.about().isVisible());
    // Pressing the toolbar's About button also marks its toolbar entry active; the Update button
    // does the same below.
    QVERIFY(testKit().toolbar.isActive(ui::ToolbarEntry::About));
    pressToolbarButton(9); // Players
    QVERIFY(testWindows().tools.playerSearch().isVisible());
    pressToolbarButton(16); // Update
    QVERIFY(testWindows().tools.update().isVisible());
    QVERIFY(testKit().toolbar.isActive(ui::ToolbarEntry::Update));
}

void TestCommandSet::aPlayerThatCannotStartKeepsItsIdWithoutABox()
{
    // The first start succeeds and is watched as 1000. After the launcher is made to fail, a
    // failed start from the menu and another from the toolbar leave that id in place and raise no
    // message box.
    FrameWorld world;
    runMainMenuItem("mnuRealPlayer");
    QCOMPARE(testWindows().frames.watchedPlayers.of(PlayerWindowWatcher::Player::Real), 1000);
    world.folder().launcher().setStartsSucceed(false);
    runMainMenuItem("mnuRealPlayer");
    pressToolbarButton(int(ToolbarButton::RealPlayer));
    QCOMPARE(testWindows().frames.watchedPlayers.of(PlayerWindowWatcher::Player::Real), 1000);
    QVERIFY(world.folder().dialogs().messageBoxes().isEmpty());
}

QTEST_MAIN(TestCommandSet)
#include "test_commandset.moc"
