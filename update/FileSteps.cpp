/*
 * Implements each file step with POSIX calls and turns any error into a failure whose text names
 * the action, the path and the system's message. copyToTemporary chains open, mkostemp, a
 * read-write loop and fsync, and removes its temporary file when a later step fails.
 */
#include "FileSteps.h"

#include "update/FileDescriptor.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace updater {
namespace {

// Reads errno when called, so it has to come straight after the failing call, before anything else
// can change errno.
platform::Failure systemError(const QString& what, const QString& path)
{
    return {0, QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(errno)))};
}

bool writeAll(int fd, const char* data, ssize_t length)
{
    // write may take fewer bytes than asked; the loop moves past what was taken and retries after
    // EINTR, and a result of 0 counts as failure so the loop cannot spin.
    while (length > 0) {
        const ssize_t written = ::write(fd, data, size_t(length));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        length -= written;
    }
    return true;
}

// On failure the temporary file is still there for the caller to remove.
Expected<void> copyBytes(int from, int to, const QString& source, const QString& temporary)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t read = ::read(from, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return systemError(QStringLiteral("Cannot read"), source);
        if (read == 0)
            break;
        if (!writeAll(to, buffer, read))
            return systemError(QStringLiteral("Cannot write"), temporary);
    }
    // The data is forced to disk before the caller can rename the copy into place.
    if (::fsync(to) != 0)
        return systemError(QStringLiteral("Cannot flush"), temporary);
    return {};
}

} // namespace

Expected<QString> FileSteps::copyToTemporary(const QString& source, const QString& destination)
{
    const FileDescriptor from(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
    if (from.get() < 0)
        return systemError(QStringLiteral("Cannot open"), source);

    const QFileInfo target(destination);
    // Example: destination /opt/app/vistrel gives /opt/app/.vistrel.new-XXXXXX; the copy sits in
    // the destination's folder, so the later rename stays within one file system.
    QByteArray pattern = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                                           + QStringLiteral(".new-XXXXXX"));
    // mkostemp replaces the six X in pattern with a unique suffix and creates the file
    // exclusively; O_CLOEXEC closes the descriptor in programs this process executes.
    FileDescriptor to(::mkostemp(pattern.data(), O_CLOEXEC));
    if (to.get() < 0)
        return systemError(QStringLiteral("Cannot create a file beside"), destination);
    const QString temporary = QFile::decodeName(pattern);

    Expected<void> copied = copyBytes(from.get(), to.get(), source, temporary);
    // A failed close counts as a failed write only when the copy itself succeeded, so the first
    // error is the one reported.
    if (!to.close() && copied.ok())
        copied = systemError(QStringLiteral("Cannot write"), temporary);
    if (!copied.ok()) {
        remove(temporary);
        return copied.failure();
    }
    return temporary;
}

Expected<qint64> FileSteps::fileSize(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return systemError(QStringLiteral("Cannot read the size of"), path);
    return qint64(status.st_size);
}

Expected<unsigned> FileSteps::fileMode(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return systemError(QStringLiteral("Cannot read the mode of"), path);
    return unsigned(status.st_mode & 0777);
}

Expected<void> FileSteps::setMode(const QString& path, unsigned mode)
{
    if (::chmod(QFile::encodeName(path).constData(), mode) != 0)
        return systemError(QStringLiteral("Cannot set the mode of"), path);
    return {};
}

Expected<void> FileSteps::renameOver(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return systemError(QStringLiteral("Cannot move %1 to").arg(from), to);
    return {};
}

void FileSteps::remove(const QString& path)
{
    ::unlink(QFile::encodeName(path).constData());
}

} // namespace updater
