/*
 * Writes one player-path file in the program's folder, as one line the files' readers take back as
 * the whole path. A path that holds a comma, or starts with a blank or a double quote, is wrapped
 * in double quotes. A path that needs quotes and holds a double quote is refused with a failure,
 * and nothing is written.
 */
#include "tools/PlayerPathFile.h"

#include "platform/ProgramFolder.h"
#include "platform/StandardErrors.h"

QString playerPathFileName(PlayerKind kind)
{
    return kind == PlayerKind::RealPlayer ? QStringLiteral("Real.txt") : QStringLiteral("MediaPlay.txt");
}

std::optional<QByteArray> playerPathLine(const QByteArray& path)
{
    // "/opt/a,b/play" has a comma and becomes "\"/opt/a,b/play\"". A path such as ab"c, which
    // needs no quotes, is written as it stands.
    const bool needsQuotes = path.contains(',') || path.startsWith(' ') || path.startsWith('"');
    if (!needsQuotes)
        return path;
    if (path.contains('"'))
        return std::nullopt;
    return '"' + path + '"';
}

platform::Expected<void> writePlayerPathFile(PlayerKind kind, const QByteArray& path)
{
    const QString name = playerPathFileName(kind);
    const std::optional<QByteArray> line = playerPathLine(path);
    if (!line) {
        return platform::Failure{
            platform::errors::kBadFileNameOrNumber,
            QStringLiteral("The path cannot be stored in %1 because of its double quote").arg(name)};
    }
    // Unlike OptionSettings.txt, the path file is written without the owner-only access.
    return platform::writeRawLines(platform::programFile(name), {*line});
}
