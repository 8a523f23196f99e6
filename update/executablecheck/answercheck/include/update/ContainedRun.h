#pragma once
// Starts an executable that may not be trusted so that everything it starts can be
// ended, and so that, where the machine allows it, it can change no file and reach no
// network.
//
// The run has a keeper, started from the caller, which marks itself a child
// subreaper (PR_SET_CHILD_SUBREAPER) and ends when the caller does
// (PR_SET_PDEATHSIG). The keeper starts the executable in one of two ways:
//
// - In namespaces of its own (user, PID, mount, network, IPC, host name), as the
//   init of its PID namespace: when it ends, or when the keeper does, the kernel
//   kills every other process of the namespace, however it was detached, and no
//   process of the run can see or signal a process outside it. Its file system is a
//   new root that holds the system's programs and libraries (/usr, /etc, and /bin,
//   /sbin, /lib, /lib32, /lib64, /libx32 where the machine has them), the
//   executable's own folder, /dev/null, /dev/zero, /dev/full, /dev/random,
//   /dev/urandom and a /proc of its PID namespace, all of it read-only; it sees no
//   home folder, no /tmp and no /run, so no other program's socket either. Its
//   network namespace has no interface but a loopback that is down. It keeps the
//   user's identity and has no privileges.
// - Where namespaces cannot be made (a kernel or container that refuses user
//   namespaces, or a /proc that cannot be mounted), or when the caller asks for it,
//   in a session and process group of its own under the keeper alone: a process that
//   detaches comes back to the keeper, which kills it, but the executable sees and
//   may change the user's files and reach the network, and one that kills the
//   keeper (its parent, of the same user) leaves whatever it detached running.
//
// Either way the executable has its standard input from /dev/null, its output into
// the caller's pipes, no other descriptor, default signal handling, the limits of
// ContainedRunLimits, and no way to gain privileges (PR_SET_NO_NEW_PRIVS). When the
// executable ends, or the keeper is told to stop (SIGTERM), the keeper kills the
// executable's process group, then every child it has, again and again as orphans
// come to it, until it has none left, writes its report (ContainedRunReport) to the
// report pipe and ends. So the keeper's end, which the caller sees as the end of the
// report pipe, is the end of every process of the run (in namespaces, of every
// process at all).
//
// The keeper and the executable's process are started with the clone system call,
// not fork(): a fork in a program with threads runs the pthread_atfork handlers of
// every library it holds, which are not meant to run in a process that only starts
// another. Between the clone and the exec only system calls are made, into memory
// prepared before the clone: the other threads' locks (the allocator's among them)
// may be held in the copy.
//
// The subreaper mark belongs to the keeper alone: the caller never adopts a process
// it did not start, so nothing else it starts is touched.
//
// Plain POSIX and Linux calls, no Qt.
#include <sys/resource.h>
#include <sys/types.h>

namespace updater {

struct ContainedRunLimits {
    // RLIMIT_AS in bytes; 0 leaves it as it is.
    rlim_t addressSpace = 0;
    // RLIMIT_CPU in seconds, for each process of the run; 0 leaves it as it is.
    rlim_t cpuSeconds = 0;
    // RLIMIT_NPROC; 0 leaves it as it is. In a user namespace of the run's own it
    // counts the run's tasks (processes and threads); without one, every task of the
    // user, so each way has its own bound.
    rlim_t tasksInNamespaces = 0;
    rlim_t tasksWithoutNamespaces = 0;
};

enum class ContainedRunIsolation {
    // In namespaces of its own where the machine allows it, under the keeper alone otherwise.
    NamespacesWhereAvailable,
    // Under the keeper alone.
    KeeperOnly,
};

// The step of making the namespaces that failed, when the run had to go without them.
enum class IsolationStep : int {
    None,
    Namespaces,
    Identity,
    PrivateMounts,
    FileSystem,
    ProcessFileSystem,
    Root,
    ReadOnly,
    Privileges,
};

// What the step does, in words that follow "the download runs without namespaces of its own: ".
const char* isolationStepText(IsolationStep step);

// What the keeper writes at its end.
struct ContainedRunReport {
    enum End : int { None, Exited, Signalled, NotStarted, Stopped };
    int end = None;
    int code = 0;  // the exit code for Exited, the signal for Signalled
    int error = 0; // the errno for NotStarted
    // Whether the executable ran in namespaces of its own; when they were tried and
    // could not be made, the step that failed and its errno.
    int isolated = 0;
    int isolationStep = int(IsolationStep::None);
    int isolationError = 0;
};

struct ContainedRun {
    pid_t keeper = -1;
    // The read ends of the executable's output, its errors and the keeper's report;
    // close-on-exec and non-blocking.
    int output = -1;
    int errors = -1;
    int report = -1;
};

// Starts path with argv and envp (both ended by a null pointer) in folder, both
// absolute. Gives the run, or -1 in keeper with errno set when the pipes or the keeper
// could not be made.
ContainedRun startContainedRun(const char* path, char* const argv[], char* const envp[], const char* folder,
                               const ContainedRunLimits& limits, ContainedRunIsolation isolation);

// Tells the keeper to end the run (SIGCONT, then SIGTERM); its report follows.
void stopContainedRun(pid_t keeper);

// The number of tasks (processes and threads) the user of this process runs now, as
// RLIMIT_NPROC counts them; 0 when /proc cannot be read.
long userTaskCount();

} // namespace updater
