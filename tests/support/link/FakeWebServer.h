#pragma once
// A small HTTP server on 127.0.0.1 for the tests, on a port the system chooses (or a
// given one, for the demo server). Each
// path answers as a test sets it up; any other path gets "404 Not Found" (as text). Every
// request is recorded. It answers one request per connection and then closes it.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTcpServer>

#include <utility>

class QTcpSocket;

class FakeWebServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QByteArray head; // the request line and the header lines, as received
    };

    explicit FakeWebServer(QObject* parent = nullptr, quint16 port = 0);
    ~FakeWebServer() override;

    quint16 port() const { return server_.serverPort(); }
    // "http://127.0.0.1:<port>" followed by path.
    QString url(const QByteArray& path) const;

    // Answers path with status and body of the given type, announcing the body's length.
    void serve(const QByteArray& path, int status, const QByteArray& body,
               const QByteArray& contentType = "application/octet-stream");
    // Answers path with a redirect (status 302) to location, as it is written.
    void serveRedirect(const QByteArray& path, const QByteArray& location);
    // Answers path with 200 and body without announcing its length: the end of the
    // connection ends the body.
    void serveWithoutLength(const QByteArray& path, const QByteArray& body);
    // Reads the request for path and never answers.
    void serveSilently(const QByteArray& path);
    // Requests for path wait, unanswered, until releaseHeldAnswers(); then they get
    // the answer the path has at that time.
    void holdAnswers(const QByteArray& path);
    // Answers every waiting request and holds no path any longer.
    void releaseHeldAnswers();

    const QList<Request>& requests() const { return requests_; }

private:
    struct Route {
        int status = 404;
        QByteArray body = "Not Found";
        QByteArray contentType = "text/plain";
        bool announceLength = true;
        bool silent = false;
        QByteArray location; // a redirect's target
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Route& route);

    QTcpServer server_;
    QHash<QByteArray, Route> routes_;
    QSet<QByteArray> heldPaths_;
    QList<std::pair<QPointer<QTcpSocket>, QByteArray>> waiting_; // held requests: their connection and path
    QHash<QTcpSocket*, QByteArray> partialRequests_;
    QList<Request> requests_;
};
