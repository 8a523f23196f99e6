// Decoding pictures from outside: the checks before decoding refuse the pictures whose
// structure would make a decoder run for long (a JPEG of many scans, a PNG whose data
// or compressed texts inflate far beyond its pixels, a GIF of many frames or whose
// codes stand for more pixels than its frame has) and pass real ones; a BMP stored top
// down is taken; the decoder works off the caller's thread, one picture at a time, a
// newer one replacing one that waits, and drops what its owner no longer wants.
#include "HeldPictureDecoding.h"
#include "HostilePictures.h"
#include "TestPictures.h"
#include "ui/BoundedPicture.h"
#include "ui/PictureChecks.h"
#include "ui/PictureDecoder.h"

#include <QColorSpace>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QtEndian>

#include <memory>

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

} // namespace

class TestPictureDecoding : public QObject {
    Q_OBJECT
private slots:
    void checksBeforeDecoding_data();
    void checksBeforeDecoding();
    void topDownBmpIsTaken();
    void newerPictureReplacesAWaitingOne();
    void droppedOrDeletedDecoderGivesNoResult();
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

// While one decode runs, a newer picture waits for its turn, and a newer one still takes
// its place: the one that ran gives no result, the newest is the only one given.
void TestPictureDecoding::newerPictureReplacesAWaitingOne()
{
    QThreadPool pool;
    ui::PictureDecoder decoder(pool);
    QSignalSpy decoded(&decoder, &ui::PictureDecoder::decoded);
    HeldPictureDecoding held(pool);

    decoder.decode(encodedPicture("PNG", Qt::red, {10, 10}), {}, Qt::KeepAspectRatio);
    decoder.decode(encodedPicture("PNG", Qt::red, {20, 10}), {}, Qt::KeepAspectRatio);
    QVERIFY(decoder.busy());
    decoder.decode(encodedPicture("PNG", Qt::red, {30, 10}), {}, Qt::KeepAspectRatio);
    QCoreApplication::processEvents();
    QCOMPARE(decoded.count(), 0);

    held.finishDecodes();
    QCOMPARE(decoded.count(), 1);
    QCOMPARE(decoded.first().first().value<QImage>().size(), QSize(30, 10));
    QVERIFY(!decoder.busy());

    // The next picture is decoded at once.
    decoder.decode(encodedPicture("PNG", Qt::red, {40, 10}), {}, Qt::KeepAspectRatio);
    QVERIFY(decoded.wait(10000));
    QCOMPARE(decoded.last().first().value<QImage>().size(), QSize(40, 10));
}

void TestPictureDecoding::droppedOrDeletedDecoderGivesNoResult()
{
    QThreadPool pool;
    ui::PictureDecoder dropping(pool);
    QSignalSpy dropped(&dropping, &ui::PictureDecoder::decoded);
    auto deleted = std::make_unique<ui::PictureDecoder>(pool);
    HeldPictureDecoding held(pool);

    dropping.decode(encodedPicture("PNG", Qt::red), {}, Qt::KeepAspectRatio);
    dropping.decode(encodedPicture("PNG", Qt::red), {}, Qt::KeepAspectRatio); // waiting
    deleted->decode(encodedPicture("PNG", Qt::red), {}, Qt::KeepAspectRatio);
    dropping.drop();
    QVERIFY(!dropping.busy());
    deleted.reset();

    held.finishDecodes();
    QCOMPARE(dropped.count(), 0);
}

QTEST_MAIN(TestPictureDecoding)
#include "test_picturedecoding.moc"
