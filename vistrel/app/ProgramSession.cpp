#include "app/ProgramSession.h"

#include "directory/DirectoryWindows.h"
#include "directory/MainWindowView.h"
#include "link/ReflectorSession.h"
#include "linkwindows/LinkWindowsView.h"
#include "tools/LocatorWindow.h"

void showSessionInProgramWindows(ReflectorSession& session, DirectoryWindows& windows)
{
    showSessionInLinkWindows(session, windows.link);
    showSessionInLocator(session, windows.tools.locator);
    showSessionInMainWindow(session, windows.main);
}
