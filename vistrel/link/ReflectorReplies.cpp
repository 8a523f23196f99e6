/*
 * Dispatches the reflector's replies: handleChunk records the socket's connection number, lets
 * replies_ split the chunk into Reply values, and handle turns each kind into signals and state
 * changes. Answers to a request (the reflector addresses and the password change) are taken only
 * when their connection number matches requestLeftOn_ or passwordChangeWaitsOn_; zero in either
 * means nothing waits, and a refused answer only writes a log line. noDataCount_ counts no-data
 * replies in a row and is reset by a webcams-found reply.
 */
#include "link/AdvertPage.h"
#include "link/ReflectorSession.h"
#include "link/ServerSettingsFile.h"
#include "link/UserSettingsFile.h"
#include "platform/Codec.h"
#include "platform/OneShotTimer.h"

namespace {

// "/NDF/" replies that make noDataInARow.
constexpr int kNoDataRepliesInARow = 3;

} // namespace

void ReflectorSession::handleChunk(const QByteArray& chunk)
{
    // Taken before the handling, which may close the connection.
    const quint64 arrivedOn = connection_->socket().connectionNumber();
    emit linkEvent(LinkEvent::DataArrived);
    // Every reply in one chunk is checked against the same arrivedOn, even after an earlier reply
    // in the chunk closed the socket.
    for (const Reply& reply : replies_.read(chunk))
        handle(reply, arrivedOn);
}

void ReflectorSession::handle(const Reply& reply, quint64 arrivedOn)
{
    using Kind = Reply::Kind;
    switch (reply.kind) {
    // The early acceptance closes the connection itself after taking the ID; LoginAccepted below
    // leaves the socket open and also clears loginFailed.
    case Kind::EarlyLoginAccepted:
        takeConfirmedUserId(reply.text);
        emit statusText("Login Successful...");
        emit logLine("Login Successful...");
        connection_->socket().close();
        emit settingsConfirmed();
        break;
    case Kind::EarlyNoData:
        emit statusText("No Data found at this node..");
        emit linkEvent(LinkEvent::NoDataFound);
        break;
    case Kind::EarlyOutsideAddress:
        if (!reply.text.isEmpty())
            emit outsideAddressSeen(reply.text);
        break;
    case Kind::Advert: takeAdvert(reply.text); break;
    case Kind::MultiLogin: endForSecondLogin(); break;
    case Kind::ServerAddresses: storeReflectorAddresses(reply, arrivedOn); break;
    case Kind::LocatorNoTopicResult: emit locatorResult(LocatorOutcome::NoTopicResult, {}); break;
    case Kind::LocatorNoSearchResult: emit locatorResult(LocatorOutcome::NoSearchResult, {}); break;
    case Kind::LocatorTopicResult: emit locatorResult(LocatorOutcome::TopicResult, reply.locator); break;
    case Kind::LocatorSearchResult: emit locatorResult(LocatorOutcome::SearchResult, reply.locator); break;
    case Kind::WebCamsOnLine:
        if (!reply.text.isEmpty())
            emit webCamsOnLine(reply.text);
        break;
    case Kind::ReflectorAnswered: emit linkEvent(LinkEvent::ReflectorAnswered); break;
    case Kind::LoginRejected:
        // loginFailed stays set until a later LoginAccepted clears it.
        state_.loginFailed = true;
        emit statusText("Login Failed...");
        emit logLine("Login Failed...");
        emit loginRejected();
        break;
    case Kind::LoginAccepted:
        state_.loginFailed = false;
        takeConfirmedUserId(reply.text);
        emit statusText("Login Successful...");
        emit logLine("Login Successful...");
        emit settingsConfirmed();
        break;
    case Kind::PasswordUpdated: takePasswordChange("Password Update was successful...", reply.text, arrivedOn); break;
    case Kind::PasswordNotUpdated: takePasswordChange("Password Update was NOT successful...", {}, arrivedOn); break;
    case Kind::NodeData: emit linkEvent(LinkEvent::NodeDataArrived); break;
    case Kind::DataRetrieved: emit logLine(" Data Retrieved Successfully"); break;
    case Kind::NoData: takeNoData(); break;
    // Unlike the early form, which only reports the address as seen, this one also confirms it.
    case Kind::OutsideAddress:
        if (!reply.text.isEmpty()) {
            emit outsideAddressSeen(reply.text);
            emit outsideAddressConfirmed(reply.text);
        }
        break;
    case Kind::WebCamsFound:
        emit statusText("Data found at this node...!!!");
        noDataCount_ = 0;
        break;
    case Kind::WebCamReplyDropped: emit logLine("Webcam reply too long, dropped"); break;
    case Kind::WebCamReply: emit webCamReply(reply.text); break;
    case Kind::NodeDataEnd:
        emit statusText("Webcam Locations load complete...!!!");
        emit linkEvent(LinkEvent::NodeDataEnded);
        break;
    }
}

// An ID that UserSettings.txt could not hold is not taken, or every later save would fail.
void ReflectorSession::takeConfirmedUserId(const QByteArray& userId)
{
    if (!fitsInRecord(userId)) {
        emit logLine("User ID from the reflector not taken: it holds a double quote or a line break");
        return;
    }
    // An empty ID that passes the record check is dropped without a log line.
    if (!userId.isEmpty())
        emit userIdConfirmed(userId);
}

void ReflectorSession::takeAdvert(const QByteArray& address)
{
    // An advert without an address leaves the one pending.
    if (address.isEmpty())
        return;
    advertTimer_->start(kAdvertDelayMs);
    // A non-empty address replaces any address already pending in state_.advertUrl.
    state_.advertUrl = address;
}

void ReflectorSession::endForSecondLogin()
{
    // The program is ending: later reports of the second login are ignored.
    if (endingForSecondLogin_)
        return;
    // The flag is set before the signal, so a report that arrives while the signal is handled is
    // ignored too.
    endingForSecondLogin_ = true;
    emit secondLoginReported();
}

// New reflector addresses, for the next start. A missing address keeps its line. Only
// a reflector that has been asked something on the connection sends them.
void ReflectorSession::storeReflectorAddresses(const Reply& reply, quint64 arrivedOn)
{
    // Example: with requestLeftOn_ at 4, addresses arriving on connection 5 are refused, and so
    // are any that arrive before the first request has left.
    if (requestLeftOn_ == 0 || arrivedOn != requestLeftOn_) {
        emit logLine("New reflector addresses not taken: they came before any request on the connection");
        return;
    }
    const QByteArray& primary = reply.text;
    const QByteArray& backup = reply.second;
    // Only non-empty fields overwrite the file's lines: a primary address with an empty backup
    // keeps the stored backup. When both are empty the file is neither read nor written.
    if (!primary.isEmpty() || !backup.isEmpty()) {
        ServerAddresses addresses = readServerSettingsFile();
        if (!primary.isEmpty())
            addresses.primary = primary;
        if (!backup.isEmpty())
            addresses.backup = backup;
        const platform::Expected<void> written = writeServerSettingsFile(addresses);
        // A failed write is only logged; ReflectorAddressesTaken is emitted either way.
        if (!written)
            emit logLine("Could not save the new reflector addresses: "
                         + platform::toCp1252(written.failure().description));
    }
    emit linkEvent(LinkEvent::ReflectorAddressesTaken);
}

// The answer to the password change that waits for it on this connection, once.
void ReflectorSession::takePasswordChange(const QByteArray& outcome, const QByteArray& newPassword, quint64 arrivedOn)
{
    if (passwordChangeWaitsOn_ == 0 || arrivedOn != passwordChangeWaitsOn_) {
        emit logLine("Password change answer not taken: no password change waits for it");
        return;
    }
    // Cleared before the signals, so a second answer on the same connection is refused.
    passwordChangeWaitsOn_ = 0;
    emit passwordChangeAnswered(outcome);
    emit statusText(outcome);
    emit logLine(outcome);
    // The outcome is reported even when the password is not taken. The not-updated case passes an
    // empty password and so confirms none, yet every taken answer ends with settingsConfirmed.
    if (!passwordRestorable(newPassword))
        emit logLine("New password from the reflector not taken: it holds code 255, "
                     "which the settings file cannot give back");
    else if (!newPassword.isEmpty())
        emit passwordConfirmed(newPassword);
    emit settingsConfirmed();
}

// Counts the "/NDF/" replies in a row.
void ReflectorSession::takeNoData()
{
    emit statusText("No Data found at this node..");
    // Example: three NoData replies with no WebCamsFound between them give counts 1, 2 and 3; the
    // third resets the count to 0 and emits noDataInARow before noDataAtPlace. EarlyNoData does
    // not count.
    if (++noDataCount_ >= kNoDataRepliesInARow) {
        noDataCount_ = 0;
        emit noDataInARow();
    }
    emit noDataAtPlace();
    emit linkEvent(LinkEvent::NoDataFound);
}
