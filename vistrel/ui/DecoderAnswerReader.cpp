/*
 * A state machine over the parts of an answer: ReadyMark, AnswerHeader, then FrameHeader and
 * Pixels once for each frame, then End. Headers are read into the 32-byte header_ and pixels
 * straight into the frame's QImage. took() advances filled_, and once a part is full, partRead
 * checks it and picks the next part. Each header is checked against the request before any pixel
 * memory is allocated, and any failure moves to Refused.
 */
#include "ui/DecoderAnswerReader.h"

#include "ui/BoundedPicture.h"
#include "ui/PictureChecks.h"
#include "ui/PictureDecoderLimits.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace ui {
namespace {

// The most pixels a still picture decodes to, at 4 bytes each.
constexpr qint64 kMaxStillBytes = kMaxPicturePixels * 4;

template <typename Header>
Header headerFrom(const std::array<char, 32>& bytes)
{
    // The header struct must fit the 32-byte buffer; memcpy copies the bytes without reading them
    // through a pointer of another type.
    static_assert(sizeof(Header) <= 32);
    Header header;
    std::memcpy(&header, bytes.data(), sizeof header);
    return header;
}

} // namespace

void DecoderAnswerReader::expect(const DecodeRequest& request)
{
    expected_ = true;
    kind_ = request.kind;
    // A picture larger than its shown size is made at that size (fitted into it, or
    // stretched to it), a smaller one at its own.
    if (!request.shown.isEmpty() && request.fitting != Qt::KeepAspectRatioByExpanding)
        largest_ = request.shown;
}

char* DecoderAnswerReader::room()
{
    if (part_ == Part::Pixels)
        return reinterpret_cast<char*>(frame_.image.bits()) + filled_;
    return header_.data() + filled_;
}

qsizetype DecoderAnswerReader::roomSize() const
{
    // Nothing is read while the answer is refused, or while the answer header is next but expect()
    // has not been called yet.
    if (state_ == State::Refused || (part_ == Part::AnswerHeader && !expected_))
        return 0;
    return partSize() - filled_;
}

qsizetype DecoderAnswerReader::partSize() const
{
    switch (part_) {
    case Part::ReadyMark: return qsizetype(kDecoderReadyMark.size());
    case Part::AnswerHeader: return qsizetype(sizeof(AnswerHeader));
    case Part::FrameHeader: return qsizetype(sizeof(FrameHeader));
    case Part::Pixels: return frame_.image.sizeInBytes();
    case Part::End: return 0;
    }
    return 0;
}

void DecoderAnswerReader::took(qsizetype bytes)
{
    if (bytes <= 0 || state_ != State::Reading)
        return;
    filled_ += bytes;
    if (filled_ >= partSize())
        partRead();
}

void DecoderAnswerReader::partRead()
{
    filled_ = 0;
    switch (part_) {
    case Part::ReadyMark:
        if (std::memcmp(header_.data(), kDecoderReadyMark.data(), kDecoderReadyMark.size()) != 0)
            refuse();
        else
            part_ = Part::AnswerHeader;
        return;
    case Part::AnswerHeader: readAnswerHeader(); return;
    case Part::FrameHeader: readFrameHeader(); return;
    case Part::Pixels:
        picture_.frames.append(std::move(frame_));
        frame_ = {};
        // Each finished frame counts framesLeft_ down; a header of 3 frames, for example, reads
        // FrameHeader and Pixels three times before End.
        part_ = --framesLeft_ > 0 ? Part::FrameHeader : Part::End;
        break;
    case Part::End: break;
    }
    if (part_ == Part::End)
        state_ = State::Complete;
}

void DecoderAnswerReader::readAnswerHeader()
{
    const auto header = headerFrom<AnswerHeader>(header_);
    const bool animated = header.animated == 1;
    // A still answer may carry at most one frame and an animation up to kMaxGifFrames; only a
    // Moving request may get an animation.
    const int mostFrames = animated ? kMaxGifFrames : 1;
    if (header.mark != kAnswerMark || header.animated > 1 || (animated && kind_ != DecodeKind::Moving)
        || header.frameCount < 0 || header.frameCount > mostFrames || header.loopCount < -1) {
        refuse();
        return;
    }
    picture_.animated = animated;
    picture_.loopCount = header.loopCount;
    framesLeft_ = header.frameCount;
    part_ = framesLeft_ > 0 ? Part::FrameHeader : Part::End;
    // An answer of zero frames is complete at once, with an empty picture.
    if (part_ == Part::End)
        state_ = State::Complete;
}

void DecoderAnswerReader::readFrameHeader()
{
    const auto header = headerFrom<FrameHeader>(header_);
    const qint64 pixels = qint64(header.width) * header.height;
    const qint64 mostPixels = picture_.animated ? kMaxAnimationPixels : kMaxPicturePixels;
    // pixelBytes_ sums the frames taken so far, so the byte bound covers the whole animation, not
    // each frame alone.
    const qint64 mostBytes = picture_.animated ? kMaxAnimationFrameBytes : kMaxStillBytes;
    // largest_ bounds each side: with a shown size of 200 x 100, a 200 x 50 frame passes but a 201
    // x 10 one is refused.
    const bool withinShown =
        largest_.isEmpty() || (header.width <= largest_.width() && header.height <= largest_.height());
    const auto format = std::ranges::find_if(
        kFrameFormats, [&header](QImage::Format known) { return quint32(known) == header.format; });
    if (header.width <= 0 || header.height <= 0 || !withinShown || pixels > mostPixels
        || pixelBytes_ + pixels * 4 > mostBytes || format == std::end(kFrameFormats)) {
        refuse();
        return;
    }
    frame_.image = QImage(header.width, header.height, *format);
    // The image's byte size must equal width * height * 4, because the pixels are read straight
    // into its bits for exactly that many bytes.
    if (frame_.image.isNull() || frame_.image.sizeInBytes() != pixels * 4) {
        refuse();
        return;
    }
    frame_.delayMs = header.delayMs;
    pixelBytes_ += pixels * 4;
    part_ = Part::Pixels;
}

void DecoderAnswerReader::refuse()
{
    state_ = State::Refused;
    // Drops what has been read, so a refused answer holds no frame memory.
    picture_ = {};
    frame_ = {};
}

} // namespace ui
