#pragma once
// Reads what a picture decoder sends (PictureDecoderWire.h) as it comes, piece by piece,
// straight into the memory it ends in, and holds every part to what the request allows
// before it takes it: the ready mark first; then, once the request is known, one still
// picture no larger than the size it is shown at (and the pixel bound), or the frames
// of an animation within the animation's bounds (BoundedPicture.h, PictureChecks.h)
// whose pixels together stay within kMaxAnimationFrameBytes. Whatever else a decoder
// sends refuses the answer, before more memory than those bounds is taken; once the
// answer is whole, nothing more is read.
#include "ui/DecodedPicture.h"
#include "ui/PictureDecoderWire.h"

#include <QtGlobal>

#include <array>

namespace ui {

class DecoderAnswerReader {
public:
    enum class State { Reading, Complete, Refused };

    // The bounds of the answer to the request; until then only the ready mark is read.
    void expect(const DecodeRequest& request);

    // Where the next bytes go, and how many at most: the rest of the part being read.
    // Nothing is to be read (a size of 0) while the ready mark has come and the request
    // is not known yet, and once the answer is whole or refused.
    char* room();
    qsizetype roomSize() const;
    // Takes the bytes read into room(), at most roomSize() of them.
    void took(qsizetype bytes);

    State state() const { return state_; }
    bool ready() const { return part_ != Part::ReadyMark; }
    // The answer, once it is complete.
    DecodedPicture takePicture() { return std::move(picture_); }

private:
    enum class Part { ReadyMark, AnswerHeader, FrameHeader, Pixels, End };

    qsizetype partSize() const;
    void partRead();
    void readAnswerHeader();
    void readFrameHeader();
    void refuse();

    State state_ = State::Reading;
    Part part_ = Part::ReadyMark;
    bool expected_ = false;
    DecodeKind kind_ = DecodeKind::Still;
    QSize largest_; // per side; empty: only the pixel bound
    std::array<char, 32> header_{};
    qsizetype filled_ = 0;
    int framesLeft_ = 0;
    qint64 pixelBytes_ = 0;
    DecodedPicture picture_;
    PictureFrame frame_;
};

} // namespace ui
