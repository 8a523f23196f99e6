// Where a fetch's step may go, judged from its host's addresses: never to this machine
// on a port the program listens on, and no redirect nearer to this machine than the
// host that sent it. And the claims of the listening ports that the judgement asks.
#include "platform/FetchTargetCheck.h"
#include "platform/ListeningPorts.h"

#include <QTest>

#include <optional>

using platform::AddressZone;
using platform::FetchStepVerdict;

namespace {

// The ports claimed as the program's own while the judgements run.
constexpr quint16 kOwnPort = 1001;
constexpr quint16 kOwnHttpsPort = 443;

// The addresses of this machine's interfaces, as the tests pretend them.
const QList<QHostAddress> kMachine{QHostAddress(QStringLiteral("192.0.2.50")), QHostAddress(QStringLiteral("fd00::50")),
                                   QHostAddress(QStringLiteral("fe80::50%eth0"))};

// The verdict's zone, or -1 when the step was refused.
int verdictZone(const FetchStepVerdict& verdict)
{
    return verdict.ok() ? int(verdict.value()) : -1;
}

} // namespace

class TestFetchTargetCheck : public QObject {
    Q_OBJECT

private slots:
    void stepsAreJudged_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<int>("redirectedFrom"); // -1: the fetch's start
        QTest::addColumn<int>("zone");           // -1: refused
        constexpr int start = -1;
        constexpr int refused = -1;
        constexpr int internet = int(AddressZone::Internet);
        constexpr int privateNetwork = int(AddressZone::PrivateNetwork);
        constexpr int thisMachine = int(AddressZone::ThisMachine);
        const QString own = QStringLiteral("http://%1:1001/CLICK_EXIT/");

        // The program's own port on this machine, in every form of its addresses.
        QTest::newRow("own port, 127.0.0.1") << own.arg("127.0.0.1") << QStringList{"127.0.0.1"} << start << refused;
        QTest::newRow("own port, 127.0.0.9") << own.arg("127.0.0.9") << QStringList{"127.0.0.9"} << start << refused;
        QTest::newRow("own port, ::1") << own.arg("[::1]") << QStringList{"::1"} << start << refused;
        QTest::newRow("own port, IPv4 in IPv6")
            << own.arg("[::ffff:127.0.0.1]") << QStringList{"::ffff:127.0.0.1"} << start << refused;
        QTest::newRow("own port, 0.0.0.0") << own.arg("0.0.0.0") << QStringList{"0.0.0.0"} << start << refused;
        QTest::newRow("own port, ::") << own.arg("[::]") << QStringList{"::"} << start << refused;
        QTest::newRow("own port, interface address")
            << own.arg("192.0.2.50") << QStringList{"192.0.2.50"} << start << refused;
        QTest::newRow("own port, interface address in another scope")
            << own.arg("[fe80::50%25eth1]") << QStringList{"fe80::50%eth1"} << start << refused;
        QTest::newRow("own port, a name with a loopback address among others")
            << own.arg("cam.example") << QStringList{"203.0.113.5", "127.0.0.1"} << start << refused;
        QTest::newRow("own port, as the scheme's port")
            << "https://localhost/" << QStringList{"127.0.0.1"} << start << refused;
        QTest::newRow("own port, at the end of a redirect")
            << own.arg("127.0.0.1") << QStringList{"127.0.0.1"} << thisMachine << refused;

        // Any other port of this machine, and the same port elsewhere.
        QTest::newRow("another port of this machine")
            << "http://127.0.0.1:1002/" << QStringList{"127.0.0.1"} << start << thisMachine;
        QTest::newRow("own port number on the internet")
            << own.arg("203.0.113.5") << QStringList{"203.0.113.5"} << start << internet;
        QTest::newRow("own port number in a private network")
            << own.arg("10.1.2.3") << QStringList{"10.1.2.3"} << start << privateNetwork;
        QTest::newRow("a name that did not resolve") << "http://cam.invalid/" << QStringList{} << start << internet;

        // Redirects go no nearer to this machine than their sender.
        const auto redirect = [](const char* name, const char* address, int from, int zone) {
            QTest::newRow(name) << QStringLiteral("http://%1:8080/cam.jpg").arg(QLatin1String(address))
                                << QStringList{QLatin1String(address)} << from << zone;
        };
        redirect("internet to internet", "198.51.100.1", internet, internet);
        redirect("internet to 10/8", "10.0.0.1", internet, refused);
        redirect("internet to 172.16/12", "172.16.5.4", internet, refused);
        redirect("internet to the end of 172.16/12", "172.31.255.255", internet, refused);
        redirect("internet to past 172.16/12", "172.32.0.1", internet, internet);
        redirect("internet to 192.168/16", "192.168.1.1", internet, refused);
        redirect("internet to a carrier's shared space", "100.64.0.1", internet, refused);
        redirect("internet to link-local", "169.254.1.1", internet, refused);
        redirect("internet to unique local IPv6", "fd12::1", internet, refused);
        redirect("internet to link-local IPv6", "fe80::1", internet, refused);
        redirect("internet to a private address in IPv6", "::ffff:10.0.0.1", internet, refused);
        redirect("internet to loopback", "127.0.0.1", internet, refused);
        redirect("internet to an interface address", "192.0.2.50", internet, refused);
        redirect("private network to private network", "192.168.1.1", privateNetwork, privateNetwork);
        redirect("private network to loopback", "127.0.0.1", privateNetwork, refused);
        redirect("private network to internet", "198.51.100.1", privateNetwork, internet);
        redirect("this machine to a private network", "10.0.0.1", thisMachine, privateNetwork);
        redirect("this machine to this machine", "127.0.0.1", thisMachine, thisMachine);
        QTest::newRow("internet to a name with a private address among others")
            << "http://cam.example/" << QStringList{"198.51.100.1", "10.0.0.1"} << internet << refused;
        // The connection may take any address: the next redirect is judged against the farthest.
        QTest::newRow("a name on this machine and the internet")
            << "http://cam.example/" << QStringList{"127.0.0.1", "198.51.100.1"} << start << internet;
    }

    void stepsAreJudged()
    {
        QFETCH(QString, url);
        QFETCH(QStringList, addresses);
        QFETCH(int, redirectedFrom);
        QFETCH(int, zone);
        const platform::ListeningPortClaim own(kOwnPort);
        const platform::ListeningPortClaim ownHttps(kOwnHttpsPort);
        QList<QHostAddress> hostAddresses;
        for (const QString& address : addresses)
            hostAddresses.append(QHostAddress(address));
        const std::optional<AddressZone> from =
            redirectedFrom < 0 ? std::nullopt : std::optional<AddressZone>(AddressZone(redirectedFrom));

        const FetchStepVerdict verdict = platform::judgeFetchStep(QUrl(url), hostAddresses, from, kMachine);

        QCOMPARE(verdictZone(verdict), zone);
        if (!verdict.ok())
            QVERIFY(verdict.failure().description.contains(QUrl(url).toString()));
    }

    // A port is the program's while any claim holds it; a moved claim keeps it.
    void claimsHoldAPortTogether()
    {
        constexpr quint16 port = 47011;
        QVERIFY(!platform::isListeningPort(port));
        std::optional<platform::ListeningPortClaim> first(std::in_place, port);
        platform::ListeningPortClaim second(port);
        first.reset();
        QVERIFY(platform::isListeningPort(port));
        platform::ListeningPortClaim moved = std::move(second);
        second.reset(); // holds nothing any longer
        QVERIFY(platform::isListeningPort(port));
        moved = platform::ListeningPortClaim(port); // claimed anew, never let go between
        QVERIFY(platform::isListeningPort(port));
        moved.reset();
        QVERIFY(!platform::isListeningPort(port));
    }
};

QTEST_GUILESS_MAIN(TestFetchTargetCheck)
#include "test_fetchtargetcheck.moc"
