// The support chat's connections alone, without a window, against the fake support
// side on 127.0.0.1: what the link reports and in which order. The listener (a
// stranger refused before anything it sent is read, also while the support host's
// name is looked up; a web client's request dropped; one support host at a time; a
// failed listen; the port claimed as the program's own), what the support
// host sends in bounded chunks, a channel connect's end (connected, refused, no answer
// within the limit), and the offline message sent once its connection is up.
#include "FakeSupportPeer.h"
#include "RealTimeWait.h"
#include "RefusingPort.h"
#include "StallingPort.h"
#include "TempProgramFolder.h"

#include "common/SettingsKeys.h"
#include "platform/ListeningPorts.h"
#include "platform/SocketControl.h"
#include "platform/TimeScale.h"
#include "supportlink/ConnectWait.h"
#include "supportlink/SupportChatPorts.h"
#include "supportlink/SupportLink.h"

#include <QMetaEnum>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <optional>

using chat::SupportLink;
using platform::SocketControl;
using SupportState = FakeSupportPeer::SupportState;

namespace {

constexpr int kLimitMs = 5000;
constexpr double kTimeScale = 0.05;

// A socket state by its name in SocketControl::State ("Connected").
QString stateName(SocketControl::State state)
{
    return QLatin1String(QMetaEnum::fromType<SocketControl::State>().valueToKey(int(state)));
}

// Every signal of the link's connects as a line, in the order they came: "channel
// state Connecting", "channel connected", "message off line", ...
struct ConnectReport {
    QStringList lines;

    explicit ConnectReport(const SupportLink& link)
    {
        const auto record = [this](const char* line) { return [this, line] { lines.append(QLatin1String(line)); }; };
        const auto recordState = [this](const char* connection) {
            return [this, connection](SocketControl::State state) {
                lines.append(QStringLiteral("%1 state %2").arg(QLatin1String(connection)).arg(stateName(state)));
            };
        };
        QObject::connect(&link, &SupportLink::channelStateReached, recordState("channel"));
        QObject::connect(&link, &SupportLink::channelConnected, record("channel connected"));
        QObject::connect(&link, &SupportLink::channelOffLine, record("channel off line"));
        QObject::connect(&link, &SupportLink::channelClosed, record("channel closed"));
        QObject::connect(&link, &SupportLink::offlineMessageStateReached, recordState("message"));
        QObject::connect(&link, &SupportLink::offlineMessageConnected, record("message connected"));
        QObject::connect(&link, &SupportLink::offlineMessageOffLine, record("message off line"));
        QObject::connect(&link, &SupportLink::offlineMessageClosed, record("message closed"));
        QObject::connect(&link, &SupportLink::offlineMessageDelivered, record("message delivered"));
    }
};

// A lookup of the support host's name that answers only when the test says so.
struct HeldLookup {
    QList<chat::HostAnswer> pending;

    chat::HostLookup function()
    {
        return [this](const QString&, QObject*, chat::HostAnswer answer) { pending.append(std::move(answer)); };
    }
    void answer(const QList<QHostAddress>& addresses)
    {
        for (const chat::HostAnswer& held : std::exchange(pending, {}))
            held(addresses);
    }
};

} // namespace

class TestSupportLink : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        platform::setTimeScale(kTimeScale);
        folder_.emplace();
        QVERIFY(support_.emplace().listen());
    }

    void cleanup()
    {
        link_.reset();
        support_.reset();
        folder_.reset();
        platform::setTimeScale(1);
    }

    void strangersAreRefusedAndOneSupportHostIsTakenAtATime()
    {
        SupportLink& link = startedLink(support_->port(FakeSupportPeer::Channel1));
        QSignalSpy refused(&link, &SupportLink::peerRefused);
        QSignalSpy chunks(&link, &SupportLink::supportChunkArrived);
        HeldLookup lookup;
        link.setSupportHostLookup(lookup.function());
        link.setSupportHost(QStringLiteral("support.example"));
        const quint16 port = quint16(link.listenPort());

        // Before the name has an address, only this machine's loopback address counts.
        FakeSupportPeer stranger;
        stranger.connectToProgram(port, QHostAddress(QStringLiteral("127.0.0.2")), "/SHOW/");
        QVERIFY(waitRealTime([&] { return !refused.isEmpty(); }, kLimitMs));
        QCOMPARE(refused.first(), (QVariantList{QStringLiteral("127.0.0.2"), true}));
        QVERIFY(
            waitRealTime([&] { return link.supportConnectionState() == SocketControl::State::Listening; }, kLimitMs));
        QCOMPARE(link.listenPort(), port);

        lookup.answer({QHostAddress(QStringLiteral("127.0.0.2"))});
        stranger.connectToProgram(port, QHostAddress(QStringLiteral("127.0.0.2")), "Hello");
        QVERIFY(stranger.waitForSupportConnection());
        QVERIFY(waitRealTime([&] { return !chunks.isEmpty(); }, kLimitMs));
        QCOMPARE(chunks, (QList<QVariantList>{{QByteArray("Hello")}})); // nothing of the refused one
        QCOMPARE(refused.size(), 1);

        // While it is connected nothing listens; once it has gone the listener is back.
        FakeSupportPeer second;
        second.connectToProgram(port);
        QVERIFY(!second.waitForSupportConnection());
        QCOMPARE(second.supportState(), SupportState::Refused);
        stranger.disconnectFromProgram();
        QVERIFY(
            waitRealTime([&] { return link.supportConnectionState() == SocketControl::State::Listening; }, kLimitMs));
        second.connectToProgram(port);
        QVERIFY(second.waitForSupportConnection());
        QVERIFY(
            waitRealTime([&] { return link.supportConnectionState() == SocketControl::State::Connected; }, kLimitMs));
        link.sendToSupportHost("ann Says > hi\r\n");
        QVERIFY(waitRealTime([&] { return second.receivedFromProgram() == "ann Says > hi\r\n"; }, kLimitMs));
    }

    // A peer whose first bytes are an HTTP request is closed before any of them is
    // handled, whatever address it has; first bytes that only look alike are the
    // support side's.
    void aWebClientsRequestIsDropped_data()
    {
        QTest::addColumn<QByteArray>("firstBytes");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("a fetch") << QByteArray("GET /CLICK_EXIT/ HTTP/1.1\r\nHost: 127.0.0.1:1001\r\n\r\n") << true;
        QTest::newRow("a page's form") << QByteArray("POST /x HTTP/1.1\r\nContent-Length: 12\r\n\r\n/CLICK_EXIT/")
                                       << true;
        QTest::newRow("through a proxy") << QByteArray("GET http://127.0.0.1:1001/CLICK_EXIT/ HTTP/1.0\r\n\r\n")
                                         << true;
        QTest::newRow("a target longer than a chunk")
            << "GET /CLICK_EXIT/" + QByteArray(3 * SupportLink::kUnreadLimitBytes, 'a') + " HTTP/1.1\r\n\r\n"
            << true;
        QTest::newRow("a tag") << QByteArray("/IDENT/,Alice,http://127.0.0.1/a.gif") << false;
        QTest::newRow("a method's word in chat text") << QByteArray("GET ready, /SHOW/ comes") << false;
        QTest::newRow("a word in capitals and a tag") << QByteArray("HI /SHOW/") << false;
    }

    void aWebClientsRequestIsDropped()
    {
        QFETCH(QByteArray, firstBytes);
        QFETCH(bool, dropped);
        SupportLink& link = startedLink(support_->port(FakeSupportPeer::Channel1));
        QSignalSpy webRequests(&link, &SupportLink::httpRequestRefused);
        QByteArray arrived;
        connect(&link, &SupportLink::supportChunkArrived, this, [&](const QByteArray& chunk) { arrived += chunk; });
        support_->connectToProgram(quint16(link.listenPort()), QHostAddress(QHostAddress::LocalHost), firstBytes);

        if (dropped) {
            QVERIFY(waitRealTime([&] { return !webRequests.isEmpty(); }, kLimitMs));
            QCOMPARE(webRequests.first(), QVariantList{QStringLiteral("127.0.0.1")});
            QVERIFY(waitRealTime([&] { return link.supportConnectionState() == SocketControl::State::Listening; },
                                 kLimitMs));
            // What followed the first bytes went with the connection.
            QCOMPARE(arrived, QByteArray());
        } else {
            QVERIFY(waitRealTime([&] { return arrived.size() >= firstBytes.size(); }, kLimitMs));
            QCOMPARE(arrived, firstBytes);
            QCOMPARE(webRequests.size(), 0);
        }
    }

    // The listener's port is the program's own from its listen on, also while a support
    // host is connected and nothing listens, and until the link ends.
    void theListenersPortIsClaimed()
    {
        SupportLink& link = startedLink(support_->port(FakeSupportPeer::Channel1));
        const auto port = quint16(link.listenPort());
        QVERIFY(platform::isListeningPort(port));
        support_->connectToProgram(port);
        QVERIFY(support_->waitForSupportConnection());
        QVERIFY(
            waitRealTime([&] { return link.supportConnectionState() == SocketControl::State::Connected; }, kLimitMs));
        QVERIFY(platform::isListeningPort(port));
        link_.reset();
        QVERIFY(!platform::isListeningPort(port));
    }

    void theSupportHostsBytesComeInBoundedChunks()
    {
        SupportLink& link = startedLink(support_->port(FakeSupportPeer::Channel1));
        QByteArray arrived;
        qsizetype largest = 0;
        connect(&link, &SupportLink::supportChunkArrived, this, [&](const QByteArray& chunk) {
            arrived += chunk;
            largest = std::max(largest, chunk.size());
        });
        support_->connectToProgram(quint16(link.listenPort()));
        QVERIFY(support_->waitForSupportConnection());
        QByteArray sent;
        for (int piece = 0; piece < 4; ++piece)
            sent += QByteArray(SupportLink::kUnreadLimitBytes, char('a' + piece));
        QVERIFY(support_->sendToProgram(sent));
        QVERIFY(waitRealTime([&] { return arrived.size() >= sent.size(); }, 20 * kLimitMs));
        QCOMPARE(arrived, sent);
        QVERIFY(largest <= SupportLink::kUnreadLimitBytes);
    }

    void aFailedListenIsReportedAndTriedAgain()
    {
        QTcpServer taken;
        QVERIFY(taken.listen(QHostAddress::Any));
        const int port = taken.serverPort();
        writePort(kListenPortKey, port);
        SupportLink link;
        QSignalSpy failed(&link, &SupportLink::listenFailed);
        QSignalSpy listening(&link, &SupportLink::listening);
        link.start();
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toInt(), port);
        QVERIFY(!failed.first().last().toString().isEmpty());
        QCOMPARE(link.listenPort(), port);
        QCOMPARE(link.listenFailure(), failed.first().last().toString());
        QVERIFY(listening.isEmpty());

        taken.close();
        link.listen();
        QCOMPARE(listening, (QList<QVariantList>{{port}}));
        QCOMPARE(link.supportConnectionState(), SocketControl::State::Listening);
        QVERIFY(link.listenFailure().isEmpty());
    }

    // The start-up starts the link; a later start (a window or a test that starts it
    // first) leaves the listener and the support host's connection as they are.
    void aSecondStartKeepsTheSupportConnection()
    {
        SupportLink& link = startedLink(support_->port(FakeSupportPeer::Channel1));
        QVERIFY(link.started());
        const int port = link.listenPort();
        support_->connectToProgram(quint16(port));
        QVERIFY(support_->waitForSupportConnection());
        QVERIFY(
            waitRealTime([&] { return link.supportConnectionState() == SocketControl::State::Connected; }, kLimitMs));
        link.start();
        QCOMPARE(link.supportConnectionState(), SocketControl::State::Connected);
        QCOMPARE(link.listenPort(), port);
        link.sendToSupportHost("still here\r\n");
        QVERIFY(waitRealTime([&] { return support_->receivedFromProgram() == "still here\r\n"; }, kLimitMs));
    }

    // How a channel's connect ends: the lines it ends with, and the socket's state then.
    void aChannelConnectEnds_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("ending");
        QTest::addColumn<SocketControl::State>("state");
        QTest::newRow("connected") << "support" << QStringList{"channel state Connected", "channel connected"}
                                   << SocketControl::State::Connected;
        // The error event reports the closed connection first; off line stays last.
        QTest::newRow("refused") << "nothing"
                                 << QStringList{"channel state Error", "channel closed", "channel off line"}
                                 << SocketControl::State::Error;
        // At the limit the socket is closed, so a late connect is not taken.
        QTest::newRow("no answer") << "stalling" << QStringList{"channel state Connecting", "channel off line"}
                                   << SocketControl::State::Closed;
    }

    void aChannelConnectEnds()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, ending);
        QFETCH(SocketControl::State, state);
        StallingPort stalling;
        QVERIFY(stalling.port() != 0);
        RefusingPort nothing;
        QVERIFY(nothing.port() != 0);
        const quint16 port = target == "support" ? support_->port(FakeSupportPeer::Channel2)
            : target == "stalling"               ? stalling.port()
                                                 : nothing.port();
        SupportLink& link = startedLink(port);
        ConnectReport report(link);
        link.connectChannel(2);
        QCOMPARE(report.lines.first(), QStringLiteral("channel state Connecting"));
        QVERIFY(link.channelConnecting());
        QVERIFY(
            waitRealTime([&] { return !link.channelConnecting() && report.lines.endsWith(ending.last()); }, kLimitMs));
        QTest::qWait(int(2 * chat::ConnectWait::kLimitMs * kTimeScale)); // nothing more comes
        QCOMPARE(report.lines.mid(report.lines.size() - ending.size()), ending);
        QCOMPARE(link.channelState(2), state);
    }

    // The message is asked for once the connection is up, so that it goes as it stands
    // then; its last byte written is reported, and the service's answer comes back.
    void theOfflineMessageGoesOnceConnected()
    {
        SupportLink& link = startedLink(support_->port(FakeSupportPeer::Channel1));
        ConnectReport report(link);
        QSignalSpy answers(&link, &SupportLink::offlineMessageAnswerArrived);
        QByteArray message = "Bob//42//b@e//draft\r\n";
        connect(&link, &SupportLink::offlineMessageConnected, this, [&] { link.sendOfflineMessage(message); });
        link.connectOfflineMessage();
        message = "Bob//42//b@e//Hi\r\n";
        QVERIFY(waitRealTime([&] { return report.lines.endsWith("message delivered"); }, kLimitMs));
        QVERIFY(report.lines.contains("message connected"));
        QVERIFY(waitRealTime(
            [&] { return support_->receivedOn(FakeSupportPeer::OfflineMessage) == "Bob//42//b@e//Hi\r\n"; }, kLimitMs));

        QVERIFY(support_->send(support_->connectionsTo(FakeSupportPeer::OfflineMessage).first(), "Thanks"));
        QVERIFY(answers.wait(kLimitMs));
        QCOMPARE(answers.first().first().toByteArray(), QByteArray("Thanks"));
        QCOMPARE(link.offlineMessageState(), SocketControl::State::Connected);
    }

private:
    // The link's ports in the settings store: the listener on a port the system
    // chooses, channel 2 on channelPort, the offline message on the fake.
    void writePort(const QByteArray& key, int port)
    {
        QVERIFY(folder_->settings().save(kSettingsApplication, kSupportChatSection, key, QByteArray::number(port)));
    }

    SupportLink& startedLink(quint16 channelPort)
    {
        writePort(kListenPortKey, 0);
        writePort(channelPortKey(2), channelPort);
        writePort(kOfflineMessagePortKey, support_->port(FakeSupportPeer::OfflineMessage));
        link_.emplace();
        link_->setSupportHost(QStringLiteral("127.0.0.1"));
        link_->start();
        return *link_;
    }

    std::optional<TempProgramFolder> folder_;
    std::optional<FakeSupportPeer> support_;
    std::optional<SupportLink> link_;
};

QTEST_MAIN(TestSupportLink)
#include "test_supportlink.moc"
