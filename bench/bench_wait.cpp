// What a one-second waitUntil (the tests' wait, tests/support/link/Wait.h) costs in
// CPU time while a connected socket sits idle, beside a plain event loop that a
// one-second timer ends, in the same run (medians of the iterations, each running
// both). The wait should sleep between events, so that test programs running side by
// side do not spin: the target is under 1% of one core.
#include "CpuTime.h"
#include "PairedTiming.h"
#include "Wait.h"
#include "platform/SocketControl.h"
#include "platform/TimeScale.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

constexpr int kWaitMs = 1000;

void BM_WaitOneSecondWithIdleSocket(benchmark::State& state)
{
    QTcpServer peer;
    peer.listen(QHostAddress::LocalHost);
    platform::SocketControl socket;
    // A connect that cannot start never reaches Connected, which the wait below reports.
    socket.connectToHost(QStringLiteral("127.0.0.1"), peer.serverPort()).ignoreFailure();
    if (!waitUntil([&] { return socket.state() == platform::SocketControl::State::Connected; }, 5000)) {
        state.SkipWithError("the socket did not connect");
        return;
    }

    // The CPU share of one wait of a second (time-scaled): the program's waitUntil, or
    // the plain event loop ended by a timer.
    const auto cpuShareOf = [](const std::function<void()>& wait) {
        const double cpuBefore = processCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        wait();
        return (processCpuSeconds() - cpuBefore) / (double(clock.nsecsElapsed()) / 1e9);
    };
    std::vector<double> program;
    std::vector<double> plain;
    for (auto _ : state) {
        program.push_back(cpuShareOf([] { waitUntil([] { return false; }, kWaitMs); }));
        plain.push_back(cpuShareOf([] {
            QEventLoop loop;
            QTimer::singleShot(platform::scaledMs(kWaitMs), Qt::PreciseTimer, &loop, &QEventLoop::quit);
            loop.exec();
        }));
    }
    const double programShare = medianOf(program);
    const double plainShare = medianOf(plain);
    state.counters["cpu_percent_of_one_core"] = 100.0 * programShare;
    state.counters["plain_cpu_percent_of_one_core"] = 100.0 * plainShare;
    if (plainShare > 0) {
        state.counters["ratio"] = programShare / plainShare;
        state.SetLabel(ratioLabel(programShare / plainShare, std::nullopt));
    }
}

BENCHMARK(BM_WaitOneSecondWithIdleSocket)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
