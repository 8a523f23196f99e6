#pragma once
// Decoding a picture that comes from outside (a camera, the support side) within a
// memory and a time bound. A few bytes can describe a picture of many megapixels, so
// the size it decodes to is read from its header first, and a picture above the bound
// is refused before anything is decoded; the cheap checks of PictureChecks.h refuse
// the pictures whose structure would make the decoder run for long. A still picture is
// decoded straight to the size it is shown at, so that no more than that is kept. Only
// the formats whose headers give that size are read: JPEG, PNG, GIF and BMP.
//
// The windows never decode a picture from outside themselves: a decoder process of the
// program's does it with these functions, under limits the kernel keeps
// (PictureDecoding.h).
#include "ui/DecodedPicture.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>

namespace ui {

// The largest still picture decoded: 16 megapixels (4096 x 4096), 64 MiB at 32 bits a
// pixel while a format that cannot decode to a smaller size directly (GIF, BMP) is
// decoded whole before it is scaled.
inline constexpr qint64 kMaxPicturePixels = 4096LL * 4096;
// The largest animation played: 1 megapixel (1024 x 1024). Its decoder makes each
// frame at full size before it scales it to the size it is shown at, 4 MiB at this
// bound.
inline constexpr qint64 kMaxAnimationPixels = 1024LL * 1024;

// The picture, decoded to `shown` when it is larger (stretched to it, or fitted into it
// in proportion), at its own size otherwise. A null image when the picture is of
// another format, decodes to more than kMaxPicturePixels, fails the checks before
// decoding or is damaged.
QImage readBoundedPicture(const QByteArray& picture, QSize shown, Qt::AspectRatioMode fitting);

// The frames of an animation: a GIF that isAnimationWithinBound, each frame made at
// `shown` as readBoundedPicture makes a still picture, with its delay and the
// animation's loop count. Frames stop once they would take more than
// kMaxAnimationFrameBytes (PictureDecoderLimits.h) together. Nothing when the picture is
// no such animation or not even its first frame decodes.
std::optional<DecodedPicture> readBoundedAnimation(const QByteArray& picture, QSize shown, Qt::AspectRatioMode fitting);

// True when the bytes hold a GIF that passes the checks before decoding and whose
// frames decode to at most kMaxAnimationPixels: one that may be played as it is.
bool isAnimationWithinBound(const QByteArray& picture);

} // namespace ui
