/*
 * Joins one session to each group of windows in turn: the link windows, the messages through the
 * shared kit, the locator among the tools, and last the main window.
 */
#include "app/ProgramSession.h"

#include "directory/DirectoryWindows.h"
#include "directory/MainWindowView.h"
#include "link/ReflectorSession.h"
#include "linkwindows/LinkWindowsView.h"
#include "linkwindows/SessionMessagesView.h"
#include "tools/LocatorWindow.h"

void showSessionInProgramWindows(ReflectorSession& session, DirectoryWindows& windows)
{
    showSessionInLinkWindows(session, windows.link);
    showSessionMessages(session, windows.kit);
    showSessionInLocator(session, windows.tools);
    showSessionInMainWindow(session, windows);
}
