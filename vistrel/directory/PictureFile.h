#pragma once
// Reading a downloaded picture. The file has no extension, so its format is told from
// its content; only the formats a snapshot camera publishes are accepted, within the
// bound of ui/BoundedPicture.h.
#include <QImage>
#include <QSize>
#include <QString>

// The picture in the file (JPEG, PNG, GIF or BMP), stretched to `shown` when it is
// larger, or a null image when the file is missing, of another format, damaged or
// above the bound.
QImage readPictureFile(const QString& path, QSize shown);
