/*
 * Turns a reflector socket state into the texts the login shows: a short wait text for each look
 * at the socket, and a pair of log line and status text for the detailed log. Most report pairs
 * are one text twice; the closed, peer-closing and error states log a shorter line than they show.
 */
#include "link/ConnectStateTexts.h"

#include "platform/SocketControl.h"

using platform::SocketControl;

namespace {

using State = SocketControl::State;

const char* waitText(State state)
{
    switch (state) {
    case State::Closed: return "Connection closed...";
    case State::Open: return "Connection Open...";
    case State::Listening: return "Connection Listening...";
    case State::ConnectionPending: return "Connection Pending...";
    case State::ResolvingHost: return "Resolving Host...";
    case State::HostResolved: return "Host Resolved...";
    case State::Connecting: return "Connecting...";
    case State::Connected: return "Connection complete...";
    case State::PeerClosing: return "Peer is closing connection...";
    case State::Error: return "Socket Error... Trying Backup Server...";
    }
    // Reached only for a value outside the listed states, which gets an empty text.
    return "";
}
// The backup has nothing left to fall back to.
constexpr char kBackupErrorText[] = "Socket Error...";

// A report whose log line and status text are the same.
ConnectReport sameText(const char* text)
{
    return {text, text};
}

} // namespace

QByteArray connectWaitText(State state, ReflectorAddress address)
{
    // The error text names the backup as the next try, which holds only for the primary; an error
    // while on the backup gets the plain text.
    if (state == State::Error && address == ReflectorAddress::Backup)
        return kBackupErrorText;
    return waitText(state);
}

ConnectReport connectReport(State state)
{
    switch (state) {
    case State::Closed:
        return {"Connection to reflector status = Closed", "Connection to reflector status = Closed..."};
    case State::Open: return sameText("Connection to reflector status = Connection Open...");
    case State::Listening: return sameText("Connection to reflector status = Connection Listening...");
    case State::ConnectionPending: return sameText("Connection to reflector status = Connection Pending...");
    case State::ResolvingHost: return sameText("Connection to reflector status = Resolving Host...");
    case State::HostResolved: return sameText("Connection to reflector status = Host Resolved...");
    case State::Connecting: return sameText("Connection to reflector status = Connecting...");
    case State::Connected: return sameText("Connection complete to reflector...");
    case State::PeerClosing: return {"Peer is closing..", "Peer is closing..."};
    case State::Error: return {"Socket Error..", "Socket Error..."};
    }
    // A value outside the listed states gives empty texts.
    return {};
}
