#pragma once
// The processes of the players started last, 0 when none. The frame's windows keep them
// (FrameWindows.h): the player starters set them, before the watcher window exists too,
// and the watcher (PlayerWindowWatcher.h) looks at them and clears a player that is gone.
#include "frame/PlayerWindowWatcher.h"

#include <QtGlobal>

struct WatchedPlayers {
    qint64 media = 0;
    qint64 real = 0;

    qint64& of(PlayerWindowWatcher::Player player)
    {
        return player == PlayerWindowWatcher::Player::Media ? media : real;
    }
};
