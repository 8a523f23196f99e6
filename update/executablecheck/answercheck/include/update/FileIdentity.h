#pragma once
// Which file a path names and whether it was written to: its device and inode, its
// size, and the times of the last change of its content (mtime) and of the file
// itself (ctime, which every write, rename, mode change or setting of mtime moves to
// now, and which no program can set back). The updater and the update check tell by
// it whether a download's run with --version changed a file it could reach.
#include <QString>

#include <optional>
#include <sys/types.h>

namespace updater {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
    long long changedSeconds = 0;
    long changedNanoseconds = 0;

    // The same file with the same content: the times of the content agree. A rename
    // moves the ctime, so it is left out.
    bool sameFile(const FileIdentity& other) const;
    // The same file, and not touched at all since: the ctime agrees too.
    bool untouched(const FileIdentity& other) const;
};

// The identity of the file at path (not following a link at its end); none when
// nothing is there.
std::optional<FileIdentity> fileIdentity(const QString& path);

// Whether both name no file, or the same file untouched.
bool untouched(const std::optional<FileIdentity>& before, const std::optional<FileIdentity>& now);

} // namespace updater
