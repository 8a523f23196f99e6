#pragma once
// The TCP ports this program listens on, in one place for the whole run: a listener
// claims its port, and every fetch asks here before it goes to an address of this
// machine (FetchTargetCheck.h), so that no fetch the program makes can reach one of its
// own listeners, whose peers are trusted by their address.
//
// A listener claims its port for as long as the port stays its own, also while it does
// not listen for a moment (between a connection it took and its next listen).
#include <QtGlobal>

namespace platform {

// True while a claim holds port.
bool isListeningPort(quint16 port);

// Holds one port in the set from its making to its end (or reset). Two claims of the
// same port count twice: the port leaves the set with the last of them.
class ListeningPortClaim {
public:
    ListeningPortClaim() = default;
    explicit ListeningPortClaim(quint16 port);
    ~ListeningPortClaim();

    ListeningPortClaim(ListeningPortClaim&& other) noexcept;
    ListeningPortClaim& operator=(ListeningPortClaim&& other) noexcept;
    ListeningPortClaim(const ListeningPortClaim&) = delete;
    ListeningPortClaim& operator=(const ListeningPortClaim&) = delete;

    // Gives the port back; the claim then holds none.
    void reset();

private:
    quint16 port_ = 0;
    bool held_ = false;
};

} // namespace platform
