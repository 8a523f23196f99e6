#pragma once
// Cheap checks of a picture's bytes before it is decoded. A picture within every size
// bound can still cost minutes to decode: a progressive JPEG that repeats a refinement
// scan thousands of times makes the decoder pass over every block once a scan, a PNG
// whose compressed data inflates to gigabytes is inflated to its end (and its
// compressed texts and colour profile are inflated and kept whole), a GIF of thousands
// of frames is composited frame after frame while it plays, and a GIF frame's codes
// each stand for up to 4096 pixels that the decoder makes, whatever the frame's size.
// Each check reads the picture's structure once, in time linear in its bytes, as the
// decoder reads it, and refuses such a picture as one that fails to load. The one check
// that decodes is a PNG's inflation, which stops one byte past the raw size its header
// gives (its cost is that of the rows the decoder makes anyway), and one byte past
// kMaxPngMetadataInflated for its compressed texts and profile.
//
// The checks judge only what they count; a picture they pass may still be damaged,
// which the decoder finds.
#include <QByteArrayView>

#include <optional>

namespace ui {

// The most scans (start-of-scan markers) a JPEG may hold. An encoder's progressive
// picture has 10 (6 in grey), optimizing encoders stay below 20; each scan costs a
// pass over every block of the picture.
inline constexpr int kMaxJpegScans = 32;
// The most compressed bytes a PNG may hold for the raw size its header gives (each row
// with its filter byte): a quarter above the raw size, which covers an encoder's worst
// case on noise, plus a margin of 16 KiB for the smallest pictures.
inline constexpr qint64 kPngCompressedMargin = 16 * 1024;
inline constexpr qint64 pngCompressedBound(qint64 rawSize)
{
    return rawSize + rawSize / 4 + kPngCompressedMargin;
}
// The most bytes a PNG's compressed texts (zTXt, iTXt) and colour profile (iCCP) may
// inflate to, all together: the decoder inflates each whole (up to 8 MB a chunk) and
// keeps the texts with the picture. A colour profile is a few kilobytes (a display's
// measured profile with tables a few hundred), a text rarely more.
inline constexpr qint64 kMaxPngMetadataInflated = 1024 * 1024;
// The most frames a GIF may hold: an animation plays each at up to the animation's
// pixel bound (BoundedPicture.h) on the window's thread.
inline constexpr int kMaxGifFrames = 500;

// The number of scans of a JPEG, counted up to kMaxJpegScans + 1; nothing when the bytes
// are no JPEG. The markers are found as the decoder finds them: bytes between segments
// are passed over up to the next 0xFF, as is a scan's data (with its stuffed zeros and
// restart markers), and a segment is skipped by its length, at least the length's own
// two bytes.
std::optional<int> jpegScanCount(QByteArrayView picture);
// The raw size a PNG's header gives (the rows of every interlace pass, each with its
// filter byte) and the bytes of its compressed data (every IDAT chunk); nothing when the
// bytes are no PNG, its header is damaged or a chunk's data runs past the end of the
// bytes (the decoder takes an ancillary chunk's whole length in memory before it reads
// it).
// The bytes its compressed data inflates to are counted only when the compressed data
// is within pngCompressedBound, and then up to one byte past the raw size; a stream
// that is damaged is counted as far as it inflates, and the decoder refuses it. The
// bytes its compressed texts and colour profile inflate to are counted all together,
// up to one byte past kMaxPngMetadataInflated.
struct PngSizes {
    qint64 raw = 0;
    qint64 compressed = 0;
    qint64 inflated = 0;
    qint64 metadataInflated = 0;
};
std::optional<PngSizes> pngSizes(QByteArrayView picture);
// What a GIF holds: its frames, counted up to kMaxGifFrames + 1, and whether a frame's
// codes stand for more pixels than the frame has (its width times its height, at most
// the pixels of the screen it is drawn on) or for strings that the decoder's table does
// not settle (GifCodeCount.h): the walk ends at that frame. Nothing when the bytes are
// no GIF.
struct GifCounts {
    int frames = 0;
    bool overfullFrame = false;
};
std::optional<GifCounts> gifCounts(QByteArrayView picture);
// The number of frames of a GIF, as gifCounts counts them; nothing when the bytes are
// no GIF.
std::optional<int> gifFrameCount(QByteArrayView picture);

// False when the picture is a JPEG of more than kMaxJpegScans scans; a PNG whose
// compressed data is above pngCompressedBound of its raw size or inflates to more than
// its raw size, whose compressed texts and profile inflate to more than
// kMaxPngMetadataInflated, or whose header or chunks are damaged; or a GIF of more
// than kMaxGifFrames frames or of an overfull frame. True otherwise, also for bytes of
// another format, which the decoder refuses by itself.
bool passesPictureChecks(QByteArrayView picture);

} // namespace ui
