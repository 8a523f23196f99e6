#pragma once
// The parts of which the tests make pictures whose structure makes a decoder work far
// beyond their pixels, and the genuine pictures beside them: a JPEG's segments, a GIF
// frame's LZW data (Qt reads GIF but does not write it) and a PNG's ancillary chunks.
#include "TestPictures.h"

#include <QByteArray>
#include <QList>
#include <QSize>

#include <vector>

// The position just after the first segment of `marker` of a JPEG (its marker, length
// and contents): after a start of scan, where the scan's data begins.
inline qsizetype jpegSegmentEnd(const QByteArray& jpeg, quint8 marker)
{
    const qsizetype at = jpeg.indexOf(QByteArray("\xff") + char(marker));
    return at + 2 + (qsizetype(quint8(jpeg[at + 2])) << 8 | quint8(jpeg[at + 3]));
}

// A baseline JPEG of 16 x 8 grey pixels of level 128 whose two blocks are coded apart,
// each followed by a restart marker, as cameras write them: Qt's picture with a restart
// interval of one block and its scan's data written again.
inline QByteArray jpegWithRestartMarkers()
{
    QImage grey({16, 8}, QImage::Format_Grayscale8);
    grey.fill(128);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    grey.save(&buffer, "JPG");
    const QByteArray jpeg = buffer.data();
    const qsizetype scanStart = jpeg.indexOf("\xff\xda");
    // Each block: the DC difference 0 ("00") and the end of block ("1010") in the
    // standard tables, filled up with ones to the byte.
    const QByteArray block = QByteArray::fromHex("2b");
    return jpeg.left(scanStart) + QByteArray::fromHex("ffdd00040001")
        + jpeg.mid(scanStart, jpegSegmentEnd(jpeg, 0xda) - scanStart) + block + QByteArray::fromHex("ffd0") + block
        + QByteArray::fromHex("ffd9");
}

// The LZW-coded data of a GIF frame: the code size, then the codes of `indices` (each
// below 1 << codeSize, at most 8 bits) in sub-blocks, ended by an empty one. A clear
// code starts it; with `clearWhenFull` the table starts again once it holds 4096
// entries, as most encoders do, and otherwise the full table is kept, as the format
// allows, so that a long run of one colour repeats its longest string.
inline QByteArray gifImageData(int codeSize, const QByteArray& indices, bool clearWhenFull = true)
{
    constexpr int kTableSize = 4096;
    const int clearCode = 1 << codeSize;
    QByteArray packed;
    quint32 bits = 0;
    int bitCount = 0;
    int width = codeSize + 1;
    const auto put = [&](int code) {
        bits |= quint32(code) << bitCount;
        for (bitCount += width; bitCount >= 8; bitCount -= 8) {
            packed += char(bits & 0xff);
            bits >>= 8;
        }
    };
    // The entry of each string and colour that extends it, -1 where there is none.
    std::vector<int> entries(size_t(kTableSize) * 256, -1);
    int nextEntry = clearCode + 2;
    bool firstCode = true;
    // After each code but the first of a table, the decoder adds an entry, and from
    // 1 << width entries on it reads codes one bit wider.
    const auto putData = [&](int code) {
        put(code);
        if (!firstCode && nextEntry >= (1 << width) && width < 12)
            ++width;
        firstCode = false;
    };
    put(clearCode);
    int prefix = -1;
    for (const char index : indices) {
        const int colour = quint8(index);
        if (prefix < 0) {
            prefix = colour;
            continue;
        }
        int& extended = entries[size_t(prefix) * 256 + colour];
        if (extended >= 0) {
            prefix = extended;
            continue;
        }
        putData(prefix);
        if (nextEntry < kTableSize) {
            extended = nextEntry++;
        } else if (clearWhenFull) {
            put(clearCode);
            std::fill(entries.begin(), entries.end(), -1);
            nextEntry = clearCode + 2;
            width = codeSize + 1;
            firstCode = true;
        }
        prefix = colour;
    }
    if (prefix >= 0)
        putData(prefix);
    put(clearCode + 1);
    if (bitCount > 0)
        packed += char(bits & 0xff);

    QByteArray data(1, char(codeSize));
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        data += char(block.size()) + block;
    }
    return data + '\0';
}

// A GIF of the given screen with a table of 256 greys, looping for ever, whose frames
// (each given as its LZW data, gifImageData) lie at 0, 0 and are `frame` large.
inline QByteArray gifWithFrames(QSize screen, QSize frame, const QList<QByteArray>& frames)
{
    QByteArray gif = "GIF89a" + gifWord(screen.width()) + gifWord(screen.height());
    gif += QByteArray::fromHex("f70000"); // a table of 256 colours
    for (int level = 0; level < 256; ++level)
        gif += QByteArray(3, char(level));
    gif += QByteArray::fromHex("21ff0b4e45545343415045322e300301000000"); // loop for ever
    for (const QByteArray& data : frames) {
        gif += QByteArray::fromHex("21f904000a000000"); // 100 ms a frame
        gif += QByteArray::fromHex("2c00000000") + gifWord(frame.width()) + gifWord(frame.height()) + '\0' + data;
    }
    return gif + ';';
}

// The colour indices of a frame of `size`, from a fixed seed: 256 colours in noise,
// which fill the LZW table many times.
inline QByteArray noiseIndices(QSize size)
{
    QByteArray indices(qsizetype(size.width()) * size.height(), '\0');
    quint32 state = 2024;
    for (char& index : indices) {
        state = state * 1103515245u + 12345u;
        index = char(state >> 16);
    }
    return indices;
}

// The PNG with `chunks` put after its header chunk.
inline QByteArray pngWithChunks(const QByteArray& png, const QByteArray& chunks)
{
    constexpr qsizetype kHeaderEnd = 8 + 12 + 13; // the signature and IHDR
    return png.left(kHeaderEnd) + chunks + png.mid(kHeaderEnd);
}

// A zlib stream of `size` bytes of one letter: about a thousandth of the size.
inline QByteArray compressedLetters(qsizetype size)
{
    // qCompress puts the uncompressed size before the zlib stream.
    return qCompress(QByteArray(size, 'a'), 9).mid(4);
}

// The ancillary chunks a decoder inflates, of the given compressed data: a compressed
// text (zTXt, or iTXt with its compression flag set) and a colour profile (iCCP).
inline QByteArray zTxtChunk(const QByteArray& compressed)
{
    return pngChunk("zTXt", QByteArray("Comment\0\0", 9) + compressed);
}
inline QByteArray iTxtChunk(const QByteArray& compressed)
{
    static constexpr char fields[] = "Comment\0\1\0en\0Kommentar"; // and the zero at its end
    return pngChunk("iTXt", QByteArray(fields, sizeof(fields)) + compressed);
}
inline QByteArray iCcpChunk(const QByteArray& compressed)
{
    return pngChunk("iCCP", QByteArray("Profile\0\0", 9) + compressed);
}
