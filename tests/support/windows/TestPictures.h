#pragma once
// Pictures for the tests that fetch them: encoded in memory, small in bytes however
// many pixels they hold (one bit a pixel, one colour), and GIFs written byte by byte,
// since Qt reads GIF but does not write it.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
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

// A GIF whose logical screen has the given size, with `frames` frames of 1 x 1 pixel
// in its corner (more than one loop for ever). A reader gives the first frame's size;
// a decoder fills the whole screen.
inline QByteArray gifOnScreen(QSize screen, int frames = 1)
{
    QByteArray gif = "GIF89a" + gifWord(screen.width()) + gifWord(screen.height());
    gif += QByteArray::fromHex("800000000000ffffff"); // a colour table: black and white
    if (frames > 1)
        gif += QByteArray::fromHex("21ff0b4e45545343415045322e300301000000"); // loop for ever
    for (int i = 0; i < frames; ++i) {
        gif += QByteArray::fromHex("21f904000a000000");             // 100 ms a frame
        gif += QByteArray::fromHex("2c00000000010001000002024401"); // one pixel at 0, 0
        gif += '\0';
    }
    gif += ';';
    return gif;
}

// A progressive JPEG of a picture with detail in every block, so that each of its
// scans carries data.
inline QByteArray progressiveJpeg(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) % 256));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPG");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return buffer.data();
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
