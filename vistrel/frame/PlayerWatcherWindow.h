#pragma once
// The hidden window "Program ID Detection" that holds the watcher of the started
// players (PlayerWindowWatcher.h) for the run. Its "Go" button runs one check by hand;
// the main window shows it on a hidden key chord, nothing else does.
//
// The player starters put each started player's process into the watched players
// (WatchedPlayers.h), in place of the one started before; the watcher looks at it from
// its next check on. The toolbar's Media and Real buttons start the checks (watcher().start(): once a second
// until no player is left to watch). When a watched player's windows have gone, its
// toolbar button is given back.
#include "frame/PlayerWindowWatcher.h"
#include "frame/WatchedPlayers.h"
#include "platform/TopLevelWindows.h"

#include <QWidget>

namespace ui {
class WindowKit;
}

class QPushButton;

class PlayerWatcherWindow : public QWidget {
    Q_OBJECT
public:
    // Watches the players' processes by the windows of the display named by DISPLAY (or
    // the processes being alive, without one).
    PlayerWatcherWindow(ui::WindowKit& kit, WatchedPlayers& players);

    PlayerWindowWatcher& watcher() { return watcher_; }

private:
    QPushButton* checkButton_ = nullptr; // "Go", object name "Command1"
    platform::TopLevelWindows windows_;
    PlayerWindowWatcher watcher_;
};
