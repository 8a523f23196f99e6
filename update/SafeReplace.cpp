#include "SafeReplace.h"

namespace updater {
namespace {

// Everything after the copy exists; on failure the caller removes the copy.
Expected<void> finishCopy(const QString& source, const QString& copy, const QString& destination,
                          const QString& modeFrom, FileSteps& steps)
{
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

    const Expected<unsigned> mode = steps.fileMode(modeFrom);
    if (!mode)
        return mode.failure();
    if (const Expected<void> modeSet = steps.setMode(copy, *mode); !modeSet)
        return modeSet;
    return steps.renameOver(copy, destination);
}

} // namespace

Expected<void> replaceFileSafely(const QString& source, const QString& destination, const QString& modeFrom,
                                 FileSteps& steps)
{
    const Expected<QString> copy = steps.copyToTemporary(source, destination);
    if (!copy)
        return copy.failure();
    const Expected<void> replaced = finishCopy(source, *copy, destination, modeFrom, steps);
    if (!replaced)
        steps.remove(*copy);
    return replaced;
}

} // namespace updater
