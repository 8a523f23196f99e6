/*
 * Reads the "Do not Load Icons" box state from OptionSettings.txt and writes it back. The read
 * takes only the first value of the file's first line and reads it as a leading number. The write
 * replaces the file with one line, so state 2 becomes " 2", with owner-only access.
 */
#include "tools/OptionSettingsFile.h"

#include "link/SettingsFileLines.h"
#include "platform/ProgramFolder.h"
#include "tools/BoxStateText.h"

namespace {

QString optionSettingsPath()
{
    return platform::programFile(QStringLiteral("OptionSettings.txt"));
}

} // namespace

std::optional<int> readIconBoxStateFile()
{
    return boxStateFromLeadingNumber(readFirstValueOfLines(optionSettingsPath(), 1).first());
}

platform::Expected<void> writeIconBoxStateFile(int state)
{
    return platform::writeRawLines(optionSettingsPath(), {' ' + QByteArray::number(state)},
                                   platform::FileAccess::OwnerOnly);
}
