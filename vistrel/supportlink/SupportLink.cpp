#include "supportlink/SupportLink.h"

#include "supportlink/ConnectWait.h"
#include "supportlink/HttpRequestStart.h"

#include <QHostAddress>

#include <utility>

using platform::SocketControl;

namespace chat {

SupportLink::SupportLink(QObject* parent) : QObject(parent), supportHost_(new SupportHostAddresses(this))
{
    createListener();
    createChannels();
    createOfflineMessage();
}

void SupportLink::createListener()
{
    supportSocket_ = new SocketControl(this);
    supportSocket_->setObjectName(QStringLiteral("tcpServer"));
    supportSocket_->setReceiveLimit(kUnreadLimitBytes);
    connect(supportSocket_, &SocketControl::connectionRequest, this, &SupportLink::onConnectionRequest);
    connect(supportSocket_, &SocketControl::dataArrival, this, &SupportLink::onSupportBytes);
    // The support side has gone: listen for the next one.
    connect(supportSocket_, &SocketControl::peerClosed, this, &SupportLink::listen);
    connect(supportSocket_, &SocketControl::socketError, this, &SupportLink::listen);
}

void SupportLink::createChannels()
{
    for (int channel = 1; channel <= int(channelSockets_.size()); ++channel) {
        auto* socket = new SocketControl(this);
        socket->setObjectName(QStringLiteral("tcpClient%1").arg(channel));
        socket->setReceiveLimit(kUnreadLimitBytes);
        channelSockets_[size_t(channel) - 1] = socket;
        connect(socket, &SocketControl::peerClosed, this, &SupportLink::channelClosed);
        // A failure closes the connection; a connect's wait on it then ends off line.
        connect(socket, &SocketControl::socketError, this, [this, socket] {
            emit channelClosed();
            channelWait_->socketFailed(*socket);
        });
        connect(socket, &SocketControl::dataArrival, this,
                [this, socket] { emit channelChunkArrived(socket->readAll()); });
    }
    channelWait_ = new ConnectWait(this);
    connect(channelWait_, &ConnectWait::stateReached, this, &SupportLink::channelStateReached);
    connect(channelWait_, &ConnectWait::connected, this, &SupportLink::channelConnected);
    connect(channelWait_, &ConnectWait::offLine, this, &SupportLink::channelOffLine);
}

void SupportLink::createOfflineMessage()
{
    offlineMessageSocket_ = new SocketControl(this);
    offlineMessageSocket_->setObjectName(QStringLiteral("tcpClient5"));
    offlineMessageSocket_->setReceiveLimit(kUnreadLimitBytes);
    connect(offlineMessageSocket_, &SocketControl::peerClosed, this, &SupportLink::offlineMessageClosed);
    connect(offlineMessageSocket_, &SocketControl::socketError, this, [this] {
        emit offlineMessageClosed();
        offlineMessageWait_->socketFailed(*offlineMessageSocket_);
    });
    connect(offlineMessageSocket_, &SocketControl::dataArrival, this,
            [this] { emit offlineMessageAnswerArrived(offlineMessageSocket_->readAll()); });
    connect(offlineMessageSocket_, &SocketControl::sendComplete, this, &SupportLink::offlineMessageDelivered);
    offlineMessageWait_ = new ConnectWait(this);
    connect(offlineMessageWait_, &ConnectWait::stateReached, this, &SupportLink::offlineMessageStateReached);
    connect(offlineMessageWait_, &ConnectWait::connected, this, &SupportLink::offlineMessageConnected);
    connect(offlineMessageWait_, &ConnectWait::offLine, this, &SupportLink::offlineMessageOffLine);
}

void SupportLink::start()
{
    if (started_)
        return;
    ports_ = supportChatPorts();
    started_ = true;
    listen();
}

int SupportLink::listenPort() const
{
    return supportSocket_->localPort();
}

void SupportLink::listen()
{
    supportSocket_->close();
    // Closed just now, so the port is taken; a port it refuses fails the listen below,
    // which reports it.
    supportSocket_->setLocalPort(ports_.listener).ignoreFailure();
    const platform::Expected<void> result = supportSocket_->listen();
    if (!result.ok()) {
        listenerClaim_.reset(); // the port may be another program's now
        listenFailure_ = result.failure().description;
        emit listenFailed(ports_.listener, result.failure().description);
        return;
    }
    listenFailure_.clear();
    // A port the system chose stays the listener's for the run.
    ports_.listener = supportSocket_->localPort();
    listenerClaim_ = platform::ListeningPortClaim(quint16(ports_.listener));
    emit listening(ports_.listener);
}

void SupportLink::onConnectionRequest(int requestId)
{
    // One support host at a time: while it is connected nothing listens.
    if (supportSocket_->state() != SocketControl::State::Closed)
        supportSocket_->close();
    // A connection that cannot be taken leaves no peer address, which the check below
    // refuses: the link listens again.
    supportSocket_->accept(requestId).ignoreFailure();
    // Decided here and now, before any of the peer's bytes are handled: what it has
    // sent so far waits in events that closing the connection drops.
    const QString peer = supportSocket_->remoteAddress();
    if (supportHost_->allows(QHostAddress(peer))) {
        firstBytesAwaited_ = true;
        return;
    }
    emit peerRefused(peer, supportHost_->resolving());
    // The name's addresses may have come or changed since it was resolved.
    supportHost_->refresh();
    listen();
}

void SupportLink::onSupportBytes()
{
    const QByteArray chunk = supportSocket_->readAll();
    if (chunk.isEmpty())
        return;
    if (std::exchange(firstBytesAwaited_, false) && startsAsHttpRequest(chunk)) {
        emit httpRequestRefused(supportSocket_->remoteAddress());
        listen();
        return;
    }
    emit supportChunkArrived(chunk);
}

void SupportLink::setSupportHost(const QString& host)
{
    if (host == supportHost_->host())
        return;
    supportHost_->setHost(host);
    emit supportHostChanged(host);
}

void SupportLink::setSupportHostLookup(HostLookup lookup)
{
    supportHost_->setLookup(std::move(lookup));
}

void SupportLink::connectChannel(int channel)
{
    // A connect while an earlier one still waits closes that connect too: this one's
    // wait takes over.
    for (SocketControl* socket : channelSockets_)
        socket->close();
    SocketControl& socket = channelSocket(channel);
    const bool started = socket.connectToHost(supportHost_->host(), ports_.channels[size_t(channel) - 1]).ok();
    channelWait_->start(socket, started);
}

void SupportLink::connectOfflineMessage()
{
    offlineMessageSocket_->close();
    const bool started = offlineMessageSocket_->connectToHost(supportHost_->host(), ports_.offlineMessage).ok();
    offlineMessageWait_->start(*offlineMessageSocket_, started);
}

// A send while the connection is not up is dropped: the chat shows the connection's
// state, and its loss is reported by the connection's own events.
void SupportLink::sendToSupportHost(const QByteArray& bytes)
{
    supportSocket_->send(bytes).ignoreFailure();
}

void SupportLink::sendOnChannel(int channel, const QByteArray& bytes)
{
    channelSocket(channel).send(bytes).ignoreFailure();
}

void SupportLink::sendOfflineMessage(const QByteArray& message)
{
    offlineMessageSocket_->send(message).ignoreFailure();
}

bool SupportLink::channelConnecting() const
{
    return channelWait_->waiting();
}

bool SupportLink::offlineMessageConnecting() const
{
    return offlineMessageWait_->waiting();
}

} // namespace chat
