#pragma once
// The hand-over to the updater once the update check has written the new executable:
// log out from the reflector (the shared Disconnect command) and, once that logout has
// ended, start the updater "update" from the program's folder without arguments and
// end the program at once, without its shut-down steps.
//
// The logout ends with the session's logoutEnded, within the logout's own limits
// whatever the reflector does. Until then nothing starts the updater or ends the
// program: an end while the logout connects or sends would leave the login open on
// the reflector.
//
// Each step is handed in, so the window passes the program's own and a test its fakes.
#include <QString>

#include <functional>

class ReflectorSession;

namespace platform {
class Launcher;
}

inline constexpr char kUpdaterName[] = "update";

struct HandOverSteps {
    // Starts the logout of session.
    std::function<void()> disconnect;
    ReflectorSession* session = nullptr;
    platform::Launcher* launcher = nullptr;
    QString programFolder;
    std::function<void(const QString& message)> showMessage;
    std::function<void(int exitCode)> endProcess;

    // The session, and the program's launcher, folder, message box and end of the
    // process from services(), with the given Disconnect command.
    static HandOverSteps fromServices(ReflectorSession& session, std::function<void()> disconnect);
};

// Starts the hand-over and returns: the updater's start and the end of the program
// follow from the event loop once the logout has ended. When "update" is missing,
// "You are missing the Update.exe" is shown, when it does not start the reason; the
// program ends in every case.
void handOverToUpdater(const HandOverSteps& steps);
