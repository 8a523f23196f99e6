// The tests' picture decoder: the program's decoder mode (ui/PictureDecoderMode.h), run
// as the program runs it, which misbehaves on demand once its walls are up and it has
// read its picture. The way comes as a first argument before the decoder mode's own,
// --misbehave=<way>:
//
//   crash:     it aborts
//   spin:      it runs for ever (until its CPU limit ends it)
//   stall:     it waits for ever without using CPU (until the program's time limit)
//   garbage:   it sends bytes that are no answer
//   toomuch:   it sends two frames of the shown size for a still picture
//   oversized: it announces a frame one pixel wider than the shown size
//   openfile:  it opens a file, which its allow-list forbids, and then answers
//   noanswer:  it ends at once, with exit code 0 and no answer
//
// Without it, it is the program's decoder.
#include "ui/PictureDecoderMode.h"

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string_view>
#include <unistd.h>

namespace {

std::string_view way;

void writeAnswerHeader(int frames)
{
    ui::AnswerHeader header;
    header.frameCount = frames;
    ui::writeAll(STDOUT_FILENO, &header, sizeof header);
}

void writeFrame(QSize size)
{
    const ui::FrameHeader header{size.width(), size.height(), 0};
    ui::writeAll(STDOUT_FILENO, &header, sizeof header);
    const QByteArray pixels(qsizetype(size.width()) * size.height() * 4, '\x7f');
    ui::writeAll(STDOUT_FILENO, pixels.constData(), size_t(pixels.size()));
}

bool misbehave(const ui::DecodeRequest& request)
{
    const QSize shown = request.shown.isEmpty() ? QSize(8, 8) : request.shown;
    if (way == "crash")
        std::abort();
    if (way == "spin") {
        volatile unsigned long turns = 0;
        for (;;)
            turns = turns + 1;
    }
    if (way == "stall") {
        std::mutex lock;
        std::condition_variable never;
        std::unique_lock<std::mutex> held(lock);
        never.wait(held, [] { return false; });
    }
    if (way == "garbage") {
        const QByteArray bytes(64 * 1024, 'g');
        ui::writeAll(STDOUT_FILENO, bytes.constData(), size_t(bytes.size()));
        return true;
    }
    if (way == "toomuch") {
        writeAnswerHeader(2);
        writeFrame(shown);
        writeFrame(shown);
        return true;
    }
    if (way == "oversized") {
        writeAnswerHeader(1);
        writeFrame({shown.width() + 1, shown.height()});
        return true;
    }
    if (way == "openfile") {
        const int file = ::open("/proc/self/status", O_RDONLY);
        ::close(file);
        return false;
    }
    return way == "noanswer";
}

} // namespace

int main(int argc, char** argv)
{
    constexpr std::string_view kWay = "--misbehave=";
    if (argc > 1 && std::string_view(argv[1]).starts_with(kWay)) {
        way = std::string_view(argv[1]).substr(kWay.size());
        argv[1] = argv[0];
        return ui::runPictureDecoder(argc - 1, argv + 1, misbehave);
    }
    return ui::runPictureDecoder(argc, argv);
}
