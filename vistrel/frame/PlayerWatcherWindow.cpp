/*
 * Wraps one PlayerWindowWatcher: Go runs a single check by hand, and each player-gone report gives
 * that player's toolbar button back through the kit.
 */
#include "frame/PlayerWatcherWindow.h"

#include "frame/ToolbarPositions.h"
#include "ui/ObjectNames.h"
#include "ui/WindowKit.h"

#include <QPushButton>
#include <QVBoxLayout>

// The probe holds a reference to windows_, which is declared before watcher_ and so already built
// here.
PlayerWatcherWindow::PlayerWatcherWindow(ui::WindowKit& kit, WatchedPlayers& players)
    : watcher_(players.media, players.real, topLevelWindowProbe(windows_), this)
{
    setWindowTitle(QStringLiteral("Program ID Detection"));
    checkButton_ = new QPushButton(QStringLiteral("Go"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(checkButton_);
    connect(checkButton_, &QPushButton::clicked, &watcher_, &PlayerWindowWatcher::checkPlayers);
    connect(&watcher_, &PlayerWindowWatcher::playerGone, this,
            [&kit](PlayerWindowWatcher::Player player) { kit.giveBackToolbarButton(playerToolbarButton(player)); });

    ui::giveObjectNames({
        {checkButton_, "Command1"},
    });
}
