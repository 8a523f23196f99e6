#pragma once
// Fetching a page or a file over HTTP, as the windows do: in the background (start,
// then finished), with state events on the way.
//
// A fetch succeeds only for an answer with a 2xx status whose body arrived whole
// within the time limit and the size cap; an error page, even one with a body, is a
// failure and its body is not handed out. Texts are 8-bit, one byte a character, so a
// text and a file are fetched alike as bytes.
//
// Every step of a fetch, its start and each redirect it follows, is judged before its
// connection is made (FetchTargetCheck.h): a step to a port this program listens on,
// or a redirect that leads nearer to this machine than its sender, fails the fetch as
// an unreachable address does, with the reason. A redirect from https to http is not
// followed either.
//
// The state events of one transfer, all from the event loop and in this order:
//   Resolving              looking up the host (at the start)
//   Connecting             when a new connection is opened; a reused one skips it
//   RequestSent            the request has been sent
//   Receiving              the answer is coming in
//   ResponseReceived       the answer has been received (when the server answered at all)
//   Disconnecting, Disconnected   the transfer lets go of its connection
//   Completed or Error     the transfer's end; then finished()
// None, Resolved, Connected and Requesting are not raised: the network layer does not
// report those steps.
#include "platform/AddressZone.h"
#include "platform/Expected.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

class HttpTransfer : public QObject {
    Q_OBJECT
public:
    // The states of a transfer, in the order a transfer passes them.
    enum class State {
        None,
        Resolving,
        Resolved,
        Connecting,
        Connected,
        Requesting,
        RequestSent,
        Receiving,
        ResponseReceived,
        Disconnecting,
        Disconnected,
        Error,
        Completed,
    };
    Q_ENUM(State)

    static constexpr int kDefaultTimeLimitMs = 60000;
    static constexpr qint64 kDefaultSizeCap = 64 * 1024 * 1024;

    // The body, or why the fetch failed.
    using Result = Expected<QByteArray>;

    explicit HttpTransfer(QObject* parent = nullptr);
    ~HttpTransfer() override;

    // The longest a whole transfer may take, in real milliseconds (scaled, TimeScale.h).
    void setTimeLimitMs(int ms) { timeLimitMs_ = ms; }
    // The largest body accepted; a longer one fails the transfer as soon as it shows.
    qint64 sizeCap() const { return sizeCap_; }
    void setSizeCap(qint64 bytes) { sizeCap_ = bytes; }

    // True from start() until finished() has been raised.
    bool busy() const { return busy_; }
    // The status of the last transfer's answer, set before finished(); 0: no answer came.
    int httpStatus() const { return httpStatus_; }

    // With true, the network access (its manager and the thread that carries its
    // connections) ends with each transfer, before finished(), and the next start()
    // makes it anew: for an object that fetches once and lives on. No connection is
    // kept for a next transfer then.
    void setEndsNetworkWhenDone(bool ends) { endsNetworkWhenDone_ = ends; }

    // Starts fetching url; returns false, and starts nothing, while a transfer runs.
    bool start(const QString& url);

signals:
    void stateChanged(platform::HttpTransfer::State state);
    void finished(const platform::HttpTransfer::Result& result);

private:
    // Judges the step to target (FetchTargetCheck.h) and goes on with go once it may be
    // taken; a refused step fails the transfer.
    void takeStep(const QUrl& target, std::optional<AddressZone> redirectedFrom, std::function<void()> go);
    void sendRequest(const QUrl& target);
    void onRedirected(const QUrl& target);
    void post(std::function<void()> event);
    void reportState(State state);
    void onMetaDataChanged();
    void onReadyRead();
    void onReplyFinished();
    void fail(const QString& description);
    void finish(int status, Result result);

    // Made by the first start(): a window that may fetch makes no network access before.
    std::unique_ptr<QNetworkAccessManager> manager_;
    QNetworkReply* reply_ = nullptr;
    // Counts the steps judged and the transfers ended, so that a verdict that comes
    // after its transfer has ended (or gone on) is dropped.
    quint64 step_ = 0;
    QUrl stepUrl_;           // where the step taken last goes
    AddressZone stepZone_{}; // the zone of its host, which a redirect from there is judged against
    QTimer limit_;
    QByteArray body_;
    bool busy_ = false;
    int httpStatus_ = 0;
    bool receiving_ = false;
    int timeLimitMs_ = kDefaultTimeLimitMs;
    qint64 sizeCap_ = kDefaultSizeCap;
    bool endsNetworkWhenDone_ = false;
};

} // namespace platform
