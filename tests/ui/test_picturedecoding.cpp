// Decoding pictures from outside: the checks before decoding refuse the pictures whose
// structure would make a decoder run for long (a JPEG of many scans, a PNG whose data
// or compressed texts inflate far beyond its pixels, a GIF of many frames or whose
// codes stand for more pixels than its frame has) and pass real ones; a BMP stored top
// down is taken. A picture is decoded in a process of its own, walled off
// (inside bubblewrap where it runs, or with the limits and the allow-list alone), one
// picture a process; a newer picture, a drop or the decoder's end kills that process at
// once; a decoder that crashes, hangs, breaks its walls or sends anything but a bounded
// answer gives a picture that fails to load; an animation's frames come from the
// decoder and play, a short delay as 100 ms.
#include "HeldPictureDecoding.h"
#include "HostilePictures.h"
#include "ProcessTree.h"
#include "RealTimeWait.h"
#include "TestPictureDecoder.h"
#include "TestPictures.h"
#include "ui/AnimationPlayer.h"
#include "ui/BoundedPicture.h"
#include "ui/DecoderAnswerReader.h"
#include "ui/PictureChecks.h"
#include "ui/PictureDecoder.h"
#include "ui/PictureDecoderLimits.h"
#include "ui/PictureDecoding.h"

#include <QColorSpace>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

// A PNG of the given size, grey at 8 bits, whose one IDAT chunk holds `data`.
QByteArray pngWithData(QSize size, const QByteArray& data)
{
    QByteArray header(13, '\0');
    qToBigEndian(quint32(size.width()), header.data());
    qToBigEndian(quint32(size.height()), header.data() + 4);
    header[8] = 8;
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", data)
        + pngChunk("IEND", {});
}

// A picture of noise, which compresses badly.
QByteArray noisePng(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            state = state * 1103515245u + 12345u;
            image.setPixel(x, y, state >> 8);
        }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// Upper half red, lower half blue.
QImage twoColourPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < size.height() / 2; ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// The limits of this test's decoders: a CPU limit and a time limit that end a
// misbehaving decoder soon.
ui::PictureDecoding::Limits shortLimits(int timeLimitMs = ui::kDecoderTimeLimitMs)
{
    ui::PictureDecoding::Limits limits;
    limits.cpuSeconds = 1;
    limits.timeLimitMs = timeLimitMs;
    return limits;
}

// The process of a decoder's tree that runs the decoder: the one with the allow-list.
pid_t walledDecoder(const std::vector<pid_t>& tree)
{
    const auto decoder = std::ranges::find_if(tree, [](pid_t pid) { return procStatusField(pid, "Seccomp") == "2"; });
    return decoder == tree.end() ? -1 : *decoder;
}

// "<soft> <hard>" of a limit of /proc/<pid>/limits.
QByteArray limitOf(pid_t pid, const QByteArray& name)
{
    QFile limits(procPath(pid, "limits"));
    if (!limits.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : limits.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).simplified().split(' ').mid(0, 2).join(' ');
    }
    return {};
}

// The text of a link of /proc ("net:[4026531840]").
QByteArray linkText(const QString& path)
{
    char target[256];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    return length > 0 ? QByteArray(target, length) : QByteArray();
}

bool sameNamespace(pid_t pid, const char* kind)
{
    const QString entry = QStringLiteral("ns/") + QLatin1String(kind);
    const QByteArray own = linkText(QStringLiteral("/proc/self/") + entry);
    return !own.isEmpty() && linkText(procPath(pid, qPrintable(entry))) == own;
}

// A decoder's answer as the decoder writes it, and the answer reader's verdict on it.
QByteArray answerBytes(const ui::AnswerHeader& header, const QList<ui::FrameHeader>& frames)
{
    QByteArray bytes(ui::kDecoderReadyMark.data(), qsizetype(ui::kDecoderReadyMark.size()));
    bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
    for (const ui::FrameHeader& frame : frames) {
        bytes.append(reinterpret_cast<const char*>(&frame), sizeof frame);
        bytes.append(QByteArray(qsizetype(frame.width) * frame.height * 4, '\x40'));
    }
    return bytes;
}

ui::DecoderAnswerReader::State readAnswer(const ui::DecodeRequest& request, const QByteArray& bytes)
{
    ui::DecoderAnswerReader reader;
    reader.expect(request);
    for (qsizetype at = 0; at < bytes.size() && reader.roomSize() > 0;) {
        const qsizetype size = std::min(reader.roomSize(), bytes.size() - at);
        std::memcpy(reader.room(), bytes.constData() + at, size_t(size));
        reader.took(size);
        at += size;
    }
    return reader.state();
}

} // namespace

class TestPictureDecoding : public QObject {
    Q_OBJECT
private slots:
    void checksBeforeDecoding_data();
    void checksBeforeDecoding();
    void topDownBmpIsTaken();
    void decoderIsWalledOff_data();
    void decoderIsWalledOff();
    void decodersGoWithoutBubblewrapWhereItCannotRun();
    void misbehavingDecoderFailsToLoad_data();
    void misbehavingDecoderFailsToLoad();
    void hostileJpegIsEndedByItsCpuLimitOrRefused();
    void newerPictureKillsTheDecoderOfTheOlder();
    void newerPictureReplacesAWaitingOne();
    void droppedOrDeletedDecoderGivesNoResult();
    void answerIsHeldToItsBounds_data();
    void answerIsHeldToItsBounds();
    void animationPlaysFromTheDecodersFrames_data();
    void animationPlaysFromTheDecodersFrames();
    void shortDelaysPlayAs100Ms_data();
    void shortDelaysPlayAs100Ms();
};

void TestPictureDecoding::checksBeforeDecoding_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<bool>("decodes");

    const QByteArray progressive = progressiveJpeg({64, 48});
    const int scans = ui::jpegScanCount(progressive).value_or(0);
    QVERIFY2(scans >= 6 && scans <= 10, qPrintable(QString::number(scans)));
    static_assert(ui::kMaxJpegScans == 32);
    QTest::newRow("baseline JPEG") << encodedPicture("JPG", Qt::red) << true << true;
    QTest::newRow("progressive JPEG") << progressive << true << true;
    QTest::newRow("JPEG at the scan bound")
        << withRepeatedLastScan(progressive, ui::kMaxJpegScans - scans) << true << true;
    QTest::newRow("JPEG one scan above the bound")
        << withRepeatedLastScan(progressive, ui::kMaxJpegScans - scans + 1) << false << false;
    QTest::newRow("JPEG whose last scan is repeated 2000 times")
        << withRepeatedLastScan(progressive, 2000) << false << false;
    // The decoder finds its markers past stray bytes, in a scan's data past stuffed zeros
    // and restart markers, and past a segment whose length is below 2.
    const QByteArray aboveBound = withRepeatedLastScan(progressive, ui::kMaxJpegScans - scans + 1);
    const qsizetype app0End = jpegSegmentEnd(aboveBound, 0xe0);
    QTest::newRow("JPEG one scan above the bound, behind a zero after APP0")
        << QByteArray(aboveBound).insert(app0End, '\0') << false << false;
    QTest::newRow("JPEG one scan above the bound, behind a segment of length 0")
        << QByteArray(aboveBound).insert(2, QByteArray::fromHex("ffe10000")) << false << false;
    // Within a restart interval, the decoder passes over a reserved marker in a scan's data.
    QByteArray reservedMarker = aboveBound;
    reservedMarker.insert(jpegSegmentEnd(aboveBound, 0xda), QByteArray::fromHex("ff027f00"));
    reservedMarker.insert(aboveBound.indexOf("\xff\xda"), QByteArray::fromHex("ffdd00040001"));
    QTest::newRow("JPEG one scan above the bound, behind a reserved marker in a scan")
        << reservedMarker << false << false;
    QByteArray strayBytes = withRepeatedLastScan(progressive, ui::kMaxJpegScans - scans);
    strayBytes.replace("\xff\xda", "\xff\xff\xff\xda"); // fill bytes before each scan
    strayBytes.insert(jpegSegmentEnd(strayBytes, 0xe0), QByteArray(3, '\0'));
    QTest::newRow("JPEG at the scan bound, with fill bytes and stray zeros") << strayBytes << true << true;
    // An APP1 segment holds a thumbnail of its own, whose scans the decoder never reads.
    const QByteArray thumbnail = withRepeatedLastScan(progressive, 40);
    QByteArray app1("\xff\xe1", 2);
    app1 += char((thumbnail.size() + 8) >> 8);
    app1 += char((thumbnail.size() + 8) & 0xff);
    app1 += QByteArray("Exif\0\0", 6) + thumbnail;
    QTest::newRow("progressive JPEG with a thumbnail of many scans")
        << QByteArray(progressive).insert(jpegSegmentEnd(progressive, 0xe0), app1) << true << true;
    QTest::newRow("JPEG with restart markers") << jpegWithRestartMarkers() << true << true;

    // 1 x 1 grey: a raw size of 2 bytes (the filter byte and the pixel).
    static_assert(ui::pngCompressedBound(2) == 2 + 16 * 1024);
    QTest::newRow("PNG") << encodedPicture("PNG", Qt::green) << true << true;
    QTest::newRow("PNG of noise") << noisePng({300, 200}) << true << true;
    QTest::newRow("PNG at the compressed bound")
        << pngWithData({1, 1}, QByteArray(ui::pngCompressedBound(2), 'x')) << true << false;
    QTest::newRow("PNG one byte above the compressed bound")
        << pngWithData({1, 1}, QByteArray(ui::pngCompressedBound(2) + 1, 'x')) << false << false;
    QTest::newRow("1 x 1 PNG of 64 MiB of compressed zeros")
        << pngOfCompressedZeros({1, 1}, 64 * 1024 * 1024) << false << false;
    // Within the compressed bound, but inflating past the raw size: the decoder would
    // inflate all of it, whatever the header says.
    QTest::newRow("PNG whose data inflates past its raw size")
        << pngOfCompressedZeros({1024, 1024}, 4 * 1024 * 1024) << false << false;
    QTest::newRow("PNG whose data inflates to its raw size")
        << pngOfCompressedZeros({1024, 1024}, 1024 * 1025) << true << true;
    QByteArray badColourType = encodedPicture("PNG", Qt::green);
    badColourType[8 + 8 + 9] = 5;
    QTest::newRow("PNG of an unknown colour type") << badColourType << false << false;

    // The decoder inflates compressed texts and colour profiles whole, and keeps them.
    static_assert(ui::kMaxPngMetadataInflated == 1024 * 1024);
    const QByteArray smallPng = encodedPicture("PNG", Qt::green, {1, 1});
    const QByteArray eightMegabytes = zTxtChunk(compressedLetters(8 * 1000 * 1000));
    QTest::newRow("1 x 1 PNG of 50 compressed texts of 8 MB")
        << pngWithChunks(smallPng, eightMegabytes.repeated(50)) << false << false;
    QTest::newRow("PNG of a compressed text at the bound")
        << pngWithChunks(smallPng, zTxtChunk(compressedLetters(ui::kMaxPngMetadataInflated))) << true << true;
    QTest::newRow("PNG of a compressed text one byte above the bound")
        << pngWithChunks(smallPng, zTxtChunk(compressedLetters(ui::kMaxPngMetadataInflated + 1))) << false << false;
    const QByteArray half = compressedLetters(ui::kMaxPngMetadataInflated / 2);
    QTest::newRow("PNG of an international text and a profile one byte above the bound together")
        << pngWithChunks(smallPng, iTxtChunk(half) + iCcpChunk(compressedLetters(ui::kMaxPngMetadataInflated / 2 + 1)))
        << false << false;
    // The decoder takes an ancillary chunk's length in memory before it reads the chunk.
    QByteArray overlongText = zTxtChunk(compressedLetters(1000));
    qToBigEndian(quint32(0x75000019), overlongText.data());
    QTest::newRow("PNG of a text chunk longer than its bytes")
        << pngWithChunks(smallPng, overlongText) << false << false;
    QImage described(64, 48, QImage::Format_RGB32);
    described.fill(Qt::red);
    described.setColorSpace(QColorSpace::DisplayP3);
    described.setText(QStringLiteral("Title"), QStringLiteral("A test card"));
    described.setText(QStringLiteral("Description"), QString(2000, QLatin1Char('x')));
    QBuffer describedPng;
    describedPng.open(QIODevice::WriteOnly);
    described.save(&describedPng, "PNG");
    QVERIFY(describedPng.data().contains("iCCP") && describedPng.data().contains("zTXt"));
    QTest::newRow("PNG with a colour profile and texts") << describedPng.data() << true << true;

    static_assert(ui::kMaxGifFrames == 500);
    QTest::newRow("GIF at the frame bound") << gifOnScreen({1, 1}, ui::kMaxGifFrames) << true << true;
    QTest::newRow("GIF one frame above the bound") << gifOnScreen({1, 1}, ui::kMaxGifFrames + 1) << false << false;
    QTest::newRow("GIF of 100000 frames") << gifOnScreen({1, 1}, 100000) << false << false;
    // Each code stands for a string of the decoder's table, up to 4096 pixels, which the
    // decoder makes whatever the frame's size.
    const QByteArray longestStrings = gifImageData(8, QByteArray(20 * 1000 * 1000, '\0'), false);
    QTest::newRow("1 x 1 GIF of two frames repeating the longest string")
        << gifWithFrames({1, 1}, {1, 1}, {longestStrings, longestStrings}) << false << false;
    const QByteArray noise = noiseIndices({120, 100});
    QTest::newRow("GIF of noise") << gifWithFrames({120, 100}, {120, 100}, {gifImageData(8, noise)}) << true << true;
    QTest::newRow("GIF of a frame one pixel short")
        << gifWithFrames({120, 100}, {120, 100}, {gifImageData(8, noise.left(noise.size() - 1))}) << true << true;
    QTest::newRow("GIF of a frame one pixel over")
        << gifWithFrames({120, 100}, {120, 100}, {gifImageData(8, noise + '\0')}) << false << false;
    // 9 megapixels of one colour fill the table, whose longest string the codes then repeat.
    const QByteArray oneColour = gifImageData(8, QByteArray(3000 * 3000, '\7'), false);
    QTest::newRow("GIF of one colour, repeating the longest string of a full table")
        << gifWithFrames({3000, 3000}, {3000, 3000}, {oneColour}) << true << true;
    // A frame larger than the screen holds at most the screen's pixels.
    QTest::newRow("GIF of a frame larger than its screen")
        << gifWithFrames({10, 10}, {3000, 3000}, {oneColour}) << false << false;

    QTest::newRow("not a picture") << QByteArray("<html>no picture</html>") << true << false;
}

// A picture the checks refuse is refused as one that fails to load, before any decoding.
void TestPictureDecoding::checksBeforeDecoding()
{
    QFETCH(QByteArray, picture);
    QFETCH(bool, passes);
    QFETCH(bool, decodes);
    QCOMPARE(ui::passesPictureChecks(picture), passes);
    QCOMPARE(!ui::readBoundedPicture(picture, {32, 32}, Qt::KeepAspectRatio).isNull(), decodes);
}

void TestPictureDecoding::topDownBmpIsTaken()
{
    const QImage picture = twoColourPicture({40, 30});
    const QByteArray bmp = topDownBmp(picture);
    QVERIFY(qFromLittleEndian<qint32>(bmp.constData() + 22) == -30);

    const QImage whole = ui::readBoundedPicture(bmp, {}, Qt::IgnoreAspectRatio);
    QCOMPARE(whole.convertToFormat(QImage::Format_RGB32), picture);
    const QImage shown = ui::readBoundedPicture(bmp, {20, 10}, Qt::IgnoreAspectRatio);
    QCOMPARE(shown.size(), QSize(20, 10));
    QCOMPARE(QColor(shown.pixel(10, 1)), QColor(Qt::red));
    QCOMPARE(QColor(shown.pixel(10, 8)), QColor(Qt::blue));
}

void TestPictureDecoding::decoderIsWalledOff_data()
{
    QTest::addColumn<bool>("bubblewrap");
    QTest::newRow("inside bubblewrap") << true;
    QTest::newRow("the limits and the allow-list alone") << false;
}

// A decoder has its walls up before it reads its picture: its limits, no descriptor
// but its input and output, the allow-list, and inside bubblewrap namespaces of its
// own on a root without a home. Its drop kills it and every process of its sandbox at
// that moment, and they are gone soon after; no result comes.
void TestPictureDecoding::decoderIsWalledOff()
{
    QFETCH(bool, bubblewrap);
    ui::PictureDecoding decoding;
    useTestPictureDecoder(decoding, QStringLiteral("stall"));
    if (!bubblewrap)
        decoding.setBubblewrap({});
    ui::PictureDecoder decoder(decoding);
    QSignalSpy decoded(&decoder, &ui::PictureDecoder::decoded);

    decoder.decode(encodedPicture("PNG", Qt::red), {}, Qt::KeepAspectRatio);
    // Its walls are up, and the program has read that they are.
    pid_t walled = -1;
    QVERIFY(waitRealTime(
        [&] {
            walled = walledDecoder(processTree(pid_t(decoder.processId())));
            return walled > 0 && decoding.walls() != ui::PictureDecoding::Walls::NotYetKnown;
        },
        30000));
    if (bubblewrap && decoding.walls() != ui::PictureDecoding::Walls::Bubblewrap)
        QSKIP("bubblewrap cannot run on this machine");
    QCOMPARE(decoding.walls(),
             bubblewrap ? ui::PictureDecoding::Walls::Bubblewrap : ui::PictureDecoding::Walls::LimitsOnly);
    const pid_t leader = pid_t(decoder.processId());
    const std::vector<pid_t> tree = processTree(leader);

    const auto both = [](quint64 limit) { return QByteArray::number(limit) + ' ' + QByteArray::number(limit); };
    QCOMPARE(limitOf(walled, "Max cpu time"), both(ui::kDecoderCpuSeconds));
    QCOMPARE(limitOf(walled, "Max core file size"), QByteArray("0 0"));
    if (ui::kDecoderAddressSpaceLimited)
        QCOMPARE(limitOf(walled, "Max address space"), both(ui::kDecoderAddressSpace));
    // Beyond its input and output, only what it made itself before its walls went up
    // (its thread's event descriptor).
    for (const QString& fd : QDir(procPath(walled, "fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries)) {
        const QByteArray target = linkText(procPath(walled, qPrintable("fd/" + fd)));
        QVERIFY2(fd.toInt() <= 2 || target.startsWith("anon_inode:"), target.constData());
    }
    QCOMPARE(procStatusField(walled, "NoNewPrivs"), QByteArray("1"));
    for (const char* kind : {"net", "pid", "mnt", "ipc", "uts"})
        QCOMPARE(sameNamespace(walled, kind), !bubblewrap);
    if (bubblewrap) {
        QCOMPARE(QFile::symLinkTarget(procPath(leader, "exe")), QStringLiteral("/usr/bin/bwrap"));
        const QStringList root = QDir(procPath(walled, "root")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        QVERIFY2(root.contains("usr") && !root.contains("home") && !root.contains("tmp"), qPrintable(root.join(' ')));
    } else {
        QCOMPARE(walled, leader);
        QCOMPARE(QFile::symLinkTarget(procPath(leader, "exe")), testPictureDecoderPath());
    }

    decoder.drop();
    for (const pid_t pid : tree)
        QVERIFY2(processKilled(pid), qPrintable(QString::number(pid)));
    QCOMPARE(decoder.processId(), -1);
    QVERIFY(waitUntilDead(tree, 30000));
    QCoreApplication::processEvents();
    QVERIFY(decoded.isEmpty());
}

// Where bubblewrap does not run (here a stand-in that ends at once), the first picture
// goes to a decoder without it, and every later one too.
void TestPictureDecoding::decodersGoWithoutBubblewrapWhereItCannotRun()
{
    ui::PictureDecoding decoding;
    useTestPictureDecoder(decoding);
    decoding.setBubblewrap(QStringLiteral("/bin/false"));
    QCOMPARE(decoding.walls(), ui::PictureDecoding::Walls::NotYetKnown);
    ui::PictureDecoder decoder(decoding);
    QSignalSpy decoded(&decoder, &ui::PictureDecoder::decoded);

    for (const int width : {40, 50}) {
        decoder.decode(encodedPicture("PNG", Qt::red, {width, 30}), {}, Qt::KeepAspectRatio);
        QVERIFY(waitRealTime([&] { return !decoded.isEmpty(); }, 30000));
        QCOMPARE(decoded.takeFirst().first().value<QImage>().size(), QSize(width, 30));
        QCOMPARE(decoding.walls(), ui::PictureDecoding::Walls::LimitsOnly);
    }
}

void TestPictureDecoding::misbehavingDecoderFailsToLoad_data()
{
    QTest::addColumn<QString>("misbehaviour");
    QTest::addColumn<int>("timeLimitMs");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<bool>("atCpuLimit"); // it ends when it has used its CPU time
    const int limit = ui::kDecoderTimeLimitMs;
    QTest::newRow("none") << QString() << limit << true << false;
    QTest::newRow("it crashes") << "crash" << limit << false << false;
    QTest::newRow("it runs for ever: its CPU limit ends it") << "spin" << limit << false << true;
    QTest::newRow("it waits for ever: its time limit ends it") << "stall" << 500 << false << false;
    QTest::newRow("it sends garbage") << "garbage" << limit << false << false;
    QTest::newRow("it sends more frames than a still picture has") << "toomuch" << limit << false << false;
    QTest::newRow("it sends a frame larger than asked") << "oversized" << limit << false << false;
    QTest::newRow("it opens a file: its allow-list ends it") << "openfile" << limit << false << false;
    QTest::newRow("it ends without an answer") << "noanswer" << limit << false << false;
}

// A decoder that misbehaves gives a picture that fails to load (a null image) and
// nothing else, and its process ends.
void TestPictureDecoding::misbehavingDecoderFailsToLoad()
{
    QFETCH(QString, misbehaviour);
    QFETCH(int, timeLimitMs);
    QFETCH(bool, loads);
    QFETCH(bool, atCpuLimit);
    ui::PictureDecoding decoding;
    useTestPictureDecoder(decoding, misbehaviour);
    decoding.setLimits(shortLimits(timeLimitMs));
    QSignalSpy ended(&decoding, &ui::PictureDecoding::decoderEnded);
    ui::PictureDecoder decoder(decoding);
    QSignalSpy decoded(&decoder, &ui::PictureDecoder::decoded);
    QSignalSpy animated(&decoder, &ui::PictureDecoder::animationDecoded);

    decoder.decode(encodedPicture("PNG", Qt::red, {40, 30}), {20, 20}, Qt::KeepAspectRatio);
    QVERIFY(waitRealTime([&] { return !decoded.isEmpty(); }, 30000));
    QCOMPARE(decoded.first().first().value<QImage>().size(), loads ? QSize(20, 15) : QSize(0, 0));
    // Its process has ended (the one started ahead for the next picture waits).
    QVERIFY(waitRealTime([&] { return !ended.isEmpty(); }, 30000));
    if (atCpuLimit) {
        const double cpu = ended.first()[1].toDouble();
        QVERIFY2(cpu >= 0.9 && cpu < 1.5, qPrintable(QString::number(cpu)));
    }
    QTest::qWait(50);
    QCOMPARE(decoded.count(), 1);
    QVERIFY(animated.isEmpty());
}

// A JPEG whose stray byte hides its 2000 scans from a walk of its segments: the walk
// refuses it, or its decoder is ended by its CPU limit; either way it fails to load
// and costs no more than that limit.
void TestPictureDecoding::hostileJpegIsEndedByItsCpuLimitOrRefused()
{
    const QByteArray picture =
        withStrayByteAfterFirstSegment(withRepeatedLastScan(progressiveJpeg({4096, 4096}, false), 2000));
    ui::PictureDecoding decoding;
    useTestPictureDecoder(decoding);
    decoding.setLimits(shortLimits());
    QSignalSpy ended(&decoding, &ui::PictureDecoding::decoderEnded);
    ui::PictureDecoder decoder(decoding);
    QSignalSpy decoded(&decoder, &ui::PictureDecoder::decoded);

    decoder.decode(picture, {320, 240}, Qt::IgnoreAspectRatio);
    QVERIFY(waitRealTime([&] { return !decoded.isEmpty(); }, 30000));
    QVERIFY(decoded.first().first().value<QImage>().isNull());
    QVERIFY(waitRealTime([&] { return !ended.isEmpty(); }, 30000));
    QVERIFY2(ended.first()[1].toDouble() < 1.5, qPrintable(QString::number(ended.first()[1].toDouble())));
}

// A newer picture kills the decoder at work on the older one at once, with its
// sandbox, and only the newer one is given.
void TestPictureDecoding::newerPictureKillsTheDecoderOfTheOlder()
{
    ui::PictureDecoding decoding;
    useTestPictureDecoder(decoding, QStringLiteral("stall"));
    ui::PictureDecoder decoder(decoding);
    QSignalSpy decoded(&decoder, &ui::PictureDecoder::decoded);
    decoder.decode(encodedPicture("PNG", Qt::red, {10, 10}), {}, Qt::KeepAspectRatio);
    QVERIFY(waitRealTime([&] { return walledDecoder(processTree(pid_t(decoder.processId()))) > 0; }, 30000));
    const std::vector<pid_t> older = processTree(pid_t(decoder.processId()));

    useTestPictureDecoder(decoding);
    decoder.decode(encodedPicture("PNG", Qt::red, {20, 10}), {}, Qt::KeepAspectRatio);
    for (const pid_t pid : older)
        QVERIFY2(processKilled(pid), qPrintable(QString::number(pid)));
    QVERIFY(waitRealTime([&] { return !decoded.isEmpty(); }, 30000));
    QCOMPARE(decoded.count(), 1);
    QCOMPARE(decoded.first().first().value<QImage>().size(), QSize(20, 10));
    QVERIFY(waitUntilDead(older, 30000));
}

// While decoders are busy, a picture waits for its turn, and a newer one takes its
// place: the newest is the only one given.
void TestPictureDecoding::newerPictureReplacesAWaitingOne()
{
    ui::PictureDecoding decoding;
    useTestPictureDecoder(decoding);
    ui::PictureDecoder decoder(decoding);
    QSignalSpy decoded(&decoder, &ui::PictureDecoder::decoded);
    HeldPictureDecoding held(decoding);

    decoder.decode(encodedPicture("PNG", Qt::red, {10, 10}), {}, Qt::KeepAspectRatio);
    decoder.decode(encodedPicture("PNG", Qt::red, {20, 10}), {}, Qt::KeepAspectRatio);
    QVERIFY(decoder.busy() && decoder.waiting());
    decoder.decode(encodedPicture("PNG", Qt::red, {30, 10}), {}, Qt::KeepAspectRatio);
    QCOMPARE(decoding.waitingPictures(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(decoded.count(), 0);

    QVERIFY(held.finishDecodes());
    QCOMPARE(decoded.count(), 1);
    QCOMPARE(decoded.first().first().value<QImage>().size(), QSize(30, 10));
    QVERIFY(!decoder.busy());

    // The next picture is decoded at once.
    decoder.decode(encodedPicture("PNG", Qt::red, {40, 10}), {}, Qt::KeepAspectRatio);
    QVERIFY(waitRealTime([&] { return decoded.count() == 2; }, 30000));
    QCOMPARE(decoded.last().first().value<QImage>().size(), QSize(40, 10));
}

void TestPictureDecoding::droppedOrDeletedDecoderGivesNoResult()
{
    ui::PictureDecoding decoding;
    ui::PictureDecoder dropping(decoding);
    QSignalSpy dropped(&dropping, &ui::PictureDecoder::decoded);
    auto deleted = std::make_unique<ui::PictureDecoder>(decoding);
    auto running = std::make_unique<ui::PictureDecoder>(decoding);

    // One at work when it goes, the others waiting for their turn.
    decoding.setMostAtOnce(1);
    useTestPictureDecoder(decoding, QStringLiteral("stall"));
    running->decode(encodedPicture("PNG", Qt::red), {}, Qt::KeepAspectRatio);
    dropping.decode(encodedPicture("PNG", Qt::red), {}, Qt::KeepAspectRatio);
    deleted->decode(encodedPicture("PNG", Qt::red), {}, Qt::KeepAspectRatio);
    QVERIFY(waitRealTime([&] { return running->processId() > 0; }, 30000));
    const std::vector<pid_t> tree = processTree(pid_t(running->processId()));
    dropping.drop();
    QVERIFY(!dropping.busy());
    deleted.reset();
    running.reset();
    for (const pid_t pid : tree)
        QVERIFY(processKilled(pid));
    QCOMPARE(decoding.decoding() + decoding.waitingPictures(), 0);
    QVERIFY(waitUntilDead(tree, 30000));
    QTest::qWait(100);
    QCOMPARE(dropped.count(), 0);
}

void TestPictureDecoding::answerIsHeldToItsBounds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("state");
    using State = ui::DecoderAnswerReader::State;
    const auto header = [](int frames, bool animated) {
        ui::AnswerHeader answer;
        answer.frameCount = frames;
        answer.animated = animated ? 1 : 0;
        return answer;
    };
    const int still = int(ui::DecodeKind::Still);
    const int moving = int(ui::DecodeKind::Moving);
    // The request's shown size is 1024 x 512.
    QTest::newRow("a still picture") << still << answerBytes(header(1, false), {{1024, 20, 0}}) << int(State::Complete);
    QTest::newRow("a refused picture") << still << answerBytes(header(0, false), {}) << int(State::Complete);
    QTest::newRow("wider than shown") << still << answerBytes(header(1, false), {{1025, 20, 0}}) << int(State::Refused);
    QTest::newRow("higher than shown") << still << answerBytes(header(1, false), {{100, 513, 0}})
                                       << int(State::Refused);
    QTest::newRow("no pixels") << still << answerBytes(header(1, false), {{0, 20, 0}}) << int(State::Refused);
    QTest::newRow("two frames of a still picture")
        << still << answerBytes(header(2, false), {{10, 10, 0}, {10, 10, 0}}) << int(State::Refused);
    QTest::newRow("an animation for a still picture")
        << still << answerBytes(header(1, true), {{10, 10, 0}}) << int(State::Refused);
    QTest::newRow("an animation") << moving << answerBytes(header(2, true), {{10, 10, 50}, {10, 10, 50}})
                                  << int(State::Complete);
    QTest::newRow("more frames than a GIF may have")
        << moving << answerBytes(header(ui::kMaxGifFrames + 1, true), {}) << int(State::Refused);
    const qint64 frameBytes = 1024 * 512 * 4;
    const int fitting = int(ui::kMaxAnimationFrameBytes / frameBytes);
    QTest::newRow("frames at the animation's byte bound")
        << moving << answerBytes(header(fitting, true), QList<ui::FrameHeader>(fitting, {1024, 512, 0}))
        << int(State::Complete);
    QTest::newRow("frames past the animation's byte bound")
        << moving << answerBytes(header(fitting + 1, true), QList<ui::FrameHeader>(fitting + 1, {1024, 512, 0}))
        << int(State::Refused);
    QTest::newRow("a pixel format of 2 bytes")
        << still << answerBytes(header(1, false), {{10, 10, 0, QImage::Format_RGB16}}) << int(State::Refused);
    QByteArray noMark = answerBytes(header(1, false), {{10, 10, 0}});
    noMark[0] = 'X';
    QTest::newRow("no ready mark") << still << noMark << int(State::Refused);
    ui::AnswerHeader badLoop = header(1, true);
    badLoop.loopCount = -2;
    QTest::newRow("a loop count below -1") << moving << answerBytes(badLoop, {{10, 10, 0}}) << int(State::Refused);
}

// The program takes nothing of an answer beyond what its request allows: a frame
// within the shown size and of 4 bytes a pixel, as many frames as its kind allows,
// within the animation's bytes.
void TestPictureDecoding::answerIsHeldToItsBounds()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, answer);
    QFETCH(int, state);
    const ui::DecodeRequest request{{}, {1024, 512}, Qt::KeepAspectRatio, ui::DecodeKind(kind)};
    QCOMPARE(int(readAnswer(request, answer)), state);
}

void TestPictureDecoding::animationPlaysFromTheDecodersFrames_data()
{
    QTest::addColumn<bool>("loops");
    QTest::newRow("plays once") << false;
    QTest::newRow("plays for ever") << true;
}

// An animation's frames come from its decoder at the shown size, with their delays
// (the reader already gives a GIF's delay under 20 ms as 100 ms), and the player shows
// them one after the other, each for its delay; one that plays once stops on its last
// frame.
void TestPictureDecoding::animationPlaysFromTheDecodersFrames()
{
    QFETCH(bool, loops);
    ui::PictureDecoding decoding;
    useTestPictureDecoder(decoding);
    ui::PictureDecoder decoder(decoding);
    QSignalSpy animated(&decoder, &ui::PictureDecoder::animationDecoded);
    QSignalSpy decoded(&decoder, &ui::PictureDecoder::decoded);
    decoder.decodeMoving(gifWithDelays({64, 32}, {0, 1, 2, 5}, loops), {32, 32}, Qt::KeepAspectRatio);
    QVERIFY(waitRealTime([&] { return !animated.isEmpty(); }, 30000));
    QVERIFY(decoded.isEmpty());
    const auto animation = animated.first().first().value<ui::DecodedPicture>();
    QVERIFY(animation.animated);
    QCOMPARE(animation.loopCount, loops ? -1 : 0);
    QList<int> delays;
    for (const ui::PictureFrame& frame : animation.frames) {
        QCOMPARE(frame.image.size(), QSize(32, 16));
        delays << frame.delayMs;
    }
    QCOMPARE(delays, QList<int>({100, 100, 20, 50}));

    QLabel label;
    ui::AnimationPlayer player(label);
    auto* frameTimer = player.findChild<QTimer*>(QStringLiteral("frameTimer"));
    QList<int> shown;
    QList<int> intervals; // read as each frame shows; 0 when no next frame comes
    connect(&player, &ui::AnimationPlayer::frameShown, &player, [&](int frame) {
        shown << frame;
        intervals << (frameTimer->isActive() ? frameTimer->interval() : 0);
        QCOMPARE(label.pixmap().size(), QSize(32, 16));
    });
    player.play(animation);
    QVERIFY(waitRealTime([&] { return shown.size() >= (loops ? 6 : 4); }, 30000));
    if (loops) {
        QCOMPARE(shown.mid(0, 6), QList<int>({0, 1, 2, 3, 0, 1}));
        QCOMPARE(intervals.mid(0, 6), QList<int>({100, 100, 20, 50, 100, 100}));
        QVERIFY(player.playing());
    } else {
        QCOMPARE(shown, QList<int>({0, 1, 2, 3}));
        QCOMPARE(intervals, QList<int>({100, 100, 20, 0}));
        QVERIFY(!player.playing());
        QCOMPARE(player.currentFrame(), 3);
    }
}

void TestPictureDecoding::shortDelaysPlayAs100Ms_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("playedMs");
    QTest::newRow("none") << 0 << 100;
    QTest::newRow("10 ms") << 10 << 100;
    QTest::newRow("19 ms") << 19 << 100;
    QTest::newRow("20 ms") << 20 << 20;
    QTest::newRow("a second") << 1000 << 1000;
    QTest::newRow("a damaged delay") << -5 << 100;
}

void TestPictureDecoding::shortDelaysPlayAs100Ms()
{
    QFETCH(int, delayMs);
    QFETCH(int, playedMs);
    QCOMPARE(ui::AnimationPlayer::playedDelayMs(delayMs), playedMs);
}

QTEST_MAIN(TestPictureDecoding)
#include "test_picturedecoding.moc"
