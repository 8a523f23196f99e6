// A download that misbehaves when it is asked for --version, for the tests of the
// answer check: it leaves processes behind in the ways a hostile or broken download
// could. What it does comes from the file "behaviour" in its working folder (the
// folder the check runs it in), one line "<way> <answer>":
//
//   way     group:  20 children in its own process group
//           daemon: a grandchild in a session of its own (a fork, setsid, a fork)
//           pipe:   a child that keeps its standard output and error open
//           all:    all three at once
//           none:   no process besides itself
//           removeself:      it removes its own file (argv[0])
//           replaceself:     it puts another file in its own file's place
//           removeinstalled: it removes the "vistrel" of its folder
//   answer  right:  "Vistrel 9.9.9" and exit code 0
//           wrong:  "Vistrel 9.9" and exit code 0
//           never:  it answers and never ends
//
// It and every process it starts write a file "pid-<pid>" into the folder, holding the
// start time the kernel gives the process (/proc/<pid>/stat), before the program
// answers, so that a test knows each of them and tells it from a later process that
// happens to get the same number. The program also writes "limits": its address
// space and process limits and whether it sees a display, as "<as> <nproc> <display>".
// Each child then waits for a signal, forever.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kGroupChildren = 20;

int readyPipe[2];

// The 22nd field of /proc/self/stat, after the command name in parentheses.
unsigned long long ownStartTime()
{
    char text[1024] = {};
    const int fd = open("/proc/self/stat", O_RDONLY);
    if (fd < 0)
        return 0;
    const ssize_t length = read(fd, text, sizeof text - 1);
    close(fd);
    if (length <= 0)
        return 0;
    const char* field = std::strrchr(text, ')');
    if (!field)
        return 0;
    // The fields after the name start with the 3rd (state); the start time is the 22nd.
    for (int number = 2; number < 22 && field; ++number)
        field = std::strchr(field + 1, ' ');
    return field ? std::strtoull(field + 1, nullptr, 10) : 0;
}

void writeMarker()
{
    char name[64];
    std::snprintf(name, sizeof name, "pid-%d", int(getpid()));
    if (FILE* marker = std::fopen(name, "w")) {
        std::fprintf(marker, "%llu\n", ownStartTime());
        std::fclose(marker);
    }
}

// A child's last steps: its marker, the word to the parent that it is there, and a wait.
[[noreturn]] void stay()
{
    writeMarker();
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

int startDaemon()
{
    const pid_t child = fork();
    if (child < 0)
        return 0;
    if (child == 0) {
        setsid();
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

void writeLimits()
{
    rlimit space{};
    rlimit tasks{};
    getrlimit(RLIMIT_AS, &space);
    getrlimit(RLIMIT_NPROC, &tasks);
    const bool display = getenv("DISPLAY") || getenv("WAYLAND_DISPLAY") || getenv("XAUTHORITY");
    if (FILE* limits = std::fopen("limits", "w")) {
        std::fprintf(limits, "%lld %lld %d\n", space.rlim_cur == RLIM_INFINITY ? -1LL : (long long)space.rlim_cur,
                     tasks.rlim_cur == RLIM_INFINITY ? -1LL : (long long)tasks.rlim_cur, display ? 1 : 0);
        std::fclose(limits);
    }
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
    std::fclose(behaviour);
    writeMarker();
    writeLimits();
    if (pipe(readyPipe) != 0)
        return 3;

    const bool all = std::strcmp(way, "all") == 0;
    int expected = 0;
    if (all || std::strcmp(way, "group") == 0)
        expected += startGroup();
    if (all || std::strcmp(way, "daemon") == 0)
        expected += startDaemon();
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
    for (char ready = 0; expected > 0; --expected)
        if (read(readyPipe[0], &ready, 1) != 1)
            break;

    std::puts(std::strcmp(answer, "wrong") == 0 ? "Vistrel 9.9" : "Vistrel 9.9.9");
    std::fflush(stdout);
    if (std::strcmp(answer, "never") == 0)
        for (;;)
            pause();
    return 0;
}
