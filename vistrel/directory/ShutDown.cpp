#include "directory/ShutDown.h"

#include "directory/DirectoryWindows.h"
#include "directory/MainWindow.h"
#include "link/ReflectorSession.h"
#include "platform/ProcessEnd.h"

#include <exception>
#include <functional>

using Session = ReflectorSession;

namespace {

// How long the end waits for the logout's send to complete.
constexpr int kShutDownWaitMs = 5000;

void endProgram(DirectoryWindows& windows)
{
    platform::endProcess(0);
    windows.shutDownStarted = false; // only reached where the end of the process is replaced (tests)
}

// Waits at most kShutDownWaitMs (the main window's shut-down limit timer) for a logout
// that could not be sent; one that went out, or none to send, leaves nothing to wait for.
void endAfterTheWait(DirectoryWindows& windows, Session::LogoutOutcome outcome)
{
    const bool nothingOnItsWay =
        outcome == Session::LogoutOutcome::Sent || outcome == Session::LogoutOutcome::NothingToEnd;
    if (nothingOnItsWay) {
        endProgram(windows);
        return;
    }
    windows.main().startShutDownWait(kShutDownWaitMs, windows.session, [&windows] { endProgram(windows); });
}

// Runs the Disconnect command and goes on once its logout has ended, after the
// command's own steps for the outcome. The command ends within its own limits whatever
// the reflector does; a failure inside it never keeps the program from ending.
void logOutThen(DirectoryWindows& windows, const std::function<void(Session::LogoutOutcome)>& then)
{
    Session& session = windows.session;
    windows.shutDownStarted = true;
    const QMetaObject::Connection ended =
        QObject::connect(&session, &Session::logoutEnded, &windows, then,
                         Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    try {
        windows.main().disconnectFromReflector();
    } catch (const std::exception&) {
        QObject::disconnect(ended);
        then(Session::LogoutOutcome::NotSent);
    }
}

} // namespace

bool shutDownRunning(const DirectoryWindows& windows)
{
    return windows.shutDownStarted;
}

void shutDownAfterLogout(DirectoryWindows& windows)
{
    if (shutDownRunning(windows))
        return;
    logOutThen(windows, [&windows](Session::LogoutOutcome outcome) { endAfterTheWait(windows, outcome); });
}

void exitWithoutWaiting(DirectoryWindows& windows)
{
    if (shutDownRunning(windows))
        return;
    logOutThen(windows, [&windows](Session::LogoutOutcome) { endProgram(windows); });
}
