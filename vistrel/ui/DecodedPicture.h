#pragma once
// What a decoder gives back for a picture (PictureDecoder.h): a still picture, or the
// frames of an animation, each with its delay.
#include <QImage>
#include <QList>

namespace ui {

struct PictureFrame {
    QImage image;
    // How long the frame stands before the next, as the picture gives it.
    int delayMs = 0;
};

struct DecodedPicture {
    // None when the picture was refused or is damaged.
    QList<PictureFrame> frames;
    // The frames of an animation within its bound (BoundedPicture.h); otherwise one
    // still picture.
    bool animated = false;
    // How often an animation plays again after its first time; -1 for ever.
    int loopCount = 0;
};

} // namespace ui
