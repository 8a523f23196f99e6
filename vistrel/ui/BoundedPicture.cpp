#include "ui/BoundedPicture.h"

#include "ui/PictureChecks.h"
#include "ui/PictureDecoderLimits.h"

#include <QBuffer>
#include <QImageReader>

#include <optional>

namespace ui {

namespace {

constexpr qsizetype kGifHeaderSize = 10; // the signature, then the logical screen's width and height

// A GIF decodes onto its logical screen, whose size its header gives; the reader gives
// the first frame's size, which may be far smaller. A screen of 0 x 0 takes the first
// frame's size.
QSize gifScreenSize(const QByteArray& header)
{
    if (header.size() < kGifHeaderSize || !header.startsWith("GIF8"))
        return {};
    const auto word = [&header](qsizetype at) { return int(quint8(header[at])) | int(quint8(header[at + 1])) << 8; };
    return {word(6), word(8)};
}

// The size the picture on the reader's device decodes to, read before anything is
// decoded; nothing when it is of another format or its header gives none.
std::optional<QSize> decodedSize(QImageReader& reader)
{
    static const QList<QByteArray> accepted = {"jpeg", "jpg", "png", "gif", "bmp"};
    const QByteArray header = reader.device()->peek(kGifHeaderSize);
    reader.setDecideFormatFromContent(true);
    if (!accepted.contains(reader.format()))
        return std::nullopt;
    QSize size = reader.size();
    if (reader.format() == "gif")
        size = size.expandedTo(gifScreenSize(header));
    // A BMP stored top down gives its height negative.
    if (reader.format() == "bmp" && size.height() < 0)
        size.setHeight(-size.height());
    if (size.isEmpty())
        return std::nullopt;
    return size;
}

bool isWithin(QSize size, qint64 maxPixels)
{
    return qint64(size.width()) * size.height() <= maxPixels;
}

// Makes the reader scale what it reads to `shown` when the picture is larger.
void fitInto(QImageReader& reader, QSize size, QSize shown, Qt::AspectRatioMode fitting)
{
    if (!shown.isEmpty() && (size.width() > shown.width() || size.height() > shown.height()))
        reader.setScaledSize(size.scaled(shown, fitting).expandedTo({1, 1}));
}

} // namespace

QImage readBoundedPicture(const QByteArray& picture, QSize shown, Qt::AspectRatioMode fitting)
{
    QBuffer device;
    device.setData(picture);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device);
    // The size first: it bounds what the checks inflate.
    const std::optional<QSize> size = decodedSize(reader);
    if (!size || !isWithin(*size, kMaxPicturePixels) || !passesPictureChecks(picture))
        return {};
    fitInto(reader, *size, shown, fitting);
    return reader.read();
}

std::optional<DecodedPicture> readBoundedAnimation(const QByteArray& picture, QSize shown, Qt::AspectRatioMode fitting)
{
    if (!isAnimationWithinBound(picture))
        return std::nullopt;
    QBuffer device;
    device.setData(picture);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device);
    const std::optional<QSize> size = decodedSize(reader);
    if (!size)
        return std::nullopt;
    fitInto(reader, *size, shown, fitting);
    DecodedPicture animation;
    animation.animated = true;
    animation.loopCount = reader.loopCount();
    qint64 bytes = 0;
    while (reader.canRead()) {
        const QImage frame = reader.read();
        if (frame.isNull())
            break;
        bytes += qint64(frame.width()) * frame.height() * 4;
        if (bytes > kMaxAnimationFrameBytes)
            break;
        animation.frames.append({frame, reader.nextImageDelay()});
    }
    if (animation.frames.isEmpty())
        return std::nullopt;
    return animation;
}

bool isAnimationWithinBound(const QByteArray& picture)
{
    if (!gifFrameCount(picture) || !passesPictureChecks(picture))
        return false;
    QBuffer device;
    device.setData(picture);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device);
    const std::optional<QSize> size = decodedSize(reader);
    return size && isWithin(*size, kMaxAnimationPixels);
}

} // namespace ui
