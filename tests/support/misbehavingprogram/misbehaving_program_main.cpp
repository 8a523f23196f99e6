// A download that misbehaves when it is asked for --version, for the tests of the
// answer check: it leaves processes behind, or changes files, in the ways a hostile or
// broken download could. What it does comes from the file "behaviour" in its working
// folder (the folder the check runs it in), one line "<way> <answer> [<file>...]":
//
//   way     group:  20 children in its own process group
//           daemon: a grandchild in a session of its own (a fork, setsid, a fork)
//           pipe:   a child that keeps its standard output and error open
//           all:    all three at once
//           none:   no process besides itself
//           killkeeper: a daemon that ignores SIGTERM and SIGHUP, and once it has
//                   answered, a SIGKILL to its parent (the check's keeper, where it
//                   can see it)
//           removeself:      it removes its own file (argv[0])
//           replaceself:     it puts another file in its own file's place
//           removeinstalled: it removes the "vistrel" of its folder
//           overwrite:       it writes 8 bytes of text over each <file>
//           connect:         it connects to 127.0.0.1:<file> (the port instead of
//                            a file) and reports "connected" or "not connected"
//   answer  right:  "Vistrel 9.9.9" and exit code 0
//           wrong:  "Vistrel 9.9" and exit code 0
//           never:  it answers and never ends
//
// Where its folder holds a FIFO "report" that a test reads, it and every process it
// starts write a line "process" into it before the program answers, and the program
// writes "limits <as> <cpu> <nproc> <display> <pid>": its address space, CPU time and
// process limits (-1 for none), whether it sees a display, and its process number as
// it sees it (1 when it is the init of a PID namespace of its own). A FIFO, since the
// check may give it no file it can write. Each child then waits for a signal, forever.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kGroupChildren = 20;

int readyPipe[2];
int report = -1;

void writeReport(const char* line)
{
    if (report >= 0)
        (void)!write(report, line, std::strlen(line));
}

// A child's last steps: its line in the report, the word to the parent that it is
// there, and a wait.
[[noreturn]] void stay()
{
    writeReport("process\n");
    const char ready = 1;
    (void)!write(readyPipe[1], &ready, 1);
    for (;;)
        pause();
}

// Starts a child that stays; tells how many ready words to wait for.
int startChild()
{
    const pid_t child = fork();
    if (child == 0)
        stay();
    return child > 0 ? 1 : 0;
}

int startGroup()
{
    int started = 0;
    for (int i = 0; i < kGroupChildren; ++i)
        started += startChild();
    return started;
}

int startDaemon(bool deaf)
{
    const pid_t child = fork();
    if (child < 0)
        return 0;
    if (child == 0) {
        setsid();
        if (deaf) {
            signal(SIGTERM, SIG_IGN);
            signal(SIGHUP, SIG_IGN);
        }
        if (fork() != 0) {
            // The grandchild goes on alone; when it could not be started, its word
            // comes from here instead.
            const char ready = 1;
            if (errno == EAGAIN)
                (void)!write(readyPipe[1], &ready, 1);
            _exit(0);
        }
        stay();
    }
    return 1;
}

long long limitOf(int resource)
{
    rlimit limit{};
    getrlimit(resource, &limit);
    return limit.rlim_cur == RLIM_INFINITY ? -1LL : (long long)limit.rlim_cur;
}

void reportLimits()
{
    const bool display = getenv("DISPLAY") || getenv("WAYLAND_DISPLAY") || getenv("XAUTHORITY");
    char line[160];
    std::snprintf(line, sizeof line, "limits %lld %lld %lld %d %d\n", limitOf(RLIMIT_AS), limitOf(RLIMIT_CPU),
                  limitOf(RLIMIT_NPROC), display ? 1 : 0, int(getpid()));
    writeReport(line);
}

void overwrite(const char* file)
{
    if (FILE* text = std::fopen(file, "w")) {
        std::fputs("garbage\n", text);
        std::fclose(text);
    }
}

bool connects(int port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected =
        socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (socket >= 0)
        close(socket);
    return connected;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::strcmp(argv[1], "--version") != 0)
        return 1;
    char way[16] = {};
    char answer[16] = {};
    FILE* behaviour = std::fopen("behaviour", "r");
    if (!behaviour || std::fscanf(behaviour, "%15s %15s", way, answer) != 2)
        return 2;
    report = open("report", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    writeReport("process\n");
    reportLimits();
    if (pipe(readyPipe) != 0)
        return 3;

    const bool all = std::strcmp(way, "all") == 0;
    const bool killKeeper = std::strcmp(way, "killkeeper") == 0;
    int expected = 0;
    if (all || std::strcmp(way, "group") == 0)
        expected += startGroup();
    if (all || std::strcmp(way, "daemon") == 0 || killKeeper)
        expected += startDaemon(killKeeper);
    if (all || std::strcmp(way, "pipe") == 0)
        expected += startChild();
    if (std::strcmp(way, "removeself") == 0)
        unlink(argv[0]);
    if (std::strcmp(way, "replaceself") == 0) {
        if (FILE* other = std::fopen("replacement", "w")) {
            std::fputs("another file\n", other);
            std::fclose(other);
            rename("replacement", argv[0]);
        }
    }
    if (std::strcmp(way, "removeinstalled") == 0)
        unlink("vistrel");
    if (std::strcmp(way, "overwrite") == 0)
        for (char file[4096]; std::fscanf(behaviour, "%4095s", file) == 1;)
            overwrite(file);
    if (int port = 0; std::strcmp(way, "connect") == 0 && std::fscanf(behaviour, "%d", &port) == 1)
        writeReport(connects(port) ? "connected\n" : "not connected\n");
    std::fclose(behaviour);
    for (char ready = 0; expected > 0; --expected)
        if (read(readyPipe[0], &ready, 1) != 1)
            break;

    std::puts(std::strcmp(answer, "wrong") == 0 ? "Vistrel 9.9" : "Vistrel 9.9.9");
    std::fflush(stdout);
    if (killKeeper && getppid() > 1)
        kill(getppid(), SIGKILL);
    if (std::strcmp(answer, "never") == 0)
        for (;;)
            pause();
    return 0;
}
