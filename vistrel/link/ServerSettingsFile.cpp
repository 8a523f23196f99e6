/*
 * Stores the primary and backup reflector addresses as two raw lines of ServerSettings.txt in the
 * program's folder, and reads back the first value of each line.
 */
#include "link/ServerSettingsFile.h"

#include "link/SettingsFileLines.h"
#include "platform/ProgramFolder.h"

namespace {

QString serverSettingsPath()
{
    return platform::programFile(QStringLiteral("ServerSettings.txt"));
}

} // namespace

platform::Expected<void> writeServerSettingsFile(const ServerAddresses& addresses)
{
    return platform::writeRawLines(serverSettingsPath(), {addresses.primary, addresses.backup});
}

ServerAddresses readServerSettingsFile()
{
    const QList<QByteArray> values = readFirstValueOfLines(serverSettingsPath(), 2);
    return {values[0], values[1]};
}
