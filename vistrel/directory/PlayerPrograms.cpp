/*
 * Starts a player through the launcher and records its process in the matching watched slot.
 */
#include "directory/PlayerPrograms.h"

#include "frame/WatchedPlayers.h"
#include "platform/Launcher.h"

bool startPlayerProgram(PlayerKind kind, WatchedPlayers& watched)
{
    const platform::StartResult start = platform::launcher().startProgram(playerProgram(kind), {});
    if (!start)
        return false;
    // Any kind other than MediaPlayer goes to the Real slot.
    watched.of(kind == PlayerKind::MediaPlayer ? PlayerWindowWatcher::Player::Media
                                               : PlayerWindowWatcher::Player::Real) = *start;
    return true;
}
