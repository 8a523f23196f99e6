/*
 * Slices a GIF frame's compressed bytes into codes of the current width, lowest bits first, and
 * follows the LZW table's growth and each entry's string length without storing strings, adding
 * each code's length to the count. A clear code resets the table state; the end code or a code the
 * table cannot settle stops all further bytes.
 */
#include "ui/GifCodeCount.h"

#include <limits>

namespace ui {

GifCodeCount::GifCodeCount(int codeSize)
{
    constexpr int kLargestCodeSize = 12;
    // Sizes outside 0 to 12 give up at once, leaving the count at the largest qint64.
    if (codeSize < 0 || codeSize > kLargestCodeSize) {
        giveUp();
        return;
    }
    clearCode = 1 << codeSize;
    firstCodeBits = codeSize + 1;
    // Every code starts at length 1, so each colour code counts one pixel; entries above are
    // overwritten as the table grows.
    lengths.fill(1);
    startTable();
}

void GifCodeCount::take(quint8 byte)
{
    if (ended)
        return;
    // Bits stay below 20 here (at most 11 left over plus 8). With 3-bit codes, byte 0b00101001
    // yields 1, then 5, leaving 2 bits.
    pendingBits |= quint32(byte) << pendingBitCount;
    pendingBitCount += 8;
    while (!ended && pendingBitCount >= codeBits) {
        const int code = int(pendingBits & ((1u << codeBits) - 1));
        pendingBits >>= codeBits;
        pendingBitCount -= codeBits;
        takeCode(code);
    }
}

void GifCodeCount::startTable()
{
    codeBits = firstCodeBits;
    // The clear and end codes follow the colours, so e.g. codeSize 2 gives clearCode 4, first
    // entry 6, and widening from 3 to 4 bits at entry 8.
    nextEntry = clearCode + 2;
    nextWidening = 2 * clearCode;
    firstCode = true;
}

void GifCodeCount::takeCode(int code)
{
    const int endCode = clearCode + 1;
    if (code == clearCode) {
        startTable();
        return;
    }
    if (code == endCode) {
        ended = true;
        return;
    }
    if (firstCode) {
        // The first code must be a colour; clear and end were taken above.
        if (code >= clearCode) {
            giveUp();
            return;
        }
        pixelCount += 1;
        previousCode = code;
        firstCode = false;
        return;
    }
    // The code of the entry added next stands for its prefix's string and one pixel more.
    const bool nextEntryCode = code == nextEntry;
    if (code > nextEntry || (nextEntryCode && nextEntry >= kTableSize)) {
        giveUp();
        return;
    }
    // A code equal to nextEntry stands for the previous string plus one pixel, e.g. previous
    // length 3 counts 4.
    pixelCount += nextEntryCode ? lengths[previousCode] + 1 : lengths[code];
    // A full table of 4096 stops adding entries and widening; codes still count against it at 12
    // bits.
    if (nextEntry < kTableSize) {
        lengths[nextEntry] = lengths[previousCode] + 1;
        ++nextEntry;
        if (nextEntry >= nextWidening && nextWidening < kTableSize) {
            nextWidening *= 2;
            ++codeBits;
        }
    }
    previousCode = code;
}

void GifCodeCount::giveUp()
{
    pixelCount = std::numeric_limits<qint64>::max();
    ended = true;
}

} // namespace ui
