#pragma once
// A TCP socket as the windows use it: properties for the remote end and the local
// port, a state, and events that the handlers of the window receive.
//
// Every event comes from the event loop, in the order its cause happened, never from
// inside a call on the control or from inside another event's handler; so a handler
// may close, connect again or wait. Each connect and each accept runs on a socket of
// its own: events that were still on their way from an earlier connection are dropped.
//
// The events, as signals:
//   stateChanged(state)          the connection moved on by itself: Connecting,
//                                Connected, PeerClosing or Error; the states the
//                                calls set (connectToHost's ResolvingHost, listen,
//                                accept, close) raise nothing
//   connected()                  the connect has succeeded (not raised by accept)
//   dataArrival(bytesTotal)      bytes are waiting for readAll
//   sendComplete()               every byte handed to send has been written
//   peerClosed()                 the peer ended the connection (PeerClosing)
//   socketError(error, text)     the connection failed (Error)
//   connectionRequest(id)        a peer connects to the listening socket
//
// Operations that can fail return an Expected<void> instead of raising anything; its
// Failure carries the number the user sees for the error (errorNumber) and a
// description. A caller that only cares whether it worked tests ok().
#include "platform/Expected.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QTcpServer;
class QTcpSocket;

namespace platform {

class SocketControl : public QObject {
    Q_OBJECT
public:
    // The states that state() gives, in the order a connection passes them.
    enum class State {
        Closed,
        Open,
        Listening,
        ConnectionPending,
        ResolvingHost,
        HostResolved,
        Connecting,
        Connected,
        PeerClosing,
        Error,
    };
    Q_ENUM(State)

    // Why an operation was refused or a connection failed.
    enum class Error {
        Busy,           // a connection or a listener is open: connecting, listening,
                        // accepting or changing the address has to wait for close
        NotConnected,   // send without a connection
        InvalidPort,    // a port outside 0 to 65535
        NoSuchRequest,  // accept of a connection request that is no longer waiting
        Refused,        // the peer refused the connection
        HostNotFound,   // the name did not resolve
        TimedOut,       // the peer did not answer in time
        AccessDenied,   // the system did not allow the operation
        AddressInUse,   // listen: another socket holds the port
        AddressUnknown, // listen: the address is not one of this machine
        OutOfResources, // the system ran out of sockets or memory
        NetworkDown,    // the network failed
        Other,          // any other failure of the socket
    };
    Q_ENUM(Error)
    // The number the user and the log see beside the error's description.
    static int errorNumber(Error error);

    explicit SocketControl(QObject* parent = nullptr);
    ~SocketControl() override;

    // The address can only change while the socket is closed or failed.
    QString remoteHost() const { return remoteHost_; }
    Expected<void> setRemoteHost(const QString& host);
    int remotePort() const { return remotePort_; }
    Expected<void> setRemotePort(int port);
    // The port that listen binds (0: one the system chooses). While listening or
    // connected it gives the port in use.
    int localPort() const;
    Expected<void> setLocalPort(int port);
    // The peer's numeric address while a connection exists, else empty.
    QString remoteAddress() const;
    State state() const { return state_; }
    // A connection or a listener is open (neither Closed nor Error): the operations
    // that start one, or change the address, are refused until close.
    bool isOpen() const;
    // Changes with every connection and listener the control starts, takes over or
    // ends (connectToHost, accept, listen, close): one of several users of a control tells by
    // it whether the control still carries the connection it made.
    quint64 connectionNumber() const { return generation_; }

    // Connects to remoteHost and remotePort; allowed while the control is not open.
    Expected<void> connectToHost();
    Expected<void> connectToHost(const QString& host, int port);
    // Queues the bytes for sending; sendComplete follows once all are written.
    Expected<void> send(const QByteArray& data);
    // Takes every byte received and not yet taken (empty if there is none).
    QByteArray readAll();
    // At most this many received bytes are held until readAll takes them (0: no limit,
    // the start); the connection reads no more from the network meanwhile, so a peer
    // that sends more waits. The bytes held back come in later dataArrival events, and
    // peerClosed only after the last of them. Applies from the next connection on.
    void setReceiveLimit(qint64 bytes) { receiveLimit_ = bytes; }
    // Ends the connection or the listener and returns to Closed without raising an
    // event. Bytes already queued by send still reach the peer.
    void close();
    // Listens on localPort on every address of the machine.
    Expected<void> listen();
    // Takes over the connection of a connectionRequest event, from this or another
    // control, while its handler runs; a request that no handler accepts is refused.
    Expected<void> accept(int requestId);

signals:
    void stateChanged(platform::SocketControl::State state);
    void connected();
    void dataArrival(qint64 bytesTotal);
    void sendComplete();
    void peerClosed();
    void socketError(platform::SocketControl::Error error, const QString& description);
    void connectionRequest(int requestId);

private:
    void attach(QTcpSocket* socket);
    void releaseConnection();
    void closeListener();
    // Delivers an event from the event loop, unless the connection it belongs to has
    // been closed or replaced by then.
    void post(std::function<void()> event);
    void deliverDataArrival();
    void deliverConnectionRequest(int requestId, quint64 generation);
    // Sets a state the connection reached by itself and raises stateChanged for it.
    void moveTo(State state);

    void onSocketStateChanged(QAbstractSocket::SocketState state);
    void onReadyRead();
    void onBytesWritten();
    void onDisconnected();
    void onSocketError(QAbstractSocket::SocketError error);
    void onNewConnection();

    QString remoteHost_;
    int remotePort_ = 0;
    int localPort_ = 0;
    State state_ = State::Closed;
    QTcpSocket* socket_ = nullptr;
    QTcpServer* server_ = nullptr;
    QByteArray received_;
    qint64 receiveLimit_ = 0;
    bool peerClosedHeldBack_ = false; // the peer has closed; bytes held back still to come
    quint64 generation_ = 0;          // counts connections and listeners, to drop late events
};

} // namespace platform
