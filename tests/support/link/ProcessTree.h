#pragma once
// What a test sees of a process and those it started, through /proc: the tree under a
// process, a field of a process's status, whether a process has been killed, and the
// wait for the end of processes that are not the test's children (a pidfd of each
// tells when it ends).
#include "RealTimeWait.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QString>

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

inline QString procPath(pid_t pid, const char* entry)
{
    return QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(entry));
}

// A line's value of /proc/<pid>/status ("Seccomp", "SigPnd"...); empty when the process
// is gone.
inline QByteArray procStatusField(pid_t pid, const char* name)
{
    QFile status(procPath(pid, "status"));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    const QByteArray prefix = QByteArray(name) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed();
    }
    return {};
}

// The state letter of /proc/<pid>/stat; 0 when the process is gone.
inline char procState(pid_t pid)
{
    QFile stat(procPath(pid, "stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const qsizetype nameEnd = text.lastIndexOf(')');
    return nameEnd >= 0 && nameEnd + 2 < text.size() ? text[nameEnd + 2] : 0;
}

inline pid_t procParent(pid_t pid)
{
    QFile stat(procPath(pid, "stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? pid_t(fields[1].toInt()) : -1;
}

// The process and every process under it, parents before their children.
inline std::vector<pid_t> processTree(pid_t root)
{
    std::vector<pid_t> tree{root};
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (std::size_t at = 0; at < tree.size(); ++at) {
        for (const QString& entry : entries) {
            bool number = false;
            const pid_t pid = pid_t(entry.toInt(&number));
            if (number && procParent(pid) == tree[at])
                tree.push_back(pid);
        }
    }
    return tree;
}

// Dead: gone, or a zombie that runs nothing and holds no memory.
inline bool processDead(pid_t pid)
{
    const char state = procState(pid);
    return state == 0 || state == 'Z' || state == 'X';
}

// Dead, or SIGKILL is on its way to it (pending), which nothing can stop.
inline bool processKilled(pid_t pid)
{
    if (processDead(pid))
        return true;
    constexpr quint64 kKillBit = quint64(1) << (9 - 1);
    for (const char* pending : {"SigPnd", "ShdPnd"}) {
        if (procStatusField(pid, pending).toULongLong(nullptr, 16) & kKillBit)
            return true;
    }
    return processDead(pid);
}

// Waits until each of the processes is dead, in real milliseconds.
inline bool waitUntilDead(const std::vector<pid_t>& processes, int limitMs)
{
    std::vector<std::unique_ptr<QSocketNotifier>> ends;
    std::vector<int> descriptors;
    for (const pid_t pid : processes) {
        const int descriptor = int(::syscall(SYS_pidfd_open, pid, 0));
        if (descriptor < 0)
            continue; // gone already
        descriptors.push_back(descriptor);
        ends.push_back(std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read));
        QSocketNotifier* end = ends.back().get();
        QObject::connect(end, &QSocketNotifier::activated, end, [end] { end->setEnabled(false); });
    }
    const bool dead = waitRealTime([&] { return std::ranges::all_of(processes, processDead); }, limitMs);
    ends.clear();
    for (const int descriptor : descriptors)
        ::close(descriptor);
    return dead;
}
