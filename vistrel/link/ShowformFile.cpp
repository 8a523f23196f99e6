/*
 * Writes and reads the one-line Showform.txt in the program's folder, which holds "1" or "0" for
 * whether the user settings window opens at start-up.
 */
#include "link/ShowformFile.h"

#include "link/SettingsFileLines.h"
#include "platform/ProgramFolder.h"

namespace {

QString showformPath()
{
    return platform::programFile(QStringLiteral("Showform.txt"));
}

} // namespace

platform::Expected<void> writeShowformFile(bool showAtStartUp)
{
    return platform::writeRawLines(showformPath(), {showAtStartUp ? QByteArray("1") : QByteArray("0")});
}

QByteArray readShowformFile()
{
    return readFirstValueOfLines(showformPath(), 1).first();
}
