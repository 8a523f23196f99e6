// The fake reflector itself, seen from a plain client socket: what it records, and
// that its replies arrive split, joined, enciphered, late, never or not at all as a
// test asks. The product's own socket is tested against it elsewhere.
#include "ChunkClient.h"
#include "FakeReflector.h"

#include "Wait.h"
#include "common/Lexmara.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

// The upper bound in milliseconds for every waitUntil. A reply that never comes fails the check
// instead of blocking the test.
constexpr int kLimitMs = 5000;

using Client = ChunkClient;

} // namespace

class FakeReflectorTest : public QObject {
    Q_OBJECT

private slots:
    // Both scripted prefixes match "/SumReqText/cats", and the longer one answers "long".
    // "/SumReq/dogs" matches only "/SumReq", so it gets "short". The third request matches
    // nothing.
    void recordsConnectionsAndRequestsAndAnswersByLongestPrefix()
    {
        FakeReflector reflector;
        QVERIFY(reflector.listen());
        reflector.script("/SumReq", FakeReflector::Reply::text("short"));
        reflector.script("/SumReqText/", FakeReflector::Reply::text("long"));

        Client first(reflector.port());
        QVERIFY(first.connected());
        first.socket.write("/SumReqText/");
        // Flushing sends the prefix on its own before the rest is written. The reflector therefore
        // has to join two reads into one request.
        first.socket.flush();
        first.socket.write("cats"); // a request sent in two writes is still one request
        QVERIFY(waitUntil([&] { return !first.chunks.isEmpty(); }, kLimitMs));
        Client second(reflector.port());
        QVERIFY(second.connected());
        second.socket.write("/SumReq/dogs");
        QVERIFY(waitUntil([&] { return !second.chunks.isEmpty(); }, kLimitMs));
        Client third(reflector.port());
        QVERIFY(third.connected());
        third.socket.write("Technology,unscripted");
        third.socket.disconnectFromHost();
        // The third client closes without waiting for a reply. Its request can only be seen from
        // the reflector's side, by the count of recorded requests reaching 3.
        QVERIFY(waitUntil([&] { return reflector.requests().size() == 3; }, kLimitMs));

        QCOMPARE(first.all(), QByteArray("long"));
        QCOMPARE(second.all(), QByteArray("short"));
        QCOMPARE(reflector.requestTexts(),
                 QList<QByteArray>({"/SumReqText/cats", "/SumReq/dogs", "Technology,unscripted"}));
        QCOMPARE(reflector.connections().size(), 3);
        // Connections are numbered from 0 in the order they are accepted. The third request
        // therefore belongs to connection 2.
        QCOMPARE(reflector.requests()[2].connection, 2);
        // The close was started by the client, so the reflector marks it endedByClient and not
        // endedByFake.
        QVERIFY(waitUntil([&] { return reflector.connections()[2].endedByClient; }, kLimitMs));
        QVERIFY(third.chunks.isEmpty()); // nothing scripted: silence
    }

    void repliesServeRequestsInTurn()
    {
        FakeReflector reflector;
        QVERIFY(reflector.listen());
        // Two replies for one prefix are used in turn, one per matching request. After the list
        // runs out, the last reply keeps being used: three logins give Failed, Successful,
        // Successful.
        reflector.script(
            "/Login/",
            {FakeReflector::Reply::text("/Login Failed/"), FakeReflector::Reply::text("/Login Successful/,7\\")});
        QList<QByteArray> answers;
        for (int i = 0; i < 3; ++i) {
            Client client(reflector.port());
            QVERIFY(client.connected());
            client.socket.write("/Login/1,a,b");
            QVERIFY(waitUntil([&] { return !client.chunks.isEmpty(); }, kLimitMs));
            answers.append(client.all());
        }
        QCOMPARE(answers, QList<QByteArray>({"/Login Failed/", "/Login Successful/,7\\", "/Login Successful/,7\\"}));
    }

    void splitJoinedDelayedAndClosingReplies()
    {
        FakeReflector reflector;
        QVERIFY(reflector.listen());
        // splitAt({1, 7}) cuts the 16-byte text at offsets 1 and 7, giving "/", "WC/abc" and
        // "/EndTran/". The test waits for all 16 bytes and then checks that they arrived as three
        // separate reads.
        reflector.script("split", FakeReflector::Reply::text("/WC/abc/EndTran/").splitAt({1, 7}));
        // joined sends both texts in a single write, so the client sees one chunk. closing() then
        // makes the reflector end the connection, recorded on connection 1 as endedByFake.
        reflector.script("joined", FakeReflector::Reply::joined({"/Count/,5", "/IP/1.2.3.4"}).closing());
        // The reply is held back 300 ms. The check allows 250 ms so that timer slack does not fail
        // it.
        reflector.script("late", FakeReflector::Reply::text("late", 300));

        Client split(reflector.port());
        QVERIFY(split.connected());
        split.socket.write("split");
        QVERIFY(waitUntil([&] { return split.all().size() == 16; }, kLimitMs));
        QCOMPARE(split.chunks, QList<QByteArray>({"/", "WC/abc", "/EndTran/"}));

        Client joined(reflector.port());
        QVERIFY(joined.connected());
        joined.socket.write("joined");
        QVERIFY(waitUntil([&] { return joined.ended; }, kLimitMs));
        QCOMPARE(joined.chunks, QList<QByteArray>({"/Count/,5/IP/1.2.3.4"}));
        QVERIFY(reflector.connections()[1].endedByFake);

        Client late(reflector.port());
        QVERIFY(late.connected());
        late.socket.write("late");
        QElapsedTimer clock;
        clock.start();
        QVERIFY(waitUntil([&] { return !late.chunks.isEmpty(); }, kLimitMs));
        QVERIFY(clock.elapsed() >= 250);
    }

    void enciphersEachWriteAndDeciphersRequests()
    {
        FakeReflector reflector;
        QVERIFY(reflector.listen());
        // In enciphered mode the reflector deciphers what it receives and enciphers each write on
        // its own. The checks below hold only if it uses the same key as the test.
        reflector.setEnciphered(true);
        reflector.script("/Login/", FakeReflector::Reply::text("/Login Successful/,12\\").splitAt({5}));
        const QByteArray key = "Quorvantel";
        const QByteArray login = gLexmara.StringEncrypt("/Login/1,name,pw,", key);

        Client client(reflector.port());
        QVERIFY(client.connected());
        client.socket.write(login);
        QVERIFY(waitUntil([&] { return client.chunks.size() == 2; }, kLimitMs));

        // received keeps the bytes as they came off the wire, and text keeps the deciphered
        // request.
        QCOMPARE(reflector.requests()[0].received, login);
        QCOMPARE(reflector.requests()[0].text, QByteArray("/Login/1,name,pw,"));
        // Each piece from splitAt({5}) is enciphered by itself. The first chunk equals "/Logi"
        // enciphered alone, and the second deciphers alone, so a reader must decipher chunk by
        // chunk.
        QCOMPARE(client.chunks[0], gLexmara.StringEncrypt("/Logi", key));
        QCOMPARE(gLexmara.StringDecrypt(client.chunks[1], key), QByteArray("n Successful/,12\\"));
    }

    void closesAtOnceAndSendsUnasked()
    {
        FakeReflector reflector;
        QVERIFY(reflector.listen());
        // With close-on-accept the reflector ends each new connection before any request, marking
        // it endedByFake.
        reflector.setCloseOnAccept(true);
        Client refused(reflector.port());
        QVERIFY(waitUntil([&] { return refused.ended; }, kLimitMs));
        QVERIFY(reflector.connections()[0].endedByFake);

        reflector.setCloseOnAccept(false);
        reflector.script("/Login/", FakeReflector::Reply::text("ok").greetingNextConnection("/IP/10.0.0.9"));
        Client login(reflector.port());
        QVERIFY(login.connected());
        login.socket.write("/Login/x");
        QVERIFY(waitUntil([&] { return !login.chunks.isEmpty(); }, kLimitMs));
        // The login client is connection 1, since connection 0 was the refused one. The unasked
        // text arrives on the same socket after "ok".
        QVERIFY(reflector.sendUnsolicited(1, "/Adver/http://a"));
        QVERIFY(waitUntil([&] { return login.all() == "ok/Adver/http://a"; }, kLimitMs));

        Client later(reflector.port());
        QVERIFY(waitUntil([&] { return !later.chunks.isEmpty(); }, kLimitMs));
        QCOMPARE(later.all(), QByteArray("/IP/10.0.0.9"));
        // Connection 0 is already closed, so sending to it fails and returns false.
        QVERIFY(!reflector.sendUnsolicited(0, "gone"));
    }
};

QTEST_MAIN(FakeReflectorTest)
#include "test_fake_reflector.moc"
