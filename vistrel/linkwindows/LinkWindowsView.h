#pragma once
// How the link windows show the session: the status window's lamps, markers, labels
// and log, the user settings' boxes, warning and saving, and the windows kept out of
// the way while the link works. The session's link events map to lamps, markers and
// windows to hide in one table each, here. Each window is made when the session first
// has something for it, so it shows the session's state when it opens.
// Once this has run, the session also reads its settings from these windows. The joins
// end with the link windows, which are their context; the owner of every window hands
// the session other settings when the windows end (app/ProgramWindows.h).
class LinkWindows;
class ReflectorSession;

void showSessionInLinkWindows(ReflectorSession& session, LinkWindows& windows);
