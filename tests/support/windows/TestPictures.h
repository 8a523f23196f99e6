#pragma once
// Pictures for the tests that fetch them: encoded in memory, small in bytes however
// many pixels they hold (one bit a pixel, one colour), and GIFs written byte by byte,
// since Qt reads GIF but does not write it.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QSize>
#include <QtEndian>

#include <array>

// A picture of one colour in the given format ("PNG", "JPG", "BMP").
inline QByteArray encodedPicture(const char* format, QColor colour, QSize size = {64, 48})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

// A PNG of one bit a pixel: a few kilobytes for tens of megapixels.
inline QByteArray monochromePng(QSize size)
{
    QImage image(size, QImage::Format_Mono);
    image.fill(1);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// A size or position in a GIF: two bytes, the low one first.
inline QByteArray gifWord(int value)
{
    return QByteArray(1, char(value & 0xff)) + char(value >> 8 & 0xff);
}

// A GIF whose logical screen has the given size, with a frame of 1 x 1 pixel in its
// corner for each delay (in hundredths of a second), which plays once, or for ever
// when it loops. A reader gives the first frame's size; a decoder fills the whole screen.
inline QByteArray gifWithDelays(QSize screen, const QList<int>& centiseconds, bool loops)
{
    QByteArray gif = "GIF89a" + gifWord(screen.width()) + gifWord(screen.height());
    gif += QByteArray::fromHex("800000000000ffffff"); // a colour table: black and white
    if (loops)
        gif += QByteArray::fromHex("21ff0b4e45545343415045322e300301000000"); // loop for ever
    for (const int delay : centiseconds) {
        gif += QByteArray::fromHex("21f90400") + gifWord(delay) + QByteArray::fromHex("0000");
        gif += QByteArray::fromHex("2c00000000010001000002024401"); // one pixel at 0, 0
        gif += '\0';
    }
    gif += ';';
    return gif;
}

// A GIF whose logical screen has the given size, with `frames` frames of 1 x 1 pixel
// in its corner, 100 ms each (more than one loop for ever).
inline QByteArray gifOnScreen(QSize screen, int frames = 1)
{
    return gifWithDelays(screen, QList<int>(frames, 10), frames > 1);
}

// A GIF of 1 x 1 and two frames whose first frame's codes, once the code table holds its
// longest string (4091 pixels), stand for that string again and again until the
// picture takes about `bytes` (never more): a decoder makes every pixel of every code,
// far past the frame's one pixel, however few frames and pixels the picture gives.
inline QByteArray gifOfRepeatedLongestString(qsizetype bytes)
{
    QByteArray codes;
    quint32 bits = 0;
    int bitCount = 0;
    const auto put = [&](int code, int size) {
        bits |= quint32(code) << bitCount;
        for (bitCount += size; bitCount >= 8; bitCount -= 8) {
            codes += char(bits & 0xff);
            bits >>= 8;
        }
    };
    constexpr int kClear = 4; // of a code size of 2
    constexpr int kEnd = 5;
    constexpr int kTableSize = 4096;
    int size = 3;
    put(kClear, size);
    put(0, size);
    // Each new code is the string before it and its first pixel: one pixel longer.
    for (int next = kClear + 2; next < kTableSize;) {
        put(next, size);
        if (++next == 1 << size && size < 12)
            ++size;
    }
    // Each block of 255 bytes takes a byte for its length; the rest of the picture a few.
    const qsizetype codeBytes = bytes / 256 * 255 - 64;
    while (codes.size() < codeBytes)
        put(kTableSize - 1, 12);
    put(kEnd, 12);
    if (bitCount > 0)
        codes += char(bits & 0xff);

    QByteArray gif = gifOnScreen({1, 1}, 2);
    QByteArray frame = QByteArray::fromHex("2c0000000001000100"
                                           "00"
                                           "02");
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        frame += char(block.size()) + block;
    }
    frame += '\0';
    // In place of the first frame's image.
    const qsizetype firstImage = gif.indexOf(QByteArray::fromHex("2c00000000010001"));
    return gif.left(firstImage) + frame + gif.mid(firstImage + 14 + 1);
}

// A progressive JPEG of a picture with detail in every block, so that each of its
// scans carries data; of one colour, each scan is small whatever the size.
inline QByteArray progressiveJpeg(QSize size, bool detailed = true)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::gray);
    for (int y = 0; detailed && y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) % 256));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPG");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return buffer.data();
}

// The JPEG with one stray byte after its first segment (APP0): a decoder passes over
// it, while a walk of the segments that stops at it sees no scan after it.
inline QByteArray withStrayByteAfterFirstSegment(const QByteArray& jpeg)
{
    const qsizetype firstSegmentEnd = 4 + (int(quint8(jpeg[4])) << 8 | quint8(jpeg[5]));
    return jpeg.left(firstSegmentEnd) + '\0' + jpeg.mid(firstSegmentEnd);
}

// The JPEG with its last scan (from its start-of-scan marker to the end of its data)
// repeated `repeats` times more: each repeat is one more refinement pass over every
// block for the decoder.
inline QByteArray withRepeatedLastScan(const QByteArray& jpeg, int repeats)
{
    const qsizetype end = jpeg.lastIndexOf("\xff\xd9");
    const qsizetype lastScan = jpeg.lastIndexOf("\xff\xda", end);
    const QByteArray scan = jpeg.mid(lastScan, end - lastScan);
    return jpeg.left(end) + scan.repeated(repeats) + jpeg.mid(end);
}

// A PNG chunk: length, type, data and the CRC-32 of type and data.
inline QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> entries{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    const QByteArray checked = type + data;
    quint32 crc = 0xffffffffu;
    for (const char byte : checked)
        crc = table[(crc ^ quint8(byte)) & 0xff] ^ (crc >> 8);
    crc ^= 0xffffffffu;
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(data.size()), chunk.data());
    chunk += checked;
    QByteArray sum(4, '\0');
    qToBigEndian(crc, sum.data());
    return chunk + sum;
}

// A grey PNG of the given size whose one IDAT chunk holds `zeros` zero bytes, compressed:
// a small file whose decoder inflates all of them, however few the header's pixels.
inline QByteArray pngOfCompressedZeros(QSize size, qsizetype zeros)
{
    QByteArray header(13, '\0');
    qToBigEndian(quint32(size.width()), header.data());
    qToBigEndian(quint32(size.height()), header.data() + 4);
    header[8] = 8; // bits a sample; colour type 0 (grey), no interlace
    // qCompress puts the uncompressed size before the zlib stream.
    const QByteArray stream = qCompress(QByteArray(zeros, '\0'), 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", stream)
        + pngChunk("IEND", {});
}

// A PNG of 1 x 1 with `count` compressed texts (zTXt chunks) of `textBytes` blanks each,
// a few kilobytes each: a decoder inflates them all and keeps them as the picture's
// texts, whatever the picture's size.
inline QByteArray pngWithCompressedTexts(int count, qsizetype textBytes)
{
    const QByteArray png = encodedPicture("PNG", Qt::green, {1, 1});
    // qCompress puts the uncompressed size before the zlib stream.
    const QByteArray text =
        pngChunk("zTXt", QByteArray("Comment\0\0", 9) + qCompress(QByteArray(textBytes, ' '), 9).mid(4));
    constexpr qsizetype kAfterHeader = 8 + 25; // the signature and the IHDR chunk
    return png.left(kAfterHeader) + text.repeated(count) + png.mid(kAfterHeader);
}

// A BMP of the picture stored top down (a negative height), as some writers store it.
inline QByteArray topDownBmp(const QImage& picture)
{
    QImage flipped = picture.convertToFormat(QImage::Format_RGB32).mirrored(false, true);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    flipped.save(&buffer, "BMP");
    QByteArray bmp = buffer.data();
    constexpr int kHeightAt = 22; // in the information header
    qToLittleEndian(-qFromLittleEndian<qint32>(bmp.constData() + kHeightAt), bmp.data() + kHeightAt);
    return bmp;
}
