#include "ui/PictureChecks.h"

#include "ui/GifCodeCount.h"
#include "ui/InflatedCount.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace ui {

namespace {

quint8 byteAt(QByteArrayView bytes, qsizetype at)
{
    return quint8(bytes[at]);
}

quint32 bigEndian32(QByteArrayView bytes, qsizetype at)
{
    return quint32(byteAt(bytes, at)) << 24 | quint32(byteAt(bytes, at + 1)) << 16 | quint32(byteAt(bytes, at + 2)) << 8
        | quint32(byteAt(bytes, at + 3));
}

// A product that stays at the largest number instead of wrapping.
qint64 saturatingProduct(qint64 a, qint64 b)
{
    if (a != 0 && b > std::numeric_limits<qint64>::max() / a)
        return std::numeric_limits<qint64>::max();
    return a * b;
}

qint64 saturatingSum(qint64 a, qint64 b)
{
    return a > std::numeric_limits<qint64>::max() - b ? std::numeric_limits<qint64>::max() : a + b;
}

// The next JPEG marker from `at` on, found as the decoder finds it: every byte up to an
// 0xFF is passed over (a scan's data, or stray bytes between segments), then the fill
// bytes 0xFF, and a stuffed zero (0xFF 0x00, a data byte within a scan) is no marker.
// `at` ends after the marker; nothing when the bytes end first.
std::optional<quint8> nextJpegMarker(QByteArrayView picture, qsizetype& at)
{
    while (at < picture.size()) {
        const void* found = std::memchr(picture.data() + at, 0xff, size_t(picture.size() - at));
        if (!found)
            break;
        at = static_cast<const char*>(found) - picture.data() + 1;
        while (at < picture.size() && byteAt(picture, at) == 0xff)
            ++at;
        if (at >= picture.size())
            break;
        const quint8 marker = byteAt(picture, at++);
        if (marker != 0x00)
            return marker;
    }
    at = picture.size();
    return std::nullopt;
}

// JPEG markers without a length: the restart markers, TEM, a second start of image and
// the reserved codes below 0xC0. The decoder refuses the last two between segments
// and passes over the reserved ones within a scan's data when it looks for a restart
// marker; walking on past them never counts fewer scans than it decodes.
bool carriesNoLength(quint8 marker)
{
    return marker < 0xc0 || (marker >= 0xd0 && marker <= 0xd8);
}

// The bytes per row of `width` pixels of `bitsPerPixel`, with the row's filter byte.
qint64 pngRowBytes(qint64 width, qint64 bitsPerPixel)
{
    return saturatingProduct(width, bitsPerPixel) / 8 + ((width * bitsPerPixel) % 8 != 0 ? 1 : 0) + 1;
}

qint64 pngRawSize(qint64 width, qint64 height, qint64 bitsPerPixel, bool interlaced)
{
    if (!interlaced)
        return saturatingProduct(height, pngRowBytes(width, bitsPerPixel));
    // The seven passes of Adam7: the first column and row of each, and its steps.
    struct Pass {
        int x0, y0, dx, dy;
    };
    static constexpr std::array<Pass, 7> passes = {
        {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    qint64 raw = 0;
    for (const Pass& pass : passes) {
        const qint64 passWidth = width > pass.x0 ? (width - pass.x0 + pass.dx - 1) / pass.dx : 0;
        const qint64 passHeight = height > pass.y0 ? (height - pass.y0 + pass.dy - 1) / pass.dy : 0;
        if (passWidth > 0 && passHeight > 0)
            raw = saturatingSum(raw, saturatingProduct(passHeight, pngRowBytes(passWidth, bitsPerPixel)));
    }
    return raw;
}

// The channels of a PNG colour type at a bit depth; 0 when the pair is not allowed.
int pngChannels(int colourType, int depth)
{
    const bool anyDepth = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    const bool wholeBytes = depth == 8 || depth == 16;
    switch (colourType) {
    case 0: // grey
        return anyDepth ? 1 : 0;
    case 2: // RGB
        return wholeBytes ? 3 : 0;
    case 3: // palette
        return anyDepth && depth != 16 ? 1 : 0;
    case 4: // grey and alpha
        return wholeBytes ? 2 : 0;
    case 6: // RGBA
        return wholeBytes ? 4 : 0;
    default: return 0;
    }
}

// Skips the data sub-blocks of a GIF block from `at`; the position after the closing
// empty one, or the size when the data ends first.
qsizetype skipGifSubBlocks(QByteArrayView picture, qsizetype at)
{
    while (at < picture.size()) {
        const int length = byteAt(picture, at);
        at += 1 + length;
        if (length == 0)
            return at;
    }
    return picture.size();
}

qsizetype gifColourTableSize(quint8 flags)
{
    return flags & 0x80 ? 3 * (qsizetype(2) << (flags & 0x07)) : 0;
}

} // namespace

std::optional<int> jpegScanCount(QByteArrayView picture)
{
    if (picture.size() < 2 || byteAt(picture, 0) != 0xff || byteAt(picture, 1) != 0xd8)
        return std::nullopt;
    constexpr quint8 kEndOfImage = 0xd9;
    constexpr quint8 kStartOfScan = 0xda;
    int scans = 0;
    qsizetype at = 2;
    while (const std::optional<quint8> marker = nextJpegMarker(picture, at)) {
        if (*marker == kEndOfImage)
            break;
        if (carriesNoLength(*marker))
            continue;
        if (at + 2 > picture.size())
            break;
        // The decoder skips a segment whose length is below 2 by the length alone.
        const qsizetype length = qsizetype(byteAt(picture, at)) << 8 | byteAt(picture, at + 1);
        at += std::max<qsizetype>(length, 2);
        if (*marker == kStartOfScan && ++scans > kMaxJpegScans)
            break;
    }
    return scans;
}

namespace {

// The chunks of a PNG from the first after the header on, each as its type and data, up
// to IEND or the end of the bytes. False when a chunk's length is out of range or its
// data runs past the end of the bytes: the decoder refuses such a picture when it
// meets the chunk, but takes the whole length in memory before it reads an ancillary
// chunk's data.
template <typename Visit>
bool forEachPngChunk(QByteArrayView picture, qsizetype firstChunk, Visit visit)
{
    constexpr qsizetype kChunkFrame = 12; // length, type and check sum
    constexpr qint64 kLargestLength = 0x7fffffff;
    qsizetype at = firstChunk;
    while (at + kChunkFrame <= picture.size()) {
        const qint64 length = bigEndian32(picture, at);
        if (length > kLargestLength || length > picture.size() - at - 8)
            return false;
        const QByteArrayView type = picture.sliced(at + 4, 4);
        if (type == "IEND")
            break;
        visit(type, picture.sliced(at + 8, length));
        at += kChunkFrame + length;
    }
    return true;
}

// The compressed part of a PNG chunk that the decoder inflates and keeps beside the
// picture: a compressed text (zTXt: a keyword, a zero and the method; iTXt: a keyword
// and a zero, a flag that is set, the method, a language and a translated keyword
// each ended by a zero) or a colour profile (iCCP: a name, a zero and the method),
// then the compressed bytes. Nothing for other chunks, an uncompressed text, and fields
// that do not end, which the decoder drops.
std::optional<QByteArrayView> pngCompressedMetadata(QByteArrayView type, QByteArrayView data)
{
    const bool textOrProfile = type == "zTXt" || type == "iCCP";
    if (!textOrProfile && type != "iTXt")
        return std::nullopt;
    const auto afterZero = [&data](qsizetype from) -> std::optional<qsizetype> {
        const qsizetype zero = data.indexOf('\0', from);
        return zero < 0 ? std::nullopt : std::optional<qsizetype>(zero + 1);
    };
    const std::optional<qsizetype> keywordEnd = afterZero(0);
    if (textOrProfile)
        return keywordEnd && *keywordEnd < data.size() ? std::optional(data.sliced(*keywordEnd + 1)) : std::nullopt;
    if (!keywordEnd || *keywordEnd + 2 > data.size() || data[*keywordEnd] == 0)
        return std::nullopt;
    const std::optional<qsizetype> languageEnd = afterZero(*keywordEnd + 2);
    const std::optional<qsizetype> translatedEnd = languageEnd ? afterZero(*languageEnd) : std::nullopt;
    return translatedEnd ? std::optional(data.sliced(*translatedEnd)) : std::nullopt;
}

} // namespace

std::optional<PngSizes> pngSizes(QByteArrayView picture)
{
    static constexpr char signature[] = "\x89PNG\r\n\x1a\n";
    constexpr qsizetype kSignatureSize = 8;
    constexpr qsizetype kChunkFrame = 12; // length, type and check sum
    constexpr qsizetype kHeaderSize = 13;
    if (!picture.startsWith(QByteArrayView(signature, kSignatureSize)))
        return std::nullopt;
    qsizetype at = kSignatureSize;
    if (picture.size() < at + kChunkFrame + kHeaderSize || bigEndian32(picture, at) != kHeaderSize
        || picture.sliced(at + 4, 4) != "IHDR")
        return std::nullopt;
    const qsizetype header = at + 8;
    const qint64 width = bigEndian32(picture, header);
    const qint64 height = bigEndian32(picture, header + 4);
    const int depth = byteAt(picture, header + 8);
    const int channels = pngChannels(byteAt(picture, header + 9), depth);
    const int interlace = byteAt(picture, header + 12);
    constexpr qint64 kLargestDimension = 0x7fffffff;
    if (width == 0 || height == 0 || width > kLargestDimension || height > kLargestDimension || channels == 0
        || interlace > 1)
        return std::nullopt;

    PngSizes sizes;
    // Far above any bound, and low enough that the compressed bound does not wrap.
    constexpr qint64 kLargestRawSize = qint64(1) << 60;
    sizes.raw = std::min(pngRawSize(width, height, qint64(channels) * depth, interlace == 1), kLargestRawSize);
    const qsizetype firstChunk = at + kChunkFrame + kHeaderSize;
    const bool whole = forEachPngChunk(picture, firstChunk, [&](QByteArrayView type, QByteArrayView data) {
        if (type == "IDAT")
            sizes.compressed += data.size();
    });
    if (!whole)
        return std::nullopt;
    if (sizes.compressed <= pngCompressedBound(sizes.raw)) {
        // The compressed data is one stream, split into IDAT chunks.
        InflatedCount pixelRows(sizes.raw);
        forEachPngChunk(picture, firstChunk, [&](QByteArrayView type, QByteArrayView data) {
            if (type == "IDAT")
                pixelRows.feed(data);
        });
        sizes.inflated = pixelRows.bytes();
    }
    InflatedCount metadata(kMaxPngMetadataInflated);
    forEachPngChunk(picture, firstChunk, [&](QByteArrayView type, QByteArrayView data) {
        if (const std::optional<QByteArrayView> compressed = pngCompressedMetadata(type, data)) {
            metadata.startStream();
            metadata.feed(*compressed);
        }
    });
    sizes.metadataInflated = metadata.bytes();
    return sizes;
}

namespace {

// The pixels a GIF frame's codes stand for, from its data at `at` (the code size, then
// the sub-blocks) on, counted up to one sub-block past `budget`; `at` ends after the
// data's closing empty sub-block.
qint64 gifFramePixels(QByteArrayView picture, qsizetype& at, qint64 budget)
{
    if (at >= picture.size())
        return 0;
    GifCodeCount codes(byteAt(picture, at++));
    while (at < picture.size() && codes.pixels() <= budget) {
        const int length = byteAt(picture, at++);
        if (length == 0)
            break;
        const qsizetype end = std::min(at + length, picture.size());
        for (; at < end; ++at)
            codes.take(byteAt(picture, at));
    }
    return codes.pixels();
}

} // namespace

std::optional<GifCounts> gifCounts(QByteArrayView picture)
{
    constexpr qsizetype kScreenDescriptorEnd = 13; // the signature, the screen's size, flags, background and aspect
    constexpr qsizetype kImageDescriptorSize = 10; // the separator, position, size and flags
    if (picture.size() < kScreenDescriptorEnd || !(picture.startsWith("GIF87a") || picture.startsWith("GIF89a")))
        return std::nullopt;
    const auto word = [&picture](qsizetype at) {
        return qint64(byteAt(picture, at)) | qint64(byteAt(picture, at + 1)) << 8;
    };
    qint64 screenWidth = word(6);
    qint64 screenHeight = word(8);
    GifCounts counts;
    qsizetype at = kScreenDescriptorEnd + gifColourTableSize(byteAt(picture, 10));
    while (at < picture.size() && counts.frames <= kMaxGifFrames) {
        const quint8 block = byteAt(picture, at);
        if (block == 0x21) { // an extension: its label, then its data
            at = skipGifSubBlocks(picture, at + 2);
        } else if (block == 0x2c) { // a frame
            if (at + kImageDescriptorSize > picture.size())
                break;
            ++counts.frames;
            const qint64 left = word(at + 1);
            const qint64 top = word(at + 3);
            const qint64 width = word(at + 5);
            const qint64 height = word(at + 7);
            // The decoder draws on a screen of no width or height at the frame's extent.
            if (screenWidth == 0)
                screenWidth = left + width;
            if (screenHeight == 0)
                screenHeight = top + height;
            const qint64 framePixels = std::min(width * height, screenWidth * screenHeight);
            at += kImageDescriptorSize + gifColourTableSize(byteAt(picture, at + 9));
            if (gifFramePixels(picture, at, framePixels) > framePixels) {
                counts.overfullFrame = true;
                break;
            }
        } else {
            break; // the trailer, or damage the decoder finds
        }
    }
    return counts;
}

std::optional<int> gifFrameCount(QByteArrayView picture)
{
    const std::optional<GifCounts> counts = gifCounts(picture);
    return counts ? std::optional(counts->frames) : std::nullopt;
}

bool passesPictureChecks(QByteArrayView picture)
{
    if (const std::optional<int> scans = jpegScanCount(picture))
        return *scans <= kMaxJpegScans;
    if (picture.startsWith("\x89PNG")) {
        const std::optional<PngSizes> sizes = pngSizes(picture);
        return sizes && sizes->compressed <= pngCompressedBound(sizes->raw) && sizes->inflated <= sizes->raw
            && sizes->metadataInflated <= kMaxPngMetadataInflated;
    }
    if (const std::optional<GifCounts> counts = gifCounts(picture))
        return counts->frames <= kMaxGifFrames && !counts->overfullFrame;
    return true;
}

} // namespace ui
