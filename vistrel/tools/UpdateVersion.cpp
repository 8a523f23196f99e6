/*
 * Builds the running version's text and compares it with the version text fetched from the server,
 * once line ends are removed and blanks are trimmed.
 */
#include "tools/UpdateVersion.h"

#include "platform/Codec.h"

QByteArray versionText(int major, int minor, int revision)
{
    return QByteArray::number(major) + '.' + QByteArray::number(minor) + '.' + QByteArray::number(revision);
}

QByteArray withoutLineEnds(const QByteArray& fetchedText)
{
    QByteArray text = fetchedText;
    // Removes every CR and LF, not only trailing ones, so "2.0.5\r\n" compares as "2.0.5".
    text.removeIf([](char c) { return c == '\r' || c == '\n'; });
    return text;
}

QByteArray offeredVersion(const QByteArray& fetchedText)
{
    return platform::trimBlanks(withoutLineEnds(fetchedText));
}

bool isRunningVersion(const QByteArray& fetchedText, const QByteArray& runningVersion)
{
    return offeredVersion(fetchedText) == platform::trimBlanks(runningVersion);
}
