#include "platform/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char kLineEnd[] = "\r\n";

Failure failure(int number, const char* description)
{
    return {number, QString::fromLatin1(description)};
}

Failure writeFailure(const QFileDevice& file)
{
    return file.error() == QFileDevice::ResourceError ? failure(61, "Disk full") : failure(57, "Device I/O error");
}

Expected<void> namingFile(Expected<void> written, const QString& path)
{
    if (written)
        return written;
    return namingFile(written.failure(), path);
}

enum class Ending { Replace, Discard };

// The atomic write's steps: the content goes to a new file beside `path`, which then
// replaces it (Ending::Replace) or is thrown away, leaving it as it was (Ending::Discard).
Expected<void> writeBeside(const QString& path, const QByteArray& content, FileAccess access, Ending ending)
{
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return failure(76, "Path not found");

    QSaveFile file(path);
    // Unbuffered, so a failing write is seen at once: a write that fails only
    // when the buffer is flushed inside commit() would go unnoticed, and the
    // truncated file would replace the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(75, "Path/File access error");
    // Set before any byte is written, so the text is never readable by others.
    if (access == FileAccess::OwnerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return failure(75, "Path/File access error");
    }
    if (file.write(content) != content.size())
        return writeFailure(file);
    if (ending == Ending::Discard) {
        file.cancelWriting();
        return {};
    }
    if (!file.commit())
        return writeFailure(file);
    return {};
}

} // namespace

Failure namingFile(const Failure& failed, const QString& path)
{
    return {failed.number, failed.description + QStringLiteral(": ") + QDir::toNativeSeparators(path)};
}

Expected<void> writeFileAtomically(const QString& path, const QByteArray& content, FileAccess access)
{
    return writeBeside(path, content, access, Ending::Replace);
}

std::optional<Failure> trialWriteFailure(const QString& path, qint64 bytes)
{
    // The nearest folder on the way to the file that exists; a file in the way is passed.
    QString folder = QFileInfo(path).absolutePath();
    while (!QFileInfo(folder).isDir()) {
        const QString above = QFileInfo(folder).absolutePath();
        if (above == folder)
            break;
        folder = above;
    }
    const Expected<void> tried = writeBeside(folder + u'/' + QFileInfo(path).fileName(), QByteArray(bytes, '\0'),
                                             FileAccess::Default, Ending::Discard);
    if (tried)
        return std::nullopt;
    return tried.failure();
}

Expected<void> appendToFile(const QString& path, const QByteArray& content, FileAccess access)
{
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return failure(76, "Path not found");

    constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile file(path);
    // Unbuffered, so that a failing write is seen at once and undone.
    const QIODevice::OpenMode mode = QIODevice::Append | QIODevice::Unbuffered;
    if (!(access == FileAccess::OwnerOnly ? file.open(mode, kOwnerOnly) : file.open(mode)))
        return failure(75, "Path/File access error");
    // A file made by someone else before is set too, before any byte is written.
    if (access == FileAccess::OwnerOnly && !file.setPermissions(kOwnerOnly))
        return failure(75, "Path/File access error");
    const qint64 before = file.size();
    if (file.write(content) != content.size()) {
        const Failure failed = writeFailure(file);
        file.resize(before);
        return failed;
    }
    return {};
}

Expected<void> writeRawLines(const QString& path, const QList<QByteArray>& lines, FileAccess access)
{
    QByteArray content;
    for (const QByteArray& line : lines)
        content += line + kLineEnd;
    return namingFile(writeFileAtomically(path, content, access), path);
}

Expected<void> writeRecords(const QString& path, const QList<QList<QByteArray>>& records, FileAccess access)
{
    QByteArray content;
    for (const QList<QByteArray>& record : records) {
        for (qsizetype i = 0; i < record.size(); ++i) {
            if (i > 0)
                content += ',';
            content += '"' + record[i] + '"';
        }
        content += kLineEnd;
    }
    return namingFile(writeFileAtomically(path, content, access), path);
}

namespace {

// readRegularFile's steps, whose failures give the kind alone.
Expected<QByteArray> readWithinBound(const QString& path, qint64 maxBytes)
{
    // Opened without blocking: a FIFO with no writer would otherwise hold open() until
    // one comes. The kind is then told from the open file, after any link was followed.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? failure(53, "File not found")
                                                   : failure(75, "Path/File access error");
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return failure(75, "Path/File access error");
    const Failure tooLarge{75, QStringLiteral("File larger than %1 bytes").arg(maxBytes)};
    if (status.st_size > maxBytes)
        return tooLarge;

    // Read to the end, but never past the bound: the file may grow while it is read.
    QByteArray content(qsizetype(status.st_size), Qt::Uninitialized);
    qint64 length = 0;
    for (;;) {
        if (length == content.size()) {
            if (length > maxBytes)
                return tooLarge;
            content.resize(std::min<qint64>(maxBytes + 1, std::max<qint64>(length * 2, 4096)));
        }
        const ssize_t got = ::read(fd, content.data() + length, size_t(content.size() - length));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failure(75, "Path/File access error");
        if (got == 0)
            break;
        length += got;
    }
    if (length > maxBytes)
        return tooLarge;
    content.truncate(length);
    return content;
}

} // namespace

Expected<QByteArray> readRegularFile(const QString& path, qint64 maxBytes)
{
    Expected<QByteArray> content = readWithinBound(path, maxBytes);
    if (!content)
        return namingFile(content.failure(), path);
    return content;
}

std::optional<QByteArray> readFile(const QString& path)
{
    Expected<QByteArray> content = readRegularFile(path, kReadFileLimit);
    if (!content)
        return std::nullopt;
    return std::move(content.value());
}

} // namespace platform
