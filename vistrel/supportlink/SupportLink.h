#pragma once
// The support chat's connections, without a window. They reach the support side three
// ways:
//
// - the support connection: a listener, open from start() on, takes one support host
//   at a time (while one is connected nothing listens); what the host sends comes as
//   chunks, and lines go back on it;
// - four chat channels on the support host, one of them connected at a time;
// - the offline message (EMessage) to the support host's offline-message service.
//
// Only this machine's loopback address and the support host's own addresses may take
// the support side; any other peer is closed at once, before anything it sent is
// handled. The support host's name is resolved in the background beforehand
// (SupportHostAddresses.h), so the decision never waits. A peer whose first bytes are
// an HTTP request (HttpRequestStart.h) is closed too, before those bytes are handled:
// that is a web client on an allowed address (a fetch of this machine, a browser's
// page), never the support side. The listener's port is claimed as one the program
// listens on (platform/ListeningPorts.h), so that the program's own fetches never reach
// it. Every connect waits at most
// ConnectWait::kLimitMs (ConnectWait.h).
//
// Its state is read through the const members; what happens comes as signals, from the
// socket event or the timer that caused it, in the order it happened.
#include "platform/ListeningPorts.h"
#include "platform/SocketControl.h"
#include "supportlink/SupportChatPorts.h"
#include "supportlink/SupportHostAddresses.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>

namespace chat {

class ConnectWait;

class SupportLink : public QObject {
    Q_OBJECT
public:
    // The most bytes a peer's connection holds unread; more waits in the network.
    static constexpr qint64 kUnreadLimitBytes = 64 * 1024;

    explicit SupportLink(QObject* parent = nullptr);

    // Takes the ports from the settings and starts the listener, once: the listener
    // runs from then on, and a later start leaves it as it is.
    void start();
    bool started() const { return started_; }
    // Ends the support connection, if one is up, and listens afresh.
    void listen();

    // The support host, as it is given: where the channels and the offline message
    // connect to, and whose addresses may take the support side.
    void setSupportHost(const QString& host);
    const QString& supportHost() const { return supportHost_->host(); }
    // How the support host's name is resolved from its next change on.
    void setSupportHostLookup(HostLookup lookup);

    // Closes all four channels and connects channel 1 to 4.
    void connectChannel(int channel);
    // Connects to the offline-message service afresh; once it is connected
    // (offlineMessageConnected) the message goes with sendOfflineMessage.
    void connectOfflineMessage();

    // A connection that is not up refuses the bytes, without a word.
    void sendToSupportHost(const QByteArray& bytes);
    void sendOnChannel(int channel, const QByteArray& bytes);
    void sendOfflineMessage(const QByteArray& message);

    // The port the listener uses (the one it was asked for while it cannot listen).
    int listenPort() const;
    // Why the listener cannot listen; empty while it listens.
    const QString& listenFailure() const { return listenFailure_; }
    platform::SocketControl::State supportConnectionState() const { return supportSocket_->state(); }
    platform::SocketControl::State channelState(int channel) const { return channelSocket(channel).state(); }
    platform::SocketControl::State offlineMessageState() const { return offlineMessageSocket_->state(); }
    // True while a connect is on its way.
    bool channelConnecting() const;
    bool offlineMessageConnecting() const;

signals:
    // The listener is up on the port.
    void listening(int port);
    // The listener cannot listen on the port (below 1024 without privilege, or taken).
    void listenFailed(int port, const QString& reason);
    // A peer that may not take the support side was closed before anything it sent was
    // read; the listener starts again right after. supportHostUnresolved: the support
    // host's name had no addresses yet.
    void peerRefused(const QString& address, bool supportHostUnresolved);
    // A peer whose first bytes were an HTTP request was closed before any of them was
    // handled; the listener starts again right after.
    void httpRequestRefused(const QString& address);
    // What the support host sent, at most kUnreadLimitBytes at a time.
    void supportChunkArrived(const QByteArray& chunk);
    // The support host was given anew.
    void supportHostChanged(const QString& host);

    // The channels: the connect's states as they come (ConnectWait.h), its end, a
    // connection the support host or the network ended, what the channel sent.
    void channelStateReached(platform::SocketControl::State state);
    void channelConnected();
    void channelOffLine();
    void channelClosed();
    void channelChunkArrived(const QByteArray& chunk);

    // The offline message: the same, and every byte of the message written.
    void offlineMessageStateReached(platform::SocketControl::State state);
    void offlineMessageConnected();
    void offlineMessageOffLine();
    void offlineMessageClosed();
    void offlineMessageDelivered();
    void offlineMessageAnswerArrived(const QByteArray& chunk);

private:
    void createListener();
    void createChannels();
    void createOfflineMessage();
    void onConnectionRequest(int requestId);
    void onSupportBytes();
    platform::SocketControl& channelSocket(int channel) const { return *channelSockets_[size_t(channel) - 1]; }

    SupportChatPorts ports_;
    SupportHostAddresses* supportHost_;
    platform::SocketControl* supportSocket_ = nullptr;
    std::array<platform::SocketControl*, 4> channelSockets_{};
    platform::SocketControl* offlineMessageSocket_ = nullptr;
    ConnectWait* channelWait_ = nullptr;
    ConnectWait* offlineMessageWait_ = nullptr;
    QString listenFailure_;
    // The listener's port from its first listen on, also while a support host is
    // connected and nothing listens: the port stays the program's.
    platform::ListeningPortClaim listenerClaim_;
    bool firstBytesAwaited_ = false; // the support connection has sent nothing yet
    bool started_ = false;
};

} // namespace chat
