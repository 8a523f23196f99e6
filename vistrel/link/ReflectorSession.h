#pragma once
// The session with the reflector: the login (primary address, then the backup), the
// directory queries and locator requests, and the handling of every reply that
// arrives on the connection. It shows nothing itself and names no window: what
// happens on the link comes out of it as signals, in the order it happens, and the
// windows' views decide what each shows (a lamp, a marker, a window kept out of the
// way, when a text empties); what it needs from the user it reads through
// ReflectorSettings at the moment it needs it. Its state is read-only outside it, but
// for the user's switches.
//
// Nothing in the session waits: the login, the logout and the requests are steps that
// the reflector socket's events and the session's one-shot timers move on. A call
// starts its job and returns; what the job came to comes out as a signal and is left
// in the state.
#include "link/LinkState.h"
#include "link/ReflectorConnection.h"
#include "link/ReplyReader.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ReflectorSettings;

// How long each address of the login has to connect, how long the login's bytes have
// to leave, and how long after the send a rejection still cancels the login (the
// login always holds this window in full).
inline constexpr int kLoginConnectLimitMs = 10000;
inline constexpr int kLoginSendLimitMs = 5000;
inline constexpr int kLoginRejectionWindowMs = 5000;
// How long a request has to connect, and then to leave.
inline constexpr int kRequestConnectLimitMs = 10000;
inline constexpr int kRequestSendLimitMs = 10000;
// How long the password change has to leave, and the forgotten-password request.
inline constexpr int kPasswordChangeSendLimitMs = 5000;
inline constexpr int kForgottenPasswordSendLimitMs = 5000;
// How long the logout has to connect, and then to leave.
inline constexpr int kLogoutConnectLimitMs = 10000;
inline constexpr int kLogoutSendLimitMs = 5000;

namespace platform {
class OneShotTimer;
}

class ReflectorSession : public QObject {
    Q_OBJECT
public:
    // What happened on the link, as it happened (linkEvent). The windows decide what
    // each shows; the values that come with the replies have signals of their own.
    enum class LinkEvent {
        // The reflector socket, whichever job uses it.
        Connected,    // a connection was made
        ClosedByPeer, // the reflector ended the connection
        DataArrived,  // a chunk arrived; its replies follow
        // The login's connect to the primary or the backup address: a look at how it
        // goes (at each event of the socket while it connects, and at its limit), the
        // connection made, and the address given up.
        PrimaryChecked,
        BackupChecked,
        PrimaryConnected,
        BackupConnected,
        PrimaryFailed,
        BackupFailed,
        LoginSending,        // the login goes out on the connection made
        LoginHeld,           // the rejection window passed without a rejection
        LogoutConnectFailed, // the socket failed while the logout connected
        // A request: started, connected, handed to the socket, sent; or, when it goes
        // to the reflector of the last login, refused or its connection failed (a time
        // limit that runs out is reported by its message alone).
        RequestStarted,
        RequestConnected,
        RequestSending,
        RequestSent,
        RequestFailed,
        // The replies: the reflector's answer to what it was asked, node data and its
        // end, "/NDF/" (early or as node data), and new reflector addresses taken.
        ReflectorAnswered,
        NodeDataArrived,
        NodeDataEnded,
        NoDataFound,
        ReflectorAddressesTaken,
    };
    Q_ENUM(LinkEvent)
    // What the locator asked for found nothing, or found these entries.
    enum class LocatorOutcome { NoTopicResult, NoSearchResult, TopicResult, SearchResult };
    // Where the login and the logout stand: the step that runs, or once none runs,
    // whether the last login holds (loggedIn()).
    enum class Status {
        LoggedOut,         // no login holds: none yet, it did not get through, or a logout followed
        ConnectingPrimary, // the login connects to the primary address
        ConnectingBackup,  // the login connects to the backup address
        SendingLogin,      // the login's bytes are leaving
        RejectionWindow,   // the login holds its rejection window
        LoggedIn,          // the last login reached a reflector
        LoggingOut,        // the logout connects and sends
    };
    Q_ENUM(Status)
    // What a logout came to.
    enum class LogoutOutcome {
        NothingToEnd, // no login reached a reflector since the last logout
        SocketFailed, // the socket failed while it connected
        NotSent,      // no connection, or the bytes did not leave in time: the logout is still owed
        Sent,
    };
    Q_ENUM(LogoutOutcome)
    // Whether a failing step of the logout shows the error's number before it is skipped.
    enum class StepErrors { Skipped, Shown };

    explicit ReflectorSession(QObject* parent = nullptr);
    ~ReflectorSession() override;

    ReflectorConnection& connection() { return *connection_; }
    // The connection's state, which the windows' commands read; only the session changes it.
    const LinkState& state() const { return state_; }
    // The user's switches: the traffic cipher, and the log of the login's detailed steps.
    void setEncryptTraffic(bool on) { state_.encryptTraffic = on; }
    void setDetailedLog(bool on) { state_.detailedLog = on; }

    // The values the session reads from the user; until one is set, and after a null one,
    // every value is empty.
    void setSettings(std::unique_ptr<ReflectorSettings> settings);
    const ReflectorSettings& settings() const;

    // What runs, and once nothing runs, whether the last login holds.
    Status status() const;
    // A login reached a reflector and no logout has followed it: set as the login goes
    // out, kept while a new login connects, ended by a rejection, a failed connect to
    // both addresses or a logout. Only the session's login and logout change it.
    bool loggedIn() const { return loggedIn_; }
    // A login or a logout runs (its rejection window included): a new login is not
    // started, and the requests wait for it to end.
    bool busy() const { return phase_ != Phase::Idle; }

    // Forgets that the last login's connect failed, and a logout still owed: Connect
    // starts afresh with it.
    void forgetLastLogin();

    // Starts a login: connects to the primary address, falls back to the backup, sends
    // the login and holds the rejection window. loginEnded follows; the outcome is left
    // in loggedIn() and the state: connect failed, login failed and the reflector
    // address. While a login or a logout runs, a call changes nothing.
    void logIn();

    // Starts a logout: sends the logout on a fresh connection to the reflector of the
    // last login, within kLogoutConnectLimitMs for the connect and kLogoutSendLimitMs
    // for the send; logoutEnded follows, at once when there is nothing to log out from.
    // A logout that could not be sent stays owed, so that the next call tries it again,
    // until a new login starts. The session is logged out in every case. A call while a
    // logout runs joins it. A login that connects or sends ends, and the requests end,
    // without a further report: one that still connects sends nothing (and leaves
    // nothing to log out from, unless a logout is owed), one whose bytes are leaving
    // is followed by the logout.
    void logOut(StepErrors errors);

    // The requests go out one after the other, in the order they were asked for, each
    // on a fresh connection; they wait while a login or a logout runs. A request asked
    // for while an earlier one is on its way, from a later event than the one that
    // started it, takes the socket over: the earlier one ends without a further report.
    // Requests asked for together (the queries of a click) wait for each other.
    //
    // Queues one directory query ("category,place") as it is.
    void sendQuery(const QByteArray& query);
    // Queues "/SumReq/" + topic.
    void sendTopicRequest(const QByteArray& topic);
    // Queues "/SumReqText/" + the search text.
    void sendSearchRequest(const QByteArray& searchText);
    // Queues "/ChangePass/," + user name + "," + new password + "," + old password, as
    // they are; the connection is left open for the answer.
    void sendPasswordChange(const QByteArray& userName, const QByteArray& newPassword, const QByteArray& oldPassword);
    // Queues "/ForgotPassword\" + user name + "," + password, always in clear, to the
    // primary address of the settings, whichever address answered the login; no answer
    // comes. A port box without a number fails it, and a failure leaves the socket
    // closed.
    void sendForgottenPassword(const QByteArray& userName, const QByteArray& password);
    // Runs the step once the requests queued before it have ended: at once when there
    // are none, otherwise from the event loop as an event of its own.
    void runAfterRequests(std::function<void()> step);
    // A request runs or waits.
    bool requestsPending() const;
    // The plain text of the last request, also when it went out enciphered.
    const QByteArray& stagedRequest() const { return stagedRequest_; }

    // The webcam reply being collected, or the last one collected.
    const QByteArray& collectedWebCamReply() const { return replies_.collectedWebCamReply(); }

    // The advert timer: armed by an advert reply, opens the advertised page when it ticks.
    const platform::OneShotTimer& advertTimer() const { return *advertTimer_; }
    // Armed while the login's bytes are leaving, and while it holds its rejection window.
    const platform::OneShotTimer& loginSendLimit() const { return *loginSendLimit_; }
    const platform::OneShotTimer& loginRejectionWindow() const { return *rejectionWindow_; }
    // Armed while the logout connects.
    const platform::OneShotTimer& logoutConnectLimit() const { return *logoutConnectLimit_; }

signals:
    void statusChanged(ReflectorSession::Status status);
    // The login has ended; its outcome is in the state and loggedIn().
    void loginEnded();
    void logoutEnded(ReflectorSession::LogoutOutcome outcome);

    // What happened on the link, as it happened.
    void linkEvent(ReflectorSession::LinkEvent event);
    // The login's attempt at an address has started: the address, then the text of the
    // port it uses (once the address has been taken).
    void attemptStarted(const QString& address);
    void attemptPortChosen(const QString& port);

    // The session's progress as a text, the number of webcams on line the reflector
    // reports, a line for the log, and a message for the user.
    void statusText(const QByteArray& text);
    void webCamsOnLine(const QByteArray& count);
    void logLine(const QByteArray& line);
    void messageDue(const QString& text);

    // The values the replies bring: the client's outside address, reported early in a
    // chunk or confirmed as node data, and the user ID and the new password the
    // reflector confirmed.
    void outsideAddressSeen(const QByteArray& address);
    void outsideAddressConfirmed(const QByteArray& address);
    void userIdConfirmed(const QByteArray& userId);
    void passwordConfirmed(const QByteArray& password);
    // The reflector has confirmed the user's settings (a login accepted, a password
    // change answered); the values it confirmed have come out before.
    void settingsConfirmed();
    // The reflector rejected the login.
    void loginRejected();
    // The reflector reports the same user logged in elsewhere; only its first report
    // comes out.
    void secondLoginReported();
    // What a topic or search request of the locator found, and its progress text.
    void locatorResult(ReflectorSession::LocatorOutcome outcome, const LocatorResult& result);
    void locatorStatus(const QByteArray& text);
    // The reflector found no data at the queried place; and it has, three times in a
    // row (counted afresh after that, and once webcams are found).
    void noDataAtPlace();
    void noDataInARow();
    // The password change's progress text, and the reflector's answer to it.
    void passwordChangeStatus(const QByteArray& text);
    void passwordChangeAnswered(const QByteArray& outcome);
    // The forgotten-password request's progress text.
    void forgottenPasswordStatus(const QByteArray& text);
    // A complete webcam reply, "/WC/" to "/EndTran/".
    void webCamReply(const QByteArray& reply);

private:
    class Login;
    class Logout;
    class Requests;
    // Tests start from the state a login or a logout leaves without running one
    // (tests/support/link/SessionStateForTests.h).
    friend class SessionStateForTests;

    // What runs: a step of the login, the logout, or nothing.
    enum class Phase { Idle, ConnectingPrimary, ConnectingBackup, SendingLogin, RejectionWindow, LoggingOut };

    // Each reports the status when it changes it.
    void setPhase(Phase phase);
    void setLoggedIn(bool loggedIn);
    void reportStatus(Status before);

    // Handles each chunk the connection receives, in clear, as a chunk of the socket's
    // connection as it stands. New reflector addresses are taken only on a connection on
    // which a login or a request of the session has left, and the answer to a password
    // change only while one waits for it on its connection: replies nobody asked for
    // change no file, and the log says so.
    void handleChunk(const QByteArray& chunk);
    void handle(const Reply& reply, quint64 arrivedOn);
    void takeConfirmedUserId(const QByteArray& userId);
    void takeAdvert(const QByteArray& address);
    void endForSecondLogin();
    void storeReflectorAddresses(const Reply& reply, quint64 arrivedOn);
    void takeNoData();
    void takePasswordChange(const QByteArray& outcome, const QByteArray& newPassword, quint64 arrivedOn);

    LinkState state_;
    Phase phase_ = Phase::Idle;
    bool loggedIn_ = false;
    ReflectorConnection* connection_;
    platform::OneShotTimer* advertTimer_;
    // The limits of the login's connects (each address has its own), of its send, and
    // its rejection window.
    platform::OneShotTimer* loginConnectLimit_;
    platform::OneShotTimer* loginSendLimit_;
    platform::OneShotTimer* rejectionWindow_;
    platform::OneShotTimer* logoutConnectLimit_;
    platform::OneShotTimer* logoutSendLimit_;
    platform::OneShotTimer* requestConnectLimit_;
    platform::OneShotTimer* requestSendLimit_;
    std::unique_ptr<ReflectorSettings> settings_;
    ReplyReader replies_;
    QByteArray stagedRequest_;
    // The socket's connection numbers (SocketControl::connectionNumber, never 0 for a
    // connection): the last one on which a login or a request of the session left, and
    // the one on which a password change waits for its answer. 0: none.
    quint64 requestLeftOn_ = 0;
    quint64 passwordChangeWaitsOn_ = 0;
    // "/NDF/" replies since the last noDataInARow or the last webcam reply.
    int noDataCount_ = 0;
    // A second login elsewhere has been reported: the program is ending.
    bool endingForSecondLogin_ = false;
    std::unique_ptr<Login> login_;
    std::unique_ptr<Logout> logout_;
    std::unique_ptr<Requests> requests_;
};
