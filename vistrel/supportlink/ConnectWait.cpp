#include "supportlink/ConnectWait.h"

#include "platform/OneShotTimer.h"
#include "platform/SocketControl.h"

#include <utility>

using platform::SocketControl;

namespace chat {

ConnectWait::ConnectWait(QObject* parent) : QObject(parent), limit_(new platform::OneShotTimer(this))
{
    connect(limit_, &platform::Timer::tick, this, [this] {
        socket_->close();
        cancel();
        emit offLine();
    });
}

void ConnectWait::start(SocketControl& socket, bool started)
{
    cancel();
    if (!started) {
        emit offLine();
        return;
    }
    socket_ = &socket;
    connect(socket_, &SocketControl::stateChanged, this, &ConnectWait::follow);
    limit_->start(kLimitMs);
    // The state the connect has reached already; the next ones come as events.
    follow(socket.state());
}

void ConnectWait::follow(SocketControl::State state)
{
    // A failed state is reported too; the wait ends with the error event that follows.
    emit stateReached(state);
    if (state == SocketControl::State::Connected) {
        cancel();
        emit connected();
    }
}

void ConnectWait::socketFailed(const SocketControl& socket)
{
    if (&socket != socket_)
        return;
    cancel();
    emit offLine();
}

void ConnectWait::cancel()
{
    limit_->stop();
    if (SocketControl* socket = std::exchange(socket_, nullptr))
        disconnect(socket, nullptr, this, nullptr);
}

} // namespace chat
