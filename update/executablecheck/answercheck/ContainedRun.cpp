#include "update/ContainedRun.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
// (pthread_atfork) that the libraries of a program with threads register: the child
// gives 0, the parent the child's number or -1.
pid_t startProcess()
{
    return pid_t(::syscall(SYS_clone, SIGCHLD, nullptr, nullptr, nullptr, nullptr));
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

// The parent of process pid by /proc/<pid>/stat, or -1.
pid_t parentOf(long pid)
{
    char path[48] = "/proc/";
    char digits[24];
    char* number = writeNumber(digits + sizeof digits, pid);
    char* at = path + 6;
    while (*number)
        *at++ = *number++;
    for (const char* rest = "/stat"; *rest;)
        *at++ = *rest++;
    *at = '\0';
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
    if (WIFEXITED(status))
        report = {ContainedRunReport::Exited, WEXITSTATUS(status), 0};
    else if (WIFSIGNALED(status))
        report = {ContainedRunReport::Signalled, WTERMSIG(status), 0};
}

// Reaps the children that have ended; tells whether the executable was one of them.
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
            keepStatus(status, report);
            executableEnded = true;
        }
    }
}

// Ends the executable's process group and then every child the keeper has, as long
// as orphans keep coming to it, until it has none.
// The executable's end is kept in report unless report holds an earlier end.
void endEverything(pid_t executable, ContainedRunReport& report)
{
    ContainedRunReport killed;
    if (executable > 0)
        ::kill(-executable, SIGKILL);
    sigset_t childEnd;
    sigemptyset(&childEnd);
    sigaddset(&childEnd, SIGCHLD);
    for (;;) {
        killChildren();
        bool childrenLeft = true;
        if (reapEnded(executable, killed, childrenLeft) && report.end == ContainedRunReport::None)
            report = killed;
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

struct Start {
    const char* path;
    char* const* argv;
    char* const* envp;
    const char* folder;
    ContainedRunLimits limits;
};

// In the executable's process, started from the keeper: its own session, the keeper's
// descriptors as its standard ones, the limits, and the executable. A failure before
// the executable runs is written to execError.
[[noreturn]] void runExecutable(const Start& start, pid_t keeper, int execError)
{
    ::setsid();
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != keeper)
        ::_exit(127);
    const int from[] = {kInputFd, kOutputFd, kErrorsFd, execError};
    arrangeDescriptors(from, 4, 0);
    ::fcntl(3, F_SETFD, FD_CLOEXEC);

    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);

    if (start.limits.addressSpace > 0)
        setLimit(RLIMIT_AS, start.limits.addressSpace);
    if (start.limits.tasks > 0)
        setLimit(RLIMIT_NPROC, start.limits.tasks);
    setLimit(RLIMIT_CORE, 0);

    if (::chdir(start.folder) == 0)
        ::execve(start.path, start.argv, start.envp);
    const int error = errno;
    (void)!::write(3, &error, sizeof error);
    ::_exit(127);
}

// The keeper, started from the caller with the keeper's signals blocked.
[[noreturn]] void keep(const Start& start, pid_t caller, const int* descriptors)
{
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(SIGCHLD, &byDefault, nullptr);
    arrangeDescriptors(descriptors, 4, kReportFd);

    ContainedRunReport report;
    bool stopping = ::getppid() != caller;
    if (stopping)
        report.end = ContainedRunReport::Stopped;
    pid_t executable = -1;
    int execError[2] = {-1, -1};
    if (!stopping) {
        if (::pipe2(execError, O_CLOEXEC) != 0) {
            report = {ContainedRunReport::NotStarted, 0, errno};
            stopping = true;
        } else {
            const pid_t keeper = ::getpid();
            executable = startProcess();
            if (executable == 0)
                runExecutable(start, keeper, execError[1]);
            const int startError = errno;
            ::close(execError[1]);
            if (executable < 0) {
                report = {ContainedRunReport::NotStarted, 0, startError};
                stopping = true;
            }
        }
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
            report = {ContainedRunReport::Stopped, 0, 0};
            break;
        }
        bool childrenLeft = true;
        if (reapEnded(executable, report, childrenLeft))
            break;
    }
    endEverything(executable, report);

    // Everything of the run has ended, so the pipe's one writer is gone: a failure
    // before the executable ran is there to read, or nothing.
    if (executable > 0) {
        int error = 0;
        if (::read(execError[0], &error, sizeof error) == ssize_t(sizeof error))
            report = {ContainedRunReport::NotStarted, 0, error};
    }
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

} // namespace

ContainedRun startContainedRun(const char* path, char* const argv[], char* const envp[], const char* folder,
                               const ContainedRunLimits& limits)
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

    const Start start{path, argv, envp, folder, limits};
    const int descriptors[] = {report[1], output[1], errors[1], input};
    const sigset_t signals = keeperSignals();
    sigset_t previous;
    ::pthread_sigmask(SIG_BLOCK, &signals, &previous);
    const pid_t caller = ::getpid();
    const pid_t keeper = startProcess();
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
