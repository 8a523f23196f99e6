/*
 * Maps each transfer state to the status lines the update check shows. It does so by indexing a
 * table of texts laid out in the order of the state enum, and the Disconnected state gets a second
 * line after its own.
 */
#include "tools/UpdateTransferTexts.h"

#include <array>

namespace {

// In the order of platform::HttpTransfer::State.
constexpr std::array<const char*, 13> kStateTexts = {
    "No state to report ...",
    "Looking up the IP address of the specified host computer ...",
    "Successfully found the IP address of the specified host computer ...",
    "Connecting to the host computer ...",
    "Successfully connected to the host computer ...",
    "Sending a request to the host computer...",
    "Successfully sent the request ...",
    "Receiving a response from the host computer ...",
    "Successfully received a response from the host computer ...",
    "Disconnecting from the host computer ...",
    "Successfully disconnected from the host computer ...",
    "An error occurred in communicating with the host computer ...",
    "The request has completed and all data has been received ...",
};

// Fails the build when the table and the enum differ in length, as long as Completed is the last
// state; a state added without a text would otherwise index past the table.
static_assert(kStateTexts.size() == std::size_t(platform::HttpTransfer::State::Completed) + 1);

} // namespace

QStringList transferStateTexts(platform::HttpTransfer::State state)
{
    QStringList texts{QString::fromLatin1(kStateTexts[std::size_t(state)])};
    if (state == platform::HttpTransfer::State::Disconnected)
        texts.append(QStringLiteral("Shutting Down ..."));
    return texts;
}
