#include "update/ContainedRun.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace updater {
namespace {

// Where the keeper holds the descriptors it works with, once it has closed the rest.
constexpr int kReportFd = 3;
constexpr int kOutputFd = 4;
constexpr int kErrorsFd = 5;
constexpr int kInputFd = 6;
// Above every descriptor that is moved into place, so that moving one never closes another.
constexpr int kSpareFdBase = 10;

// How long the keeper waits for a child's end before it looks for new orphans again.
constexpr long kOrphanLookNs = 20'000'000;

// The namespaces of a run of its own.
constexpr unsigned long kNamespaces =
    CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNS | CLONE_NEWNET | CLONE_NEWIPC | CLONE_NEWUTS;

// Where the run's root is put together, in the run's own mount namespace, before it
// becomes the root: a folder every system has. Mounted over, it hides the folder of
// that name from the run's process alone.
constexpr char kNewRoot[] = "/tmp";

// What of the system the run sees: a folder is mounted read-only, a link is made again.
constexpr const char* kSystemEntries[] = {"/usr", "/etc", "/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"};
constexpr const char* kDevices[] = {"/dev/null", "/dev/zero", "/dev/full", "/dev/random", "/dev/urandom"};
constexpr int kSystemEntryCount = int(std::size(kSystemEntries));
constexpr int kDeviceCount = int(std::size(kDevices));

// A system entry as the caller found it, before the clone.
struct SystemEntry {
    bool present = false;
    bool isLink = false;
    char linkTarget[256] = {};
};

// Everything the processes of the run need, made by the caller before the clone, so
// that they allocate nothing.
struct Start {
    const char* path;
    char* const* argv;
    char* const* envp;
    const char* folder;
    ContainedRunLimits limits;
    bool namespaces;
    char uidMap[64];
    char gidMap[64];
    SystemEntry entries[kSystemEntryCount];
    // The folder below the new root, which the run's process makes its own copy of.
    char* rootedFolder;
};

// What a process of the run tells the keeper when it cannot start the executable:
// the step of the namespaces that failed (None when the executable itself could not
// be started) and its errno.
struct StartFailure {
    int step = int(IsolationStep::None);
    int error = 0;
};

// The signals the keeper takes with sigwaitinfo instead of a handler: a child's end,
// and the word to stop (its caller's, or the end of its caller).
sigset_t keeperSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGCHLD, SIGTERM, SIGHUP, SIGINT, SIGQUIT})
        sigaddset(&signals, signal);
    return signals;
}

// A new process, as fork() makes it, but without running the fork handlers
// (pthread_atfork) that the libraries of a program with threads register, and in the
// namespaces of flags: the child gives 0, the parent the child's number or -1.
pid_t startProcess(unsigned long flags)
{
    return pid_t(::syscall(SYS_clone, flags | SIGCHLD, nullptr, nullptr, nullptr, nullptr));
}

void closeFrom(int lowest)
{
    if (::syscall(SYS_close_range, unsigned(lowest), ~0U, 0U) == 0)
        return;
    rlimit files{};
    const rlim_t highest = ::getrlimit(RLIMIT_NOFILE, &files) == 0 ? std::min<rlim_t>(files.rlim_cur, 1 << 20) : 1024;
    for (rlim_t fd = rlim_t(lowest); fd < highest; ++fd)
        ::close(int(fd));
}

// Puts each of from[i] at descriptor i + first and closes every descriptor above them.
void arrangeDescriptors(const int* from, int count, int first)
{
    int spare[8];
    for (int i = 0; i < count; ++i)
        spare[i] = ::fcntl(from[i], F_DUPFD, kSpareFdBase + 8);
    for (int i = 0; i < count; ++i)
        ::dup2(spare[i], first + i);
    closeFrom(first + count);
}

// The decimal digits of value at the end of buffer; gives where they start.
char* writeNumber(char* end, long value)
{
    *--end = '\0';
    do {
        *--end = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    return end;
}

// Appends text to the path of size bytes; false when it does not fit.
bool append(char* path, std::size_t size, const char* text)
{
    std::size_t at = 0;
    while (at < size && path[at])
        ++at;
    for (; *text; ++text, ++at) {
        if (at + 1 >= size)
            return false;
        path[at] = *text;
    }
    path[at] = '\0';
    return true;
}

// The parent of process pid by /proc/<pid>/stat, or -1.
pid_t parentOf(long pid)
{
    char path[48] = "/proc/";
    char digits[24];
    if (!append(path, sizeof path, writeNumber(digits + sizeof digits, pid)) || !append(path, sizeof path, "/stat"))
        return -1;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[512];
    const ssize_t length = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (length <= 0)
        return -1;
    text[length] = '\0';
    // "<pid> (<name>) <state> <ppid> ...": the name may hold anything, so the fields
    // are read after its last ')'.
    const char* field = nullptr;
    for (const char* c = text; *c; ++c)
        if (*c == ')')
            field = c;
    if (!field || field[1] != ' ' || !field[2] || field[3] != ' ')
        return -1;
    long parent = 0;
    for (field += 4; *field >= '0' && *field <= '9'; ++field)
        parent = parent * 10 + (*field - '0');
    return pid_t(parent);
}

// Kills every child the keeper has now, adopted orphans included.
void killChildren()
{
    const int proc = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0)
        return;
    const pid_t self = ::getpid();
    alignas(8) char entries[4096];
    for (;;) {
        const long length = ::syscall(SYS_getdents64, proc, entries, sizeof entries);
        if (length <= 0)
            break;
        for (long offset = 0; offset < length;) {
            struct Entry {
                std::uint64_t inode;
                std::int64_t next;
                unsigned short length;
                unsigned char type;
                char name[1];
            };
            const auto* entry = reinterpret_cast<const Entry*>(entries + offset);
            offset += entry->length;
            long pid = 0;
            const char* c = entry->name;
            for (; *c >= '0' && *c <= '9'; ++c)
                pid = pid * 10 + (*c - '0');
            if (*c == '\0' && pid > 0 && pid != self && parentOf(pid) == self)
                ::kill(pid_t(pid), SIGKILL);
        }
    }
    ::close(proc);
}

void keepStatus(int status, ContainedRunReport& report)
{
    if (WIFEXITED(status)) {
        report.end = ContainedRunReport::Exited;
        report.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        report.end = ContainedRunReport::Signalled;
        report.code = WTERMSIG(status);
    }
}

// Reaps the children that have ended; tells whether the executable was one of them,
// and keeps its end in report unless report holds an earlier end.
bool reapEnded(pid_t executable, ContainedRunReport& report, bool& childrenLeft)
{
    bool executableEnded = false;
    childrenLeft = true;
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(-1, &status, WNOHANG);
        if (ended == 0)
            return executableEnded;
        if (ended < 0) {
            if (errno == EINTR)
                continue;
            childrenLeft = false;
            return executableEnded;
        }
        if (ended == executable) {
            if (report.end == ContainedRunReport::None)
                keepStatus(status, report);
            executableEnded = true;
        }
    }
}

// Ends the executable's process group and then every child the keeper has, as long
// as orphans keep coming to it, until it has none. In namespaces, the executable's end
// is that of every other process of the run.
void endEverything(pid_t executable, ContainedRunReport& report)
{
    if (executable > 0)
        ::kill(-executable, SIGKILL);
    sigset_t childEnd;
    sigemptyset(&childEnd);
    sigaddset(&childEnd, SIGCHLD);
    for (;;) {
        killChildren();
        bool childrenLeft = true;
        reapEnded(executable, report, childrenLeft);
        if (!childrenLeft)
            return;
        const timespec look{0, kOrphanLookNs};
        ::sigtimedwait(&childEnd, nullptr, &look);
    }
}

void setLimit(int resource, rlim_t value)
{
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0)
        return;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < value)
        value = limit.rlim_max;
    limit.rlim_cur = value;
    limit.rlim_max = value;
    ::setrlimit(resource, &limit);
}

[[noreturn]] void tellFailure(int fd, IsolationStep step, int error)
{
    const StartFailure failure{int(step), error};
    (void)!::write(fd, &failure, sizeof failure);
    ::_exit(127);
}

bool writeWhole(const char* path, const char* text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const std::size_t length = std::strlen(text);
    const bool written = ::write(fd, text, length) == ssize_t(length);
    ::close(fd);
    return written;
}

// Mounts what the descriptor fd holds open at target, with everything mounted below it.
bool bindFrom(int fd, const char* target)
{
    char source[48] = "/proc/self/fd/";
    char digits[24];
    return append(source, sizeof source, writeNumber(digits + sizeof digits, fd))
        && ::mount(source, target, nullptr, MS_BIND | MS_REC, nullptr) == 0;
}

// Makes the folder at path, unless there is one.
bool makeFolder(const char* path)
{
    return ::mkdir(path, 0755) == 0 || errno == EEXIST;
}

// Makes the folders of path that are missing, down to path itself.
bool makeFolders(char* path)
{
    for (char* at = path + 1;; ++at) {
        if (*at != '/' && *at != '\0')
            continue;
        const char kept = *at;
        *at = '\0';
        const bool made = makeFolder(path);
        *at = kept;
        if (!made)
            return false;
        if (kept == '\0')
            return true;
    }
}

// In the executable's process, just made in its namespaces: the user's identity, and
// a new root of the system's programs and libraries, the executable's folder, a few
// devices and a /proc of its own, all of it read-only. Gives the step that failed,
// errno set, or None. Every folder and file it makes lies in the new root's own
// tmpfs, made before anything is mounted over the place it lies in, so that nothing
// is ever made in a file system of the machine.
IsolationStep raiseWalls(Start& start)
{
    if (!writeWhole("/proc/self/setgroups", "deny") || !writeWhole("/proc/self/uid_map", start.uidMap)
        || !writeWhole("/proc/self/gid_map", start.gidMap))
        return IsolationStep::Identity;

    // Opened before the new root hides any of them.
    int entryFds[kSystemEntryCount];
    int deviceFds[kDeviceCount];
    for (int i = 0; i < kSystemEntryCount; ++i) {
        entryFds[i] = -1;
        if (start.entries[i].present && !start.entries[i].isLink)
            entryFds[i] = ::open(kSystemEntries[i], O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    for (int i = 0; i < kDeviceCount; ++i)
        deviceFds[i] = ::open(kDevices[i], O_PATH | O_CLOEXEC);
    const int folderFd = ::open(start.folder, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return IsolationStep::FileSystem;

    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return IsolationStep::PrivateMounts;

    char rooted[PATH_MAX];
    const auto root = [&rooted](const char* path) {
        rooted[0] = '\0';
        return append(rooted, sizeof rooted, kNewRoot) && append(rooted, sizeof rooted, path);
    };
    if (::mount("tmpfs", kNewRoot, "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755,size=1m") != 0
        || !makeFolders(start.rootedFolder) || !root("/dev") || !makeFolder(rooted) || !root("/proc")
        || !makeFolder(rooted))
        return IsolationStep::FileSystem;
    for (int i = 0; i < kSystemEntryCount; ++i) {
        const SystemEntry& entry = start.entries[i];
        if (!entry.present)
            continue;
        if (!root(kSystemEntries[i]))
            return IsolationStep::FileSystem;
        const bool made = entry.isLink ? ::symlink(entry.linkTarget, rooted) == 0
                                       : entryFds[i] >= 0 && makeFolder(rooted) && bindFrom(entryFds[i], rooted);
        if (!made)
            return IsolationStep::FileSystem;
    }
    for (int i = 0; i < kDeviceCount; ++i) {
        if (deviceFds[i] < 0)
            continue;
        if (!root(kDevices[i]))
            return IsolationStep::FileSystem;
        const int node = ::open(rooted, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (node < 0 || ::close(node) != 0 || !bindFrom(deviceFds[i], rooted))
            return IsolationStep::FileSystem;
    }
    // Over whatever the folder is below, which may be a system folder just mounted.
    if (!bindFrom(folderFd, start.rootedFolder))
        return IsolationStep::FileSystem;
    if (!root("/proc") || ::mount("proc", rooted, "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0)
        return IsolationStep::ProcessFileSystem;

    // The new root takes the place of the old one, which goes.
    if (::chdir(kNewRoot) != 0 || ::syscall(SYS_pivot_root, ".", ".") != 0 || ::umount2(".", MNT_DETACH) != 0
        || ::chdir("/") != 0)
        return IsolationStep::Root;
    mount_attr readOnly{};
    readOnly.attr_set = MOUNT_ATTR_RDONLY | MOUNT_ATTR_NOSUID;
    if (::mount_setattr(AT_FDCWD, "/", AT_RECURSIVE, &readOnly, sizeof readOnly) != 0)
        return IsolationStep::ReadOnly;
    return IsolationStep::None;
}

// The process keeps the capabilities it has in its user namespace until it drops
// them, and would regain them all at the exec as the root of the namespace (when the
// user is root): both would let it mount its file system writable again.
bool dropCapabilities()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    return ::syscall(SYS_capset, &header, none) == 0;
}

// Whether the keeper has ended: the write end of a pipe reports an error once the
// pipe has no reader, and the keeper holds its one read end.
bool keeperGone(int toKeeper)
{
    pollfd end{toKeeper, POLLOUT, 0};
    return ::poll(&end, 1, 0) < 0 || (end.revents & POLLERR) != 0;
}

// In the executable's process, started from the keeper (in namespaces of its own when
// walled): the namespaces' walls, its own session, the keeper's descriptors as its
// standard ones, the limits, no way to more privileges, and the executable. A failure
// before the executable runs is told through toKeeper.
[[noreturn]] void runExecutable(Start& start, bool walled, int fromChild, int toKeeper)
{
    ::close(fromChild);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (keeperGone(toKeeper))
        ::_exit(127);
    if (walled) {
        const IsolationStep failed = raiseWalls(start);
        if (failed != IsolationStep::None)
            tellFailure(toKeeper, failed, errno);
    }
    ::setsid();
    const int from[] = {kInputFd, kOutputFd, kErrorsFd, toKeeper};
    arrangeDescriptors(from, 4, 0);
    toKeeper = 3;
    ::fcntl(toKeeper, F_SETFD, FD_CLOEXEC);

    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);

    const ContainedRunLimits& limits = start.limits;
    if (limits.addressSpace > 0)
        setLimit(RLIMIT_AS, limits.addressSpace);
    if (limits.cpuSeconds > 0)
        setLimit(RLIMIT_CPU, limits.cpuSeconds);
    if (const rlim_t tasks = walled ? limits.tasksInNamespaces : limits.tasksWithoutNamespaces; tasks > 0)
        setLimit(RLIMIT_NPROC, tasks);
    setLimit(RLIMIT_CORE, 0);
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || (walled && !dropCapabilities()))
        tellFailure(toKeeper, IsolationStep::Privileges, errno);

    if (::chdir(start.folder) == 0)
        ::execve(start.path, start.argv, start.envp);
    tellFailure(toKeeper, IsolationStep::None, errno);
}

// Starts the executable's process, walled in namespaces of its own or not; gives its
// number, or -1 and why not. It has started once its exec closed the pipe it would
// tell a failure through.
pid_t startExecutable(Start& start, bool walled, StartFailure& failure)
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        failure = {int(IsolationStep::None), errno};
        return -1;
    }
    const pid_t child = startProcess(walled ? kNamespaces : 0);
    if (child == 0)
        runExecutable(start, walled, pipe[0], pipe[1]);
    const int startError = errno;
    ::close(pipe[1]);
    if (child < 0) {
        ::close(pipe[0]);
        failure = {int(walled ? IsolationStep::Namespaces : IsolationStep::None), startError};
        return -1;
    }
    StartFailure told;
    ssize_t length = 0;
    do
        length = ::read(pipe[0], &told, sizeof told);
    while (length < 0 && errno == EINTR);
    ::close(pipe[0]);
    if (length <= 0)
        return child;
    // The process ends at once after it told its failure.
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {}
    failure = length == ssize_t(sizeof told) ? told : StartFailure{int(IsolationStep::None), EIO};
    return -1;
}

// Starts the executable in namespaces where asked for and possible, under the keeper
// alone otherwise; gives its number, or -1 with the failure in report.
pid_t startEitherWay(Start& start, ContainedRunReport& report)
{
    StartFailure failure;
    if (start.namespaces) {
        const pid_t walled = startExecutable(start, true, failure);
        if (walled > 0) {
            report.isolated = 1;
            return walled;
        }
        if (failure.step == int(IsolationStep::None)) {
            report.end = ContainedRunReport::NotStarted;
            report.error = failure.error;
            return -1;
        }
        report.isolationStep = failure.step;
        report.isolationError = failure.error;
    }
    const pid_t alone = startExecutable(start, false, failure);
    if (alone < 0) {
        report.end = ContainedRunReport::NotStarted;
        report.error = failure.error;
    }
    return alone;
}

// The keeper, started from the caller with the keeper's signals blocked.
[[noreturn]] void keep(Start& start, pid_t caller, const int* descriptors)
{
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(SIGCHLD, &byDefault, nullptr);
    arrangeDescriptors(descriptors, 4, kReportFd);

    ContainedRunReport report;
    pid_t executable = -1;
    bool stopping = ::getppid() != caller;
    if (stopping) {
        report.end = ContainedRunReport::Stopped;
    } else {
        executable = startEitherWay(start, report);
        stopping = executable < 0;
    }
    ::close(kOutputFd);
    ::close(kErrorsFd);
    ::close(kInputFd);

    const sigset_t signals = keeperSignals();
    while (!stopping) {
        siginfo_t info{};
        const int signal = ::sigwaitinfo(&signals, &info);
        if (signal < 0)
            continue;
        if (signal != SIGCHLD) {
            report.end = ContainedRunReport::Stopped;
            break;
        }
        bool childrenLeft = true;
        if (reapEnded(executable, report, childrenLeft))
            break;
    }
    endEverything(executable, report);
    (void)!::write(kReportFd, &report, sizeof report);
    ::_exit(0);
}

void closeBoth(int (&ends)[2])
{
    for (int& end : ends) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

// The system's entries as they are on this machine.
void findSystemEntries(SystemEntry (&entries)[kSystemEntryCount])
{
    for (int i = 0; i < kSystemEntryCount; ++i) {
        struct stat status {};
        SystemEntry& entry = entries[i];
        if (::lstat(kSystemEntries[i], &status) != 0)
            continue;
        if (S_ISDIR(status.st_mode)) {
            entry.present = true;
        } else if (S_ISLNK(status.st_mode)) {
            // A link is made again only whole: a target cut short would lead elsewhere.
            const ssize_t length = ::readlink(kSystemEntries[i], entry.linkTarget, sizeof entry.linkTarget);
            entry.present = entry.isLink = length > 0 && length < ssize_t(sizeof entry.linkTarget);
            if (entry.isLink)
                entry.linkTarget[length] = '\0';
        }
    }
}

} // namespace

const char* isolationStepText(IsolationStep step)
{
    switch (step) {
    case IsolationStep::None: break;
    case IsolationStep::Namespaces: return "its namespaces could not be made";
    case IsolationStep::Identity: return "its user could not be mapped";
    case IsolationStep::PrivateMounts: return "its mounts could not be made private";
    case IsolationStep::FileSystem: return "its file system could not be made";
    case IsolationStep::ProcessFileSystem: return "its /proc could not be mounted";
    case IsolationStep::Root: return "its file system could not be made its root";
    case IsolationStep::ReadOnly: return "its file system could not be made read-only";
    case IsolationStep::Privileges: return "its privileges could not be dropped";
    }
    return "";
}

ContainedRun startContainedRun(const char* path, char* const argv[], char* const envp[], const char* folder,
                               const ContainedRunLimits& limits, ContainedRunIsolation isolation)
{
    int output[2] = {-1, -1};
    int errors[2] = {-1, -1};
    int report[2] = {-1, -1};
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (input < 0 || ::pipe2(output, O_CLOEXEC) != 0 || ::pipe2(errors, O_CLOEXEC) != 0
        || ::pipe2(report, O_CLOEXEC) != 0) {
        const int error = errno;
        closeBoth(output);
        closeBoth(errors);
        closeBoth(report);
        if (input >= 0)
            ::close(input);
        errno = error;
        return {};
    }

    std::string rootedFolder = std::string(kNewRoot) + folder;
    Start start{};
    start.path = path;
    start.argv = argv;
    start.envp = envp;
    start.folder = folder;
    start.limits = limits;
    start.namespaces = isolation == ContainedRunIsolation::NamespacesWhereAvailable;
    start.rootedFolder = rootedFolder.data();
    std::snprintf(start.uidMap, sizeof start.uidMap, "%u %u 1\n", unsigned(::geteuid()), unsigned(::geteuid()));
    std::snprintf(start.gidMap, sizeof start.gidMap, "%u %u 1\n", unsigned(::getegid()), unsigned(::getegid()));
    if (start.namespaces)
        findSystemEntries(start.entries);

    const int descriptors[] = {report[1], output[1], errors[1], input};
    const sigset_t signals = keeperSignals();
    sigset_t previous;
    ::pthread_sigmask(SIG_BLOCK, &signals, &previous);
    const pid_t caller = ::getpid();
    const pid_t keeper = startProcess(0);
    if (keeper == 0)
        keep(start, caller, descriptors);
    const int startError = errno;
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);

    for (const int end : {output[1], errors[1], report[1], input})
        ::close(end);
    if (keeper < 0) {
        for (const int end : {output[0], errors[0], report[0]})
            ::close(end);
        errno = startError;
        return {};
    }
    for (const int end : {output[0], errors[0], report[0]})
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    return {keeper, output[0], errors[0], report[0]};
}

void stopContainedRun(pid_t keeper)
{
    if (keeper <= 0)
        return;
    ::kill(keeper, SIGCONT);
    ::kill(keeper, SIGTERM);
}

long userTaskCount()
{
    const uid_t user = ::getuid();
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return 0;
    long tasks = 0;
    while (const dirent* entry = ::readdir(proc)) {
        const std::string name = entry->d_name;
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        std::ifstream status("/proc/" + name + "/status");
        long threads = 0;
        bool ours = false;
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("Uid:", 0) == 0) {
                std::istringstream fields(line.substr(4));
                long realUser = -1;
                fields >> realUser;
                ours = realUser == long(user);
            } else if (line.rfind("Threads:", 0) == 0)
                threads = std::atol(line.c_str() + 8);
        }
        if (ours)
            tasks += std::max(threads, 1L);
    }
    ::closedir(proc);
    return tasks;
}

} // namespace updater
