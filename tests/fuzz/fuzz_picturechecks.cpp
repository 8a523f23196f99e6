// The checks of a picture's bytes before decoding (ui/PictureChecks.h) over any bytes:
// they end, in one pass, without reading outside the bytes; the counts stop just above
// their bounds; a PNG's compressed data is never counted larger than the bytes, its
// inflation stops one byte past the raw size and that of its texts and profile one byte
// past their bound; and the verdict is the one the counts give.
#include "FuzzSupport.h"

#include "ui/PictureChecks.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView picture(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool passes = ui::passesPictureChecks(picture);

    if (const std::optional<int> scans = ui::jpegScanCount(picture)) {
        fuzz::require(*scans >= 0 && *scans <= ui::kMaxJpegScans + 1, "scans are counted up to one above the bound");
        fuzz::require(passes == (*scans <= ui::kMaxJpegScans), "a JPEG passes by its scans");
        return 0;
    }
    const std::optional<ui::PngSizes> png = ui::pngSizes(picture);
    if (png) {
        fuzz::require(png->compressed >= 0 && png->compressed <= qint64(size), "compressed data lies in the bytes");
        fuzz::require(png->raw > 0, "a PNG's header gives pixels");
        fuzz::require(png->inflated >= 0 && png->inflated <= png->raw + 1,
                      "inflation stops one byte past the raw size");
        fuzz::require(png->metadataInflated >= 0 && png->metadataInflated <= ui::kMaxPngMetadataInflated + 1,
                      "the texts' and profile's inflation stops one byte past the bound");
        fuzz::require(passes
                          == (png->compressed <= ui::pngCompressedBound(png->raw) && png->inflated <= png->raw
                              && png->metadataInflated <= ui::kMaxPngMetadataInflated),
                      "a PNG passes by its compressed and inflated sizes");
    } else if (picture.startsWith("\x89PNG")) {
        fuzz::require(!passes, "a PNG with a damaged header or chunk is refused");
    }
    if (const std::optional<ui::GifCounts> gif = ui::gifCounts(picture)) {
        fuzz::require(gif->frames >= 0 && gif->frames <= ui::kMaxGifFrames + 1,
                      "frames are counted up to one above the bound");
        fuzz::require(!gif->overfullFrame || gif->frames >= 1, "an overfull frame is a frame");
        fuzz::require(passes == (gif->frames <= ui::kMaxGifFrames && !gif->overfullFrame),
                      "a GIF passes by its frames and their codes");
    }
    return 0;
}
