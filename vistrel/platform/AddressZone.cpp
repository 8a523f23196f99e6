#include "platform/AddressZone.h"

#include <QNetworkInterface>

#include <span>

namespace platform {
namespace {

// An IPv4 address in its own form, and an address without a scope (fe80::1%eth0 is
// fe80::1), so that forms of one address compare alike.
QHostAddress plainForm(const QHostAddress& address)
{
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    if (isIpv4)
        return QHostAddress(ipv4);
    QHostAddress plain = address;
    plain.setScopeId(QString());
    return plain;
}

struct Subnet {
    const char* network;
    int length;
};

// The networks no host on the internet has an address of: the private networks of
// IPv4, a carrier's shared space, link-local, and IPv6's unique local, link-local and
// former site-local ones.
constexpr Subnet kPrivateNetworks[] = {
    {"10.0.0.0", 8},     {"172.16.0.0", 12}, {"192.168.0.0", 16}, {"100.64.0.0", 10},
    {"169.254.0.0", 16}, {"fc00::", 7},      {"fe80::", 10},      {"fec0::", 10},
};

// 0.0.0.0/8 and :: are no peer's address: a connect to them reaches this machine.
constexpr Subnet kUnspecified[] = {{"0.0.0.0", 8}, {"::", 128}};

bool inAnyOf(const QHostAddress& address, std::span<const Subnet> subnets)
{
    for (const Subnet& subnet : subnets) {
        if (address.isInSubnet(QHostAddress(QLatin1String(subnet.network)), subnet.length))
            return true;
    }
    return false;
}

bool isThisMachine(const QHostAddress& address, const QList<QHostAddress>& machineAddresses)
{
    if (address.isLoopback() || inAnyOf(address, kUnspecified))
        return true;
    for (const QHostAddress& own : machineAddresses) {
        if (plainForm(own) == address)
            return true;
    }
    return false;
}

} // namespace

AddressZone zoneOf(const QHostAddress& address, const QList<QHostAddress>& machineAddresses)
{
    const QHostAddress plain = plainForm(address);
    if (isThisMachine(plain, machineAddresses))
        return AddressZone::ThisMachine;
    if (inAnyOf(plain, kPrivateNetworks))
        return AddressZone::PrivateNetwork;
    return AddressZone::Internet;
}

AddressZone zoneOf(const QHostAddress& address)
{
    return zoneOf(address, QNetworkInterface::allAddresses());
}

} // namespace platform
