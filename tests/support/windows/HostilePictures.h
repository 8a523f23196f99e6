#pragma once
// The parts of which the tests make pictures whose structure makes a decoder work far
// beyond their pixels, and the genuine pictures beside them: a JPEG's segments.
#include "TestPictures.h"

#include <QByteArray>

// The position just after the first segment of `marker` of a JPEG (its marker, length
// and contents): after a start of scan, where the scan's data begins.
inline qsizetype jpegSegmentEnd(const QByteArray& jpeg, quint8 marker)
{
    const qsizetype at = jpeg.indexOf(QByteArray("\xff") + char(marker));
    return at + 2 + (qsizetype(quint8(jpeg[at + 2])) << 8 | quint8(jpeg[at + 3]));
}

// A baseline JPEG of 16 x 8 grey pixels of level 128 whose two blocks are coded apart,
// each followed by a restart marker, as cameras write them: Qt's picture with a restart
// interval of one block and its scan's data written again.
inline QByteArray jpegWithRestartMarkers()
{
    QImage grey({16, 8}, QImage::Format_Grayscale8);
    grey.fill(128);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    grey.save(&buffer, "JPG");
    const QByteArray jpeg = buffer.data();
    const qsizetype scanStart = jpeg.indexOf("\xff\xda");
    // Each block: the DC difference 0 ("00") and the end of block ("1010") in the
    // standard tables, filled up with ones to the byte.
    const QByteArray block = QByteArray::fromHex("2b");
    return jpeg.left(scanStart) + QByteArray::fromHex("ffdd00040001") + jpeg.mid(scanStart, jpegSegmentEnd(jpeg, 0xda) - scanStart)
        + block + QByteArray::fromHex("ffd0") + block + QByteArray::fromHex("ffd9");
}
