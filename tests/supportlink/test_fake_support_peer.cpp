// The fake support peer itself, seen from plain sockets in the program's place: the
// support connection it makes (chunks out, replies in, refused, ended by either side,
// from another loopback address), and the channels and offline message it takes
// (bytes recorded per service, answers sent back, closed at once, refused). The chat
// window is tested against it elsewhere.
#include "ChunkClient.h"
#include "FakeSupportPeer.h"

#include "Wait.h"

#include <QTcpServer>
#include <QTest>

#include <memory>

using SupportState = FakeSupportPeer::SupportState;

namespace {

// Every wait below uses the same limit as ChunkClient's own waits, so a fake that stalls fails the
// test after that bound instead of hanging it.
constexpr int kLimitMs = ChunkClient::kLimitMs;

// The program's listener, as a bare server that keeps each chunk of its one peer.
struct ListenerStandIn {
    // With no port given to listen, the system picks a free one, which each test reads back
    // through serverPort() and hands to the fake.
    QTcpServer server;
    // Owns the accepted socket; a later connection would replace it, and reset deletes the earlier
    // one, so only the newest peer is kept.
    std::unique_ptr<QTcpSocket> peer;
    // One entry per readyRead, so two sends stay two entries only if each has arrived before the
    // next is written, which the tests wait for.
    QList<QByteArray> chunks;

    ListenerStandIn()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            // Takes the pending connection at once, so program.peer turning non-null is how a test
            // sees the fake's connect land on the listener's side.
            peer.reset(server.nextPendingConnection());
            QObject::connect(peer.get(), &QTcpSocket::readyRead, [this] { chunks.append(peer->readAll()); });
        });
    }
};

} // namespace

class FakeSupportPeerTest : public QObject {
    Q_OBJECT

private slots:
    void sendsChunksToTheProgramAndRecordsItsReplies()
    {
        ListenerStandIn program;
        FakeSupportPeer support;
        // The fake's connection is waited for in two steps: waitForSupportConnection reports the
        // fake's side, and the listener learns of it later through its newConnection signal.
        support.connectToProgram(program.server.serverPort());
        QVERIFY(support.waitForSupportConnection());
        QVERIFY(waitUntil([&] { return program.peer != nullptr; }, kLimitMs));

        QVERIFY(support.sendToProgram("/IDENT/,Alice,http://127.0.0.1/a.gif"));
        // Waiting for the first chunk before the second write keeps the two sends from merging
        // into one read and one entry.
        QVERIFY(waitUntil([&] { return program.chunks.size() == 1; }, kLimitMs));
        QVERIFY(support.sendToProgram("Hello there\r\n"));
        QVERIFY(waitUntil([&] { return program.chunks.size() == 2; }, kLimitMs));
        QCOMPARE(program.chunks, QList<QByteArray>({"/IDENT/,Alice,http://127.0.0.1/a.gif", "Hello there\r\n"}));

        // The reverse direction: bytes the listener writes are gathered by the fake and read back
        // whole through receivedFromProgram.
        program.peer->write("Bob Says > hi\r\n");
        QVERIFY(waitUntil([&] { return support.receivedFromProgram() == "Bob Says > hi\r\n"; }, kLimitMs));

        program.peer->disconnectFromHost();
        // The program's side ending the connection moves the fake to EndedByProgram, after which
        // sendToProgram returns false instead of writing.
        QVERIFY(waitUntil([&] { return support.supportState() == SupportState::EndedByProgram; }, kLimitMs));
        QVERIFY(!support.sendToProgram("too late"));
    }

    void isRefusedWhereNothingListensAndEndsOnItsOwn()
    {
        ListenerStandIn program;
        const quint16 port = program.server.serverPort();
        FakeSupportPeer support;
        support.connectToProgram(port);
        QVERIFY(support.waitForSupportConnection());
        QVERIFY(waitUntil([&] { return program.peer != nullptr; }, kLimitMs));
        // Ending from the fake's side sets EndedByPeer at once, with no wait, while the listener
        // only sees the close later through its event loop.
        support.disconnectFromProgram();
        QCOMPARE(support.supportState(), SupportState::EndedByPeer);
        QVERIFY(waitUntil([&] { return program.peer->state() == QAbstractSocket::UnconnectedState; }, kLimitMs));

        // Closing the server frees the port, so the same port now refuses;
        // waitForSupportConnection returns false and the state is Refused rather than a timeout.
        program.server.close();
        support.connectToProgram(port);
        QVERIFY(!support.waitForSupportConnection());
        QCOMPARE(support.supportState(), SupportState::Refused);
    }

    void connectsFromTheAddressItIsGiven()
    {
        ListenerStandIn program;
        FakeSupportPeer support;
        support.connectToProgram(program.server.serverPort(), QHostAddress(QStringLiteral("127.0.0.2")));
        QVERIFY(support.waitForSupportConnection());
        QVERIFY(waitUntil([&] { return program.peer != nullptr; }, kLimitMs));
        QCOMPARE(program.peer->peerAddress(), QHostAddress(QStringLiteral("127.0.0.2")));
    }

    void recordsWhatArrivesOnEachServiceAndAnswers()
    {
        FakeSupportPeer support;
        QVERIFY(support.listen());
        QList<quint16> ports;
        // Ports for channels 1 to 4 and the offline message; each must be open (non-zero) and
        // appear once, so no two services share a port.
        for (int n = 1; n <= 4; ++n)
            ports.append(support.port(FakeSupportPeer::channel(n)));
        ports.append(support.port(FakeSupportPeer::OfflineMessage));
        for (quint16 port : ports) {
            QVERIFY(port != 0);
            QCOMPARE(ports.count(port), 1);
        }

        ChunkClient channel3(support.port(FakeSupportPeer::Channel3));
        QVERIFY(channel3.connected());
        channel3.send("Bob Says > hi\r\n");
        ChunkClient message(support.port(FakeSupportPeer::OfflineMessage));
        QVERIFY(message.connected());
        message.send("Bob//42//bob@example.com//Help\r\n");
        // Each service's bytes are gathered across reads, so the wait is for the line's ending
        // rather than for the first read.
        QVERIFY(
            waitUntil([&] { return support.receivedOn(FakeSupportPeer::OfflineMessage).endsWith("\r\n"); }, kLimitMs));
        QVERIFY(waitUntil([&] { return support.receivedOn(FakeSupportPeer::Channel3).endsWith("\r\n"); }, kLimitMs));

        QCOMPARE(support.receivedOn(FakeSupportPeer::Channel3), QByteArray("Bob Says > hi\r\n"));
        QCOMPARE(support.receivedOn(FakeSupportPeer::OfflineMessage), QByteArray("Bob//42//bob@example.com//Help\r\n"));
        QVERIFY(support.receivedOn(FakeSupportPeer::Channel1).isEmpty());
        // connectionsTo gives indexes into connections(), the same numbers send and connections()
        // take.
        const QList<int> onChannel3 = support.connectionsTo(FakeSupportPeer::Channel3);
        QCOMPARE(onChannel3.size(), 1);

        QVERIFY(support.send(onChannel3[0], "Support Says > hello"));
        QVERIFY(waitUntil([&] { return channel3.all() == "Support Says > hello"; }, kLimitMs));
        channel3.socket.disconnectFromHost();
        // The client hanging up marks that connection endedByProgram, and a send on it afterwards
        // fails.
        QVERIFY(waitUntil([&] { return support.connections()[onChannel3[0]].endedByProgram; }, kLimitMs));
        QVERIFY(!support.send(onChannel3[0], "gone"));
    }

    void closesAtOnceOrRefusesAService()
    {
        FakeSupportPeer support;
        QVERIFY(support.listen());
        // With close-on-accept each new connection is closed by the fake at once; being the first
        // connection of this fake, it is index 0, marked endedByFake.
        support.setCloseOnAccept(true);
        ChunkClient closed(support.port(FakeSupportPeer::Channel1));
        QVERIFY(waitUntil([&] { return closed.ended; }, kLimitMs));
        QVERIFY(support.connections()[0].endedByFake);

        support.setCloseOnAccept(false);
        ChunkClient open(support.port(FakeSupportPeer::Channel2));
        QVERIFY(open.connected());
        // Connections are numbered across all services in accept order, so Channel2's is 1; the
        // fake may accept after the client sees itself connected, hence the wait.
        QVERIFY(waitUntil([&] { return support.isOpen(1); }, kLimitMs));
        support.closeConnection(1);
        QVERIFY(waitUntil([&] { return open.ended; }, kLimitMs));

        // The port is read before the service stops listening, so the client tries the very port
        // the service had and meets a refusal, not a timeout.
        const quint16 port = support.port(FakeSupportPeer::Channel4);
        support.stopListening(FakeSupportPeer::Channel4);
        ChunkClient refused(port);
        QVERIFY(!refused.connected());
        QCOMPARE(refused.socket.error(), QAbstractSocket::ConnectionRefusedError);
    }
};

QTEST_MAIN(FakeSupportPeerTest)
#include "test_fake_support_peer.moc"
