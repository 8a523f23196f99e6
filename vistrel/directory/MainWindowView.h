#pragma once
// How the main window shows the session: the status bar's texts (written only once
// the main window exists, so the session never makes it and the frame by itself) and
// when panel 1 empties after a link event, the webcam replies hung in the tree, and
// the Disconnect that follows a rejected login.
class DirectoryWindows;
class ReflectorSession;

// The joins end with the directory's windows, which are their context.
void showSessionInMainWindow(ReflectorSession& session, DirectoryWindows& windows);
