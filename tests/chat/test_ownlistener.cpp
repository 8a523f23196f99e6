// The program's fetches against its own support listener, which takes a peer on this
// machine as the support side: a webcam's address (or a camera's redirect) that leads
// to the listener's port, in any form of this machine's addresses, is never fetched,
// so no support command runs; the snapshot window fails as it does for any address it
// cannot load. And a web client that reaches the listener anyway (a page in a browser)
// is dropped before its request is handled, and logged.
#include "FakeWebServer.h"
#include "RealTimeWait.h"
#include "SupportChatWorld.h"
#include "TestWindows.h"

#include "directory/SnapshotWindow.h"
#include "directory/SnapshotWindows.h"
#include "linkwindows/StatusWindow.h"
#include "supportlink/SupportLink.h"

#include <QLabel>
#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTest>

using chat::SupportLink;
using platform::SocketControl;

namespace {

constexpr int kLimitMs = SupportChatWorld::kLimitMs;
const QString kLoadError = QStringLiteral("Error loading image...");

// An IPv4 address of this machine's interfaces other than loopback; empty without one.
QString interfaceAddress()
{
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    }
    return {};
}

// What the listener and the chat saw of the fetch, and what ran.
struct Aftermath {
    QSignalSpy refused;
    QSignalSpy webRequests;

    explicit Aftermath(const SupportLink& link)
        : refused(&link, &SupportLink::peerRefused), webRequests(&link, &SupportLink::httpRequestRefused)
    {
    }
};

} // namespace

class TestOwnListener : public QObject {
    Q_OBJECT

private slots:
    // address: what the webcam's address is, or with redirects, where the camera (the
    // fake web server) redirects the snapshot's request; its "/hop.jpg" redirects on to
    // the listener. %L: the listener's port, %I: an interface address of this machine,
    // %W: the camera's address.
    void noFetchReachesTheListener_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("redirects");
        QTest::newRow("127.0.0.1") << "http://127.0.0.1:%L/CLICK_EXIT/" << 0;
        QTest::newRow("another loopback address") << "http://127.0.0.2:%L/CLICK_STATUS/" << 0;
        QTest::newRow("localhost") << "http://localhost:%L/CLICK_EXIT/" << 0;
        QTest::newRow("::1") << "http://[::1]:%L/CLICK_EXIT/" << 0;
        QTest::newRow("127.0.0.1 in IPv6") << "http://[::ffff:127.0.0.1]:%L/CLICK_EXIT/" << 0;
        QTest::newRow("0.0.0.0") << "http://0.0.0.0:%L/CLICK_EXIT/" << 0;
        QTest::newRow("127.0.0.1 as one number") << "http://2130706433:%L/CLICK_EXIT/" << 0;
        QTest::newRow("an interface address") << "http://%I:%L/CLICK_EXIT/" << 0;
        QTest::newRow("redirect") << "http://127.0.0.1:%L/CLICK_EXIT/" << 1;
        QTest::newRow("redirect to the media player")
            << "http://127.0.0.1:%L/SHOWCLIP/,http://elsewhere.example/payload.m3u," << 1;
        QTest::newRow("redirect to a name") << "http://localhost:%L/CLICK_STATUS/" << 1;
        QTest::newRow("second redirect") << "%W/hop.jpg" << 2;
    }

    void noFetchReachesTheListener()
    {
        QFETCH(QString, address);
        QFETCH(int, redirects);
        if (address.contains("%I") && interfaceAddress().isEmpty())
            QSKIP("This machine has no interface address but loopback");
        SupportChatWorld chat;
        chat.world.writeProgramFile(QStringLiteral("MediaPlay.txt"), "/opt/media player/play\r\n");
        Aftermath aftermath(chat.window().supportLink());
        FakeWebServer camera;
        const QString target = QString(address)
                                   .replace("%L", QString::number(chat.listenPort()))
                                   .replace("%I", interfaceAddress())
                                   .replace("%W", camera.url({}));
        camera.serveRedirect("/cam.jpg", target.toLatin1());
        camera.serveRedirect("/hop.jpg",
                             QStringLiteral("http://127.0.0.1:%1/CLICK_EXIT/").arg(chat.listenPort()).toLatin1());
        SnapshotWindow window(testKit(), testWindows().snapshots.sharedFiles());
        window.setAddress(redirects > 0 ? camera.url("/cam.jpg") : target);

        window.refresh();
        QVERIFY(waitRealTime([&] { return !window.fetching(); }, 6 * kLimitMs));

        QCOMPARE(window.findChild<QLabel*>("Label2")->text(), kLoadError);
        QCOMPARE(camera.requests().size(), redirects);
        // The listener never took a connection, so no support command could run.
        QCOMPARE(aftermath.refused.size(), 0);
        QCOMPARE(aftermath.webRequests.size(), 0);
        QCOMPARE(chat.chunksRead, 0);
        QCOMPARE(chat.window().supportLink().supportConnectionState(), SocketControl::State::Listening);
        QVERIFY(chat.world.folder().endProcessCalls().isEmpty());
        QVERIFY(chat.world.folder().launcher().starts().isEmpty());
        QVERIFY(!testWindows().link.status().isVisible());
    }

    // A page in a browser may send a request to the listener: it comes from this
    // machine, which the listener lets in, but its first bytes tell it apart.
    void aWebClientIsDroppedAndLogged()
    {
        SupportChatWorld chat;
        FakeSupportPeer browser;
        browser.connectToProgram(chat.listenPort(), QHostAddress(QHostAddress::LocalHost),
                                 "POST /CLICK_EXIT/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 12\r\n\r\n"
                                 "/CLICK_EXIT/");
        QVERIFY(waitRealTime(
            [&] {
                return testWindows().link.status().logText().contains(
                    "Support chat refused a connection from 127.0.0.1 (it sent an HTTP request)");
            },
            kLimitMs));
        QVERIFY(waitRealTime([&] { return browser.supportState() == FakeSupportPeer::SupportState::EndedByProgram; },
                             kLimitMs));
        QCOMPARE(chat.chunksRead, 0);
        QVERIFY(chat.world.folder().endProcessCalls().isEmpty());

        // The listener takes the support side again.
        QVERIFY(chat.connectSupport());
        QVERIFY(chat.sendChunk("/SHOW/"));
        QVERIFY(chat.window().isVisible());
    }
};

QTEST_MAIN(TestOwnListener)
#include "test_ownlistener.moc"
