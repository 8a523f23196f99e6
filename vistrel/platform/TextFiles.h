#pragma once
// Reading and writing the program's text files, byte for byte (no codec).
//
// Files are written in two forms: raw lines (each value followed by CR LF)
// and records (each value in double quotes, the values of a record separated
// by commas, the record followed by CR LF). A double quote inside a value is
// written as it is, since the files' readers know no escape for it. Both are
// read back with ListInputReader.
//
// Every write replaces the file atomically: a write that fails leaves the old
// file as it was, and the failure is reported with its number: 75 path/file access
// error, 76 path not found, 61 disk full, 57 device I/O error. The program's text files
// (raw lines and records) name the file in the failure's description after the kind
// ("Disk full: /opt/cams/ServerSettings.txt"), so that the box and the log line that
// show it say which file was not written; writeFileAtomically gives the kind alone.
#include "platform/Expected.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace platform {

enum class FileAccess {
    Default,   // the permissions of the file replaced, or the usual ones for a new file
    OwnerOnly, // readable and writable by the owner only (files that hold a password)
};

Expected<void> writeFileAtomically(const QString& path, const QByteArray& content,
                                   FileAccess access = FileAccess::Default);

// Adds `content` at the end of the file, which is made when it does not exist. Not
// atomic and not flushed to disk: for a file that the program rebuilds from nothing
// (a cache deleted at start-up). A write that fails leaves the file at its old length;
// the failure numbers are those of a whole write. With FileAccess::OwnerOnly the file
// is made, or set, readable and writable by its owner only before a byte is written.
Expected<void> appendToFile(const QString& path, const QByteArray& content, FileAccess access = FileAccess::Default);

// Each line, then CR LF. No lines give an empty file.
Expected<void> writeRawLines(const QString& path, const QList<QByteArray>& lines,
                             FileAccess access = FileAccess::Default);

// Each record as "value","value" then CR LF.
Expected<void> writeRecords(const QString& path, const QList<QList<QByteArray>>& records,
                            FileAccess access = FileAccess::Default);

// The failure with the file named after its kind ("Disk full: /opt/cams/ServerSettings.txt").
Failure namingFile(const Failure& failed, const QString& path);

// Why a write of `bytes` bytes would fail now where `path` is, told as
// writeFileAtomically tells it (without the file's name), or nothing when it would go
// through. The bytes go to a temporary file beside `path`, which is removed at once,
// in the folder of `path` or, where that is yet to be made, the nearest folder above
// it that exists; `path` itself is left as it is. For a write that another writer made
// and that failed without saying why (the settings store's).
std::optional<Failure> trialWriteFailure(const QString& path, qint64 bytes);

// The whole of a regular file (a link is followed to one) of at most maxBytes bytes.
// Anything else is refused without waiting and without reading past the bound, so
// that a FIFO with no writer or a link to a device that never ends can neither hold
// the caller nor fill the memory: 53 "File not found" when there is no file, 75
// "Path/File access error" when it is not a regular file or cannot be read, 75 with
// the bound in its description when it is larger ("File larger than 4194304 bytes");
// the description names the file after the kind, as the writes of text files do.
Expected<QByteArray> readRegularFile(const QString& path, qint64 maxBytes);

// The bound of readFile: far above any file the program writes or ships.
inline constexpr qint64 kReadFileLimit = 64 * 1024 * 1024;

// The whole file (as readRegularFile with kReadFileLimit), or nothing when it cannot be read.
std::optional<QByteArray> readFile(const QString& path);

} // namespace platform
