#pragma once
// Starts an executable that is to handle bytes which may not be trusted, so that it can
// reach as little as the machine allows, and so that it and everything it starts can be
// ended at once.
//
// The executable runs in a session and process group of its own, with an empty
// environment, its standard input and output joined to the caller, standard error on
// /dev/null and no other descriptor, with default signal handling. It is started with
// posix_spawn, which runs no fork handlers in the caller's threads.
//
// With bubblewrap, it runs inside it: in namespaces of its own (no network, no other
// process, no user of the machine), on a root that holds /usr read-only and nothing
// else (no home folder, no /etc but the loader's cache, no /tmp), and it is killed
// when bubblewrap ends. The executable is handed to bubblewrap as an open descriptor
// and started through it, so it need not be on that root, and the file that runs is
// the one opened here even when its path names another file by then.
//
// Plain POSIX and Linux calls, no Qt.
#include <string>
#include <vector>

#include <sys/types.h>

namespace sandbox {

// The group leader (the executable, or the bubblewrap around it) and the caller's ends,
// each close-on-exec and non-blocking.
struct SandboxedProcess {
    pid_t pid = -1;
    // Its standard input: a stream socket, so that a write after its end fails with
    // EPIPE (sent with MSG_NOSIGNAL) instead of raising SIGPIPE.
    int input = -1;
    // Its standard output: a pipe.
    int output = -1;
    // A pidfd of the leader: readable once it has ended.
    int ended = -1;
};

// Starts program with the arguments after argv[0], inside the bubblewrap of that path
// (empty: without). pid is -1 and errno says why when it could not start.
SandboxedProcess startSandboxed(const std::string& program, const std::vector<std::string>& arguments,
                                const std::string& bubblewrap);

// Kills the process's group at once: the executable, its threads, and with bubblewrap
// every process of the sandbox, each of which has its SIGKILL when this returns.
void killSandboxed(pid_t pid);

// Closes the caller's ends that are open and marks them closed.
void closeEnds(SandboxedProcess& process);

} // namespace sandbox
