#pragma once
// Puts a session in the state that a login, a logout or a reply would leave, for the
// tests that start from that state without running them against the fakes. Outside the
// session only this writes its state; the user's switches have the session's setters.
#include "link/ReflectorSession.h"

class SessionStateForTests {
public:
    static LinkState& state(ReflectorSession& session) { return session.state_; }
    // As a login that reached a reflector, or a logout, leaves it: with nothing running,
    // the status follows, without a report.
    static void setLoggedIn(ReflectorSession& session, bool loggedIn) { session.loggedIn_ = loggedIn; }
};

// The session's state, to write.
inline LinkState& writableLinkState(ReflectorSession& session)
{
    return SessionStateForTests::state(session);
}

inline void setLoggedIn(ReflectorSession& session, bool loggedIn)
{
    SessionStateForTests::setLoggedIn(session, loggedIn);
}
