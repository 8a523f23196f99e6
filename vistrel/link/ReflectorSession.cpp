#include "link/ReflectorSession.h"

#include "link/AdvertPage.h"
#include "link/ReflectorSessionJobs.h"
#include "link/ReflectorSettings.h"
#include "platform/OneShotTimer.h"

#include <utility>

namespace {

// Settings that give the empty text for every value, until the windows provide theirs.
class NoSettings final : public ReflectorSettings {
public:
    QString primaryAddress() const override { return {}; }
    QString backupAddress() const override { return {}; }
    QString portText() const override { return {}; }
    QByteArray userId() const override { return {}; }
    QByteArray userName() const override { return {}; }
    QByteArray password() const override { return {}; }
    QByteArray outsideAddress() const override { return {}; }
};

} // namespace

ReflectorSession::ReflectorSession(QObject* parent)
    : QObject(parent), connection_(new ReflectorConnection(state_, this)),
      advertTimer_(new platform::OneShotTimer(this)), loginConnectLimit_(new platform::OneShotTimer(this)),
      loginSendLimit_(new platform::OneShotTimer(this)), rejectionWindow_(new platform::OneShotTimer(this)),
      logoutConnectLimit_(new platform::OneShotTimer(this)), logoutSendLimit_(new platform::OneShotTimer(this)),
      requestConnectLimit_(new platform::OneShotTimer(this)), requestSendLimit_(new platform::OneShotTimer(this)),
      settings_(std::make_unique<NoSettings>())
{
    QObject::connect(advertTimer_, &platform::Timer::tick, this, [this] { openAdvertisedPage(state_.advertUrl); });
    // The connection's events come out first: the jobs, joined after them, take each
    // event once the windows have it.
    QObject::connect(connection_, &ReflectorConnection::connected, this,
                     [this] { emit linkEvent(LinkEvent::Connected); });
    QObject::connect(connection_, &ReflectorConnection::closedByPeer, this,
                     [this] { emit linkEvent(LinkEvent::ClosedByPeer); });
    QObject::connect(connection_, &ReflectorConnection::chunkReceived, this, &ReflectorSession::handleChunk);
    // Only the session's jobs send on the socket.
    QObject::connect(&connection_->socket(), &platform::SocketControl::sendComplete, this,
                     [this] { requestLeftOn_ = connection_->socket().connectionNumber(); });
    login_ = std::make_unique<Login>(*this);
    logout_ = std::make_unique<Logout>(*this);
    requests_ = std::make_unique<Requests>(*this);
}

ReflectorSession::~ReflectorSession() = default;

ReflectorSession::Status ReflectorSession::status() const
{
    switch (phase_) {
    case Phase::Idle: break;
    case Phase::ConnectingPrimary: return Status::ConnectingPrimary;
    case Phase::ConnectingBackup: return Status::ConnectingBackup;
    case Phase::SendingLogin: return Status::SendingLogin;
    case Phase::RejectionWindow: return Status::RejectionWindow;
    case Phase::LoggingOut: return Status::LoggingOut;
    }
    return loggedIn_ ? Status::LoggedIn : Status::LoggedOut;
}

void ReflectorSession::setPhase(Phase phase)
{
    const Status before = status();
    phase_ = phase;
    reportStatus(before);
}

void ReflectorSession::setLoggedIn(bool loggedIn)
{
    const Status before = status();
    loggedIn_ = loggedIn;
    reportStatus(before);
}

void ReflectorSession::reportStatus(Status before)
{
    const Status now = status();
    if (now == before)
        return;
    emit statusChanged(now);
    if (!busy())
        requests_->startNext();
}

void ReflectorSession::setSettings(std::unique_ptr<ReflectorSettings> settings)
{
    settings_ = settings ? std::move(settings) : std::make_unique<NoSettings>();
}

const ReflectorSettings& ReflectorSession::settings() const
{
    return *settings_;
}
