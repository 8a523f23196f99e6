#include "FakeWebServer.h"
#include "FetchAndWait.h"
#include "RefusingPort.h"
#include "Wait.h"
#include "platform/HttpTransfer.h"
#include "platform/TimeScale.h"
#include "platform/Timer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QTest>

using namespace platform;

namespace {

constexpr qint64 kCap = 1000;

// The threads that carry the network access's connections, by the name the system
// keeps for them (the start of "QNetworkAccessManager thread").
int networkThreads()
{
    int count = 0;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("QNetworkAccess"))
            ++count;
    }
    return count;
}

// An address of network (a pattern such as "203.0.113.%1") that is none of this
// machine's, from its host number first on.
QString addressOffThisMachine(const char* network, int first)
{
    const QList<QHostAddress> own = QNetworkInterface::allAddresses();
    for (int host = first; host < 255; ++host) {
        const QString address = QString::fromLatin1(network).arg(host);
        if (!own.contains(QHostAddress(address)))
            return address;
    }
    return {};
}

// Hosts on the internet and in a private network, played by a fake server on this
// machine that the fetches take as their proxy while this is held.
struct PlayedHosts {
    FakeWebServer proxy;
    const QString internet = addressOffThisMachine("203.0.113.%1", 10);
    const QString otherInternet = addressOffThisMachine("203.0.113.%1", 100);
    const QString privateNetwork = addressOffThisMachine("10.99.0.%1", 10);
    const QString otherPrivateNetwork = addressOffThisMachine("10.99.0.%1", 100);
    const QNetworkProxy before = QNetworkProxy::applicationProxy();

    PlayedHosts()
    {
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.port()));
    }
    ~PlayedHosts() { QNetworkProxy::setApplicationProxy(before); }
};

} // namespace

class HttpTransferTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { setTimeScale(1); }

    void outcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("announceLength");
        QTest::addColumn<bool>("ok");

        // 8-bit text with a NUL inside comes back byte for byte.
        QTest::newRow("200 text") << 200 << QByteArray("Server is up\r\ncaf\xE9\x00\x81 end", 22) << true << true;
        QTest::newRow("other 2xx") << 201 << QByteArray("made") << true << true;
        QTest::newRow("empty 200") << 200 << QByteArray() << true << true;
        QTest::newRow("404 with a body") << 404 << QByteArray("<html>Not here</html>") << true << false;
        QTest::newRow("500") << 500 << QByteArray("broken") << true << false;
        QTest::newRow("body at the cap") << 200 << QByteArray(kCap, 'a') << true << true;
        QTest::newRow("body over the cap") << 200 << QByteArray(kCap + 1, 'a') << true << false;
        QTest::newRow("unannounced body at the cap") << 200 << QByteArray(kCap, 'b') << false << true;
        QTest::newRow("unannounced body over the cap") << 200 << QByteArray(50 * kCap, 'b') << false << false;
    }

    void outcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, announceLength);
        QFETCH(bool, ok);
        FakeWebServer server;
        if (announceLength)
            server.serve("/sys/page.txt", status, body);
        else
            server.serveWithoutLength("/sys/page.txt", body);
        HttpTransfer transfer;
        transfer.setSizeCap(kCap);

        const HttpTransfer::Result result = fetchAndWait(transfer, server.url("/sys/page.txt"));

        QCOMPARE(result.ok(), ok);
        QCOMPARE(transfer.httpStatus(), status);
        QCOMPARE(result.valueOr({}), ok ? body : QByteArray());
        QCOMPARE(result.ok() ? true : result.failure().description.isEmpty(), ok);
        // A body without a length ends where the server closes the connection; when
        // that close overtakes the answer, Qt's HTTP layer sends the same GET once more.
        QVERIFY(!server.requests().isEmpty());
        if (announceLength)
            QCOMPARE(server.requests().size(), 1);
        for (const FakeWebServer::Request& request : server.requests()) {
            QCOMPARE(request.method, QByteArray("GET"));
            QCOMPARE(request.path, QByteArray("/sys/page.txt"));
        }
        QVERIFY(!transfer.busy());
    }

    void unreachableOrInvalidAddressFails_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("no listener") << refusing_.url() + QStringLiteral("/page");
        QTest::newRow("not HTTP") << QStringLiteral("ftp://127.0.0.1/page");
        QTest::newRow("no host") << QStringLiteral("page.txt");
    }

    void unreachableOrInvalidAddressFails()
    {
        QFETCH(QString, address);
        HttpTransfer transfer;
        const HttpTransfer::Result result = fetchAndWait(transfer, address);
        QVERIFY(!result.ok());
        QCOMPARE(transfer.httpStatus(), 0);
        QVERIFY(!result.failure().description.isEmpty());
    }

    // A server that never answers: the fetch ends at its time limit, and timers go on
    // ticking meanwhile.
    void silentServerEndsAtTheLimit()
    {
        setTimeScale(0.005); // the 60 s limit becomes 300 ms
        FakeWebServer server;
        server.serveSilently("/slow");
        HttpTransfer transfer;
        Timer heartbeat;
        int ticks = 0;
        connect(&heartbeat, &Timer::tick, this, [&ticks] { ++ticks; });
        heartbeat.start(5000); // 25 ms

        QElapsedTimer clock;
        clock.start();
        const HttpTransfer::Result result = fetchAndWait(transfer, server.url("/slow"));

        QVERIFY(!result.ok());
        QVERIFY(!result.failure().description.isEmpty());
        QVERIFY(clock.elapsed() >= 290);
        QVERIFY(clock.elapsed() < 3000);
        QVERIFY(ticks >= 3);
        QCOMPARE(server.requests().size(), 1);
    }

    void stateEventsOfAFetch_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<HttpTransfer::State>>("states");
        using S = HttpTransfer::State;
        const QList<S> start{S::Resolving,        S::Connecting,    S::RequestSent, S::Receiving,
                             S::ResponseReceived, S::Disconnecting, S::Disconnected};
        QTest::newRow("completed") << 200 << start + QList<S>{S::Completed};
        QTest::newRow("error page") << 404 << start + QList<S>{S::Error};
    }

    // The background form: events come from the event loop, in order, and the transfer
    // takes no second request until it has finished.
    void stateEventsOfAFetch()
    {
        QFETCH(int, status);
        QFETCH(QList<HttpTransfer::State>, states);
        FakeWebServer server;
        server.serve("/updates/viewver.txt", status, "2.0.1\n");
        HttpTransfer transfer;
        QList<HttpTransfer::State> seen;
        connect(&transfer, &HttpTransfer::stateChanged, this, [&seen](HttpTransfer::State state) { seen << state; });
        int finishes = 0;
        bool finishedOk = false;
        connect(&transfer, &HttpTransfer::finished, this, [&](const HttpTransfer::Result& result) {
            ++finishes;
            finishedOk = result.ok();
        });

        QVERIFY(transfer.start(server.url("/updates/viewver.txt")));
        QVERIFY(seen.isEmpty());
        QVERIFY(transfer.busy());
        QVERIFY(!transfer.start(server.url("/updates/viewver.txt")));

        QVERIFY(waitUntil([&] { return finishes > 0; }, 5000));
        waitUntil([] { return false; }, 50);
        QCOMPARE(seen, states);
        QCOMPARE(finishes, 1);
        QCOMPARE(finishedOk, status == 200);
        QCOMPARE(server.requests().size(), 1);
    }

    // A transfer that fetches once ends its network access with the fetch: no network
    // thread stays behind, and a later fetch works as the first did.
    void networkCanEndWithTheTransfer()
    {
        FakeWebServer server;
        server.serve("/address.txt", 200, "127.0.0.1\r\n");
        HttpTransfer transfer;
        transfer.setEndsNetworkWhenDone(true);
        int threadsWhileFetching = 0;
        connect(&transfer, &HttpTransfer::stateChanged, this, [&](HttpTransfer::State state) {
            if (state == HttpTransfer::State::RequestSent)
                threadsWhileFetching = networkThreads();
        });
        QList<QByteArray> bodies;
        connect(&transfer, &HttpTransfer::finished, this,
                [&](const HttpTransfer::Result& result) { bodies << result.valueOr({}); });
        for (int fetch = 1; fetch <= 2; ++fetch) {
            threadsWhileFetching = 0;
            QVERIFY(transfer.start(server.url("/address.txt")));
            QVERIFY(waitUntil([&] { return bodies.size() == fetch; }, 5000));
            QCOMPARE(threadsWhileFetching, 1);
            // The thread is joined as the manager ends; only its last steps may remain.
            QVERIFY(waitUntil([] { return networkThreads() == 0; }, 5000));
        }
        QCOMPARE(bodies, (QList<QByteArray>{"127.0.0.1\r\n", "127.0.0.1\r\n"}));
    }

    // A redirect is followed only where it leads no nearer to this machine than the host
    // that sent it. The fetch starts at a page of this machine ("local"), or on the
    // internet or in a private network (hosts the proxy plays); the redirect leads to a
    // page that answers "arrived", named the same way ("internet" and "private network"
    // are other hosts there), or relative to the page it came from.
    void redirectsAreJudged_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("followed");
        const auto row = [](const char* name, const char* origin, const char* target, bool followed) {
            QTest::newRow(name) << QString::fromLatin1(origin) << QString::fromLatin1(target) << followed;
        };
        row("local to local", "local", "local", true);
        row("local, relative", "local", "relative", true);
        row("internet to internet", "internet", "internet", true);
        row("internet to a private network", "internet", "private network", false);
        row("internet to this machine", "internet", "local", false);
        row("private network to private network", "private network", "private network", true);
        row("private network to this machine", "private network", "local", false);
    }

    void redirectsAreJudged()
    {
        QFETCH(QString, origin);
        QFETCH(QString, target);
        QFETCH(bool, followed);
        FakeWebServer local;
        PlayedHosts played;
        QVERIFY(!played.otherInternet.isEmpty() && !played.otherPrivateNetwork.isEmpty());
        // A page: its address, the server that answers it, and the path that server sees
        // (a proxy sees the whole address).
        struct Page {
            QString url;
            FakeWebServer* server;
            QByteArray path;
        };
        const auto page = [&](const QString& where, const QString& playedHost, const QByteArray& path) {
            if (where == "local")
                return Page{local.url(path), &local, path};
            if (where == "relative")
                return Page{QString::fromLatin1(path), &local, path};
            const QString url = "http://" + playedHost + QString::fromLatin1(path);
            return Page{url, &played.proxy, url.toLatin1()};
        };
        const Page start = page(origin, origin == "internet" ? played.internet : played.privateNetwork, "/cam.jpg");
        const Page redirected =
            page(target, target == "internet" ? played.otherInternet : played.otherPrivateNetwork, "/page");
        start.server->serveRedirect(start.path, redirected.url.toLatin1());
        redirected.server->serve(redirected.path, 200, "arrived");
        HttpTransfer transfer;

        const HttpTransfer::Result result = fetchAndWait(transfer, start.url);

        QCOMPARE(result.valueOr("not followed"), QByteArray(followed ? "arrived" : "not followed"));
        if (!followed)
            QVERIFY(result.failure().description.contains(QStringLiteral("is not followed")));
        const QList<FakeWebServer::Request>& requests = redirected.server->requests();
        const auto askedForThePage = [&](const FakeWebServer::Request& request) {
            return request.path == redirected.path;
        };
        QCOMPARE(std::count_if(requests.begin(), requests.end(), askedForThePage), followed ? 1 : 0);
    }

private:
    RefusingPort refusing_;
};

QTEST_GUILESS_MAIN(HttpTransferTest)
#include "test_http.moc"
