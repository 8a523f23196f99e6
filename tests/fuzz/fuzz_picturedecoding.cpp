// Every picture that passes the checks before decoding (ui/PictureChecks.h), decoded as
// the program decodes it: whole (ui::readBoundedPicture at its own size), and an
// animation within its bound frame by frame, as it plays once. The run's time and
// memory limits (scripts/fuzz) are those a decode may take: an input that the checks
// pass and that runs past them is a hostile picture that slipped through. The seeds
// are the pictures' seeds (corpus/fuzz_picturedecoding is corpus/fuzz_picturechecks),
// the hostile ones among them refused.
#include "FuzzSupport.h"

#include "ui/BoundedPicture.h"
#include "ui/PictureChecks.h"

#include <QBuffer>
#include <QImageReader>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    fuzz::require(formats.contains("jpeg") && formats.contains("gif"), "Qt's JPEG and GIF readers are found");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray picture(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!ui::passesPictureChecks(picture))
        return 0;
    ui::readBoundedPicture(picture, {}, Qt::KeepAspectRatio);
    if (ui::isAnimationWithinBound(picture)) {
        QBuffer device;
        device.setData(picture);
        device.open(QIODevice::ReadOnly);
        QImageReader frames(&device);
        for (int frame = 0; frame <= ui::kMaxGifFrames && frames.canRead(); ++frame)
            if (frames.read().isNull())
                break;
    }
    return 0;
}
