// The fake transmitter itself, seen from a plain client socket: it cuts the requests
// apart in the order they came, answers as a site does or as a test scripts it, and
// stays silent, closes at once or refuses when a test asks. The program's transmitter
// channel is tested against it elsewhere.
#include "ChunkClient.h"
#include "FakeTransmitter.h"

#include "Wait.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

// Uses the same wait limit as ChunkClient.
constexpr int kLimitMs = ChunkClient::kLimitMs;

} // namespace

class FakeTransmitterTest : public QObject {
    Q_OBJECT

private slots:
    // A request begins at each tag in the rows below. Text before the first tag becomes a request
    // of its own, bytes without any tag stay one request, and no bytes give no requests. A file
    // name after "/VF/" runs until the next tag, so "/VF/a/VF/b" gives two requests.
    void splitsRequestsAtTheirTags_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QByteArray>>("requests");
        QTest::newRow("one") << QByteArray("/FileList/") << QList<QByteArray>{"/FileList/"};
        // The doubled slash is split between the two tags: "/Cable/" keeps the first slash, and
        // the second begins "/VF/".
        QTest::newRow("speed then file") << QByteArray("/Cable//VF/Liftoff Replay.avi")
                                         << QList<QByteArray>{"/Cable/", "/VF/Liftoff Replay.avi"};
        QTest::newRow("file then stop") << QByteArray("/VF/a.avi/Stop/") << QList<QByteArray>{"/VF/a.avi", "/Stop/"};
        QTest::newRow("two files") << QByteArray("/VF/a/VF/b") << QList<QByteArray>{"/VF/a", "/VF/b"};
        QTest::newRow("text before a tag") << QByteArray("hello/Modem/") << QList<QByteArray>{"hello", "/Modem/"};
        QTest::newRow("no tag") << QByteArray("hello") << QList<QByteArray>{"hello"};
        // A "/VF/" with an empty file name is still one request.
        QTest::newRow("empty file name") << QByteArray("/VF/") << QList<QByteArray>{"/VF/"};
        QTest::newRow("nothing") << QByteArray() << QList<QByteArray>{};
    }

    void splitsRequestsAtTheirTags()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QByteArray>, requests);
        QCOMPARE(FakeTransmitter::splitRequests(bytes), requests);
    }

    void answersAsASiteAndRecordsRequestsInOrder()
    {
        FakeTransmitter transmitter;
        QVERIFY(transmitter.listen());
        // The "/FileList/" answer is built from these names in order, each followed by "/".
        transmitter.setFiles({"Countdown.avi", "Liftoff Replay.avi"});

        ChunkClient client(transmitter.port());
        QVERIFY(client.connected());
        client.send("/FileList/");
        QVERIFY(waitUntil([&] { return client.chunks.size() == 1; }, kLimitMs));
        QCOMPARE(client.all(), QByteArray("Countdown.avi/Liftoff Replay.avi/"));

        client.chunks.clear();
        client.send("/Modem/"); // sent right after each other, as a file choice does
        client.send("/VF/Liftoff Replay.avi");
        // The two requests may arrive in one read. The wait succeeds only if "/Encoding/" is all
        // that has arrived, so nothing else may come before or with it.
        QVERIFY(waitUntil([&] { return client.all() == "/Encoding/"; }, kLimitMs));
        client.chunks.clear();
        client.send("/Stop/");
        QVERIFY(waitUntil([&] { return client.all() == "/StopTransmitter/"; }, kLimitMs));

        QCOMPARE(transmitter.requestTexts(),
                 QList<QByteArray>({"/FileList/", "/Modem/", "/VF/Liftoff Replay.avi", "/Stop/"}));
        QCOMPARE(transmitter.connections().size(), 1);
        // Everything went over one socket, so every recorded request carries connection 0.
        for (const FakeTransmitter::Request& request : transmitter.requests())
            QCOMPARE(request.connection, 0);
        client.socket.disconnectFromHost();
        QVERIFY(waitUntil([&] { return transmitter.connections()[0].endedByClient; }, kLimitMs));
    }

    void scriptedRepliesArriveInPiecesAndLate()
    {
        FakeTransmitter transmitter;
        QVERIFY(transmitter.listen());
        // inPieces sends each string as a separate write, so the client sees two chunks.
        transmitter.script("/FileList/", FakeTransmitter::Reply::inPieces({"a/b/", "c/"}));
        transmitter.script("/VF/", FakeTransmitter::Reply::text("/Failed Encoding/", 300));
        // "/VF/last one" matches both "/VF/" and "/VF/last", and the longer prefix answers and
        // closes. "/VF/a" matches only "/VF/", so it gets the reply delayed by 300 ms.
        transmitter.script("/VF/last", FakeTransmitter::Reply::text("/Encoding/").closing());

        ChunkClient client(transmitter.port());
        QVERIFY(client.connected());
        client.send("/FileList/");
        QVERIFY(waitUntil([&] { return client.chunks.size() == 2; }, kLimitMs));
        QCOMPARE(client.chunks, QList<QByteArray>({"a/b/", "c/"}));

        client.chunks.clear();
        QElapsedTimer clock;
        clock.start();
        client.send("/VF/a");
        QVERIFY(waitUntil([&] { return !client.chunks.isEmpty(); }, kLimitMs));
        // The 300 ms delay is checked against 250 ms to allow for timer slack.
        QVERIFY(clock.elapsed() >= 250);
        QCOMPARE(client.all(), QByteArray("/Failed Encoding/"));

        client.chunks.clear();
        client.send("/VF/last one"); // the longest matching prefix wins
        QVERIFY(waitUntil([&] { return client.ended; }, kLimitMs));
        QCOMPARE(client.all(), QByteArray("/Encoding/"));
        QVERIFY(transmitter.connections()[0].endedByFake);
    }

    void staysSilentClosesAtOnceOrRefuses()
    {
        FakeTransmitter transmitter;
        QVERIFY(transmitter.listen());
        transmitter.setFiles({"a"});
        // When silent, the transmitter still records requests but sends nothing back.
        transmitter.setSilent(true);
        ChunkClient unanswered(transmitter.port());
        QVERIFY(unanswered.connected());
        unanswered.send("/FileList/");
        QVERIFY(waitUntil([&] { return transmitter.requests().size() == 1; }, kLimitMs));
        // qWait keeps the event loop running, so a reply sent by mistake would have time to arrive
        // before the checks below.
        QTest::qWait(200);
        QVERIFY(unanswered.chunks.isEmpty());
        QVERIFY(!unanswered.ended);

        transmitter.setSilent(false);
        transmitter.setCloseOnAccept(true);
        ChunkClient closed(transmitter.port());
        QVERIFY(waitUntil([&] { return closed.ended; }, kLimitMs));
        // The silent client is connection 0, so the one closed on accept is connection 1.
        QVERIFY(transmitter.connections()[1].endedByFake);

        // The site goes off line: the open connection ends, new ones are refused.
        transmitter.closeConnection(0);
        QVERIFY(waitUntil([&] { return unanswered.ended; }, kLimitMs));
        QVERIFY(!transmitter.sendUnsolicited(0, "gone"));
        // The port is read before listening stops, so the new client can dial the same port and be
        // refused.
        const quint16 port = transmitter.port();
        transmitter.stopListening();
        ChunkClient refused(port);
        QVERIFY(!refused.connected());
        QCOMPARE(refused.socket.error(), QAbstractSocket::ConnectionRefusedError);
    }
};

QTEST_MAIN(FakeTransmitterTest)
#include "test_fake_transmitter.moc"
