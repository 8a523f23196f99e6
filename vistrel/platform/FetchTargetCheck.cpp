/*
 * Turns a step's host addresses into a verdict. Each address gets its zone. The nearest zone
 * decides whether the step reaches a port this program listens on, or comes nearer than the host
 * that sent the redirect. The farthest zone is handed back, so the step's own redirect can be
 * judged against it. checkFetchStep gets the addresses, by a lookup for a name or from the literal
 * itself, and calls the verdict from the event loop inside a NetworkInputScope.
 */
#include "platform/FetchTargetCheck.h"

#include "platform/ListeningPorts.h"
#include "platform/NetworkInput.h"

#include <QHostInfo>
#include <QNetworkInterface>
#include <QObject>

#include <algorithm>

namespace platform {
namespace {

QString zoneName(AddressZone zone)
{
    switch (zone) {
    case AddressZone::Internet: return QStringLiteral("the internet");
    case AddressZone::PrivateNetwork: return QStringLiteral("a private network");
    case AddressZone::ThisMachine: return QStringLiteral("this machine");
    }
    return {};
}

quint16 portOf(const QUrl& url)
{
    return quint16(url.port(url.scheme() == QLatin1String("https") ? 443 : 80));
}

} // namespace

FetchStepVerdict judgeFetchStep(const QUrl& url, const QList<QHostAddress>& hostAddresses,
                                std::optional<AddressZone> redirectedFrom, const QList<QHostAddress>& machineAddresses)
{
    // A name without addresses is out of this machine's reach as far as the check can tell.
    AddressZone nearest = AddressZone::Internet;
    AddressZone farthest = hostAddresses.isEmpty() ? AddressZone::Internet : AddressZone::ThisMachine;
    for (const QHostAddress& address : hostAddresses) {
        const AddressZone zone = zoneOf(address, machineAddresses);
        nearest = std::max(nearest, zone);
        farthest = std::min(farthest, zone);
    }
    // Leaving out the user info keeps a user name or password out of the failure text.
    const QString shown = url.toString(QUrl::RemoveUserInfo);
    if (nearest == AddressZone::ThisMachine && isListeningPort(portOf(url)))
        return Failure{0, QStringLiteral("Not fetched: %1 leads to a port this program listens on").arg(shown)};
    // Zones compare by their declared order, so "greater" means nearer. A redirect from Internet
    // whose nearest address is PrivateNetwork is refused.
    if (redirectedFrom && nearest > *redirectedFrom)
        return Failure{0,
                       QStringLiteral("A redirect from %1 to %2 is not followed: %3")
                           .arg(zoneName(*redirectedFrom), zoneName(nearest), shown)};
    // The connection may take any of the addresses: a redirect is judged against the
    // farthest.
    return farthest;
}

void checkFetchStep(const QUrl& url, std::optional<AddressZone> redirectedFrom, QObject* context,
                    std::function<void(const FetchStepVerdict&)> verdict)
{
    auto judge = [url, redirectedFrom, verdict = std::move(verdict)](const QList<QHostAddress>& addresses) {
        NetworkInputScope input;
        verdict(judgeFetchStep(url, addresses, redirectedFrom, QNetworkInterface::allAddresses()));
    };
    // The address is null when the host is a name and not an address literal; only then is a
    // lookup made.
    const QHostAddress literal(url.host());
    // For a literal, the queued call keeps the verdict out of this call, as it is for a lookup.
    if (literal.isNull())
        QHostInfo::lookupHost(url.host(), context,
                              [judge = std::move(judge)](const QHostInfo& info) { judge(info.addresses()); });
    else
        QMetaObject::invokeMethod(
            context, [judge = std::move(judge), literal] { judge({literal}); }, Qt::QueuedConnection);
}

} // namespace platform
