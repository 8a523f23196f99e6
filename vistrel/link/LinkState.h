#pragma once
// The state of the connection to the reflector. The session holds it and alone changes
// it; the windows' commands read it (ReflectorSession::state()) and set the user's
// switches through the session's setters. Everything runs on the one user-interface
// thread, so none of this is locked.
#include <QByteArray>

struct LinkState {
    QByteArray reflectorAddress; // the address box text whose connection the last login made
    bool encryptTraffic = false; // encipher reflector traffic (never switched on by the user)
    bool loginFailed = false;    // the reflector rejected the running login
    bool connectFailed = false;  // the login's send failed or the login ended unexpectedly
    bool logoutOwed = false;     // a logout could not be sent; owed until sent or a new login
    QByteArray advertUrl;        // the last advert address the reflector sent
    bool detailedLog = false;    // the status window logs the login's detailed steps
};
