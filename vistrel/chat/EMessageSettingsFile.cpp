/*
 * Keeps the sender's name, user id and e-mail as three lines of a file in the program folder.
 */
#include "chat/EMessageSettingsFile.h"

#include "platform/Codec.h"
#include "platform/ListInputReader.h"
#include "platform/ProgramFolder.h"

namespace chat {

namespace {

QString settingsPath()
{
    return platform::programFile(QString::fromLatin1(kEMessageSettingsFile));
}

} // namespace

std::optional<SenderDetails> readSenderDetails()
{
    std::optional<platform::ListInputReader> file = platform::ListInputReader::fromFile(settingsPath());
    // When fromFile gives no reader there are no details; the lines are read back in the order
    // writeSenderDetails writes them.
    if (!file)
        return std::nullopt;
    SenderDetails details;
    details.name = file->next();
    details.userId = file->next();
    details.eMail = file->next();
    return details;
}

platform::Expected<void> writeSenderDetails(const SenderDetails& details)
{
    using platform::trimBlanks;
    // Blanks are trimmed from each value before it is written.
    return platform::writeRawLines(settingsPath(),
                                   {trimBlanks(details.name), trimBlanks(details.userId), trimBlanks(details.eMail)});
}

} // namespace chat
