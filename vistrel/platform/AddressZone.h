#pragma once
// How near an address is to this machine, for the fetches' checks (FetchTargetCheck.h):
// out on the internet, in a private network (the local network, a carrier's shared
// space, link-local), or this machine itself (loopback, the unspecified address, which
// a connect takes for this machine, and any address of its own interfaces).
#include <QHostAddress>
#include <QList>

namespace platform {

// In order of nearness: a later zone is nearer to this machine.
enum class AddressZone {
    Internet,
    PrivateNetwork,
    ThisMachine,
};

// The zone of address, given the addresses of this machine's interfaces. An IPv4
// address counts alike in its IPv6-mapped form.
AddressZone zoneOf(const QHostAddress& address, const QList<QHostAddress>& machineAddresses);
// The same with the interfaces' addresses as they are now.
AddressZone zoneOf(const QHostAddress& address);

} // namespace platform
