#pragma once
// The wait for one of the support chat's connects (a chat channel, the offline
// message): follows the socket's states as they come, until the socket is connected
// or has failed, at most kLimitMs. At the limit the support host counts as off line:
// the socket is closed, so a late connect is not taken.
//
// A failed connect ends with the socket's error event, the last the socket raises:
// the owner handles that event first (it reports the closed connection) and then tells
// the wait (socketFailed), whose offLine comes last.
//
// A wait is one state of its owner, not a loop: start() returns at once and the
// outcome comes as a signal. Starting it again, or cancelling it, drops the running
// wait without a word, as when the user picks another channel meanwhile.
#include "platform/SocketControl.h"

#include <QObject>

namespace platform {
class OneShotTimer;
} // namespace platform

namespace chat {

class ConnectWait : public QObject {
    Q_OBJECT
public:
    static constexpr int kLimitMs = 15000;

    explicit ConnectWait(QObject* parent);

    // Follows socket, whose connect has just been asked for; started false: the
    // connect did not even start, and the support host is off line at once.
    void start(platform::SocketControl& socket, bool started);
    void cancel();
    // The owner has handled socket's error event: a wait on that socket ends off line.
    void socketFailed(const platform::SocketControl& socket);
    bool waiting() const { return socket_ != nullptr; }

signals:
    // The state the connect stands in when the wait starts, then each state it moves
    // to, up to connected or failed.
    void stateReached(platform::SocketControl::State state);
    // The connect has succeeded; stateReached(Connected) came just before.
    void connected();
    // The connect failed, did not start or passed the limit: the support host is off line.
    void offLine();

private:
    void follow(platform::SocketControl::State state);

    platform::OneShotTimer* limit_;
    platform::SocketControl* socket_ = nullptr;
};

} // namespace chat
