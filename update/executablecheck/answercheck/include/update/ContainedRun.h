#pragma once
// Starts an executable that may not be trusted so that everything it starts can be
// ended: the process that runs it ends with every process it left behind.
//
// The run has two processes of its own. A keeper, started from the caller, marks
// itself a child subreaper (PR_SET_CHILD_SUBREAPER), so that a process of the run
// whose parent ends becomes the keeper's child instead of going to init, however it
// detached (a new session, a double fork); and it ends when the caller does
// (PR_SET_PDEATHSIG). The keeper starts the executable in a session and process group
// of its own, with its standard input from /dev/null and its output into the
// caller's pipes, no other descriptor, default signal handling, and the limits of
// ContainedRunLimits. When the executable ends, or the keeper is told to stop
// (SIGTERM), the keeper kills the executable's process group, then every child it
// has, again and again as orphans come to it, until it has none left, writes its
// report (ContainedRunReport) to the report pipe and ends. So the keeper's end, which
// the caller sees as the end of the report pipe, is the end of every process of the
// run.
//
// The subreaper mark belongs to the keeper alone: the caller never adopts a process
// it did not start, so nothing else it starts is touched.
//
// The keeper and the executable's process are started with the clone system call,
// not fork(): a fork in a program with threads runs the pthread_atfork handlers of
// every library it holds, which are not meant to run in a process that only starts
// another. Between the clone and the exec only system calls are made, into memory
// prepared before the clone: the other threads' locks (the allocator's among them)
// may be held in the copy.
//
// Plain POSIX and Linux calls, no Qt.
#include <sys/resource.h>
#include <sys/types.h>

namespace updater {

struct ContainedRunLimits {
    // RLIMIT_AS in bytes; 0 leaves it as it is.
    rlim_t addressSpace = 0;
    // RLIMIT_NPROC; 0 leaves it as it is.
    rlim_t tasks = 0;
};

// What the keeper writes at its end.
struct ContainedRunReport {
    enum End : int { None, Exited, Signalled, NotStarted, Stopped };
    int end = None;
    int code = 0;  // the exit code for Exited, the signal for Signalled
    int error = 0; // the errno for NotStarted
};

struct ContainedRun {
    pid_t keeper = -1;
    // The read ends of the executable's output, its errors and the keeper's report;
    // close-on-exec and non-blocking.
    int output = -1;
    int errors = -1;
    int report = -1;
};

// Starts path with argv and envp (both ended by a null pointer) in folder. Gives the
// run, or -1 in keeper with errno set when the pipes or the keeper could not be made.
ContainedRun startContainedRun(const char* path, char* const argv[], char* const envp[], const char* folder,
                               const ContainedRunLimits& limits);

// Tells the keeper to end the run (SIGCONT, then SIGTERM); its report follows.
void stopContainedRun(pid_t keeper);

// The number of tasks (processes and threads) the user of this process runs now, as
// RLIMIT_NPROC counts them; 0 when /proc cannot be read.
long userTaskCount();

} // namespace updater
