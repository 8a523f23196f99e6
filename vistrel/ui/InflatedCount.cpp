/*
 * Counts with one zlib inflate stream that is reused: feed inflates into a throwaway buffer and
 * adds the output's size to the count, and startStream resets the stream so that the next feed
 * begins a new one.
 */
#include "ui/InflatedCount.h"

#include <array>

namespace ui {

InflatedCount::InflatedCount(qint64 byteLimit) : limit(byteLimit)
{
    // If this fails, streamReady stays false, feed does nothing and bytes() stays 0.
    streamReady = inflateInit(&stream) == Z_OK;
}

InflatedCount::~InflatedCount()
{
    if (streamReady)
        inflateEnd(&stream);
}

void InflatedCount::feed(QByteArrayView compressed)
{
    if (!streamReady || streamEnded || inflated > limit)
        return;
    std::array<unsigned char, 64 * 1024> scratch;
    // zlib reads at most uInt bytes at once; a PNG chunk is below 2 GiB.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = uInt(compressed.size());
    while (!streamEnded && stream.avail_in > 0) {
        stream.next_out = scratch.data();
        stream.avail_out = uInt(scratch.size());
        const int status = inflate(&stream, Z_NO_FLUSH);
        // The output is thrown away; only how much of the buffer it filled is counted.
        inflated += qint64(scratch.size() - stream.avail_out);
        if (inflated > limit) {
            // Pinned, so limit 100 with 150 bytes out gives 101, and later feeds and startStream
            // do nothing.
            inflated = limit + 1;
            streamEnded = true;
        } else if (status != Z_OK) {
            streamEnded = true; // the stream's end, or damage
        }
    }
}

void InflatedCount::startStream()
{
    if (streamReady && inflated <= limit) {
        inflateReset(&stream);
        streamEnded = false;
    }
}

} // namespace ui
