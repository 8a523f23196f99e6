/*
 * start checks the URL, starts the time limit and takes the first step. takeStep judges every step
 * through checkFetchStep, and only an allowed step sends the request or lets a redirect go on. The
 * reply's signals fill body_ and check the size cap. Every ending (success, refusal, timeout, cap
 * or error) goes through finish: it advances step_, drops the reply and posts the end events and
 * finished(). Because state events are also posted, listeners get them from the event loop in the
 * order they were reported.
 */
#include "platform/HttpTransfer.h"

#include "platform/FetchTargetCheck.h"
#include "platform/NetworkInput.h"
#include "platform/TimeScale.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <utility>

namespace platform {
namespace {

bool isLoopback(const QString& host)
{
    // A host name gives a null address, which is not loopback, so only "localhost" and loopback
    // literals count.
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

int httpStatusOf(const QNetworkReply* reply)
{
    // Before any headers have come, the attribute is empty and this gives 0.
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

HttpTransfer::HttpTransfer(QObject* parent) : QObject(parent)
{
    limit_.setSingleShot(true);
    limit_.setTimerType(Qt::PreciseTimer);
    // The limit is shown in seconds: 60000 ms reads "60 s", 1500 ms reads "1.5 s".
    connect(&limit_, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("No complete answer within %1 s").arg(timeLimitMs_ / 1000.0)); });
}

HttpTransfer::~HttpTransfer() = default;

bool HttpTransfer::start(const QString& url)
{
    if (busy_)
        return false;
    // busy_ is set before the URL is checked, so a bad URL also ends through fail and finished(),
    // and start still returns true for it.
    busy_ = true;
    receiving_ = false;
    body_.clear();
    reportState(State::Resolving);

    const QUrl target(url);
    const bool isHttp = target.scheme() == QLatin1String("http") || target.scheme() == QLatin1String("https");
    if (!target.isValid() || !isHttp || target.host().isEmpty()) {
        fail(QStringLiteral("Not an HTTP address: %1").arg(url));
        return true;
    }
    // The check's lookup of a name counts within the time limit.
    limit_.start(scaledMs(timeLimitMs_));
    // The request is sent only once the start's verdict allows it; a start has no sender zone.
    takeStep(target, std::nullopt, [this, target] { sendRequest(target); });
    return true;
}

void HttpTransfer::sendRequest(const QUrl& target)
{
    // The manager is made on first use and again after finish has ended it with
    // endsNetworkWhenDone_.
    if (!manager_)
        manager_ = std::make_unique<QNetworkAccessManager>();
    // Pages of this machine never go through a proxy.
    manager_->setProxy(isLoopback(target.host()) ? QNetworkProxy(QNetworkProxy::NoProxy)
                                                 : QNetworkProxy(QNetworkProxy::DefaultProxy));
    QNetworkRequest request(target);
    // Each redirect waits for its step's verdict (onRedirected).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    reply_ = manager_->get(request);
    connect(reply_, &QNetworkReply::socketStartedConnecting, this, [this] { reportState(State::Connecting); });
    connect(reply_, &QNetworkReply::requestSent, this, [this] { reportState(State::RequestSent); });
    connect(reply_, &QNetworkReply::metaDataChanged, this, &HttpTransfer::onMetaDataChanged);
    connect(reply_, &QNetworkReply::readyRead, this, &HttpTransfer::onReadyRead);
    connect(reply_, &QNetworkReply::redirected, this, &HttpTransfer::onRedirected);
    connect(reply_, &QNetworkReply::finished, this, &HttpTransfer::onReplyFinished);
}

void HttpTransfer::onRedirected(const QUrl& target)
{
    // The network layer's own rule, which a redirect left to the transfer no longer applies.
    if (stepUrl_.scheme() == QLatin1String("https") && target.scheme() == QLatin1String("http")) {
        fail(QStringLiteral("A redirect from https to http is not followed: %1")
                 .arg(target.toString(QUrl::RemoveUserInfo)));
        return;
    }
    // The redirect is judged against the zone of the host that sent it. Emitting redirectAllowed
    // on the reply lets the network layer follow it.
    takeStep(target, stepZone_, [this] { emit reply_->redirectAllowed(); });
}

void HttpTransfer::takeStep(const QUrl& target, std::optional<AddressZone> redirectedFrom, std::function<void()> go)
{
    // finish also advances step_, so a verdict from an earlier step or an ended transfer sees
    // another number and is dropped.
    const quint64 step = ++step_;
    checkFetchStep(target, redirectedFrom, this,
                   [this, step, target, go = std::move(go)](const FetchStepVerdict& verdict) {
                       if (step != step_)
                           return; // the transfer has ended meanwhile
                       if (!verdict.ok()) {
                           fail(verdict.failure().description);
                           return;
                       }
                       // The zone and URL become the sender's for the next redirect, both for its
                       // zone check and for the https-to-http rule.
                       stepZone_ = verdict.value();
                       stepUrl_ = target;
                       go();
                   });
}

void HttpTransfer::post(std::function<void()> event)
{
    QMetaObject::invokeMethod(
        this,
        [event = std::move(event)] {
            NetworkInputScope input;
            event();
        },
        Qt::QueuedConnection);
}

void HttpTransfer::reportState(State state)
{
    post([this, state] { emit stateChanged(state); });
}

void HttpTransfer::onMetaDataChanged()
{
    // A server that announces too long a body is not read at all.
    bool known = false;
    // Without a Content-Length, known stays false and nothing is refused here; onReadyRead still
    // caps the body.
    const qint64 announced = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && announced > sizeCap_)
        fail(QStringLiteral("The answer is longer than %1 bytes").arg(sizeCap_));
}

void HttpTransfer::onReadyRead()
{
    if (!receiving_) {
        receiving_ = true;
        reportState(State::Receiving);
    }
    body_ += reply_->readAll();
    // The cap is checked against all bytes gathered so far. With the default cap, the first chunk
    // that brings the total past 64 MiB fails the transfer.
    if (body_.size() > sizeCap_)
        fail(QStringLiteral("The answer is longer than %1 bytes").arg(sizeCap_));
}

void HttpTransfer::onReplyFinished()
{
    // The checks run in order: network error, then status, then size. A 404 with a body is a
    // failure, and finish clears that body instead of handing it out.
    body_ += reply_->readAll();
    const int status = httpStatusOf(reply_);
    if (reply_->error() != QNetworkReply::NoError)
        finish(status, Failure{0, reply_->errorString()});
    else if (status < 200 || status > 299)
        finish(status, Failure{0, QStringLiteral("The server answered with status %1").arg(status)});
    else if (body_.size() > sizeCap_)
        finish(status, Failure{0, QStringLiteral("The answer is longer than %1 bytes").arg(sizeCap_)});
    else
        finish(status, std::exchange(body_, {}));
}

void HttpTransfer::fail(const QString& description)
{
    // A timeout or refusal before any answer reports status 0.
    finish(reply_ ? httpStatusOf(reply_) : 0, Failure{0, description});
}

void HttpTransfer::finish(int status, Result result)
{
    ++step_; // a verdict still on its way is for nothing now
    limit_.stop();
    body_.clear();
    // reply_ is cleared first. Disconnecting keeps the finished signal that abort may raise from
    // reaching onReplyFinished again.
    if (QNetworkReply* reply = std::exchange(reply_, nullptr)) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    post([this, status, result = std::move(result)] {
        // Here no signal of the manager or its reply is on the way: ending it is safe.
        if (endsNetworkWhenDone_)
            manager_.reset();
        // ResponseReceived is raised only when a status came.
        if (status != 0)
            emit stateChanged(State::ResponseReceived);
        emit stateChanged(State::Disconnecting);
        emit stateChanged(State::Disconnected);
        emit stateChanged(result.ok() ? State::Completed : State::Error);
        httpStatus_ = status;
        // busy_ is cleared just before finished(), so a handler of finished() may start the next
        // transfer, and httpStatus_ is already set for it.
        busy_ = false;
        emit finished(result);
    });
}

} // namespace platform
