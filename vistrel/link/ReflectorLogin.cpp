#include "link/ReflectorPort.h"
#include "link/ReflectorSession.h"
#include "link/ReflectorSessionJobs.h"
#include "link/ReflectorSettings.h"
#include "link/TrafficCipher.h"
#include "platform/Codec.h"

using platform::SocketControl;

namespace {

constexpr char kPrimaryAttemptText[] = "Attempting to Connect to Reflector... ";
constexpr char kBackupAttemptText[] = "Attempting to Connect to Back Up Reflector... ";
constexpr char kBothFailedMessage[] = "Can't connect to DB Server or BackUp Server";

} // namespace

ReflectorSession::Login::Login(ReflectorSession& session)
    : session_(session), state_(session.state_), socket_(session.connection().socket())
{
    // Every event of the socket while it connects is one more look at its state; an
    // error ends neither address's time: only the limit gives up on an address.
    const auto lookWhileConnecting = [this] {
        if (session_.phase_ == Phase::ConnectingPrimary || session_.phase_ == Phase::ConnectingBackup)
            look();
    };
    QObject::connect(&socket_, &SocketControl::stateChanged, &session_, lookWhileConnecting);
    QObject::connect(&socket_, &SocketControl::connected, &session_, lookWhileConnecting);
    QObject::connect(&socket_, &SocketControl::socketError, &session_, [this, lookWhileConnecting] {
        if (session_.phase_ == Phase::SendingLogin)
            sendEnded(false);
        else
            lookWhileConnecting();
    });
    QObject::connect(&socket_, &SocketControl::sendComplete, &session_, [this] {
        if (session_.phase_ == Phase::SendingLogin)
            sendEnded(true);
    });
    QObject::connect(session_.loginConnectLimit_, &platform::Timer::tick, &session_, [this] { connectLimitReached(); });
    QObject::connect(session_.loginSendLimit_, &platform::Timer::tick, &session_, [this] { sendEnded(false); });
    QObject::connect(session_.rejectionWindow_, &platform::Timer::tick, &session_, [this] { rejectionWindowEnded(); });
}

bool ReflectorSession::Login::onSocket() const
{
    const Phase phase = session_.phase_;
    return phase == Phase::ConnectingPrimary || phase == Phase::ConnectingBackup || phase == Phase::SendingLogin;
}

void ReflectorSession::Login::start()
{
    session_.requests_->endAll();
    state_.loginFailed = false;
    attempt(ReflectorAddress::Primary);
}

// Points the socket at the address and starts connecting. The address and the port of
// every attempt come out, whatever its outcome.
void ReflectorSession::Login::attempt(ReflectorAddress which)
{
    address_ = which;
    const bool primary = which == ReflectorAddress::Primary;
    session_.setPhase(primary ? Phase::ConnectingPrimary : Phase::ConnectingBackup);
    const ReflectorSettings& settings = session_.settings();
    addressText_ = primary ? settings.primaryAddress() : settings.backupAddress();
    const QByteArray addressText = platform::toCp1252(addressText_);
    logStep("Remote IP = " + addressText);
    logStep((primary ? kPrimaryAttemptText : kBackupAttemptText) + addressText);

    emit session_.attemptStarted(addressText_);
    session_.connection().endEarlierConnection();
    platform::Expected<void> result = socket_.setRemoteHost(addressText_);
    if (!result.ok()) {
        fail(result.failure());
        return;
    }

    emit session_.attemptPortChosen(settings.portText());

    const platform::Expected<int> port = reflectorPort(settings);
    result = port.ok() ? socket_.setRemotePort(*port) : port.failure();
    if (result.ok())
        result = socket_.connectToHost();
    if (!result.ok()) {
        fail(result.failure());
        return;
    }
    session_.loginConnectLimit_->start(kLoginConnectLimitMs);
    // The first look comes before any event.
    look();
}

// Shows the text of the socket's state; a connection seen ends the address's wait.
void ReflectorSession::Login::look()
{
    lastState_ = socket_.state();
    status(connectWaitText(lastState_, address_));
    emit session_.linkEvent(address_ == ReflectorAddress::Primary ? LinkEvent::PrimaryChecked
                                                                  : LinkEvent::BackupChecked);
    if (lastState_ == SocketControl::State::Connected) {
        session_.loginConnectLimit_->stop();
        connectedToAddress();
    }
}

// The address's time has run out. A connection seen on this last look wins over the limit.
void ReflectorSession::Login::connectLimitReached()
{
    look();
    if (lastState_ != SocketControl::State::Connected)
        addressFailed();
}

void ReflectorSession::Login::connectedToAddress()
{
    emit session_.linkEvent(address_ == ReflectorAddress::Primary ? LinkEvent::PrimaryConnected
                                                                  : LinkEvent::BackupConnected);
    state_.reflectorAddress = platform::toCp1252(addressText_);
    reportConnectState();
    sendLogin();
}

void ReflectorSession::Login::addressFailed()
{
    emit session_.linkEvent(address_ == ReflectorAddress::Primary ? LinkEvent::PrimaryFailed : LinkEvent::BackupFailed);
    if (address_ == ReflectorAddress::Primary) {
        status("Can't connect to Larkspire Server...");
        reportConnectState();
        socket_.close();
        attempt(ReflectorAddress::Backup);
        return;
    }
    emit session_.messageDue(QString::fromLatin1(kBothFailedMessage));
    status("Can't connect to DB Server...");
    session_.setLoggedIn(false);
    end();
}

void ReflectorSession::Login::reportConnectState()
{
    if (state_.detailedLog) {
        const ConnectReport report = connectReport(lastState_);
        logStep(report.logLine);
        status(report.statusText);
    }
}

// Sends the login once; its bytes have kLoginSendLimitMs to leave.
void ReflectorSession::Login::sendLogin()
{
    session_.setLoggedIn(true);
    emit session_.linkEvent(LinkEvent::LoginSending);
    status("Sending Login String...");
    session_.setPhase(Phase::SendingLogin);

    const ReflectorSettings& settings = session_.settings();
    const TrafficText message =
        loginOnWire(state_.encryptTraffic, settings.userId(), settings.userName(), settings.password());
    const platform::Expected<void> result = message.ok() ? socket_.send(message.value()) : message.failure();
    if (!result.ok()) {
        fail(result.failure());
        return;
    }
    session_.loginSendLimit_->start(kLoginSendLimitMs);
}

// The socket finished the send, failed, or the send limit ran out. A login whose bytes
// left holds the full rejection window, whatever replies arrive meanwhile.
void ReflectorSession::Login::sendEnded(bool sent)
{
    session_.loginSendLimit_->stop();
    if (!sent) {
        state_.connectFailed = true;
        end();
        return;
    }
    session_.setPhase(Phase::RejectionWindow);
    session_.rejectionWindow_->start(kLoginRejectionWindowMs);
}

// A logout that ran meanwhile leaves the session logging out or logged out; the login
// still ends with its own steps.
void ReflectorSession::Login::rejectionWindowEnded()
{
    if (state_.loginFailed) {
        session_.setLoggedIn(false);
        end();
        return;
    }
    status("Send in Login complete...");
    logStep("Sending data...");
    status("Sending data...");
    const QByteArray waitingForAddress = "Now Waiting for Vistrel's External IP to be Returned ";
    status(waitingForAddress);
    logStep(waitingForAddress);
    emit session_.linkEvent(LinkEvent::LoginHeld);
    end();
}

void ReflectorSession::Login::yieldSocket()
{
    if (!onSocket())
        return;
    session_.loginConnectLimit_->stop();
    session_.loginSendLimit_->stop();
    // A connect still on its way is dropped, so that no login goes out on it; bytes
    // already handed to the socket still leave, and the logout follows them.
    if (session_.phase_ != Phase::SendingLogin)
        socket_.close();
    emit session_.loginEnded();
}

// A step that failed ends the login with the error's description and number.
void ReflectorSession::Login::fail(const platform::Failure& error)
{
    state_.connectFailed = true;
    emit session_.messageDue(error.description + QStringLiteral(" = ") + QString::number(error.number));
    end();
}

void ReflectorSession::Login::end()
{
    // A logout that started in the rejection window runs on.
    if (!session_.logout_->running())
        session_.setPhase(Phase::Idle);
    emit session_.loginEnded();
}

void ReflectorSession::Login::logStep(const QByteArray& line) const
{
    if (state_.detailedLog)
        emit session_.logLine(line);
}

void ReflectorSession::Login::status(const QByteArray& text) const
{
    emit session_.statusText(text);
}

void ReflectorSession::forgetLastLogin()
{
    state_.connectFailed = false;
    state_.logoutOwed = false;
}

void ReflectorSession::logIn()
{
    // One login at a time, and none while a logout runs: a Connect from the toolbar, a
    // menu or a remote command meanwhile changes nothing.
    if (busy())
        return;
    login_->start();
}
