// What a full login costs in CPU time: the session's login against the fake reflector
// on 127.0.0.1, which accepts at once. The login holds its rejection window for 5 s by
// design, so the wall time is about 5 s; the CPU time should stay under 2% of it,
// which it does only if the login does nothing between the events that move it on.
// Beside it, in each iteration, a plain login of the same wall time (plainLogin), whose
// window reacts as the program's windows do (a status text and a log line at each step
// of the login), the two taken in turns (the program first in even iterations, the
// plain login first in odd ones), and the ratio of the medians of their CPU times.
#include "Control.h"
#include "CpuTime.h"
#include "FakeReflector.h"
#include "OwnRegistration.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTcpSocket>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// Far beyond the login's own limits: the two connects, the send and the window.
constexpr int kLoginLimitMs = 60000;

// The plain login's window: a status text and a log, shown when the program's
// windows are.
class PlainLoginWindow : public QWidget {
public:
    PlainLoginWindow()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(status_);
        layout->addWidget(log_);
        resize(640, 480);
    }

    void report(const QString& text)
    {
        status_->setText(text);
        log_->appendPlainText(text);
    }

private:
    QLabel* status_ = new QLabel(this);
    QPlainTextEdit* log_ = new QPlainTextEdit(this);
};

// The plain way: a socket connects to the reflector, sends a login request and reads
// the answer, the window telling each step, then the event loop runs idle until the
// login's wall time has passed. True when the answer came.
bool plainLogin(quint16 port, qint64 wallMs, PlainLoginWindow& window)
{
    QElapsedTimer clock;
    clock.start();
    QTcpSocket socket;
    bool answered = false;
    window.report(QStringLiteral("Connecting to 127.0.0.1..."));
    QObject::connect(&socket, &QTcpSocket::connected, &window, [&socket, &window] {
        window.report(QStringLiteral("Sending login..."));
        socket.write("/Login/plain,secret\\");
    });
    QObject::connect(&socket, &QTcpSocket::readyRead, &window, [&socket, &answered, &window] {
        socket.readAll();
        window.report(QStringLiteral("Login Successful..."));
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

    PlainLoginWindow plainWindow;
    if (testWindows().main().isVisible())
        plainWindow.show();

    std::vector<double> cpuSeconds;
    std::vector<double> plainCpuSeconds;
    double wallSeconds = 0;
    int loggedIn = 0;
    int plainAnswered = 0;
    // The plain login lasts as long as the program's last one did (the rejection window).
    qint64 loginMs = 0;
    const auto programLogin = [&] {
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
        loginMs = clock.elapsed();
        wallSeconds += double(clock.nsecsElapsed()) / 1e9;
        cpuSeconds.push_back(processCpuSeconds() - cpuBefore);
        loggedIn += testSession().loggedIn() && !testSession().state().connectFailed ? 1 : 0;
    };
    const auto plain = [&] {
        const double plainCpuBefore = processCpuSeconds();
        plainAnswered += plainLogin(reflector.port(), loginMs, plainWindow) ? 1 : 0;
        plainCpuSeconds.push_back(processCpuSeconds() - plainCpuBefore);
    };
    // The first plain login needs a wall time: the program's first login gives it.
    programLogin();
    cpuSeconds.clear();
    wallSeconds = 0;
    loggedIn = 0;
    for (auto _ : state) {
        if (cpuSeconds.size() % 2 == 0) {
            programLogin();
            plain();
        } else {
            plain();
            programLogin();
        }
    }
    const double program = medianOf(cpuSeconds);
    const double plainMedian = medianOf(plainCpuSeconds);
    double totalCpu = 0;
    for (const double seconds : cpuSeconds)
        totalCpu += seconds;
    state.counters["cpu_ms_per_login"] = 1000.0 * program;
    state.counters["cpu_percent_of_wall"] = wallSeconds > 0 ? 100.0 * totalCpu / wallSeconds : 0;
    state.counters["logins_that_got_through"] = loggedIn;
    state.counters["plain_cpu_ms_per_login"] = 1000.0 * plainMedian;
    state.counters["plain_logins_answered"] = plainAnswered;
    if (plainMedian > 0) {
        state.counters["ratio"] = program / plainMedian;
        state.SetLabel(ratioLabel(program / plainMedian, std::nullopt));
    }
}

BENCHMARK(BM_LoginAgainstFakeReflector)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    const OwnRegistration registration;
    return runWidgetBenchmarks(argc, argv);
}
