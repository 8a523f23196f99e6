#pragma once
// Decoding a picture that comes from outside (a camera, the support side) within a
// memory and a time bound. A few bytes can describe a picture of many megapixels, so
// the size it decodes to is read from its header first, and a picture above the bound
// is refused before anything is decoded; the cheap checks of PictureChecks.h refuse
// the pictures whose structure would make the decoder run for long. A still picture is
// decoded straight to the size it is shown at, so that no more than that is kept. Only
// the formats whose headers give that size are read: JPEG, PNG, GIF and BMP.
//
// The decoding itself may still take a while for a large picture: the windows run it
// off their thread (PictureDecoder.h).
#include <QByteArray>
#include <QImage>
#include <QSize>

namespace ui {

// The largest still picture decoded: 16 megapixels (4096 x 4096), 64 MiB at 32 bits a
// pixel while a format that cannot decode to a smaller size directly (GIF, BMP) is
// decoded whole before it is scaled.
inline constexpr qint64 kMaxPicturePixels = 4096LL * 4096;
// The largest animation played: 1 megapixel (1024 x 1024). A playing animation keeps
// its frame at full size for as long as it plays, 4 MiB at this bound.
inline constexpr qint64 kMaxAnimationPixels = 1024LL * 1024;

// The picture, decoded to `shown` when it is larger (stretched to it, or fitted into it
// in proportion), at its own size otherwise. A null image when the picture is of
// another format, decodes to more than kMaxPicturePixels, fails the checks before
// decoding or is damaged.
QImage readBoundedPicture(const QByteArray& picture, QSize shown, Qt::AspectRatioMode fitting);

// True when the bytes hold a GIF that passes the checks before decoding and whose
// frames decode to at most kMaxAnimationPixels: one that may be played as it is.
bool isAnimationWithinBound(const QByteArray& picture);
// The size an animation's frames decode to; empty when the bytes give none.
QSize animationSize(const QByteArray& picture);

} // namespace ui
