// What a full login costs in CPU time: the session's login against the fake reflector
// on 127.0.0.1, which accepts at once. The login holds its rejection window for 5 s by
// design, so the wall time is about 5 s; the CPU time should stay under 2% of it,
// which it does only if the login does nothing between the events that move it on.
// Beside it, in each iteration, a plain login of the same wall time (plainLogin) and
// the ratio of the two CPU times.
#include "Control.h"
#include "CpuTime.h"
#include "FakeReflector.h"
#include "PairedTiming.h"
#include "SessionStateForTests.h"
#include "TempProgramFolder.h"
#include "TestWindows.h"
#include "Wait.h"
#include "WidgetBenchmarkMain.h"
#include "directory/MainWindow.h"
#include "link/ReflectorSession.h"
#include "linkwindows/ServerSettingsWindow.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QLineEdit>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace {

// Far beyond the login's own limits: the two connects, the send and the window.
constexpr int kLoginLimitMs = 60000;

// The plain way: a socket connects to the reflector, sends a login request and reads
// the answer, then the event loop runs idle until the login's wall time has passed.
// True when the answer came.
bool plainLogin(quint16 port, qint64 wallMs)
{
    QElapsedTimer clock;
    clock.start();
    QTcpSocket socket;
    bool answered = false;
    QObject::connect(&socket, &QTcpSocket::connected, [&socket] { socket.write("/Login/plain,secret\\"); });
    QObject::connect(&socket, &QTcpSocket::readyRead, [&socket, &answered] {
        socket.readAll();
        answered = true;
    });
    socket.connectToHost(QHostAddress::LocalHost, port);
    QEventLoop loop;
    QTimer::singleShot(int(std::max<qint64>(1, wallMs - clock.elapsed())), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    return answered;
}

void BM_LoginAgainstFakeReflector(benchmark::State& state)
{
    TempProgramFolder world;
    TestWindows windows;
    FakeReflector reflector;
    reflector.acceptLogin("1001");
    if (!reflector.listen()) {
        state.SkipWithError("the fake reflector cannot listen");
        return;
    }
    // The login's windows: the main window's timers, the server settings' boxes.
    testWindows().main();
    ServerSettingsWindow& settings = testWindows().link.serverSettings();
    control<QLineEdit>(settings, "txtIPAddress")->setText(QStringLiteral("127.0.0.1"));
    control<QLineEdit>(settings, "txtIPAddressBackUp")->setText(QStringLiteral("127.0.0.1"));
    control<QLineEdit>(settings, "txtPort")->setText(QString::number(reflector.port()));

    double cpuSeconds = 0;
    double wallSeconds = 0;
    double plainCpuSeconds = 0;
    int loggedIn = 0;
    int plainAnswered = 0;
    for (auto _ : state) {
        setLoggedIn(testSession(), false);
        const double cpuBefore = processCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        bool ended = false;
        const QMetaObject::Connection ending =
            QObject::connect(&testSession(), &ReflectorSession::loginEnded, [&ended] { ended = true; });
        testSession().logIn();
        waitUntil([&ended] { return ended; }, kLoginLimitMs);
        QObject::disconnect(ending);
        const qint64 loginMs = clock.elapsed();
        wallSeconds += double(clock.nsecsElapsed()) / 1e9;
        cpuSeconds += processCpuSeconds() - cpuBefore;
        loggedIn += testSession().loggedIn() && !testSession().state().connectFailed ? 1 : 0;

        const double plainCpuBefore = processCpuSeconds();
        plainAnswered += plainLogin(reflector.port(), loginMs) ? 1 : 0;
        plainCpuSeconds += processCpuSeconds() - plainCpuBefore;
    }
    state.counters["cpu_ms_per_login"] = 1000.0 * cpuSeconds / double(state.iterations());
    state.counters["cpu_percent_of_wall"] = wallSeconds > 0 ? 100.0 * cpuSeconds / wallSeconds : 0;
    state.counters["logins_that_got_through"] = loggedIn;
    state.counters["plain_cpu_ms_per_login"] = 1000.0 * plainCpuSeconds / double(state.iterations());
    state.counters["plain_logins_answered"] = plainAnswered;
    if (plainCpuSeconds > 0) {
        state.counters["ratio"] = cpuSeconds / plainCpuSeconds;
        state.SetLabel(ratioLabel(cpuSeconds / plainCpuSeconds, std::nullopt));
    }
}

BENCHMARK(BM_LoginAgainstFakeReflector)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
