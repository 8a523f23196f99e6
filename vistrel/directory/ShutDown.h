#pragma once
// The ends of the program. Every one of them logs out from the reflector first.

class DirectoryWindows;

// Closing the frame, the main window's Exit and Yes to its closing prompt: the
// logout, then, unless it was sent or there was nothing to log out from, a wait of
// 5000 ms (the main window's shut-down limit timer), then the end of the process. A
// request that comes while an earlier one runs is ignored.
void shutDownAfterLogout(DirectoryWindows& windows);

// Exit on the frame's own menu and on the secondary windows: the logout, then the
// end of the process without a further wait.
void exitWithoutWaiting(DirectoryWindows& windows);

// True from the start of a shut-down until the process ends.
bool shutDownRunning(const DirectoryWindows& windows);
