// How long the program takes from its start to its visible frame, and what it holds at
// that moment, beside an empty Qt window with a tree (bench-empty-window) in the same
// run: the two programs start in turn as child processes on an X server of the
// benchmark's own (Xvfb), in interleaved rounds, and the medians are compared. A
// program counts as visible when the server maps its top-level window of that title
// (the frame, "Larkspire"; "Empty window with a tree"); at that moment /proc gives its
// resident memory, the shared libraries it has mapped and its threads. Start-up should
// stay within 1.25 times the empty window's, and memory within 1.3 times. After the run
// the libraries and threads that the program has beyond the empty window's are listed.
//
// The program starts as after its first run: a program folder with the shipped data,
// the tips and the user settings window switched off, the string component registered,
// and a product web server on a local port that refuses connections. Ten rounds after
// one that warms the caches, fewer as VISTREL_TIME_SCALE shortens them.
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
#include <vector>

extern char** environ;

namespace {

constexpr double kStartupTarget = 1.25;
constexpr double kMemoryTarget = 1.3;
constexpr int kRounds = 10;
constexpr int kShowLimitMs = 60000; // far beyond a start-up, for a busy machine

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
    ProcessState state;
};

// Starts the program, waits for its window and ends it.
std::optional<Started> startAndShow(MapWatch& watch, const std::vector<std::string>& arguments,
                                    const std::vector<std::string>& environment, const std::string& title)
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
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        started = Started{seconds, processState(pid)};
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

// What the program had beyond the empty window in the last round.
std::set<std::string> extraLibraries;
std::multiset<std::string> extraThreads;

double ratioOf(double program, double plain)
{
    return plain > 0 ? program / plain : 0;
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
        std::vector<double> programSeconds, plainSeconds, programKb, plainKb;
        std::optional<Started> programRun, plainRun;
        const auto startPlain = [&] {
            plainRun = startAndShow(watch, emptyWindow, childEnvironment(onDisplay), "Empty window with a tree");
        };
        const auto startProgram = [&] {
            programRun = startAndShow(watch, program, childEnvironment(programVariables), "Larkspire");
        };
        // Round 0 only warms the caches (the files read, the X server); then each
        // round starts the two in turn, the one first in even and the other in odd
        // rounds.
        for (int round = 0; round <= rounds && watch.isOpen(); ++round) {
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
        }
        if (!plainRun || !programRun || programSeconds.empty()) {
            state.SkipWithError(plainRun ? "the program's frame was not shown" : "the empty window was not shown");
            break;
        }

        const double startupRatio = ratioOf(medianOf(programSeconds), medianOf(plainSeconds));
        const double memoryRatio = ratioOf(medianOf(programKb), medianOf(plainKb));
        state.SetIterationTime(medianOf(programSeconds));
        state.counters["program_ms"] = medianOf(programSeconds) * 1e3;
        state.counters["plain_ms"] = medianOf(plainSeconds) * 1e3;
        state.counters["ratio"] = startupRatio;
        state.counters["target"] = kStartupTarget;
        state.counters["program_rss_mb"] = medianOf(programKb) / 1024;
        state.counters["plain_rss_mb"] = medianOf(plainKb) / 1024;
        state.counters["memory_ratio"] = memoryRatio;
        state.counters["memory_target"] = kMemoryTarget;
        state.counters["program_libraries"] = double(programRun->state.libraries.size());
        state.counters["plain_libraries"] = double(plainRun->state.libraries.size());
        state.counters["program_threads"] = double(programRun->state.threads.size() + 1);
        state.counters["plain_threads"] = double(plainRun->state.threads.size() + 1);
        state.counters["rounds"] = double(programSeconds.size());
        state.SetLabel("start-up " + ratioLabel(startupRatio, kStartupTarget) + "; memory "
                       + ratioLabel(memoryRatio, kMemoryTarget));

        extraLibraries.clear();
        std::set_difference(programRun->state.libraries.begin(), programRun->state.libraries.end(),
                            plainRun->state.libraries.begin(), plainRun->state.libraries.end(),
                            std::inserter(extraLibraries, extraLibraries.end()));
        extraThreads.clear();
        std::set_difference(programRun->state.threads.begin(), programRun->state.threads.end(),
                            plainRun->state.threads.begin(), plainRun->state.threads.end(),
                            std::inserter(extraThreads, extraThreads.end()));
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
    if (!extraLibraries.empty() || !extraThreads.empty()) {
        std::cout << "Libraries the program had mapped when its frame showed, beyond the empty window's ("
                  << extraLibraries.size() << "):" << joined(extraLibraries) << '\n';
        std::cout << "Threads it had beyond the empty window's (" << extraThreads.size() << "):" << joined(extraThreads)
                  << '\n';
    }
    return 0;
}
