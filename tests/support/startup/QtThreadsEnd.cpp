// The threads Qt starts on its own have ended before the test program's leak check
// runs. QtTest runs a watchdog thread beside the test functions, Qt Gui scales and
// converts pictures on the global thread pool, and the network access manager keeps a
// thread of its own. Qt ends each of them (the test run's end, the application
// object's end and the manager's end wait for them), but that wait returns once the
// thread has said it is finished, while the thread still has to drop its per-thread
// data on its way out. A leak check that came in between found that data (a
// QThreadData of 152 bytes, made by QThread's constructor) held by nothing and
// reported it as lost, at random. So the program's exit waits here, once everything of
// Qt's has ended, until those threads are gone.
#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// The names Qt gives the threads (as the system keeps them, cut to 15 characters).
constexpr const char* kQtWorkerNames[] = {"QtTest Watchdog", "Thread (pooled)", "QNetworkAccessM"};
// A thread on its way out is gone within moments; a pool thread of the host lookups,
// which Qt keeps until its own time runs out, is not waited for beyond this.
constexpr auto kLimit = std::chrono::seconds(5);

bool isQtWorker(const std::filesystem::path& task)
{
    std::ifstream comm(task / "comm");
    std::string name;
    std::getline(comm, name);
    for (const char* worker : kQtWorkerNames) {
        if (name == worker)
            return true;
    }
    return false;
}

bool qtWorkersLeft()
{
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        if (isQtWorker(task.path()))
            return true;
    }
    return false;
}

void waitForQtWorkers()
{
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (qtWorkersLeft() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Registered after the sanitizers' own exit handler, so it runs before their leak
// check, and after the application object's end, once main() has returned.
void waitAtExit()
{
    std::atexit(waitForQtWorkers);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(waitAtExit)
