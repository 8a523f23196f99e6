/*
 * Decides whether the download is there by stat-ing its folder, refusing a folder that is not the
 * effective user's or that group or others may write to, then reading the folder's entries for a
 * byte-exact match of the file name and stat-ing that entry, which must be a regular file.
 */
#include "DownloadListing.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace updater {
namespace {

platform::Failure systemError(const QString& what, const QString& path, int error)
{
    return {0, QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(error)))};
}

// Passes when the folder is the user's own and closed to other writers.
platform::Expected<void> checkPrivacy(const QString& folder, const struct stat& status)
{
    if (!S_ISDIR(status.st_mode))
        return platform::Failure{0, QStringLiteral("The download folder %1 is not a folder.").arg(folder)};
    // Example: a folder of this user with mode 0755 passes; 0775 (group write) or 0757 (others
    // write) is refused, as is any folder owned by another uid.
    if (status.st_uid != geteuid() || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return platform::Failure{
            0,
            QStringLiteral("The download folder %1 is open to other users; nothing is installed from it.").arg(folder)};
    return {};
}

bool isRegularFile(const QByteArray& path)
{
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

platform::Expected<bool> listDownloadedFile(const QString& path)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    const QByteArray folderName = QFile::encodeName(folder);
    const QByteArray wantedName = QFile::encodeName(file.fileName());

    struct stat status {};
    if (::stat(folderName.constData(), &status) != 0) {
        // Only a missing folder means not found; any other stat error is a failure.
        if (errno != ENOENT)
            return systemError(QStringLiteral("Cannot read the download folder"), folder, errno);
        return false;
    }
    if (const platform::Expected<void> privateFolder = checkPrivacy(folder, status); !privateFolder)
        return privateFolder.failure();

    const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(folderName.constData()), ::closedir);
    if (!directory)
        return systemError(QStringLiteral("Cannot list the download folder"), folder, errno);
    // readdir returns null both at the end and on an error, so errno is cleared first and checked
    // after the loop to tell the two apart.
    errno = 0;
    while (const dirent* entry = ::readdir(directory.get())) {
        // QByteArray compares bytes exactly, so an entry that differs only in letter case does not
        // match.
        if (wantedName == entry->d_name)
            return isRegularFile(folderName + '/' + wantedName);
    }
    if (errno != 0)
        return systemError(QStringLiteral("Cannot list the download folder"), folder, errno);
    return false;
}

} // namespace updater
