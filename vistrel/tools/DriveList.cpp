/*
 * Builds the start folders from the mounted volumes. The root comes first, then the home folder
 * unless it is empty or the root, then each mount that passes the filters, in the order given.
 * mountedDrives collects each volume's root path and type from QStorageInfo and passes them to
 * drivesFromMounts, which accepts any such list.
 */
#include "tools/DriveList.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

namespace {

// File systems that hold no files of their own: kernel views, memory-backed scratch
// space, control groups.
const QSet<QByteArray> kPseudoFileSystems = {
    "autofs",     "binfmt_misc", "bpf",       "cgroup",  "cgroup2",         "configfs",   "debugfs",
    "devpts",     "devtmpfs",    "efivarfs",  "fusectl", "fuse.gvfsd-fuse", "fuse.lxcfs", "fuse.portal",
    "hugetlbfs",  "mqueue",      "nsfs",      "proc",    "pstore",          "ramfs",      "rootfs",
    "rpc_pipefs", "securityfs",  "selinuxfs", "sysfs",   "tmpfs",           "tracefs",
};

bool isBelowKernelFolder(const QString& mountPoint)
{
    for (const char* folder : {"/proc", "/sys", "/dev"}) {
        const QString top = QString::fromLatin1(folder);
        // The added slash makes "/dev" and "/dev/shm" match while "/devices" does not.
        if (mountPoint == top || mountPoint.startsWith(top + QLatin1Char('/')))
            return true;
    }
    return false;
}

} // namespace

QStringList drivesFromMounts(const QList<Mount>& mounts, const QString& homeFolder)
{
    QStringList drives{QStringLiteral("/")};
    if (!homeFolder.isEmpty() && homeFolder != drives.first())
        drives.append(homeFolder);
    for (const Mount& mount : mounts) {
        // drives.contains drops repeated mount points, and also a mount at the root or home
        // folder. isDir drops mounts of single files and mount points that no longer exist.
        if (mount.mountPoint.isEmpty() || kPseudoFileSystems.contains(mount.fileSystemType)
            || drives.contains(mount.mountPoint) || isBelowKernelFolder(mount.mountPoint)
            || !QFileInfo(mount.mountPoint).isDir())
            continue;
        drives.append(mount.mountPoint);
    }
    return drives;
}

QStringList mountedDrives()
{
    QList<Mount> mounts;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        mounts.append({volume.rootPath(), volume.fileSystemType()});
    return drivesFromMounts(mounts, QDir::homePath());
}
