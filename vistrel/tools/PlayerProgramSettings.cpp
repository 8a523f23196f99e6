/*
 * Turns a player kind into its program path, which the settings store holds under the kind's key.
 * The kind's default path is used when nothing is stored. playerProgramName keeps only the file
 * name of that path, which the player search uses as its search text.
 */
#include "tools/PlayerProgramSettings.h"

#include "common/SettingsKeys.h"
#include "platform/Codec.h"
#include "platform/SettingsStore.h"

#include <QFileInfo>

namespace {

const SettingsKey& keyOf(PlayerKind kind)
{
    return kind == PlayerKind::MediaPlayer ? kMediaPlayerKey : kStreamPlayerKey;
}

QByteArray defaultOf(PlayerKind kind)
{
    return kind == PlayerKind::MediaPlayer ? QByteArray(kDefaultMediaPlayerProgram)
                                           : QByteArray(kDefaultStreamPlayerProgram);
}

} // namespace

QString playerProgram(PlayerKind kind)
{
    const SettingsKey& place = keyOf(kind);
    // Read without a default, so both an absent key and an empty stored text fall back to the
    // default path.
    const QByteArray stored = platform::settingsStore().get(kSettingsApplication, place.section, place.key);
    // The store holds bytes, which are decoded as CP1252 into the path.
    return platform::fromCp1252(stored.isEmpty() ? defaultOf(kind) : stored);
}

QString playerProgramName(PlayerKind kind)
{
    // Keeps the last part of the path, so "/opt/player/bin/play" gives "play".
    return QFileInfo(playerProgram(kind)).fileName();
}
