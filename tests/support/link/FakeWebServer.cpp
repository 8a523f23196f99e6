/*
 * Accepts each connection, gathers its bytes until the request head is complete, records the
 * request, and then either answers it from the route table or parks the socket in waiting_ while
 * its path is held. answer writes one response and closes the connection, and releaseHeldAnswers
 * later answers the parked sockets with the route their path has at that time.
 */
#include "FakeWebServer.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <utility>

namespace {

// Only the codes the tests use get their proper phrase; any other status gets the word Status.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

FakeWebServer::FakeWebServer(QObject* parent, quint16 port) : QObject(parent)
{
    connect(&server_, &QTcpServer::newConnection, this, &FakeWebServer::onNewConnection);
    // With port 0 the system picks a free port; a failed listen aborts the whole run through
    // qFatal.
    if (!server_.listen(QHostAddress::LocalHost, port))
        qFatal("FakeWebServer cannot listen: %s", qPrintable(server_.errorString()));
}

FakeWebServer::~FakeWebServer()
{
    // Open connections end with the server, after this object's members are gone:
    // they must not call back into it.
    for (QTcpSocket* socket : server_.findChildren<QTcpSocket*>())
        socket->disconnect(this);
}

QString FakeWebServer::url(const QByteArray& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(QString::fromLatin1(path));
}

void FakeWebServer::serve(const QByteArray& path, int status, const QByteArray& body, const QByteArray& contentType)
{
    // A later call for the same path replaces its earlier route.
    routes_.insert(path, Route{status, body, contentType, true, false, {}});
}

void FakeWebServer::serveRedirect(const QByteArray& path, const QByteArray& location)
{
    routes_.insert(path, Route{302, {}, "text/plain", true, false, location});
}

void FakeWebServer::serveWithoutLength(const QByteArray& path, const QByteArray& body)
{
    routes_.insert(path, Route{200, body, "application/octet-stream", false, false, {}});
}

void FakeWebServer::serveSilently(const QByteArray& path)
{
    // answer returns at once for a silent route, so the connection stays open with no reply.
    routes_.insert(path, Route{0, {}, {}, false, true, {}});
}

void FakeWebServer::holdAnswers(const QByteArray& path)
{
    heldPaths_.insert(path);
}

void FakeWebServer::releaseHeldAnswers()
{
    heldPaths_.clear();
    // std::exchange empties waiting_ before the answers are written, and the QPointer is null for
    // sockets already deleted after their client left, so those are skipped.
    for (const auto& [socket, path] : std::exchange(waiting_, {}))
        if (socket)
            answer(socket, routes_.value(path));
}

void FakeWebServer::onNewConnection()
{
    // Drains every pending connection, since one newConnection signal can stand for several.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            partialRequests_.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakeWebServer::onReadyRead(QTcpSocket* socket)
{
    // operator[] creates an empty buffer on a socket's first chunk.
    QByteArray& received = partialRequests_[socket];
    received += socket->readAll();
    // Only the head up to the blank line is parsed; clear() drops any bytes after it, a body among
    // them.
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    const QByteArray head = received.left(headEnd);
    received.clear();
    // "GET /a HTTP/1.1" gives method GET and path /a; value() yields empty arrays for a short
    // line.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    Request request{requestLine.value(0), requestLine.value(1), head};
    requests_.append(request);
    if (heldPaths_.contains(request.path))
        waiting_.append({socket, request.path});
    else
        answer(socket, routes_.value(request.path));
}

void FakeWebServer::answer(QTcpSocket* socket, const Route& route)
{
    if (route.silent)
        return;
    QByteArray response = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reasonPhrase(route.status) + "\r\n";
    if (!route.location.isEmpty())
        response += "Location: " + route.location + "\r\n";
    if (route.announceLength)
        response += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    // Without Content-Length the client can find the body's end only at the close that follows.
    response += "Content-Type: " + route.contentType + "\r\nConnection: close\r\n\r\n" + route.body;
    socket->write(response);
    socket->disconnectFromHost();
}
