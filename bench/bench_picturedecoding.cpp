// What a hostile picture costs, before and after the checks before decoding, and how
// long the window's thread is held while a picture decodes.
//
// - Checks/<picture>: the checks of ui/PictureChecks.h alone, on the window's thread's
//   share of the work: one pass over the bytes.
// - Refused/<picture>: readBoundedPicture on a hostile picture, which the checks refuse
//   before anything is decoded.
// - Unchecked/<picture>: the same picture decoded by Qt's reader without the checks,
//   as it was decoded before them (smaller than the pictures the attacks used, which
//   took tens of seconds; the cost grows with the repeats and the pixels).
// - WorstPassing: the costliest picture that passes every check and bound, a
//   progressive JPEG of 4096 x 4096 with kMaxJpegScans scans (its CPU is the bound a
//   still picture costs; counter "cpu_s").
// - WindowThreadHeld: a decode of that picture through ui::PictureDecoder while the
//   window's thread runs its event loop: "hand_over_us" is the time decode() holds the
//   thread, "longest_gap_ms" the longest the event loop went without handling a
//   zero-interval timer while the decode ran.
#include "CpuTime.h"
#include "TestPictures.h"
#include "WidgetBenchmarkMain.h"
#include "ui/BoundedPicture.h"
#include "ui/PictureChecks.h"
#include "ui/PictureDecoder.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QImageReader>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>

namespace {

enum class Hostile { RepeatedScans, CompressedZeros, ManyFrames };

QByteArray hostilePicture(Hostile kind)
{
    switch (kind) {
    case Hostile::RepeatedScans: // 1024 x 768, its last scan 200 times more
        return withRepeatedLastScan(progressiveJpeg({1024, 768}), 200);
    case Hostile::CompressedZeros: // 1 x 1, 64 MiB of zeros in 64 KiB
        return pngOfCompressedZeros({1, 1}, qsizetype(64) << 20);
    case Hostile::ManyFrames: // 2000 frames of 1 x 1 on a screen of 1024 x 1024
        return gifOnScreen({1024, 1024}, 2000);
    }
    return {};
}

const QByteArray& cachedHostile(Hostile kind)
{
    static QByteArray pictures[3];
    QByteArray& picture = pictures[int(kind)];
    if (picture.isEmpty())
        picture = hostilePicture(kind);
    return picture;
}

void checks(benchmark::State& state)
{
    const QByteArray& picture = cachedHostile(Hostile(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ui::passesPictureChecks(picture));
    state.counters["bytes"] = double(picture.size());
}

void refused(benchmark::State& state)
{
    const QByteArray& picture = cachedHostile(Hostile(state.range(0)));
    for (auto _ : state) {
        const QImage image = ui::readBoundedPicture(picture, {320, 240}, Qt::IgnoreAspectRatio);
        if (!image.isNull())
            state.SkipWithError("a hostile picture was decoded");
    }
}

void unchecked(benchmark::State& state)
{
    const QByteArray& picture = cachedHostile(Hostile(state.range(0)));
    for (auto _ : state) {
        QBuffer device;
        device.setData(picture);
        device.open(QIODevice::ReadOnly);
        QImageReader reader(&device);
        int frames = 0;
        // Every frame, as a playing animation decodes them.
        while (reader.canRead() && !reader.read().isNull())
            ++frames;
        benchmark::DoNotOptimize(frames);
    }
}

const QByteArray& worstPassingPicture()
{
    static const QByteArray picture = [] {
        const QByteArray jpeg = progressiveJpeg({4096, 4096});
        return withRepeatedLastScan(jpeg, ui::kMaxJpegScans - ui::jpegScanCount(jpeg).value_or(0));
    }();
    return picture;
}

void worstPassing(benchmark::State& state)
{
    const QByteArray& picture = worstPassingPicture();
    double cpu = 0;
    for (auto _ : state) {
        const double start = processCpuSeconds();
        const QImage image = ui::readBoundedPicture(picture, {320, 240}, Qt::IgnoreAspectRatio);
        cpu = processCpuSeconds() - start;
        if (image.isNull())
            state.SkipWithError("the picture at the bounds was refused");
    }
    state.counters["cpu_s"] = cpu;
    state.counters["bytes"] = double(picture.size());
}

void windowThreadHeld(benchmark::State& state)
{
    const QByteArray& picture = worstPassingPicture();
    QThreadPool pool;
    ui::PictureDecoder decoder(pool);
    double handOverUs = 0;
    qint64 longestGapMs = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QObject::connect(&decoder, &ui::PictureDecoder::decoded, &loop, &QEventLoop::quit);
        QElapsedTimer sinceTick;
        QTimer ticks;
        ticks.setInterval(0);
        QObject::connect(&ticks, &QTimer::timeout, &ticks,
                         [&] { longestGapMs = std::max(longestGapMs, sinceTick.restart()); });
        QElapsedTimer handOver;
        handOver.start();
        decoder.decode(picture, {320, 240}, Qt::IgnoreAspectRatio);
        handOverUs = std::max(handOverUs, double(handOver.nsecsElapsed()) / 1000);
        sinceTick.start();
        ticks.start();
        loop.exec();
    }
    state.counters["hand_over_us"] = handOverUs;
    state.counters["longest_gap_ms"] = double(longestGapMs);
}

} // namespace

BENCHMARK(checks)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(refused)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(unchecked)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(worstPassing)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(windowThreadHeld)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
