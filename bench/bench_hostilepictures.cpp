// What the pictures of an attack cost the program, now that each is decoded in a
// decoder process of its own: each case sends one hostile picture to every window that
// shows pictures from outside at once, as an attacker could: ten snapshot windows (their
// picture, or for a GIF their animated picture, as a ".gif" webcam's), the support
// chat's three picture panels and the tip of the day. Beside it, in the same run, the
// same windows get a harmless picture of the same format (the plain way). The pictures
// come from a web server on a thread of its own, so that serving them costs the
// window's thread nothing.
//
// The cases:
// - JpegScans: a 4096 x 4096 progressive JPEG whose 2000 scans one stray byte hides from
//   the checks (178 KB; the tip: 1024 x 1024 with as many scans as 1 MiB holds), which
//   cost 20 CPU seconds each when decoded in the program.
// - GifCodes: a GIF of 1 x 1 whose codes repeat the longest string (the snapshot
//   windows: 8 MiB, the panels: 4 MiB, the tip: 1 MiB), which held the window's thread
//   for 18 s a MiB.
// - PngTexts: a 1 x 1 PNG of 50 compressed texts (390 KB; the tip: 134, 1 MiB), which
//   took the program to 2 GB.
// - DeepPng: a 16-bit 4096 x 4096 PNG in the ten snapshot windows and the three panels,
//   13 at once, which took the program to 534 MB (the plain way: the same 8 bits a
//   channel, 59 MB).
//
// The counters, for the hostile picture and (plain_...) for the harmless one:
// - longest_gap_ms: the longest the window's thread went without handling a timer of
//   10 ms, from the first fetch to the last result (target: 100).
// - program_peak_MB: the program's largest resident set (VmHWM, the web server's
//   pictures included).
// - all_peak_MB: the largest sum of the program's and its decoders' resident sets,
//   sampled every 10 ms on a thread of its own.
// - decoder_cpu_max_s: the most CPU time one decoder used (target: its limit, 10 s;
//   VISTREL_TIME_SCALE shortens it with the program's time limits, so that ctest's
//   brief run stays brief); decoder_peak_MB: the largest resident set of one decoder
//   process, sampled with the sum.
// - failed: pictures that failed to load, of 14 (13 for DeepPng).
#include "Control.h"
#include "FakeWebServer.h"
#include "OwnRegistration.h"
#include "TempProgramFolder.h"
#include "TestPictures.h"
#include "TestWindows.h"
#include "WidgetBenchmarkMain.h"
#include "chat/PicturePanel.h"
#include "directory/SnapshotWindow.h"
#include "directory/SnapshotWindows.h"
#include "frame/TipOfTheDayWindow.h"
#include "platform/HttpTransfer.h"
#include "platform/Services.h"
#include "platform/TimeScale.h"
#include "ui/AnimationPlayer.h"
#include "ui/PictureDecoder.h"
#include "ui/PictureDecoderMode.h"
#include "ui/PictureDecoding.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int kSnapshotWindows = 10;
constexpr int kPanels = 3;
constexpr int kRunLimitMs = 600000;
const QByteArray kTipPath = "/ToolTips/WCradiotowerMessage.gif";

enum class Case { JpegScans, GifCodes, PngTexts, DeepPng };

// The pictures of one way: what each kind of window gets.
struct Pictures {
    QByteArray snapshot;
    QByteArray panel;
    QByteArray tip; // empty: the tip gets none
    bool animated = false;
};

// The largest a picture may be for a window's fetch, with room for nothing else.
constexpr qsizetype kTipCap = TipOfTheDayWindow::kPictureSizeCap - 4096;
constexpr qsizetype kPanelCap = chat::PicturePanel::kSizeCap - 4096;
constexpr qsizetype kSnapshotCap = SnapshotWindow::kFetchSizeCap - 4096;

QByteArray strayByteJpeg(QSize size, int scans, qsizetype cap)
{
    const QByteArray jpeg = progressiveJpeg(size, false);
    const qsizetype end = jpeg.lastIndexOf("\xff\xd9");
    const qsizetype scanBytes = end - jpeg.lastIndexOf("\xff\xda", end);
    const int fitting = int(std::min<qsizetype>(scans, (cap - jpeg.size()) / scanBytes));
    return withStrayByteAfterFirstSegment(withRepeatedLastScan(jpeg, fitting));
}

QByteArray encoded(const QImage& image, const char* format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

QByteArray deepPng(QImage::Format format)
{
    QImage image(4096, 4096, format);
    image.fill(QColor(40, 120, 200));
    return encoded(image, "PNG");
}

Pictures hostilePictures(Case kind)
{
    switch (kind) {
    case Case::JpegScans: {
        const QByteArray large = strayByteJpeg({4096, 4096}, 2000, kSnapshotCap);
        return {large, large, strayByteJpeg({1024, 1024}, 30000, kTipCap)};
    }
    case Case::GifCodes:
        return {gifOfRepeatedLongestString(kSnapshotCap), gifOfRepeatedLongestString(kPanelCap),
                gifOfRepeatedLongestString(kTipCap), true};
    case Case::PngTexts: {
        const QByteArray texts = pngWithCompressedTexts(50, 7'900'000);
        return {texts, texts, pngWithCompressedTexts(134, 7'900'000)};
    }
    case Case::DeepPng: {
        const QByteArray deep = deepPng(QImage::Format_RGBA64);
        return {deep, deep, {}};
    }
    }
    return {};
}

Pictures harmlessPictures(Case kind)
{
    QImage photo(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x / 4 + y / 2) % 256, (x ^ y) / 16 % 256));
    switch (kind) {
    case Case::JpegScans: {
        const QByteArray jpeg = encoded(photo, "JPG");
        return {jpeg, jpeg, jpeg};
    }
    case Case::GifCodes: {
        const QByteArray gif = gifOnScreen({320, 240}, 10);
        return {gif, gif, gif, true};
    }
    case Case::PngTexts: {
        const QByteArray png = encoded(photo, "PNG");
        return {png, png, png};
    }
    case Case::DeepPng: {
        const QByteArray png = deepPng(QImage::Format_RGB32);
        return {png, png, {}};
    }
    }
    return {};
}

// A web server on a thread of its own.
class ServerThread {
public:
    ServerThread()
    {
        thread_.start();
        home_.moveToThread(&thread_);
        QMetaObject::invokeMethod(
            &home_, [this] { server_ = new FakeWebServer; }, Qt::BlockingQueuedConnection);
    }
    ~ServerThread()
    {
        QMetaObject::invokeMethod(
            &home_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    void serve(const QByteArray& path, const QByteArray& body)
    {
        QMetaObject::invokeMethod(
            &home_, [&] { server_->serve(path, 200, body); }, Qt::BlockingQueuedConnection);
    }
    QString url(const QByteArray& path) const { return server_->url(path); }

private:
    QThread thread_;
    QObject home_;
    FakeWebServer* server_ = nullptr;
};

// The resident set of a process in bytes (/proc/<pid>/statm), 0 when it is gone.
qint64 residentBytes(const QString& pid)
{
    QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : 0;
}

// The largest sum of the resident sets of this process and every process under it,
// sampled on a thread of its own.
class MemorySampler {
public:
    MemorySampler()
        : thread_([this] {
              while (!stop_) {
                  sample();
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          })
    {
    }
    ~MemorySampler()
    {
        stop_ = true;
        thread_.join();
    }
    qint64 peak() const { return peak_; }
    // The largest resident set of one process under this one.
    qint64 largestChild() const { return largestChild_; }

private:
    void sample()
    {
        const QString self = QString::number(::getpid());
        QHash<QString, QString> parents;
        for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (pid.front().isDigit() && stat.open(QIODevice::ReadOnly)) {
                const QByteArray text = stat.readAll();
                parents.insert(pid, QString::fromLatin1(text.mid(text.lastIndexOf(')') + 2).split(' ').value(1)));
            }
        }
        qint64 total = 0;
        for (auto entry = parents.cbegin(); entry != parents.cend(); ++entry) {
            QString at = entry.key();
            for (int depth = 0; depth < 8 && !at.isEmpty() && at != self; ++depth)
                at = parents.value(at);
            if (at != self)
                continue;
            const qint64 resident = residentBytes(entry.key());
            total += resident;
            if (entry.key() != self)
                largestChild_ = std::max(largestChild_.load(), resident);
        }
        peak_ = std::max(peak_.load(), total);
    }

    std::atomic<bool> stop_ = false;
    std::atomic<qint64> peak_ = 0;
    std::atomic<qint64> largestChild_ = 0;
    std::thread thread_;
};

qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// Starts the peak resident set afresh from the present one.
void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct Figures {
    qint64 longestGapMs = 0;
    qint64 programPeak = 0;
    qint64 allPeak = 0;
    double decoderCpuMax = 0;
    qint64 decoderPeak = 0;
    int failed = 0;
    bool finished = false;
};

// One picture to every window at once, until every window has its result.
Figures sendToEveryWindow(ServerThread& server, const Pictures& pictures, bool withTip)
{
    static int round = 0;
    const QByteArray prefix = "/" + QByteArray::number(++round);
    server.serve(prefix + "/snapshot" + (pictures.animated ? ".gif" : ".jpg"), pictures.snapshot);
    server.serve(prefix + "/panel", pictures.panel);
    if (withTip)
        server.serve(kTipPath, pictures.tip);

    ui::PictureDecoding& decoding = testKit().pictureDecoding;
    Figures figures;
    QObject::connect(&decoding, &ui::PictureDecoding::decoderEnded, &decoding, [&figures](qint64, double cpuSeconds) {
        figures.decoderCpuMax = std::max(figures.decoderCpuMax, cpuSeconds);
    });
    std::vector<std::unique_ptr<SnapshotWindow>> snapshots;
    std::vector<std::unique_ptr<chat::PicturePanel>> panels;
    QWidget frame;
    resetPeakResident();
    const auto sampler = std::make_unique<MemorySampler>();

    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, &ticks,
                     [&] { figures.longestGapMs = std::max(figures.longestGapMs, sinceTick.restart()); });
    ticks.start(10);

    // Each window's decoder gives one result.
    int results = 0;
    const auto countResults = [&results](ui::PictureDecoder* decoder) {
        QObject::connect(decoder, &ui::PictureDecoder::decoded, decoder, [&results] { ++results; });
        QObject::connect(decoder, &ui::PictureDecoder::animationDecoded, decoder, [&results] { ++results; });
    };
    int panelsShown = 0;
    for (int i = 0; i < kSnapshotWindows; ++i) {
        snapshots.push_back(std::make_unique<SnapshotWindow>(testKit(), testWindows().snapshots.sharedFiles()));
        const QString url = server.url(prefix + "/snapshot" + (pictures.animated ? ".gif" : ".jpg"));
        countResults(
            control<ui::PictureDecoder>(*snapshots.back(), pictures.animated ? "animationDecoder" : "pictureDecoder"));
        snapshots.back()->show();
        if (pictures.animated) {
            snapshots.back()->loadAnimatedPicture(url);
        } else {
            snapshots.back()->setAddress(url);
            snapshots.back()->refresh();
        }
    }
    for (int i = 0; i < kPanels; ++i) {
        panels.push_back(std::make_unique<chat::PicturePanel>(decoding));
        panels.back()->resize(120, 84);
        countResults(panels.back()->findChild<ui::PictureDecoder*>());
        QObject::connect(panels.back().get(), &chat::PicturePanel::loadFinished, panels.back().get(),
                         [&](bool shown) { panelsShown += shown ? 1 : 0; });
        panels.back()->load(server.url(prefix + "/panel").toLatin1());
    }
    TipOfTheDayWindow* tip = nullptr;
    if (withTip) {
        tip = &testWindows().frames.tipOfTheDay();
        countResults(control<ui::PictureDecoder>(*tip, "pictureDecoder"));
        tip->showTip(frame);
    }

    const int windows = kSnapshotWindows + kPanels + (withTip ? 1 : 0);
    const auto allEnded = [&] {
        return results == windows && decoding.decoding() == 0 && decoding.waitingPictures() == 0;
    };
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (allEnded())
            loop.quit();
    });
    look.start(20);
    QTimer::singleShot(kRunLimitMs, &loop, &QEventLoop::quit);
    loop.exec();
    figures.finished = allEnded();
    ticks.stop();

    figures.programPeak = peakResidentBytes();
    figures.allPeak = sampler->peak();
    figures.decoderPeak = sampler->largestChild();
    for (const auto& window : snapshots) {
        const bool shown = pictures.animated
            ? control<ui::AnimationPlayer>(*window, "animationPlayer")->frameCount() > 0
            : !window->findChild<QLabel*>("Image1")->pixmap().isNull();
        figures.failed += shown ? 0 : 1;
    }
    figures.failed += kPanels - panelsShown;
    if (tip) {
        figures.failed += tip->findChild<QLabel*>("AniGIF1")->pixmap().isNull() ? 1 : 0;
        tip->close();
    }
    QObject::disconnect(&decoding, &ui::PictureDecoding::decoderEnded, &decoding, nullptr);
    return figures;
}

constexpr double kMB = 1024.0 * 1024.0;

void hostilePictures(benchmark::State& state)
{
    const Case kind = Case(state.range(0));
    TempProgramFolder folder;
    ServerThread server;
    platform::services().webServerBase = server.url("");
    TestWindows windows;
    ui::PictureDecoding& decoding = testKit().pictureDecoding;
    // The program's own decoders: this executable in its decoder mode.
    decoding.setDecoderProgram(QStringLiteral("/proc/self/exe"));
    ui::PictureDecoding::Limits limits;
    limits.cpuSeconds = std::max(1, int(std::lround(limits.cpuSeconds * platform::timeScale())));
    decoding.setLimits(limits);
    const Pictures hostile = hostilePictures(kind);
    const Pictures harmless = harmlessPictures(kind);
    const bool withTip = !hostile.tip.isEmpty();

    Figures program;
    Figures plain;
    for (auto _ : state) {
        plain = sendToEveryWindow(server, harmless, withTip);
        program = sendToEveryWindow(server, hostile, withTip);
    }
    if (!program.finished || !plain.finished)
        state.SkipWithError("a window's picture did not end within the run's limit");
    state.counters["longest_gap_ms"] = double(program.longestGapMs);
    state.counters["plain_longest_gap_ms"] = double(plain.longestGapMs);
    state.counters["program_peak_MB"] = double(program.programPeak) / kMB;
    state.counters["plain_program_peak_MB"] = double(plain.programPeak) / kMB;
    state.counters["all_peak_MB"] = double(program.allPeak) / kMB;
    state.counters["plain_all_peak_MB"] = double(plain.allPeak) / kMB;
    state.counters["decoder_cpu_max_s"] = program.decoderCpuMax;
    state.counters["decoder_cpu_limit_s"] = limits.cpuSeconds;
    state.counters["decoder_peak_MB"] = double(program.decoderPeak) / kMB;
    state.counters["failed"] = program.failed;
    state.counters["plain_failed"] = plain.failed;
    const bool within = program.longestGapMs <= 100 && program.decoderCpuMax <= limits.cpuSeconds + 0.5;
    state.SetLabel(std::string(within ? "within target" : "above target")
                   + ": the window answers within 100 ms, a decoder within its CPU limit");
}

} // namespace

BENCHMARK(hostilePictures)
    ->ArgName("case")
    ->DenseRange(int(Case::JpegScans), int(Case::DeepPng))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv)
{
    // The decoders of this benchmark are its own executable, as the program's are.
    if (ui::isPictureDecoderMode(argc, argv))
        return ui::runPictureDecoder(argc, argv);
    const OwnRegistration registration;
    return runWidgetBenchmarks(argc, argv);
}
