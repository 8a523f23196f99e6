#include "ui/PictureDecoderMode.h"

#include "sandbox/SelfLimits.h"
#include "sandbox/SystemCallAllowList.h"
#include "ui/BoundedPicture.h"

#include <QBuffer>
#include <QImage>
#include <QSemaphore>
#include <QThreadPool>

#include <charconv>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <string_view>
#include <unistd.h>

namespace ui {
namespace {

constexpr int kBadCommandLine = 2;
constexpr int kNoWalls = 3;
constexpr int kNotPassed = 4;

// A GIF of two frames of 1 x 1.
constexpr unsigned char kSmallAnimation[] = {
    'G',  'I',  'F', '8', '9', 'a', 1, 0, 1,    0, 0x80, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, // screen, colours
    0x21, 0xf9, 4,   0,   10,  0,   0, 0, 0x2c, 0, 0,    0, 0, 1, 0, 1, 0,    0,    2,    2, 0x44, 1, 0, // frame
    0x21, 0xf9, 4,   0,   10,  0,   0, 0, 0x2c, 0, 0,    0, 0, 1, 0, 1, 0,    0,    2,    2, 0x44, 1, 0, // frame
    ';'};

template <typename Number>
bool readNumber(const char* text, Number& number)
{
    const std::string_view digits(text);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc() && end == digits.data() + digits.size();
}

void dropMessage(QtMsgType, const QMessageLogContext&, const QString&)
{
}

QByteArray encoded(const char* format)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

// Runs the job on the one thread of the toolkit's thread pool and waits for it. The
// toolkit scales and converts a large picture on that pool, in parallel, unless it works
// on a thread of the pool already: there it does it on that thread, and so no thread is
// ever started once the allow-list forbids it.
void onPoolThread(const std::function<void()>& job)
{
    // Not the pool's waitForDone(), which ends the pool's threads.
    QSemaphore done;
    QThreadPool::globalInstance()->start([&] {
        job();
        done.release();
    });
    done.acquire();
}

// Everything a decode loads or sets up on its first use (the toolkit's image plugins, the
// format libraries, the pool's thread, which is kept for good), done while files may
// still be opened and threads started.
void loadDecoders()
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setMaxThreadCount(1);
    pool.setExpiryTimeout(-1);
    onPoolThread([] {
        for (const char* format : {"PNG", "JPG", "BMP"})
            readBoundedPicture(encoded(format), {8, 8}, Qt::KeepAspectRatio);
        readBoundedAnimation(QByteArray(reinterpret_cast<const char*>(kSmallAnimation), sizeof kSmallAnimation), {8, 8},
                             Qt::KeepAspectRatio);
    });
}

DecodedPicture decodePicture(const DecodeRequest& request)
{
    if (request.kind == DecodeKind::Moving) {
        if (std::optional<DecodedPicture> animation =
                readBoundedAnimation(request.picture, request.shown, request.fitting))
            return *animation;
    }
    const QImage image = readBoundedPicture(request.picture, request.shown, request.fitting);
    if (image.isNull())
        return {};
    return {{{image, 0}}, false, 0};
}

} // namespace

bool isPictureDecoderMode(int argc, char** argv)
{
    return argc >= 2 && std::strcmp(argv[1], kPictureDecoderMode) == 0;
}

int runPictureDecoder(int argc, char** argv, DecoderStandIn standIn)
{
    sandbox::SelfLimits limits;
    if (argc != 4 || !isPictureDecoderMode(argc, argv) || !readNumber(argv[2], limits.cpuSeconds)
        || !readNumber(argv[3], limits.addressSpace) || limits.cpuSeconds == 0)
        return kBadCommandLine;
    if (!sandbox::limitSelf(limits))
        ::_exit(kNoWalls);
    // One heap for every thread: each further one would reserve 64 MiB of the address
    // space.
    ::mallopt(M_ARENA_MAX, 1);
    qInstallMessageHandler(dropMessage);
    loadDecoders();
    if (!sandbox::allowOnlyDecoderSystemCalls())
        ::_exit(kNoWalls);

    // From here on nothing but reading, writing and memory: the process ends with
    // _exit, which runs no handler of its end.
    if (!writeAll(STDOUT_FILENO, kDecoderReadyMark.data(), kDecoderReadyMark.size()))
        ::_exit(kNotPassed);
    const std::optional<DecodeRequest> request = readRequest(STDIN_FILENO);
    if (!request)
        ::_exit(kNotPassed);
    if (standIn && standIn(*request))
        ::_exit(0);
    DecodedPicture picture;
    onPoolThread([&] { picture = decodePicture(*request); });
    ::_exit(writeAnswer(STDOUT_FILENO, picture) ? 0 : kNotPassed);
}

} // namespace ui
