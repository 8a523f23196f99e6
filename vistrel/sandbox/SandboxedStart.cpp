/*
 * Starts the executable in three steps. Ends opens the caller's socket and pipe and, with
 * bubblewrap, a read-only descriptor of the executable. SpawnSettings turns those ends into file
 * actions and attributes. startSandboxed then spawns with an empty environment, opens a pidfd and
 * hands the caller's ends to the result. Ends' destructor closes whatever it still holds, so the
 * child's ends, and every end left by a failure, are closed in the caller on return.
 */
#include "sandbox/SandboxedStart.h"

#include "sandbox/BubblewrapArguments.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace sandbox {
namespace {

// Where the executable's descriptor is handed to bubblewrap, which starts it through
// /proc/self/fd/3.
constexpr int kProgramFd = 3;
// The most a pipe or a socket buffers, so that a large picture passes in few steps
// (the system's bound for a user's pipe, /proc/sys/fs/pipe-max-size, is 1 MiB).
constexpr int kChannelBytes = 1 << 20;

// Moves a descriptor above the standard ones: a caller started without them would
// otherwise have its ends put in their place.
int aboveStandard(int fd)
{
    if (fd < 0 || fd > STDERR_FILENO)
        return fd;
    // F_DUPFD_CLOEXEC takes the lowest free descriptor from 3 up: with 0 to 4 in use, fd 1 is
    // copied to 5 and 1 is closed. A failed copy gives -1, which make rejects.
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    ::close(fd);
    return moved;
}

void closeIfOpen(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Holds every descriptor made for one start; those still non-negative when it is destroyed are
// closed.
struct Ends {
    int input[2] = {-1, -1}; // [0] the caller's, [1] the executable's
    int output[2] = {-1, -1};
    int program = -1;

    ~Ends()
    {
        for (int* fd : {&input[0], &input[1], &output[0], &output[1], &program})
            closeIfOpen(*fd);
    }

    bool make(const std::string& path, bool throughDescriptor)
    {
        // Every end is created close-on-exec; the child receives its ends only through the dup2
        // file actions, whose copies do not carry that flag.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
            return false;
        for (int* fd : {&input[0], &input[1], &output[0], &output[1]})
            *fd = aboveStandard(*fd);
        if (throughDescriptor)
            program = aboveStandard(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        const bool made =
            input[0] >= 0 && input[1] >= 0 && output[0] >= 0 && output[1] >= 0 && (!throughDescriptor || program >= 0);
        if (!made)
            return false;
        ::setsockopt(input[0], SOL_SOCKET, SO_SNDBUF, &kChannelBytes, sizeof kChannelBytes);
        ::fcntl(output[0], F_SETPIPE_SZ, kChannelBytes);
        // Only the caller's ends turn non-blocking; the child's ends are separate descriptions and
        // keep blocking reads and writes.
        for (const int fd : {input[0], output[0]})
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        return true;
    }
};

class SpawnSettings {
public:
    SpawnSettings()
    {
        ::posix_spawn_file_actions_init(&actions_);
        ::posix_spawnattr_init(&attributes_);
    }
    ~SpawnSettings()
    {
        ::posix_spawn_file_actions_destroy(&actions_);
        ::posix_spawnattr_destroy(&attributes_);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    bool arrange(const Ends& ends)
    {
        int failed = ::posix_spawn_file_actions_adddup2(&actions_, ends.input[1], STDIN_FILENO);
        failed |= ::posix_spawn_file_actions_adddup2(&actions_, ends.output[1], STDOUT_FILENO);
        failed |= ::posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (ends.program >= 0)
            failed |= ::posix_spawn_file_actions_adddup2(&actions_, ends.program, kProgramFd);
        // The child closes everything from 3 up, or from 4 when descriptor 3 carries the
        // executable, so it inherits no other descriptor.
        failed |= ::posix_spawn_file_actions_addclosefrom_np(&actions_, ends.program >= 0 ? kProgramFd + 1 : 3);

        // An empty mask and default handling for every signal leave the child no blocked or
        // ignored signal from the caller. SETSID makes it the leader of a new session and process
        // group, which killSandboxed relies on.
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        failed |= ::posix_spawnattr_setsigmask(&attributes_, &none);
        failed |= ::posix_spawnattr_setsigdefault(&attributes_, &all);
        failed |= ::posix_spawnattr_setflags(&attributes_,
                                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
        return failed == 0;
    }

    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

// The pointers borrow from texts, which must outlive them and not be resized; the final null ends
// the list as exec requires.
std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

SandboxedProcess startSandboxed(const std::string& program, const std::vector<std::string>& arguments,
                                const std::string& bubblewrap)
{
    const bool walled = !bubblewrap.empty();
    Ends ends;
    SpawnSettings settings;
    // Either failure returns a default SandboxedProcess with pid -1.
    if (!ends.make(program, walled) || !settings.arrange(ends))
        return {};

    std::vector<std::string> words;
    if (walled) {
        words = bubblewrapArguments(bubblewrap, "/proc/self/fd/" + std::to_string(kProgramFd));
    } else {
        words.push_back(program);
    }
    words.insert(words.end(), arguments.begin(), arguments.end());
    const std::vector<char*> argv = pointersTo(words);
    std::vector<std::string> noVariables;
    const std::vector<char*> envp = pointersTo(noVariables);

    pid_t pid = -1;
    const std::string& started = walled ? bubblewrap : program;
    const int failure =
        ::posix_spawn(&pid, started.c_str(), settings.actions(), settings.attributes(), argv.data(), envp.data());
    // posix_spawn returns its error instead of setting errno, so the error is stored there for the
    // caller.
    if (failure != 0) {
        errno = failure;
        return {};
    }
    SandboxedProcess process;
    process.pid = pid;
    // Without a pidfd the caller cannot wait on the leader, so the new group is killed; errno is
    // saved first because kill may change it.
    process.ended = int(::syscall(SYS_pidfd_open, pid, 0));
    if (process.ended < 0) {
        const int error = errno;
        killSandboxed(pid);
        errno = error;
        return {};
    }
    // Ownership of the caller's ends passes to the result; marking them -1 keeps Ends' destructor
    // from closing them.
    process.input = ends.input[0];
    process.output = ends.output[0];
    ends.input[0] = -1;
    ends.output[0] = -1;
    return process;
}

void killSandboxed(pid_t pid)
{
    // A negative pid signals the whole process group that SETSID created. A pid of 0 or below is
    // skipped, since kill(0) would signal the caller's own group.
    if (pid > 0)
        ::kill(-pid, SIGKILL);
}

void closeEnds(SandboxedProcess& process)
{
    closeIfOpen(process.input);
    closeIfOpen(process.output);
    closeIfOpen(process.ended);
}

} // namespace sandbox
