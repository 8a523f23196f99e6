#pragma once
// The drives the player search offers as start folders: the root, the user's home
// folder and every other mounted file system that holds files, in that order. Pseudo
// file systems (proc, sysfs, tmpfs, cgroup and the like), everything mounted below
// /proc, /sys and /dev, and mounts of single files are left out.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One mounted file system: where it is mounted and its type ("ext4", "proc").
struct Mount {
    QString mountPoint;
    QByteArray fileSystemType;
};

// The drives of this machine, from the toolkit's list of mounted volumes
// (QStorageInfo::mountedVolumes).
QStringList mountedDrives();

// The drives among the mounts, in their order after the root and the home folder. A
// mount point listed twice appears once, at its first place.
QStringList drivesFromMounts(const QList<Mount>& mounts, const QString& homeFolder);
