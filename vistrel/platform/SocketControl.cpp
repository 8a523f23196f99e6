#include "platform/SocketControl.h"

#include "platform/NetworkInput.h"
#include "platform/TimeScale.h"

#include <QHash>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <utility>

namespace platform {
namespace {

// How long a closed connection may take to hand its queued bytes to the peer.
constexpr int kCloseLingerMs = 30000;

// Connections that a listener has taken in and no control has accepted yet, by
// request id. Any control may accept them, not only the one that listened.
QHash<int, QPointer<QTcpSocket>>& pendingRequests()
{
    static QHash<int, QPointer<QTcpSocket>> requests;
    return requests;
}

int nextRequestId()
{
    static int lastId = 0;
    return ++lastId;
}

SocketControl::Error errorOf(QAbstractSocket::SocketError error)
{
    using Error = SocketControl::Error;
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return Error::Refused;
    case QAbstractSocket::HostNotFoundError: return Error::HostNotFound;
    case QAbstractSocket::SocketTimeoutError: return Error::TimedOut;
    case QAbstractSocket::SocketAccessError: return Error::AccessDenied;
    case QAbstractSocket::AddressInUseError: return Error::AddressInUse;
    case QAbstractSocket::SocketAddressNotAvailableError: return Error::AddressUnknown;
    case QAbstractSocket::SocketResourceError: return Error::OutOfResources;
    case QAbstractSocket::NetworkError: return Error::NetworkDown;
    default: return Error::Other;
    }
}

Failure failure(SocketControl::Error error, const QString& description)
{
    return {SocketControl::errorNumber(error), description};
}

Failure invalidOperation()
{
    return failure(SocketControl::Error::Busy, QStringLiteral("Invalid operation in the socket's current state"));
}

Failure invalidPort()
{
    return failure(SocketControl::Error::InvalidPort, QStringLiteral("Invalid port number"));
}

} // namespace

SocketControl::SocketControl(QObject* parent) : QObject(parent)
{
}

SocketControl::~SocketControl() = default;

// The numbers the error handlers have always shown beside the text.
int SocketControl::errorNumber(Error error)
{
    switch (error) {
    case Error::Busy: return 40020;
    case Error::NotConnected: return 40006;
    case Error::InvalidPort: return 380;
    case Error::NoSuchRequest: return 40020;
    case Error::Refused: return 10061;
    case Error::HostNotFound: return 11001;
    case Error::TimedOut: return 10060;
    case Error::AccessDenied: return 10013;
    case Error::AddressInUse: return 10048;
    case Error::AddressUnknown: return 10049;
    case Error::OutOfResources: return 10055;
    case Error::NetworkDown: return 10050;
    case Error::Other: return 40000;
    }
    return 40000;
}

bool SocketControl::isOpen() const
{
    return state_ != State::Closed && state_ != State::Error;
}

Expected<void> SocketControl::setRemoteHost(const QString& host)
{
    if (isOpen())
        return invalidOperation();
    remoteHost_ = host;
    return {};
}

Expected<void> SocketControl::setRemotePort(int port)
{
    if (isOpen())
        return invalidOperation();
    if (port < 0 || port > 65535)
        return invalidPort();
    remotePort_ = port;
    return {};
}

Expected<void> SocketControl::setLocalPort(int port)
{
    if (isOpen())
        return invalidOperation();
    if (port < 0 || port > 65535)
        return invalidPort();
    localPort_ = port;
    return {};
}

int SocketControl::localPort() const
{
    if (server_)
        return server_->serverPort();
    if (socket_ && socket_->state() == QAbstractSocket::ConnectedState)
        return socket_->localPort();
    return localPort_;
}

QString SocketControl::remoteAddress() const
{
    if (!socket_)
        return {};
    const QHostAddress peer = socket_->peerAddress();
    // A listener on every address sees IPv4 peers in their IPv6 form.
    bool isIPv4 = false;
    const quint32 ipv4 = peer.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(ipv4).toString() : peer.toString();
}

Expected<void> SocketControl::connectToHost(const QString& host, int port)
{
    Expected<void> result = setRemoteHost(host);
    if (result.ok())
        result = setRemotePort(port);
    if (result.ok())
        result = connectToHost();
    return result;
}

Expected<void> SocketControl::connectToHost()
{
    if (isOpen())
        return invalidOperation();
    close();
    auto* socket = new QTcpSocket(this);
    socket->setProxy(QNetworkProxy::NoProxy);
    attach(socket);
    state_ = State::ResolvingHost;
    socket->connectToHost(remoteHost_, quint16(remotePort_));
    return {};
}

Expected<void> SocketControl::send(const QByteArray& data)
{
    if (state_ != State::Connected || !socket_)
        return failure(Error::NotConnected, QStringLiteral("The socket is not connected"));
    socket_->write(data);
    return {};
}

QByteArray SocketControl::readAll()
{
    QByteArray data = std::exchange(received_, {});
    // Bytes held back by the receive limit follow in the next event, the peer's close
    // after them.
    if (socket_ && socket_->bytesAvailable() > 0)
        onReadyRead();
    if (peerClosedHeldBack_ && socket_ && socket_->bytesAvailable() == 0) {
        peerClosedHeldBack_ = false;
        post([this] { emit peerClosed(); });
    }
    return data;
}

void SocketControl::close()
{
    peerClosedHeldBack_ = false;
    releaseConnection();
    closeListener();
    received_.clear();
    state_ = State::Closed;
}

Expected<void> SocketControl::listen()
{
    if (isOpen())
        return invalidOperation();
    close();
    server_ = new QTcpServer(this);
    server_->setProxy(QNetworkProxy::NoProxy);
    connect(server_, &QTcpServer::newConnection, this, &SocketControl::onNewConnection);
    if (!server_->listen(QHostAddress::Any, quint16(localPort_))) {
        const Failure failed = failure(errorOf(server_->serverError()), server_->errorString());
        closeListener();
        return failed;
    }
    // Listening again after a close uses the same port, also when the system chose it.
    localPort_ = server_->serverPort();
    state_ = State::Listening;
    return {};
}

Expected<void> SocketControl::accept(int requestId)
{
    if (isOpen())
        return invalidOperation();
    QTcpSocket* incoming = pendingRequests().take(requestId);
    if (!incoming)
        return failure(Error::NoSuchRequest, QStringLiteral("No such connection request"));
    close();
    attach(incoming);
    state_ = State::Connected;
    // Bytes or an end that came before the accept are delivered like later ones.
    if (incoming->bytesAvailable() > 0)
        onReadyRead();
    if (incoming->state() == QAbstractSocket::UnconnectedState)
        onDisconnected();
    return {};
}

void SocketControl::attach(QTcpSocket* socket)
{
    ++generation_;
    socket_ = socket;
    socket->setParent(this);
    // Qt reads no more from the network while its buffer is full.
    socket->setReadBufferSize(receiveLimit_);
    connect(socket, &QAbstractSocket::stateChanged, this, &SocketControl::onSocketStateChanged);
    connect(socket, &QAbstractSocket::connected, this, [this] { post([this] { emit connected(); }); });
    connect(socket, &QIODevice::readyRead, this, &SocketControl::onReadyRead);
    connect(socket, &QIODevice::bytesWritten, this, &SocketControl::onBytesWritten);
    connect(socket, &QAbstractSocket::disconnected, this, &SocketControl::onDisconnected);
    connect(socket, &QAbstractSocket::errorOccurred, this, &SocketControl::onSocketError);
}

void SocketControl::releaseConnection()
{
    ++generation_;
    QTcpSocket* old = std::exchange(socket_, nullptr);
    if (!old)
        return;
    old->disconnect(this);
    if (old->state() != QAbstractSocket::ConnectedState) {
        old->abort();
        old->deleteLater();
        return;
    }
    // A graceful end writes what is still queued first; the socket goes once it is done,
    // or after the linger time if the peer stops reading. The linger timer is the
    // socket's own, so it goes with the socket and never outlives it.
    connect(old, &QAbstractSocket::disconnected, old, &QObject::deleteLater);
    auto* linger = new QTimer(old);
    linger->setSingleShot(true);
    connect(linger, &QTimer::timeout, old, &QObject::deleteLater);
    linger->start(scaledMs(kCloseLingerMs));
    old->disconnectFromHost();
}

void SocketControl::closeListener()
{
    ++generation_;
    QTcpServer* server = std::exchange(server_, nullptr);
    if (!server)
        return;
    server->disconnect(this);
    server->close();
    server->deleteLater();
}

void SocketControl::post(std::function<void()> event)
{
    QMetaObject::invokeMethod(
        this,
        [this, generation = generation_, event = std::move(event)] {
            if (generation == generation_) {
                NetworkInputScope input;
                event();
            }
        },
        Qt::QueuedConnection);
}

void SocketControl::deliverDataArrival()
{
    // An earlier handler may already have taken these bytes with its readAll.
    if (!received_.isEmpty())
        emit dataArrival(received_.size());
}

void SocketControl::deliverConnectionRequest(int requestId, quint64 generation)
{
    // A listener closed before the event came has no handler left to ask.
    if (generation == generation_) {
        NetworkInputScope input;
        emit connectionRequest(requestId);
    }
    if (QTcpSocket* unaccepted = pendingRequests().take(requestId)) {
        unaccepted->abort();
        unaccepted->deleteLater();
    }
}

void SocketControl::moveTo(State state)
{
    if (state == state_)
        return;
    state_ = state;
    post([this, state] { emit stateChanged(state); });
}

void SocketControl::onSocketStateChanged(QAbstractSocket::SocketState state)
{
    switch (state) {
    case QAbstractSocket::HostLookupState: moveTo(State::ResolvingHost); break;
    case QAbstractSocket::ConnectingState: moveTo(State::Connecting); break;
    case QAbstractSocket::ConnectedState: moveTo(State::Connected); break;
    default: break; // the end of a connection is handled by onDisconnected and onSocketError
    }
}

void SocketControl::onReadyRead()
{
    if (receiveLimit_ == 0)
        received_ += socket_->readAll();
    else if (received_.size() < receiveLimit_)
        received_ += socket_->read(receiveLimit_ - received_.size());
    post([this] { deliverDataArrival(); });
}

void SocketControl::onBytesWritten()
{
    if (socket_->bytesToWrite() == 0)
        post([this] { emit sendComplete(); });
}

void SocketControl::onDisconnected()
{
    if (state_ == State::Error)
        return;
    if (socket_->bytesAvailable() > 0)
        onReadyRead();
    moveTo(State::PeerClosing);
    if (socket_->bytesAvailable() > 0)
        peerClosedHeldBack_ = true; // raised once readAll has taken the rest
    else
        post([this] { emit peerClosed(); });
}

void SocketControl::onSocketError(QAbstractSocket::SocketError error)
{
    // The peer closing is an ordinary end, reported by onDisconnected.
    if (error == QAbstractSocket::RemoteHostClosedError)
        return;
    moveTo(State::Error);
    const Error failed = errorOf(error);
    const QString description = socket_->errorString();
    post([this, failed, description] { emit socketError(failed, description); });
}

void SocketControl::onNewConnection()
{
    while (QTcpSocket* incoming = server_->nextPendingConnection()) {
        // Owned by this control until accepted, so closing the listener keeps it.
        incoming->setParent(this);
        const int requestId = nextRequestId();
        pendingRequests().insert(requestId, incoming);
        QMetaObject::invokeMethod(
            this, [this, requestId, generation = generation_] { deliverConnectionRequest(requestId, generation); },
            Qt::QueuedConnection);
    }
}

} // namespace platform
