/*
 * Fills the command registry with one closure per command name, each holding the windows by
 * reference and reaching the window it needs only when run. Connect commands go through
 * afterStartup, which lets the frame hold the connect until start-up has the reflector address and
 * shows the connected state meanwhile. Disconnect commands go through droppingHeldConnect, which
 * drops such a held connect first. The secondary and options windows' variants differ from the
 * main window's only in running connectCommand or disconnectCommand with their own origin.
 */
#include "app/ProgramCommands.h"

#include "directory/ConnectCommands.h"
#include "directory/DirectoryWindows.h"
#include "directory/PlayerPrograms.h"
#include "directory/ShutDown.h"
#include "ui/CommandRegistry.h"

#include <functional>

void registerProgramCommands(DirectoryWindows& windows)
{
    namespace c = ui::command;
    ui::CommandRegistry& registry = windows.kit.commands;
    // A command of the main window, run on the main window as it stands (made on use).
    const auto onMainWindow = [&windows](void (MainWindow::*command)()) {
        // windows.main() is called inside the closure, so registering makes no window. The member
        // pointer picks the main window's method when the command runs, as
        // &MainWindow::showQuickStart does for kShowQuickStart.
        return [&windows, command] { (windows.main().*command)(); };
    };
    // A Connect asked for while the start-up still fetches the reflector address waits
    // for it (FrameWindow::holdConnectUntilStartedUp); a Disconnect meanwhile drops it.
    // The menus and the toolbar show the connected state at once, from every route, as
    // a Connect that runs at once shows it.
    const auto afterStartup = [&windows](std::function<void()> connect) {
        return [&windows, connect] {
            // The frame is asked only once it is made, so a Connect before it exists runs at once
            // instead of making the frame. A false from the frame also runs the connect at once.
            if (windows.frames.frame.isMade() && windows.frames.frame().holdConnectUntilStartedUp(connect)) {
                // A held connect has not run yet, so the connected state is shown here, as a
                // connect that runs would show it.
                showConnectedState(windows.kit.commands, true);
                windows.main().showWaitingForAddress();
            } else {
                connect();
            }
        };
    };
    const auto droppingHeldConnect = [&windows](std::function<void()> disconnect) {
        return [&windows, disconnect] {
            // A connect is held only by a frame already made (afterStartup asks no other), so an
            // unmade frame has none to drop; the disconnect itself runs either way.
            if (windows.frames.frame.isMade())
                windows.frames.frame().dropHeldConnect();
            disconnect();
        };
    };
    // connectFrom and disconnectFrom give the other windows' commands the same hold and drop as
    // the main window's, passing origin on to connectCommand or disconnectCommand.
    const auto connectFrom = [&windows, afterStartup](CommandOrigin origin) {
        return afterStartup([&windows, origin] { connectCommand(windows, origin); });
    };
    const auto disconnectFrom = [&windows, droppingHeldConnect](CommandOrigin origin) {
        return droppingHeldConnect([&windows, origin] { disconnectCommand(windows, origin); });
    };
    registry.add(c::kConnect, afterStartup(onMainWindow(&MainWindow::connectToReflector)));
    registry.add(c::kDisconnect, droppingHeldConnect(onMainWindow(&MainWindow::disconnectFromReflector)));
    registry.add(c::kExit, [&windows] { shutDownAfterLogout(windows); });
    registry.add(c::kConnectFromSecondaryWindow, connectFrom(CommandOrigin::SecondaryWindow));
    registry.add(c::kDisconnectFromSecondaryWindow, disconnectFrom(CommandOrigin::SecondaryWindow));
    registry.add(c::kExitWithoutWaiting, [&windows] { exitWithoutWaiting(windows); });
    registry.add(c::kConnectFromOptionsWindow, connectFrom(CommandOrigin::OptionsWindow));
    registry.add(c::kDisconnectFromOptionsWindow, disconnectFrom(CommandOrigin::OptionsWindow));
    registry.add(c::kShowSystemStatus, onMainWindow(&MainWindow::showSystemStatus));
    registry.add(c::kShowLocator, [&windows] { windows.tools.locator().open(); });
    registry.add(c::kShowSnapshotWindow, onMainWindow(&MainWindow::showSnapshotWindow));
    registry.add(c::kAddNewWebcams, onMainWindow(&MainWindow::openAddWebCamsPage));
    registry.add(c::kShowServerSettings, onMainWindow(&MainWindow::showServerSettings));
    registry.add(c::kShowUserSettings, onMainWindow(&MainWindow::showUserSettings));
    registry.add(c::kShowQuickStart, onMainWindow(&MainWindow::showQuickStart));
    // A player that cannot be started ends the command without a message.
    registry.add(c::kStartMediaPlayer,
                 [&windows] { startPlayerProgram(PlayerKind::MediaPlayer, windows.frames.watchedPlayers); });
    registry.add(c::kStartRealPlayer,
                 [&windows] { startPlayerProgram(PlayerKind::RealPlayer, windows.frames.watchedPlayers); });
    registry.add(c::kShowPlayerSearch, [&windows] { windows.tools.playerSearch().showForSearchCommand(); });
    registry.add(c::kShowUpdateCheck, [&windows] { showUpdateWindow(windows.tools.update()); });
    registry.add(c::kShowAbout, [&windows] { showAboutBox(windows.frames.about(), windows.frames.frame()); });
    registry.add(c::kShowTipOfTheDay, [&windows] { windows.frames.tipOfTheDay().showTip(windows.frames.frame()); });
    registry.add(c::kShowOptions, [&windows] { windows.tools.options().showRequested(); });
    registry.add(c::kShowSupportChat, [&windows] { windows.chat.supportChat().show(); });
}
