/*
 * Reads a path's identity with lstat and compares two readings, so a later look can tell whether
 * the file was replaced or changed; untouched adds the status-change time to what sameFile
 * compares.
 */
#include "update/FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

namespace updater {

bool FileIdentity::sameFile(const FileIdentity& other) const
{
    return device == other.device && inode == other.inode && size == other.size
        && modifiedSeconds == other.modifiedSeconds && modifiedNanoseconds == other.modifiedNanoseconds;
}

bool FileIdentity::untouched(const FileIdentity& other) const
{
    return sameFile(other) && changedSeconds == other.changedSeconds && changedNanoseconds == other.changedNanoseconds;
}

std::optional<FileIdentity> fileIdentity(const QString& path)
{
    struct stat status {};
    // lstat describes a final symbolic link itself, not its target.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev,          status.st_ino,         status.st_size,        status.st_mtim.tv_sec,
                        status.st_mtim.tv_nsec, status.st_ctim.tv_sec, status.st_ctim.tv_nsec};
}

bool untouched(const std::optional<FileIdentity>& before, const std::optional<FileIdentity>& now)
{
    // Two failed readings count as untouched; one failed and one present do not.
    if (!before || !now)
        return !before && !now;
    return before->untouched(*now);
}

} // namespace updater
