#pragma once
// Where a fetch may go, judged step by step: at its start and at every redirect, before
// the step's connection is made.
//
// - No step goes to this machine on a port the program listens on (ListeningPorts.h):
//   the program's listeners trust a peer on this machine, and a fetch carries words of
//   an address that anyone may have written.
// - A redirect leads no nearer to this machine than the host that sent it
//   (AddressZone.h): one from the internet is not followed into a private network or to
//   this machine, one from a private network not to this machine.
//
// A host given as a name is judged by every address it resolves to, nearest first.
// A name that resolves to nothing is left to the network layer, whose own connect then
// fails (or a proxy that knows the name carries the fetch); it counts as on the
// internet.
#include "platform/AddressZone.h"
#include "platform/Expected.h"

#include <QHostAddress>
#include <QList>
#include <QUrl>

#include <functional>
#include <optional>

class QObject;

namespace platform {

// The zone of the step's host, against which a redirect it sends is judged, or why the
// step is refused.
using FetchStepVerdict = Expected<AddressZone>;

// Judges the step to url, whose host has the given addresses. redirectedFrom: the zone
// of the host whose redirect leads there; none for a fetch's start.
FetchStepVerdict judgeFetchStep(const QUrl& url, const QList<QHostAddress>& hostAddresses,
                                std::optional<AddressZone> redirectedFrom, const QList<QHostAddress>& machineAddresses);

// Judges the step to url with its host's addresses: an address as it stands, a name
// resolved in the background. The verdict comes from the event loop, never from inside
// this call, and not at all once context is gone.
void checkFetchStep(const QUrl& url, std::optional<AddressZone> redirectedFrom, QObject* context,
                    std::function<void(const FetchStepVerdict&)> verdict);

} // namespace platform
