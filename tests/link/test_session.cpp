// The session's signals against the fake reflector, without a window: the link events,
// texts and values come in the order they happen for a full login, a rejected login
// and a webcam reply that arrives in three chunks.
#include "FakeReflector.h"
#include "FileContent.h"
#include "SessionStateForTests.h"
#include "TempProgramFolder.h"

#include "Wait.h"
#include "link/ConnectStateTexts.h"
#include "link/ReflectorSession.h"
#include "link/ReflectorSettings.h"
#include "platform/SocketControl.h"
#include "platform/TimeScale.h"

#include <QFile>
#include <QMetaEnum>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr double kTimeScale = 0.05;
constexpr int kLimitMs = 5000;
// Sending 16 MiB through a sanitizer build on a busy machine can take many seconds;
// this limit only tells a hang from slow progress.
constexpr int kBulkLimitMs = 120000;
const QByteArray kOldServerSettings = "old.primary\r\nold.backup\r\n";

class TestSettings final : public ReflectorSettings {
public:
    explicit TestSettings(quint16 port, QByteArray password = "pw") : port_(port), password_(std::move(password)) {}
    QString primaryAddress() const override { return QStringLiteral("127.0.0.1"); }
    QString backupAddress() const override { return QStringLiteral("127.0.0.1"); }
    QString portText() const override { return QString::number(port_); }
    QByteArray userId() const override { return "0"; }
    QByteArray userName() const override { return "ann"; }
    QByteArray password() const override { return password_; }
    QByteArray outsideAddress() const override { return "9.9.9.9"; }

private:
    quint16 port_;
    QByteArray password_;
};

// What the session asks the reflector in a test of the replies.
enum class Job { Login, LongLogin, Query, PasswordChange };

// Every signal of the session as one line, in order. The texts of the connect wait and
// the looks at the connect, on every pass of the wait, and the arrival of each chunk
// are left out: their number depends on how the events fall. So is the connection's
// own event, which comes before or after the login's look that sees it.
class SignalTrace {
public:
    explicit SignalTrace(ReflectorSession& session)
    {
        using S = ReflectorSession;
        QObject::connect(&session, &S::statusText, [this](const QByteArray& text) {
            if (!connectWaitTexts().contains(text))
                lines << "status " + text;
        });
        QObject::connect(&session, &S::webCamsOnLine, [this](const QByteArray& count) { lines << "on line " + count; });
        QObject::connect(&session, &S::logLine, [this](const QByteArray& line) { lines << "log " + line; });
        QObject::connect(&session, &S::linkEvent, [this](S::LinkEvent event) {
            using E = S::LinkEvent;
            if (event == E::Connected || event == E::DataArrived || event == E::PrimaryChecked
                || event == E::BackupChecked)
                return;
            lines << "event " + QByteArray(QMetaEnum::fromType<S::LinkEvent>().valueToKey(int(event)));
        });
        QObject::connect(&session, &S::attemptStarted,
                         [this](const QString& address) { lines << "attempt " + address.toLatin1(); });
        QObject::connect(&session, &S::userIdConfirmed, [this](const QByteArray& id) { lines << "user id " + id; });
        QObject::connect(&session, &S::settingsConfirmed, [this] { lines << "settings confirmed"; });
        QObject::connect(&session, &S::loginRejected, [this] { lines << "login rejected"; });
        QObject::connect(&session, &S::webCamReply, [this](const QByteArray& reply) { lines << "webcams " + reply; });
    }

    QList<QByteArray> lines;

private:
    static const QSet<QByteArray>& connectWaitTexts()
    {
        static const QSet<QByteArray> texts = [] {
            QSet<QByteArray> all;
            using platform::SocketControl;
            for (int state = int(SocketControl::State::Closed); state <= int(SocketControl::State::Error); ++state)
                for (ReflectorAddress which : {ReflectorAddress::Primary, ReflectorAddress::Backup})
                    all << connectWaitText(SocketControl::State(state), which);
            return all;
        }();
        return texts;
    }
};

// The lines of the trace from the first one that starts with `from`, so that the
// events before it (the connection's own) need not be spelled out.
QList<QByteArray> from(const QList<QByteArray>& lines, const QByteArray& first)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(first))
            return lines.mid(i);
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Job)

class SessionTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Each test builds its own session, which no window joins.
        platform::setTimeScale(kTimeScale);
        world_.emplace();
        session_ = std::make_unique<ReflectorSession>();
    }

    void cleanup()
    {
        session_.reset();
        world_.reset();
        platform::setTimeScale(1);
    }

    void fullLogin()
    {
        FakeReflector reflector;
        QVERIFY(reflector.listen());
        reflector.acceptLogin("123");
        ReflectorSession& session = *session_;
        session.setSettings(std::make_unique<TestSettings>(reflector.port()));
        SignalTrace trace(session);

        QSignalSpy ended(&session, &ReflectorSession::loginEnded);
        session.logIn();
        QVERIFY(ended.wait(kLimitMs));

        QVERIFY(session_->loggedIn());
        QCOMPARE(session_->state().reflectorAddress, QByteArray("127.0.0.1"));
        const QList<QByteArray> expected = {
            "attempt 127.0.0.1",
            "event PrimaryConnected",
            "event LoginSending",
            "status Sending Login String...",
            // The acceptance, first as the early reply, then as the reflector's answer.
            "user id 123",
            "status Login Successful...",
            "log Login Successful...",
            "settings confirmed",
            "event ReflectorAnswered",
            "user id 123",
            "status Login Successful...",
            "log Login Successful...",
            "settings confirmed",
            // After the rejection window.
            "status Send in Login complete...",
            "status Sending data...",
            "status Now Waiting for Vistrel's External IP to be Returned ",
            "event LoginHeld",
        };
        QCOMPARE(from(trace.lines, "attempt"), expected);
    }

    void rejectedLogin()
    {
        FakeReflector reflector;
        QVERIFY(reflector.listen());
        reflector.rejectLogin();
        ReflectorSession& session = *session_;
        session.setSettings(std::make_unique<TestSettings>(reflector.port()));
        SignalTrace trace(session);

        QSignalSpy ended(&session, &ReflectorSession::loginEnded);
        session.logIn();
        QVERIFY(ended.wait(kLimitMs));

        QVERIFY(session_->state().loginFailed);
        QVERIFY(!session_->loggedIn());
        const QList<QByteArray> expected = {
            "status Sending Login String...",
            "event ReflectorAnswered",
            "status Login Failed...",
            "log Login Failed...",
            "login rejected",
        };
        QCOMPARE(from(trace.lines, "status Sending Login String..."), expected);
    }

    // The status follows the login and the logout; a query asked for while the login
    // runs waits for its end and goes out on a connection of its own.
    void statusAndTheQueue()
    {
        using Status = ReflectorSession::Status;
        FakeReflector reflector;
        QVERIFY(reflector.listen());
        reflector.acceptLogin("123");
        ReflectorSession& session = *session_;
        session.setSettings(std::make_unique<TestSettings>(reflector.port()));
        QList<Status> statuses;
        QObject::connect(&session, &ReflectorSession::statusChanged, [&](Status status) { statuses << status; });
        QSignalSpy loginEnded(&session, &ReflectorSession::loginEnded);
        QSignalSpy logoutEnded(&session, &ReflectorSession::logoutEnded);

        session.logIn();
        session.sendQuery("Travel,France");
        QVERIFY(session.busy());
        QVERIFY(loginEnded.wait(kLimitMs));
        QVERIFY(waitUntil([&] { return reflector.requests().size() == 2; }, kLimitMs));
        QVERIFY(waitUntil([&] { return !session.requestsPending(); }, kLimitMs));
        QCOMPARE(statuses,
                 (QList<Status>{Status::ConnectingPrimary, Status::SendingLogin, Status::RejectionWindow,
                                Status::LoggedIn}));
        QCOMPARE(reflector.requestTexts(), (QList<QByteArray>{"/Login/0,ann,pw", "Travel,France"}));
        QCOMPARE(reflector.connections().size(), 2);

        statuses.clear();
        session.logOut(ReflectorSession::StepErrors::Skipped);
        QVERIFY(logoutEnded.wait(kLimitMs));
        QCOMPARE(logoutEnded.first().first().value<ReflectorSession::LogoutOutcome>(),
                 ReflectorSession::LogoutOutcome::Sent);
        QCOMPARE(statuses, (QList<Status>{Status::LoggingOut, Status::LoggedOut}));
        QVERIFY(waitUntil([&] { return reflector.requests().size() == 3; }, kLimitMs));
        QCOMPARE(reflector.requestTexts().last(), QByteArray("DeleteConnection*/"));
    }

    void webCamReplyInThreeChunks()
    {
        const QByteArray reply = "/WC/1,http://a,,Beach Cam,N,,Paris,IEStream\r\n"
                                 "2,rtsp://b,,Harbour,Y,pw,Paris,RealPlay\r\n/EndTran/";
        FakeReflector reflector;
        QVERIFY(reflector.listen());
        reflector.script("Travel,", FakeReflector::Reply::text(reply).splitAt({30, 70}));
        SessionStateForTests::state(*session_).reflectorAddress = "127.0.0.1";
        ReflectorSession& session = *session_;
        session.setSettings(std::make_unique<TestSettings>(reflector.port()));
        SignalTrace trace(session);

        session.sendQuery("Travel,France");
        QVERIFY(waitUntil([&] { return trace.lines.contains("webcams " + reply); }, kLimitMs));
        QVERIFY(waitUntil([&] { return trace.lines.constLast() == "event NodeDataEnded"; }, kLimitMs));

        const QList<QByteArray> piece = {"event ReflectorAnswered", "event NodeDataArrived",
                                         "log  Data Retrieved Successfully"};
        const QList<QByteArray> end = {"status Webcam Locations load complete...!!!", "event NodeDataEnded"};
        const QList<QByteArray> expected = piece + QList<QByteArray>{"status Data found at this node...!!!"} + end
            + piece + end + piece + QList<QByteArray>{"webcams " + reply} + end;
        QCOMPARE(from(trace.lines, "event ReflectorAnswered"), expected);
    }

    // A reply nobody asked for changes no file: the new password only while a password
    // change waits for its answer on its connection, new reflector addresses only on a
    // connection on which the session's request has left. What a reflector that answers
    // what it was asked sends is taken.
    void repliesNobodyAskedForChangeNoFile_data()
    {
        QTest::addColumn<Job>("job");
        QTest::addColumn<QByteArray>("greeting"); // sent as the fake accepts the connection
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QList<QByteArray>>("passwordSteps"); // the answers and the new passwords taken
        QTest::addColumn<QByteArray>("serverSettings");
        const QByteArray kept = kOldServerSettings;
        const QByteArray moved = "6.6.6.6\r\n7.7.7.7\r\n";
        const QByteArray addresses = "\\LoadIP\\[6.6.6.6]{7.7.7.7}";
        const QByteArray accepted = "/Login Successful/,1\\";
        const QList<QByteArray> none;
        const QList<QByteArray> changed = {"answered Password Update was successful...", "password n3w"};
        QTest::newRow("password before the login request")
            << Job::Login << QByteArray("/PasswordUpdated/,evil") << accepted << none << kept;
        QTest::newRow("password as the answer to a query")
            << Job::Query << QByteArray() << QByteArray("/PasswordUpdated/,evil") << none << kept;
        QTest::newRow("password refused as the answer to a query")
            << Job::Query << QByteArray() << QByteArray("/PasswordUpdatedFailed/") << none << kept;
        QTest::newRow("password as the answer to the password change")
            << Job::PasswordChange << QByteArray() << QByteArray("/PasswordUpdated/,n3w") << changed << kept;
        QTest::newRow("addresses before the login request has left")
            << Job::LongLogin << addresses << accepted << none << kept;
        QTest::newRow("addresses with the answer to the login")
            << Job::Login << QByteArray() << accepted + addresses << none << moved;
        QTest::newRow("addresses as the answer to a query") << Job::Query << QByteArray() << addresses << none << moved;
    }

    void repliesNobodyAskedForChangeNoFile()
    {
        QFETCH(Job, job);
        QFETCH(QByteArray, greeting);
        QFETCH(QByteArray, answer);
        QFETCH(QList<QByteArray>, passwordSteps);
        QFETCH(QByteArray, serverSettings);
        QFile file(world_->filePath(QStringLiteral("ServerSettings.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kOldServerSettings) == kOldServerSettings.size());
        file.close();
        FakeReflector reflector;
        QVERIFY(reflector.listen());
        reflector.script(job == Job::Query                ? "Travel,"
                             : job == Job::PasswordChange ? "/ChangePass/"
                                                          : "/Login/",
                         FakeReflector::Reply::text(answer));
        if (!greeting.isEmpty()) {
            QObject::connect(&reflector, &FakeReflector::connectionAccepted,
                             [&](int connection) { reflector.sendUnsolicited(connection, greeting); });
        }
        ReflectorSession& session = *session_;
        // Far more than the connection's buffers hold: the greeting comes while it leaves.
        const QByteArray password = job == Job::LongLogin ? QByteArray(16 * 1024 * 1024, 'x') : QByteArray("pw");
        session.setSettings(std::make_unique<TestSettings>(reflector.port(), password));
        SessionStateForTests::state(session).reflectorAddress = "127.0.0.1";
        QList<QByteArray> taken;
        QObject::connect(&session, &ReflectorSession::passwordChangeAnswered,
                         [&taken](const QByteArray& outcome) { taken << "answered " + outcome; });
        QObject::connect(&session, &ReflectorSession::passwordConfirmed,
                         [&taken](const QByteArray& newPassword) { taken << "password " + newPassword; });
        int answered = 0;
        QObject::connect(&session, &ReflectorSession::linkEvent, [&answered](ReflectorSession::LinkEvent event) {
            answered += event == ReflectorSession::LinkEvent::ReflectorAnswered ? 1 : 0;
        });

        switch (job) {
        case Job::Login:
        case Job::LongLogin: session.logIn(); break;
        case Job::Query: session.sendQuery("Travel,France"); break;
        case Job::PasswordChange: session.sendPasswordChange("ann", "n3w", "pw"); break;
        }
        // The greeting and the answer (the long login's greeting alone: its login may not
        // leave in time) have been handled.
        const int replies = job == Job::LongLogin || greeting.isEmpty() ? 1 : 2;
        QVERIFY(waitUntil([&] { return answered >= replies; }, kBulkLimitMs));
        QVERIFY(waitUntil([&] { return !session.busy() && !session.requestsPending(); }, kBulkLimitMs));

        QCOMPARE(taken, passwordSteps);
        QCOMPARE(fileContent(file.fileName()), serverSettings);
    }

private:
    std::optional<TempProgramFolder> world_;
    std::unique_ptr<ReflectorSession> session_;
};

QTEST_GUILESS_MAIN(SessionTest)
#include "test_session.moc"
