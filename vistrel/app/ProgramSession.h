#pragma once
// Joins the session to the windows that show it (the link windows, the locator, the
// main window and the session's boxes) and that it reads its settings from. The
// program's owner of the windows does this when it is made, before the session is
// first used. Each join ends with the owner of the windows it reaches, so the session
// may outlive them.
class DirectoryWindows;
class ReflectorSession;

void showSessionInProgramWindows(ReflectorSession& session, DirectoryWindows& windows);
