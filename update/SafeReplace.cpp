/*
 * Builds a replacement out of FileSteps calls: copyBeside makes and checks the temporary copy,
 * replaceFileSafely adds the rename, and each removes the copy on any failure once it exists.
 */
#include "SafeReplace.h"

namespace updater {
namespace {

// Everything after the copy exists but the rename; on failure the caller removes the copy.
Expected<void> checkCopy(const QString& source, const QString& copy, const QString& modeFrom, FileSteps& steps)
{
    // Example: a 1000-byte source with a 1000-byte copy passes; a 998-byte copy, or a 0-byte
    // source and copy, is refused.
    const Expected<qint64> sourceSize = steps.fileSize(source);
    if (!sourceSize)
        return sourceSize.failure();
    const Expected<qint64> copySize = steps.fileSize(copy);
    if (!copySize)
        return copySize.failure();
    // An empty file would leave nothing runnable at destination.
    if (*copySize != *sourceSize || *copySize == 0)
        return platform::Failure{
            0,
            QStringLiteral("The copy of %1 has %2 bytes instead of %3.").arg(source).arg(*copySize).arg(*sourceSize)};

    // The mode comes from modeFrom, not from source: a backup takes the installed file's bits and
    // a put-back takes the backup's.
    const Expected<unsigned> mode = steps.fileMode(modeFrom);
    if (!mode)
        return mode.failure();
    return steps.setMode(copy, *mode);
}

} // namespace

Expected<QString> copyBeside(const QString& source, const QString& destination, const QString& modeFrom,
                             FileSteps& steps)
{
    const Expected<QString> copy = steps.copyToTemporary(source, destination);
    if (!copy)
        return copy.failure();
    if (const Expected<void> checked = checkCopy(source, *copy, modeFrom, steps); !checked) {
        steps.remove(*copy);
        return checked.failure();
    }
    return copy;
}

Expected<void> replaceFileSafely(const QString& source, const QString& destination, const QString& modeFrom,
                                 FileSteps& steps)
{
    const Expected<QString> copy = copyBeside(source, destination, modeFrom, steps);
    if (!copy)
        return copy.failure();
    const Expected<void> replaced = steps.renameOver(*copy, destination);
    // A failed rename leaves destination as it was, so only the copy needs removing.
    if (!replaced)
        steps.remove(*copy);
    return replaced;
}

} // namespace updater
