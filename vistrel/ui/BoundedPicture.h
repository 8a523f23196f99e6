#pragma once
// Decoding a picture that comes from outside (a camera, the support side) within a
// memory bound. A few bytes can describe a picture of many megapixels, so the size it
// decodes to is read from its header first, and a picture above the bound is refused
// before anything is decoded. A still picture is decoded straight to the size it is
// shown at, so that no more than that is kept. Only the formats whose headers give
// that size are read: JPEG, PNG, GIF and BMP.
#include <QByteArray>
#include <QImage>
#include <QSize>

class QIODevice;

namespace ui {

// The largest still picture decoded: 16 megapixels (4096 x 4096), 64 MiB at 32 bits a
// pixel while a format that cannot decode to a smaller size directly (GIF, BMP) is
// decoded whole before it is scaled.
inline constexpr qint64 kMaxPicturePixels = 4096LL * 4096;
// The largest animation played: 1 megapixel (1024 x 1024). A playing animation keeps
// its frame at full size for as long as it plays, 4 MiB at this bound.
inline constexpr qint64 kMaxAnimationPixels = 1024LL * 1024;

// The picture on the device, decoded to `shown` when it is larger (stretched to it, or
// fitted into it in proportion), at its own size otherwise. A null image when the
// picture is of another format, decodes to more than kMaxPicturePixels or is damaged.
QImage readBoundedPicture(QIODevice& picture, QSize shown, Qt::AspectRatioMode fitting);

// True when the bytes hold a picture of one of the formats whose frames decode to at
// most kMaxAnimationPixels.
bool isAnimationWithinBound(const QByteArray& picture);

} // namespace ui
