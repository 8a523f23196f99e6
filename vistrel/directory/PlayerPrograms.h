#pragma once
// Starting the two configured players (PlayerProgramSettings.h) on their own, without a
// webcam, as the View menu's "Media Player" and "Real Player" do.
#include "tools/PlayerProgramSettings.h"

struct WatchedPlayers;

// Starts the player with no arguments and puts its process into the watched players, in
// place of the one started before (frame/WatchedPlayers.h). False, with the watched
// process left as it was, when the player cannot be started.
bool startPlayerProgram(PlayerKind kind, WatchedPlayers& watched);
