/*
 * Opens the file read-only for the bounded reader; a file that cannot open gives a null image.
 */
#include "directory/PictureFile.h"

#include "ui/BoundedPicture.h"

#include <QFile>

QImage readPictureFile(const QString& path, QSize shown)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ui::readBoundedPicture(file, shown, Qt::IgnoreAspectRatio);
}
