// What the program costs at rest: its windows shown, logged in to the fake reflector on
// 127.0.0.1, the topic tree built and a place's webcams loaded, then 10 s in which
// nothing happens. The CPU time of those 10 s, as a share of one core, is set against
// the same for an empty Qt window with a tree (bench-empty-window, a process of its
// own on the same platform) resting at the same time, so that both meet the same load;
// the program should stay under 0.1% of one core. Each iteration is one rest of both;
// the figures are the medians over the iterations and their ratio. The timer events
// and repaints of the program's rest are counted too: at rest there should be none.
// VISTREL_TIME_SCALE shortens the rest and the settling before it as it shortens the
// program's limits.
#include "Control.h"
#include "CpuTime.h"
#include "FakeReflector.h"
#include "OwnRegistration.h"
#include "PairedTiming.h"
#include "TempProgramFolder.h"
#include "TestWindows.h"
#include "Wait.h"
#include "WidgetBenchmarkMain.h"
#include "directory/MainWindow.h"
#include "directory/TreeNodes.h"
#include "link/ReflectorSession.h"
#include "linkwindows/ServerSettingsWindow.h"
#include "platform/TimeScale.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <QTreeWidget>

#include <vector>

namespace {

constexpr int kRestMs = 10000;
constexpr int kSettleMs = 6000; // before the rest is measured
constexpr int kLoadLimitMs = 30000;
const QByteArray kPlaceKey = "Airports/Countries/France";

// Counts the timer events and repaints of every object while it lives.
class EventCounter : public QObject {
public:
    EventCounter() { qApp->installEventFilter(this); }
    ~EventCounter() override { qApp->removeEventFilter(this); }

    int timers = 0;
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            ++timers;
        else if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Runs the event loop for `ms` milliseconds, time-scaled.
void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(platform::scaledMs(ms), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The CPU time a child process has used so far, in seconds (the scheduler's count in
// nanoseconds: an idle window's use is far below the clock ticks of /proc/PID/stat).
double childCpuSeconds(qint64 pid)
{
    QFile schedstat(QStringLiteral("/proc/%1/schedstat").arg(pid));
    if (!schedstat.open(QIODevice::ReadOnly))
        return 0;
    return schedstat.readAll().split(' ').value(0).toDouble() / 1e9;
}

// Once what came before has settled (the status text of the load is cleared within
// 5 s), runs the event loop for kRestMs per iteration while the empty window rests too,
// and reports the medians of both CPU shares and the program's events.
void measureRest(benchmark::State& state, qint64 emptyWindowPid)
{
    runEventsFor(kSettleMs);
    std::vector<double> programPercent;
    std::vector<double> emptyPercent;
    std::vector<double> timers;
    std::vector<double> paints;
    for (auto _ : state) {
        EventCounter counter;
        const double cpuBefore = processCpuSeconds();
        const double emptyBefore = childCpuSeconds(emptyWindowPid);
        QElapsedTimer clock;
        clock.start();
        runEventsFor(kRestMs);
        const double wallSeconds = double(clock.nsecsElapsed()) / 1e9;
        programPercent.push_back(100.0 * (processCpuSeconds() - cpuBefore) / wallSeconds);
        emptyPercent.push_back(100.0 * (childCpuSeconds(emptyWindowPid) - emptyBefore) / wallSeconds);
        timers.push_back(double(counter.timers) / wallSeconds);
        paints.push_back(double(counter.paints) / wallSeconds);
    }
    const double program = medianOf(programPercent);
    const double empty = medianOf(emptyPercent);
    state.counters["cpu_percent_of_one_core"] = program;
    state.counters["empty_window_cpu_percent"] = empty;
    state.counters["timer_events_per_s"] = medianOf(timers);
    state.counters["repaints_per_s"] = medianOf(paints);
    if (empty > 0) {
        state.counters["ratio"] = program / empty;
        state.SetLabel(ratioLabel(program / empty, std::nullopt));
    } else {
        state.SetLabel("the empty window used no CPU time: no ratio");
    }
}

// The shipped data files and folders, as the run command lays them out in the program
// folder.
bool copyShippedData(const QString& folder)
{
    const QDir data(QStringLiteral(VISTREL_SHIPPED_DATA));
    QDirIterator files(data.path(), QDir::Files, QDirIterator::Subdirectories);
    bool copiedAny = false;
    while (files.hasNext()) {
        const QString target = QDir(folder).filePath(data.relativeFilePath(files.next()));
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(files.filePath(), target))
            return false;
        copiedAny = true;
    }
    return copiedAny;
}

// A reflector that accepts every login and answers every place's query with two webcams.
void answerAsTheDemo(FakeReflector& reflector)
{
    reflector.setResponder([](const QByteArray& request) {
        if (request.startsWith("/Login/"))
            return FakeReflector::Reply::text("/Login Successful/,1001\\");
        const qsizetype comma = request.indexOf(',');
        if (comma < 0)
            return FakeReflector::Reply::text("/NDF/");
        const QByteArray place = request.mid(comma + 1);
        return FakeReflector::Reply::text("/WC/1,rtsp://127.0.0.1/a.rm,,Harbour,N,," + place
                                          + ",RealPlay\r\n"
                                            "1,http://127.0.0.1/b.html,,Square,N,,"
                                          + place + ",IEStream\r\n\r\n/EndTran/");
    });
}

void BM_ProgramAtRestConnected(benchmark::State& state)
{
    TempProgramFolder world;
    TestWindows windows;
    FakeReflector reflector;
    answerAsTheDemo(reflector);
    if (!copyShippedData(world.path()) || !reflector.listen()) {
        state.SkipWithError("the program folder or the fake reflector could not be set up");
        return;
    }
    QFile serverSettings(world.filePath(QStringLiteral("ServerSettings.txt")));
    if (!serverSettings.open(QIODevice::WriteOnly) || serverSettings.write("127.0.0.1\r\n127.0.0.1\r\n") < 0) {
        state.SkipWithError("ServerSettings.txt could not be written");
        return;
    }
    serverSettings.close();

    // As the program starts: the main window shows the frame, which runs the start-up.
    MainWindow& main = testWindows().main();
    main.show();
    control<QLineEdit>(testWindows().link.serverSettings(), "txtPort")->setText(QString::number(reflector.port()));
    main.connectToReflector();
    waitUntil([&main] { return main.treeNodes().byKey(kPlaceKey) != nullptr; }, kLoadLimitMs);
    TreeNode* place = main.treeNodes().byKey(kPlaceKey);
    if (!testSession().loggedIn() || !place) {
        state.SkipWithError("the login or the tree build did not get through");
        return;
    }
    main.openNode(*place);
    if (!waitUntil([place] { return place->childCount() > 0; }, kLoadLimitMs)) {
        state.SkipWithError("the place's webcams were not loaded");
        return;
    }

    // The empty window, on the program's platform, settles and rests beside it.
    QProcess emptyWindow;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName());
    emptyWindow.setProcessEnvironment(environment);
    emptyWindow.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench-empty-window"));
    if (!emptyWindow.waitForStarted()) {
        state.SkipWithError("the empty window did not start");
        return;
    }
    measureRest(state, emptyWindow.processId());
    emptyWindow.kill();
    emptyWindow.waitForFinished();
}

BENCHMARK(BM_ProgramAtRestConnected)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    const OwnRegistration registration;
    return runWidgetBenchmarks(argc, argv);
}
