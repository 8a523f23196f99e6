/*
 * Holds both ends of the decoder's pipe protocol: requestHeader builds the header the program
 * sends, readRequest reads it in the decoder, and writeAnswer answers. Reads and writes go through
 * passWhole, which loops over short transfers. The headers travel as their raw struct bytes.
 */
#include "ui/PictureDecoderWire.h"

#include "ui/PictureDecoderLimits.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <unistd.h>

namespace ui {
namespace {

// Reads or writes until the whole buffer has passed; false at the end of the input or
// on an error.
template <typename Byte, typename Call>
bool passWhole(int fd, Byte* data, std::size_t size, Call call)
{
    // A partial transfer advances the pointer and goes on: of 10 bytes, 4 passed leaves 6 for the
    // next call. EINTR is retried, while 0 (end of input) or another error fails.
    while (size > 0) {
        const ssize_t length = call(fd, data, size);
        if (length < 0 && errno == EINTR)
            continue;
        if (length <= 0)
            return false;
        data += length;
        size -= std::size_t(length);
    }
    return true;
}

bool readAll(int fd, void* data, std::size_t size)
{
    return passWhole(fd, static_cast<char*>(data), size, ::read);
}

} // namespace

QByteArray requestHeader(const DecodeRequest& request)
{
    RequestHeader header;
    header.kind = quint32(request.kind);
    header.shownWidth = request.shown.width();
    header.shownHeight = request.shown.height();
    header.fitting = quint32(request.fitting);
    header.pictureBytes = quint64(request.picture.size());
    return {reinterpret_cast<const char*>(&header), qsizetype(sizeof header)};
}

std::optional<DecodeRequest> readRequest(int fd)
{
    RequestHeader header;
    // Each field is checked before use: the mark, the picture size against
    // kMaxDecodedPictureBytes, and the kind and fitting against their largest values, so the casts
    // below give only known enum values.
    if (!readAll(fd, &header, sizeof header) || header.mark != kRequestMark
        || header.pictureBytes > quint64(kMaxDecodedPictureBytes) || header.kind > quint32(DecodeKind::Moving)
        || header.fitting > quint32(Qt::KeepAspectRatioByExpanding))
        return std::nullopt;
    DecodeRequest request;
    request.kind = DecodeKind(header.kind);
    request.shown = QSize(header.shownWidth, header.shownHeight);
    request.fitting = Qt::AspectRatioMode(header.fitting);
    // The size is already bounded, so this allocates at most kMaxDecodedPictureBytes; an input
    // that ends before that many bytes gives nothing.
    request.picture.resize(qsizetype(header.pictureBytes));
    if (!readAll(fd, request.picture.data(), std::size_t(request.picture.size())))
        return std::nullopt;
    return request;
}

bool writeAll(int fd, const void* data, std::size_t size)
{
    return passWhole(fd, static_cast<const char*>(data), size, ::write);
}

bool writeAnswer(int fd, const DecodedPicture& picture)
{
    AnswerHeader header;
    header.animated = picture.animated ? 1 : 0;
    // An empty frame list is the answer for a refused picture.
    header.frameCount = qint32(picture.frames.size());
    header.loopCount = picture.loopCount;
    if (!writeAll(fd, &header, sizeof header))
        return false;
    for (const PictureFrame& frame : picture.frames) {
        // A frame in another pixel format is converted to ARGB32, so every frame is 4 bytes a
        // pixel: a 321 x 193 frame sends a 16-byte header, then 247812 bytes of pixels.
        const bool sendable = std::ranges::find(kFrameFormats, frame.image.format()) != std::end(kFrameFormats);
        const QImage image = sendable ? frame.image : frame.image.convertToFormat(QImage::Format_ARGB32);
        const FrameHeader frameHeader{image.width(), image.height(), frame.delayMs, quint32(image.format())};
        // At 32 bits a pixel a row takes exactly its pixels, so the rows stand one after the other.
        if (!writeAll(fd, &frameHeader, sizeof frameHeader)
            || !writeAll(fd, image.constBits(), std::size_t(image.sizeInBytes())))
            return false;
    }
    return true;
}

} // namespace ui
