#pragma once
// The file operations a safe replacement is made of, behind one interface so tests
// can make any one of them fail. Each gives its result or the failure with its
// description.
#include "platform/Expected.h"

#include <QString>
#include <QtGlobal>

namespace updater {

using platform::Expected;

class FileSteps {
public:
    virtual ~FileSteps() = default;

    // Copies source, flushed to disk, into a new file in the folder of destination
    // (a hidden name derived from destination's) and gives back the new file's path.
    // A failed copy leaves no file behind.
    virtual Expected<QString> copyToTemporary(const QString& source, const QString& destination);
    virtual Expected<qint64> fileSize(const QString& path);
    // The permission bits (rwx for user, group and others).
    virtual Expected<unsigned> fileMode(const QString& path);
    virtual Expected<void> setMode(const QString& path, unsigned mode);
    // Puts from in the place of to in one step: to is either the old file or the new one.
    virtual Expected<void> renameOver(const QString& from, const QString& to);
    virtual void remove(const QString& path);
};

} // namespace updater
