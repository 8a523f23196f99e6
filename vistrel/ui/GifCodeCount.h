#pragma once
// Counts the pixels that a GIF frame's compressed data stands for, code by code as the
// decoder reads it, without making any: each code gives the string of its entry in the
// decoder's table, and each entry the decoder adds is one longer than the entry it
// extends, so a code can stand for up to 4096 pixels. The decoder makes every one of
// them, also past the frame's last pixel. The count costs a few steps a code.
//
// The table starts again at the frame's start and at a clear code, and the count ends
// at the end code, as the decoder's do. A code whose string the table does not settle
// (a code past the entry the decoder adds next, a first code that names no colour, a
// code size above 12) makes the count the largest number: the decoder reads such codes
// into strings of entries from earlier tables, or refuses them.
#include <QtGlobal>

#include <array>

namespace ui {

class GifCodeCount {
public:
    // `codeSize` is the first byte of the frame's data: the bits of a colour's code.
    explicit GifCodeCount(int codeSize);

    // Takes the next byte of the frame's compressed data.
    void take(quint8 byte);
    qint64 pixels() const { return pixelCount; }

private:
    static constexpr int kTableSize = 4096;
    void startTable();
    void takeCode(int code);
    void giveUp();

    int clearCode = 0;
    int firstCodeBits = 0;
    int codeBits = 0;
    int nextEntry = 0;
    int nextWidening = 0; // the entry from which codes take one bit more
    bool firstCode = true;
    int previousCode = 0;
    bool ended = false;
    quint32 pendingBits = 0;
    int pendingBitCount = 0;
    qint64 pixelCount = 0;
    // The pixels of each code's string: 1 for a colour, one more than its prefix's for an entry.
    std::array<qint32, kTableSize> lengths;
};

} // namespace ui
