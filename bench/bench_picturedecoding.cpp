// What a hostile picture costs, before and after the checks before decoding, what
// decoding a picture in a process of its own costs beside decoding it in the program,
// and how long the window's thread is held while a picture decodes.
//
// - Checks/<picture>: the checks of ui/PictureChecks.h alone: one pass over the bytes.
// - Refused/<picture>: readBoundedPicture on a hostile picture, which the checks refuse
//   before anything is decoded.
// - Unchecked/<picture>: the same picture decoded by Qt's reader without the checks,
//   as it was decoded before them (smaller than the pictures the attacks used, which
//   took tens of seconds; the cost grows with the repeats and the pixels).
// - WorstPassing: the costliest picture that passes every check and bound, a
//   progressive JPEG of 4096 x 4096 with kMaxJpegScans scans (its CPU is the bound a
//   still picture costs; counter "cpu_s").
// - Contained/<picture>/<start>: a picture decoded as the windows decode it, through
//   ui::PictureDecoder in a decoder process (this program's own executable in its
//   decoder mode, walled off as the program's are), from decode() to its result on the
//   window's thread, beside the way it was decoded before: readBoundedPicture on a
//   worker of a thread pool, from the hand-over to the result on the window's thread.
//   The pictures: a 640 x 480 JPEG (counter "added_ms") and a 4096 x 4096 PNG, shown
//   at 320 x 240 as a snapshot window shows them, the large one also at its own size
//   (which no window asks for: the answer's 64 MiB pass through a pipe). "ahead": the
//   decoder started ahead is ready, as it is for a picture that comes after a rest;
//   "cold": every decoder starts for its picture (the first picture of a run, or one
//   of many at once). Targets: the small picture ahead at most 10 ms added, the large
//   one shown at most 1.3 times the time. Counter "walled" is 1 when the decoders ran
//   inside bubblewrap.
// - WindowThreadHeld: a decode of the worst passing picture through ui::PictureDecoder
//   while the window's thread runs its event loop: "hand_over_us" is the time decode()
//   holds the thread, "longest_gap_ms" the longest the event loop went without handling
//   a zero-interval timer while the decode ran.
#include "CpuTime.h"
#include "PairedTiming.h"
#include "TestPictures.h"
#include "WidgetBenchmarkMain.h"
#include "ui/BoundedPicture.h"
#include "ui/PictureChecks.h"
#include "ui/PictureDecoder.h"
#include "ui/PictureDecoderMode.h"
#include "ui/PictureDecoding.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QImageReader>
#include <QMetaObject>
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

// A picture with detail in every block, as a camera's is.
QImage detailedPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x / 4 + y / 2) % 256, (x ^ y) / 16 % 256));
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

enum class Picture { SmallJpeg, LargePng, LargePngWhole };

struct ContainedCase {
    QByteArray picture;
    QSize shown;
};

const ContainedCase& containedCase(Picture kind)
{
    static const QByteArray large = encoded(detailedPicture({4096, 4096}), "PNG");
    static const ContainedCase cases[] = {
        {encoded(detailedPicture({640, 480}), "JPG"), {320, 240}},
        {large, {320, 240}},
        {large, {}},
    };
    return cases[int(kind)];
}

// Runs the event loop until the condition holds.
void runUntil(const std::function<bool()>& condition)
{
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    look.start(1);
    if (!condition())
        loop.exec();
}

// The picture decoded as the program decoded it before: on a worker of a thread pool,
// its result handed to the window's thread.
double pooledDecodeSeconds(QThreadPool& pool, const ContainedCase& job, bool& decoded)
{
    QObject window;
    QImage result;
    bool done = false;
    return secondsOf([&] {
        pool.start([&] {
            const QImage image = ui::readBoundedPicture(job.picture, job.shown, Qt::IgnoreAspectRatio);
            QMetaObject::invokeMethod(
                &window,
                [&, image] {
                    result = image;
                    done = true;
                },
                Qt::QueuedConnection);
        });
        runUntil([&] { return done; });
        decoded = !result.isNull();
    });
}

void contained(benchmark::State& state)
{
    const ContainedCase& job = containedCase(Picture(state.range(0)));
    const bool ahead = state.range(1) != 0;
    ui::PictureDecoding decoding;
    decoding.setStartsAhead(ahead);
    ui::PictureDecoder decoder(decoding);
    QThreadPool pool;
    PairedTiming timing;
    bool allDecoded = true;
    // A first picture, untimed, starts the decoder that waits ahead.
    bool warm = false;
    const QMetaObject::Connection warming =
        QObject::connect(&decoder, &ui::PictureDecoder::decoded, [&](const QImage&) { warm = true; });
    decoder.decode(job.picture, job.shown, Qt::IgnoreAspectRatio);
    runUntil([&] { return warm; });
    QObject::disconnect(warming);
    for (auto _ : state) {
        if (ahead)
            runUntil([&] { return decoding.readyAhead(); });
        timing.run(
            state,
            [&] {
                QImage result;
                bool done = false;
                const QMetaObject::Connection join =
                    QObject::connect(&decoder, &ui::PictureDecoder::decoded, [&](const QImage& image) {
                        result = image;
                        done = true;
                    });
                const double seconds = secondsOf([&] {
                    decoder.decode(job.picture, job.shown, Qt::IgnoreAspectRatio);
                    runUntil([&] { return done; });
                });
                QObject::disconnect(join);
                allDecoded = allDecoded && !result.isNull();
                return seconds;
            },
            [&] {
                bool decoded = false;
                const double seconds = pooledDecodeSeconds(pool, job, decoded);
                allDecoded = allDecoded && decoded;
                return seconds;
            });
    }
    if (!allDecoded)
        state.SkipWithError("a picture was not decoded");
    const Picture picture = Picture(state.range(0));
    timing.report(state, picture == Picture::LargePng ? std::optional<double>(1.3) : std::nullopt);
    if (picture == Picture::SmallJpeg) {
        const double addedMs = state.counters["program_ms"] - state.counters["plain_ms"];
        state.counters["added_ms"] = addedMs;
        if (ahead) {
            state.counters["target"] = 10;
            state.SetLabel(std::string(addedMs <= 10 ? "within target" : "above target") + ": at most 10 ms added");
        }
    }
    state.counters["walled"] = decoding.walls() == ui::PictureDecoding::Walls::Bubblewrap ? 1 : 0;
    state.counters["bytes"] = double(job.picture.size());
}

void windowThreadHeld(benchmark::State& state)
{
    const QByteArray& picture = worstPassingPicture();
    ui::PictureDecoding decoding;
    ui::PictureDecoder decoder(decoding);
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
BENCHMARK(contained)
    ->ArgNames({"picture", "ahead"})
    ->ArgsProduct({{int(Picture::SmallJpeg), int(Picture::LargePng), int(Picture::LargePngWhole)}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(windowThreadHeld)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The decoders of this benchmark are its own executable, as the program's are.
    if (ui::isPictureDecoderMode(argc, argv))
        return ui::runPictureDecoder(argc, argv);
    return runWidgetBenchmarks(argc, argv);
}
