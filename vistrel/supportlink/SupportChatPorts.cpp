/*
 * Reads the support chat's ports from the settings store and falls back to the defaults in
 * SupportChatPorts. The file's own section is checked first, then the key saved under the
 * program's name. If there is no settings store, every port keeps its default.
 */
#include "supportlink/SupportChatPorts.h"

#include "common/SettingsKeys.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

#include <optional>

namespace chat {

namespace {

std::optional<int> portNumber(const QByteArray& text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    // " 8080 " trims to 8080. Text such as "70000" or "abc" gives nothing, so the caller moves on
    // to the next source.
    return ok && port >= 0 && port <= 65535 ? std::optional<int>(port) : std::nullopt;
}

// The port the file's own section gives, else the one stored under the program's
// name, else the usual one.
int port(const platform::SettingsStore& store, const QByteArray& key, int usual)
{
    if (const std::optional<int> written = portNumber(store.getInFileSection(kSupportChatSection, key)))
        return *written;
    return portNumber(store.get(kSettingsApplication, kSupportChatSection, key)).value_or(usual);
}

} // namespace

SupportChatPorts supportChatPorts()
{
    SupportChatPorts ports;
    const platform::SettingsStore* store = platform::services().settings;
    if (!store)
        return ports;
    ports.listener = port(*store, kListenPortKey, ports.listener);
    // Channel keys count from 1, so channels[0] is read from channelPortKey(1).
    for (int i = 0; i < int(ports.channels.size()); ++i)
        ports.channels[size_t(i)] = port(*store, channelPortKey(i + 1), ports.channels[size_t(i)]);
    ports.offlineMessage = port(*store, kOfflineMessagePortKey, ports.offlineMessage);
    return ports;
}

} // namespace chat
