/*
 * Follows one connect at a time: start hooks the socket's stateChanged to show and arms the
 * one-shot limit. The wait ends on Connected, on the owner's socketFailed for the same socket, or
 * at the limit. cancel is the one teardown that stops the timer and unhooks the socket, and each
 * of these endings calls it before its signal is emitted.
 */
#include "chat/ConnectWait.h"

#include "chat/SupportChatWindow.h"
#include "platform/OneShotTimer.h"
#include "platform/SocketControl.h"

#include <QLabel>

#include <array>
#include <utility>

using platform::SocketControl;

namespace chat {

namespace {

// The caption for each socket state.
const std::array<const char*, size_t(SocketControl::State::Error) + 1> kStateCaptions = {
    "Closed",
    "Connection Open...",
    "Connection Listening...",
    "Connection Pending...",
    "Resolving Host...",
    "Host Resolved...",
    "Connecting...",
    "Connection complete...",
    "Peer is closing...",
    "Support is off line...",
};

} // namespace

ConnectWait::ConnectWait(QLabel& caption, QLabel& lamp, QObject* parent)
    : QObject(parent), caption_(caption), lamp_(lamp), limit_(new platform::OneShotTimer(this))
{
    // The limit stays idle until start arms it.
    limit_->stop();
    connect(limit_, &platform::Timer::tick, this, [this] {
        socket_->close();
        cancel();
        showOffLine();
    });
}

void ConnectWait::start(SocketControl& socket, bool started)
{
    // Ending any earlier wait first keeps just one socket hooked and one limit running.
    cancel();
    if (!started) {
        showOffLine();
        return;
    }
    socket_ = &socket;
    connect(socket_, &SocketControl::stateChanged, this, &ConnectWait::show);
    // The limit is armed before the present state is shown, because a socket already Connected
    // makes show() call cancel, which stops the limit; the other order would leave it running.
    limit_->start(SupportChatWindow::kConnectLimitMs);
    // The state the connect has reached already; the next ones come as events.
    show(socket.state());
}

void ConnectWait::show(SocketControl::State state)
{
    // The state's value indexes the table, whose order follows the enum up to Error.
    caption_.setText(QString::fromLatin1(kStateCaptions[size_t(state)]));
    if (state == SocketControl::State::Connected) {
        setLampColour(lamp_, SupportChatWindow::kConnectedColour);
        setLampColour(caption_, SupportChatWindow::kConnectedColour);
        cancel();
        emit connected();
    } else if (state == SocketControl::State::Error) {
        // The row of the failed state; the wait ends with the error event that follows.
        setLampColour(lamp_, SupportChatWindow::kOffLineColour);
        setLampColour(caption_, SupportChatWindow::kOffLineColour);
    }
}

void ConnectWait::socketFailed(const SocketControl& socket)
{
    // A failure of a socket this wait does not follow, or one after the wait has ended and socket_
    // is null, is ignored.
    if (&socket != socket_)
        return;
    cancel();
    showOffLine();
}

void ConnectWait::showOffLine()
{
    caption_.setText(QString::fromLatin1(kStateCaptions[size_t(SocketControl::State::Error)]));
    setLampColour(lamp_, SupportChatWindow::kOffLineColour);
    setLampColour(caption_, SupportChatWindow::kOffLineColour);
    emit offLine();
}

void ConnectWait::cancel()
{
    limit_->stop();
    if (SocketControl* socket = std::exchange(socket_, nullptr))
        disconnect(socket, nullptr, this, nullptr);
}

} // namespace chat
