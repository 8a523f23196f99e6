// How long the program takes from its start to its visible frame, and what it holds at
// that moment and once it has settled, beside an empty Qt window with a tree
// (bench-empty-window) in the same run: the two programs start in turn as child
// processes on an X server of the benchmark's own (Xvfb), in interleaved rounds, and the
// medians are compared. A program counts as visible when the server maps its top-level
// window of that title (the frame, "Larkspire"; "Empty window with a tree"); at that
// moment /proc gives its resident memory, the shared libraries it has mapped and its
// threads, and again 2 s later, when what the program's start-up sequence makes after
// the frame has been made. Start-up should stay within 1.25 times the empty window's,
// and memory within 1.3 times at both moments. After the run the libraries and threads
// that the program has beyond the empty window's are listed, at both moments.
//
// The program starts as after its first run: a program folder with the shipped data,
// the tips and the user settings window switched off, the string component registered,
// and a product web server on a local port that refuses connections. Twenty rounds after
// one that warms the caches (without the 2 s wait), fewer as VISTREL_TIME_SCALE
// shortens them; each round waits 2 s for each program.
#include "OwnRegistration.h"
#include "PairedTiming.h"
#include "RefusingPort.h"
#include "VirtualDisplay.h"
#include "XcbCalls.h"
#include "platform/TimeScale.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr double kStartupTarget = 1.25;
constexpr double kMemoryTarget = 1.3;
constexpr int kRounds = 20;
constexpr int kShowLimitMs = 60000; // far beyond a start-up, for a busy machine
// How long after its window shows a program is read again: its start-up has ended by
// then (the program's takes some 35 ms after the frame), and the state stays as it is.
constexpr std::chrono::milliseconds kSettleTime{2000};

// What /proc tells of a process.
struct ProcessState {
    double residentKb = 0;
    std::set<std::string> libraries;    // the file names of the shared libraries mapped
    std::multiset<std::string> threads; // the names of the threads beside the main one
};

std::string fileName(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

ProcessState processState(pid_t pid)
{
    const std::string folder = "/proc/" + std::to_string(pid);
    ProcessState state;
    std::ifstream status(folder + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            state.residentKb = std::stod(line.substr(6));
    std::ifstream maps(folder + "/maps");
    for (std::string line; std::getline(maps, line);) {
        const size_t path = line.find('/');
        if (path != std::string::npos && line.find(".so", path) != std::string::npos)
            state.libraries.insert(fileName(line.substr(path)));
    }
    // The threads beside the main one, which bears the program's name.
    QDirIterator tasks(QString::fromStdString(folder + "/task"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (tasks.hasNext()) {
        const QString task = tasks.next();
        if (tasks.fileName() == QString::number(pid))
            continue;
        std::ifstream comm(task.toStdString() + "/comm");
        std::string name;
        std::getline(comm, name);
        state.threads.insert(name);
    }
    return state;
}

// The X server's reports of top-level windows being mapped.
class MapWatch {
public:
    explicit MapWatch(const QByteArray& display) : xcb_(xcb_connect(display.constData(), nullptr))
    {
        if (xcb_connection_has_error(xcb_))
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(xcb_)).data;
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(xcb_, screen->root, XCB_CW_EVENT_MASK, &events);
        pidAtom_ = internAtom(xcb_, "_NET_WM_PID");
        nameAtom_ = internAtom(xcb_, "_NET_WM_NAME");
        roundTrip(xcb_);
    }
    ~MapWatch() { xcb_disconnect(xcb_); }
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;

    bool isOpen() const { return !xcb_connection_has_error(xcb_); }

    // Waits until the process maps a top-level window with the title; false when it
    // has not within the limit.
    bool waitForMap(pid_t pid, const std::string& title, int limitMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (std::chrono::steady_clock::now() < end) {
            xcb_generic_event_t* event = xcb_poll_for_event(xcb_);
            if (!event) {
                if (xcb_connection_has_error(xcb_))
                    return false;
                pollfd socket{xcb_get_file_descriptor(xcb_), POLLIN, 0};
                poll(&socket, 1, 10);
                continue;
            }
            bool shown = false;
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
                shown = !map->override_redirect && pidOf(map->window) == uint32_t(pid) && titleOf(map->window) == title;
            }
            std::free(event);
            if (shown)
                return true;
        }
        return false;
    }

private:
    std::string property(xcb_window_t window, xcb_atom_t name)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            xcb_, xcb_get_property(xcb_, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        std::string value;
        if (reply)
            value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         size_t(xcb_get_property_value_length(reply)));
        std::free(reply);
        return value;
    }

    uint32_t pidOf(xcb_window_t window)
    {
        const std::string value = property(window, pidAtom_);
        uint32_t pid = 0;
        if (value.size() == sizeof pid)
            std::copy(value.begin(), value.end(), reinterpret_cast<char*>(&pid));
        return pid;
    }

    std::string titleOf(xcb_window_t window) { return property(window, nameAtom_); }

    xcb_connection_t* xcb_;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
    xcb_atom_t nameAtom_ = XCB_ATOM_NONE;
};

// The environment of a started program: the benchmark's, with the display, the
// platform and the variables given in place of their own, and without the time scale
// that a shortened run sets for itself.
std::vector<std::string> childEnvironment(const std::map<std::string, std::string>& given)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        if (!given.count(name) && name != "VISTREL_TIME_SCALE")
            variables.push_back(variable);
    }
    for (const auto& [name, value] : given)
        variables.push_back(name + '=' + value);
    return variables;
}

struct Started {
    double seconds = 0;
    ProcessState state;        // when the window showed
    ProcessState settledState; // kSettleTime later, if the round waited
};

// Starts the program, waits for its window, reads it then and, where settle, again
// kSettleTime later, and ends it.
std::optional<Started> startAndShow(MapWatch& watch, const std::vector<std::string>& arguments,
                                    const std::vector<std::string>& environment, const std::string& title, bool settle)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : environment)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return std::nullopt;
    std::optional<Started> started;
    if (watch.waitForMap(pid, title, kShowLimitMs)) {
        const auto shown = std::chrono::steady_clock::now();
        started = Started{std::chrono::duration<double>(shown - start).count(), processState(pid), {}};
        if (settle) {
            std::this_thread::sleep_until(shown + kSettleTime);
            started->settledState = processState(pid);
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return started;
}

// A program folder and settings store laid out as after the program's first run.
class ProgramWorld {
public:
    ProgramWorld()
    {
        const QDir data(QStringLiteral(VISTREL_SHIPPED_DATA));
        QDirIterator files(data.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString target = programFolder().filePath(data.relativeFilePath(files.next()));
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(files.filePath(), target);
        }
        write(programFolder().filePath(QStringLiteral("Showform.txt")), "0\r\n");
        write(configFolder().filePath(QStringLiteral("Vistrel/FT.txt")), "Complete\r\n");
        write(configFolder().filePath(QStringLiteral("Vistrel/settings.ini")),
              "[Vistrel]\nOptions\\Show%20Tips%20at%20Startup=0\n");
    }

    QDir programFolder() const { return QDir(folder_.filePath(QStringLiteral("program"))); }
    QDir configFolder() const { return QDir(folder_.filePath(QStringLiteral("config"))); }
    QString machineSettings() const { return folder_.filePath(QStringLiteral("machine-settings.reg")); }
    QString webServer() const { return unreachableWebServer_.url(); }

private:
    static void write(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }

    QTemporaryDir folder_;
    RefusingPort unreachableWebServer_;
};

// What the program had beyond the empty window in the last round, when the windows
// showed and once they had settled.
struct Beyond {
    std::set<std::string> libraries;
    std::multiset<std::string> threads;
};
Beyond beyondAtShow;
Beyond beyondSettled;

Beyond beyond(const ProcessState& program, const ProcessState& plain)
{
    Beyond extra;
    std::set_difference(program.libraries.begin(), program.libraries.end(), plain.libraries.begin(),
                        plain.libraries.end(), std::inserter(extra.libraries, extra.libraries.end()));
    std::set_difference(program.threads.begin(), program.threads.end(), plain.threads.begin(), plain.threads.end(),
                        std::inserter(extra.threads, extra.threads.end()));
    return extra;
}

double ratioOf(double program, double plain)
{
    return plain > 0 ? program / plain : 0;
}

// The spread of the rounds' own ratios, program over plain.
std::pair<double, double> ratioRange(const std::vector<double>& program, const std::vector<double>& plain)
{
    double least = 0;
    double most = 0;
    for (size_t round = 0; round < program.size(); ++round) {
        const double ratio = ratioOf(program[round], plain[round]);
        least = round == 0 ? ratio : std::min(least, ratio);
        most = round == 0 ? ratio : std::max(most, ratio);
    }
    return {least, most};
}

void BM_StartupToVisibleFrame(benchmark::State& state)
{
    VirtualDisplay display;
    for (auto _ : state) {
        if (!display.isRunning()) {
            state.SetLabel("no X server for the run: " + display.failure().toStdString());
            continue;
        }
        MapWatch watch(display.name());
        ProgramWorld world;
        const std::string binFolder = QCoreApplication::applicationDirPath().toStdString();
        const std::map<std::string, std::string> onDisplay{{"DISPLAY", display.name().toStdString()},
                                                           {"QT_QPA_PLATFORM", "xcb"}};
        std::map<std::string, std::string> programVariables = onDisplay;
        programVariables["XDG_CONFIG_HOME"] = world.configFolder().path().toStdString();
        programVariables["VISTREL_MACHINE_SETTINGS"] = world.machineSettings().toStdString();
        const std::vector<std::string> program{binFolder + "/vistrel", "--folder",
                                               world.programFolder().path().toStdString(), "--web-server",
                                               world.webServer().toStdString()};
        const std::vector<std::string> emptyWindow{binFolder + "/bench-empty-window"};

        const int rounds = std::max(1, int(std::lround(kRounds * platform::timeScale())));
        std::vector<double> programSeconds, plainSeconds, programKb, plainKb, programSettledKb, plainSettledKb;
        std::optional<Started> programRun, plainRun;
        bool settle = false;
        const auto startPlain = [&] {
            plainRun =
                startAndShow(watch, emptyWindow, childEnvironment(onDisplay), "Empty window with a tree", settle);
        };
        const auto startProgram = [&] {
            programRun = startAndShow(watch, program, childEnvironment(programVariables), "Larkspire", settle);
        };
        // Round 0 only warms the caches (the files read, the X server) and waits for
        // nothing; then each round starts the two in turn, the one first in even and
        // the other in odd rounds.
        for (int round = 0; round <= rounds && watch.isOpen(); ++round) {
            settle = round > 0;
            if (round % 2) {
                startProgram();
                startPlain();
            } else {
                startPlain();
                startProgram();
            }
            if (!plainRun || !programRun)
                break;
            if (round == 0)
                continue;
            programSeconds.push_back(programRun->seconds);
            plainSeconds.push_back(plainRun->seconds);
            programKb.push_back(programRun->state.residentKb);
            plainKb.push_back(plainRun->state.residentKb);
            programSettledKb.push_back(programRun->settledState.residentKb);
            plainSettledKb.push_back(plainRun->settledState.residentKb);
        }
        if (!plainRun || !programRun || programSeconds.empty()) {
            state.SkipWithError(plainRun ? "the program's frame was not shown" : "the empty window was not shown");
            break;
        }

        const double startupRatio = ratioOf(medianOf(programSeconds), medianOf(plainSeconds));
        const double memoryRatio = ratioOf(medianOf(programKb), medianOf(plainKb));
        const double settledRatio = ratioOf(medianOf(programSettledKb), medianOf(plainSettledKb));
        const auto [memoryLeast, memoryMost] = ratioRange(programKb, plainKb);
        const auto [settledLeast, settledMost] = ratioRange(programSettledKb, plainSettledKb);
        state.SetIterationTime(medianOf(programSeconds));
        state.counters["program_ms"] = medianOf(programSeconds) * 1e3;
        state.counters["plain_ms"] = medianOf(plainSeconds) * 1e3;
        state.counters["ratio"] = startupRatio;
        state.counters["target"] = kStartupTarget;
        state.counters["program_rss_mb"] = medianOf(programKb) / 1024;
        state.counters["plain_rss_mb"] = medianOf(plainKb) / 1024;
        state.counters["memory_ratio"] = memoryRatio;
        state.counters["memory_ratio_min"] = memoryLeast;
        state.counters["memory_ratio_max"] = memoryMost;
        state.counters["program_settled_rss_mb"] = medianOf(programSettledKb) / 1024;
        state.counters["plain_settled_rss_mb"] = medianOf(plainSettledKb) / 1024;
        state.counters["settled_memory_ratio"] = settledRatio;
        state.counters["settled_memory_ratio_min"] = settledLeast;
        state.counters["settled_memory_ratio_max"] = settledMost;
        state.counters["memory_target"] = kMemoryTarget;
        state.counters["program_libraries"] = double(programRun->state.libraries.size());
        state.counters["plain_libraries"] = double(plainRun->state.libraries.size());
        state.counters["program_threads"] = double(programRun->state.threads.size() + 1);
        state.counters["plain_threads"] = double(plainRun->state.threads.size() + 1);
        state.counters["program_settled_threads"] = double(programRun->settledState.threads.size() + 1);
        state.counters["plain_settled_threads"] = double(plainRun->settledState.threads.size() + 1);
        state.counters["rounds"] = double(programSeconds.size());
        state.SetLabel("start-up " + ratioLabel(startupRatio, kStartupTarget) + "; memory at the map "
                       + ratioLabel(memoryRatio, kMemoryTarget) + "; memory 2 s later "
                       + ratioLabel(settledRatio, kMemoryTarget));

        beyondAtShow = beyond(programRun->state, plainRun->state);
        beyondSettled = beyond(programRun->settledState, plainRun->settledState);
    }
}

BENCHMARK(BM_StartupToVisibleFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

std::string joined(const auto& names)
{
    std::ostringstream text;
    for (const std::string& name : names)
        text << ' ' << name;
    return text.str();
}

} // namespace

int main(int argc, char** argv)
{
    const OwnRegistration registration;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [moment, extra] :
         {std::pair{"when its frame showed", &beyondAtShow}, std::pair{"2 s after its frame showed", &beyondSettled}}) {
        if (extra->libraries.empty() && extra->threads.empty())
            continue;
        std::cout << "Libraries the program had mapped " << moment << ", beyond the empty window's ("
                  << extra->libraries.size() << "):" << joined(extra->libraries) << '\n';
        std::cout << "Threads it had beyond the empty window's (" << extra->threads.size()
                  << "):" << joined(extra->threads) << '\n';
    }
    return 0;
}
