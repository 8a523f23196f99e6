/*
 * Keeps one process-wide count of claims per port behind a mutex: a claim adds one when made and
 * takes one off on reset or destruction, and a port listens while its count is above zero. A move
 * hands the hold over without changing the count.
 */
#include "platform/ListeningPorts.h"

#include <QMutex>
#include <QMutexLocker>

#include <map>
#include <utility>

namespace platform {
namespace {

// The claims of each port. A listener and a fetch may live on different threads.
struct ClaimedPorts {
    QMutex mutex;
    std::map<quint16, int> claims;
};

ClaimedPorts& claimedPorts()
{
    // A function-local static, built once on first use from whichever thread asks first.
    static ClaimedPorts ports;
    return ports;
}

} // namespace

bool isListeningPort(quint16 port)
{
    ClaimedPorts& ports = claimedPorts();
    const QMutexLocker lock(&ports.mutex);
    return ports.claims.count(port) != 0;
}

ListeningPortClaim::ListeningPortClaim(quint16 port) : port_(port), held_(true)
{
    ClaimedPorts& ports = claimedPorts();
    const QMutexLocker lock(&ports.mutex);
    ++ports.claims[port];
}

ListeningPortClaim::~ListeningPortClaim()
{
    reset();
}

ListeningPortClaim::ListeningPortClaim(ListeningPortClaim&& other) noexcept
    : port_(other.port_), held_(std::exchange(other.held_, false))
{
}

ListeningPortClaim& ListeningPortClaim::operator=(ListeningPortClaim&& other) noexcept
{
    if (this != &other) {
        reset();
        port_ = other.port_;
        held_ = std::exchange(other.held_, false);
    }
    return *this;
}

void ListeningPortClaim::reset()
{
    // The exchange both tests and clears the hold, so a second reset or a moved-from claim changes
    // no count.
    if (!std::exchange(held_, false))
        return;
    ClaimedPorts& ports = claimedPorts();
    const QMutexLocker lock(&ports.mutex);
    const auto claim = ports.claims.find(port_);
    if (--claim->second == 0)
        ports.claims.erase(claim);
}

} // namespace platform
