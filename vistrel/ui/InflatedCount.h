#pragma once
// Counts the bytes that zlib streams inflate to, all together, up to a limit, without
// keeping them: the count stops one byte past the limit, and each stream is inflated to
// its end or as far as it is sound. Its cost is that of inflating at most limit + 1
// bytes, and a pass over the bytes fed past them.
#include <QByteArrayView>

#include <zlib.h>

namespace ui {

class InflatedCount {
public:
    explicit InflatedCount(qint64 byteLimit);
    ~InflatedCount();
    InflatedCount(const InflatedCount&) = delete;
    InflatedCount& operator=(const InflatedCount&) = delete;

    // Inflates the next bytes of the stream.
    void feed(QByteArrayView compressed);
    // Ends the stream; the bytes fed next begin another, counted on with the others.
    void startStream();
    // The bytes inflated so far, at most limit + 1.
    qint64 bytes() const { return inflated; }

private:
    z_stream stream{};
    bool streamReady = false;
    bool streamEnded = false;
    qint64 limit;
    qint64 inflated = 0;
};

} // namespace ui
