#pragma once
// Pictures for the tests that fetch them: encoded in memory, small in bytes however
// many pixels they hold (one bit a pixel, one colour), and GIFs written byte by byte,
// since Qt reads GIF but does not write it.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

// A picture of one colour in the given format ("PNG", "JPG", "BMP").
inline QByteArray encodedPicture(const char* format, QColor colour, QSize size = {64, 48})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

// A PNG of one bit a pixel: a few kilobytes for tens of megapixels.
inline QByteArray monochromePng(QSize size)
{
    QImage image(size, QImage::Format_Mono);
    image.fill(1);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// A GIF whose logical screen has the given size, with `frames` frames of 1 x 1 pixel
// in its corner (more than one loop for ever). A reader gives the first frame's size;
// a decoder fills the whole screen.
inline QByteArray gifOnScreen(QSize screen, int frames = 1)
{
    QByteArray gif = "GIF89a";
    const auto word = [&gif](int value) {
        gif += char(value & 0xff);
        gif += char(value >> 8 & 0xff);
    };
    word(screen.width());
    word(screen.height());
    gif += QByteArray::fromHex("800000000000ffffff"); // a colour table: black and white
    if (frames > 1)
        gif += QByteArray::fromHex("21ff0b4e45545343415045322e300301000000"); // loop for ever
    for (int i = 0; i < frames; ++i) {
        gif += QByteArray::fromHex("21f904000a000000");             // 100 ms a frame
        gif += QByteArray::fromHex("2c00000000010001000002024401"); // one pixel at 0, 0
        gif += '\0';
    }
    gif += ';';
    return gif;
}
