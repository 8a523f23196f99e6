#include "platform/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

} // namespace

Expected<void> writeFileAtomically(const QString& path, const QByteArray& content, FileAccess access)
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
    if (file.write(content) != content.size() || !file.commit())
        return writeFailure(file);
    return {};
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
    return writeFileAtomically(path, content, access);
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
    return writeFileAtomically(path, content, access);
}

std::optional<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace platform
