// Every command of the menus has one action: the main window's menu bar and a
// secondary window's menu bar hold the same object, and the toolbar's button follows
// it, so that disabling it disables it everywhere.
#include "Control.h"
#include "FrameWorld.h"
#include "TestWindows.h"
#include "directory/MainWindow.h"
#include "frame/FrameWindow.h"
#include "frame/ToolbarControl.h"
#include "linkwindows/ServerSettingsWindow.h"
#include "ui/CommandRegistry.h"
#include "ui/SharedMenuBar.h"

#include <QAction>
#include <QList>
#include <QMenuBar>
#include <QTest>

// Holds the single data-driven slot; the _data function feeds it one row per menu command.
class TestCommandActions : public QObject {
    Q_OBJECT
private slots:
    void everyMenuHoldsTheCommandsOneAction_data();
    void everyMenuHoldsTheCommandsOneAction();
};

// Each row names a menu item by its object name, the registry id of the command behind it, which
// of the two menu bars must carry it, and the toolbar position that follows the same action. The
// item names mnuConnect, mnuDisconnect and mnuExit each appear twice because the secondary bar
// binds them to different command ids than the main bar.
void TestCommandActions::everyMenuHoldsTheCommandsOneAction_data()
{
    namespace c = ui::command;
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("inMainWindow");
    QTest::addColumn<bool>("inSecondaryWindow");
    QTest::addColumn<int>("toolbarButton"); // 0: none
    // The File items of a secondary window are that window's own commands.
    QTest::newRow("Connect") << "mnuConnect" << QByteArray(c::kConnect) << true << false << 1;
    QTest::newRow("Disconnect") << "mnuDisconnect" << QByteArray(c::kDisconnect) << true << false << 2;
    QTest::newRow("Exit") << "mnuExit" << QByteArray(c::kExit) << true << false << 3;
    // These rows check only the secondary bar, and none has a toolbar button, so their toolbar
    // check is skipped.
    QTest::newRow("secondary Connect") << "mnuConnect" << QByteArray(c::kConnectFromSecondaryWindow) << false << true
                                       << 0;
    QTest::newRow("secondary Disconnect")
        << "mnuDisconnect" << QByteArray(c::kDisconnectFromSecondaryWindow) << false << true << 0;
    QTest::newRow("secondary Exit") << "mnuExit" << QByteArray(c::kExitWithoutWaiting) << false << true << 0;
    QTest::newRow("Cam Locator") << "mnuSummary" << QByteArray(c::kShowLocator) << true << true << 5;
    QTest::newRow("System Status") << "mnuSystem" << QByteArray(c::kShowSystemStatus) << true << true << 6;
    QTest::newRow("Vistrel") << "mnuWebCam" << QByteArray(c::kShowSnapshotWindow) << true << true << 0;
    QTest::newRow("Media Player") << "mnuMediaPlayer" << QByteArray(c::kStartMediaPlayer) << true << true << 7;
    QTest::newRow("Real Player") << "mnuRealPlayer" << QByteArray(c::kStartRealPlayer) << true << true << 8;
    QTest::newRow("Search") << "mnusearch" << QByteArray(c::kShowPlayerSearch) << true << true << 9;
    // Add New Webcams, Quick Start and Support Chat are checked in the main bar alone, since only
    // that bar carries them.
    QTest::newRow("Add New Webcams") << "mnuAddWebCams" << QByteArray(c::kAddNewWebcams) << true << false << 0;
    QTest::newRow("Options") << "mnuOptions" << QByteArray(c::kShowOptions) << true << true << 11;
    QTest::newRow("Server Settings") << "mnuServerSettings" << QByteArray(c::kShowServerSettings) << true << true << 12;
    QTest::newRow("User Settings") << "mnuSettings" << QByteArray(c::kShowUserSettings) << true << true << 13;
    QTest::newRow("About") << "mnuAbout" << QByteArray(c::kShowAbout) << true << true << 15;
    QTest::newRow("Quick Start") << "mnuQuickStart" << QByteArray(c::kShowQuickStart) << true << false << 0;
    QTest::newRow("Support Chat") << "mnuSupport" << QByteArray(c::kShowSupportChat) << true << false << 0;
    QTest::newRow("Updates") << "mnuUpdates" << QByteArray(c::kShowUpdateCheck) << true << true << 16;
}

// First proves every listed bar holds the very action the registry gives for the command. Then it
// flips that one action off and back, checking that the bars and the toolbar button follow each
// change without being touched themselves.
void TestCommandActions::everyMenuHoldsTheCommandsOneAction()
{
    QFETCH(QString, item);
    QFETCH(QByteArray, command);
    QFETCH(bool, inMainWindow);
    QFETCH(bool, inSecondaryWindow);
    QFETCH(int, toolbarButton);
    // Gives this row a fresh environment, which lasts until the function returns.
    FrameWorld world;
    ToolbarControl& toolbar = *control<ToolbarControl>(testWindows().frames.frame(), "Toolbar1");
    QList<QMenuBar*> bars;
    if (inMainWindow)
        bars << testWindows().main().findChild<QMenuBar*>();
    if (inSecondaryWindow)
        bars << testWindows().link.serverSettings().findChild<QMenuBar*>();
    // Every later check compares against this one pointer from the registry.
    QAction* shared = testKit().commands.action(command);

    // The starting state is kept so the last step restores it rather than assuming the action
    // began enabled.
    const bool enabled = shared->isEnabled();
    for (QMenuBar* bar : bars) {
        // findChild gives null when a window has no menu bar, so this check fails before the
        // pointer is dereferenced.
        QVERIFY(bar);
        // Comparing pointers proves the bar holds the same QAction object, not merely an action
        // with the same name.
        QCOMPARE(ui::menuAction(*bar, item), shared);
    }
    // Only the shared action is changed here; the bars and the button must reflect it on their
    // own.
    shared->setEnabled(false);
    for (QMenuBar* bar : bars)
        QVERIFY(!ui::menuAction(*bar, item)->isEnabled());
    if (toolbarButton)
        QVERIFY(!toolbar.isButtonEnabled(toolbarButton));
    // Restoring the original value shows that the link works in both directions, not only for
    // disabling.
    shared->setEnabled(enabled);
    for (QMenuBar* bar : bars)
        QCOMPARE(ui::menuAction(*bar, item)->isEnabled(), enabled);
    if (toolbarButton)
        QCOMPARE(toolbar.isButtonEnabled(toolbarButton), enabled);
}

QTEST_MAIN(TestCommandActions)
#include "test_commandactions.moc"
