/*
 * Checks how drivesFromMounts turns a mount table into the drive list: root first, then home, then
 * the other kept mounts in table order with each path once, while pseudo file systems, system
 * paths, a plain file, a missing folder and an empty path are left out. It also checks that
 * mountedDrives on the running machine starts with root, holds home and lists nothing under /proc
 * or /sys.
 */
#include "tools/DriveList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class DriveListTest : public QObject {
    Q_OBJECT

private slots:
    void realMountsFollowRootAndHome()
    {
        QTemporaryDir machine;
        for (const char* folder : {"home", "with blank", "data", "remote"})
            QVERIFY(QDir(machine.path()).mkdir(QString::fromLatin1(folder)));
        QFile singleFile(machine.filePath(QStringLiteral("hosts")));
        QVERIFY(singleFile.open(QIODevice::WriteOnly));
        const auto at = [&machine](const char* name) { return machine.filePath(QString::fromLatin1(name)); };
        // Home is tmpfs yet kept while /run as tmpfs is dropped; data is listed twice but appears
        // once; the fuse remote mount is kept.
        const QList<Mount> mounts{
            {QStringLiteral("/proc"), "proc"},
            {QStringLiteral("/"), "ext4"},
            {QStringLiteral("/run"), "tmpfs"},
            {at("with blank"), "ext4"},
            {at("data"), "xfs"},
            {at("data"), "xfs"},
            {at("hosts"), "ext4"},
            {QStringLiteral("/sys/fs/cgroup"), "cgroup2"},
            {QStringLiteral("/dev/odd"), "ext4"},
            {at("home"), "tmpfs"},
            {at("remote"), "fuse.sshfs"},
            {at("missing"), "ext4"},
            {QString(), "ext4"},
        };
        const QString home = machine.filePath(QStringLiteral("home"));
        QCOMPARE(drivesFromMounts(mounts, home),
                 QStringList({QStringLiteral("/"), home, machine.filePath(QStringLiteral("with blank")),
                              machine.filePath(QStringLiteral("data")), machine.filePath(QStringLiteral("remote"))}));
    }

    void rootAppearsOnce()
    {
        // When home is root itself the drive is listed once, not as both root and home.
        QCOMPARE(drivesFromMounts({{QStringLiteral("/"), "ext4"}}, QStringLiteral("/")),
                 QStringList{QStringLiteral("/")});
    }

    void thisMachineStartsWithRootAndHome()
    {
        const QStringList drives = mountedDrives();
        // Root and home make two drives unless the home folder is root itself.
        QVERIFY(drives.size() >= 2 || QDir::homePath() == QStringLiteral("/"));
        QCOMPARE(drives.first(), QStringLiteral("/"));
        QVERIFY(drives.contains(QDir::homePath()));
        for (const QString& drive : drives)
            QVERIFY2(!drive.startsWith(QStringLiteral("/proc")) && !drive.startsWith(QStringLiteral("/sys")),
                     qPrintable(drive));
    }
};

// Only plain data and the real mount table are tested, so no window system is needed.
QTEST_GUILESS_MAIN(DriveListTest)
#include "test_drivelist.moc"
