#include "ui/DecoderProcess.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSocketNotifier>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ui {
namespace {

// A notifier may be dropped from its own signal: it goes from the event loop.
void dropNotifier(QSocketNotifier*& notifier)
{
    if (!notifier)
        return;
    notifier->setEnabled(false);
    notifier->deleteLater();
    notifier = nullptr;
}

// Kills a process that nobody wants and lets it go.
void endUnwanted(sandbox::SandboxedProcess& process, int reapFlags)
{
    if (process.pid <= 0)
        return;
    sandbox::killSandboxed(process.pid);
    ::waitpid(process.pid, nullptr, reapFlags);
    sandbox::closeEnds(process);
}

} // namespace

// What the start's thread hands back: the process, unless its owner has gone or
// killed it first.
struct DecoderProcess::Start {
    QMutex lock;
    DecoderProcess* owner = nullptr;
    sandbox::SandboxedProcess process;
};

DecoderProcess::DecoderProcess(QThreadPool& starts, const std::string& program,
                               const std::vector<std::string>& arguments, const std::string& bubblewrap,
                               QObject* parent)
    : QObject(parent), start_(std::make_shared<Start>()), walled_(!bubblewrap.empty())
{
    timeLimit_ = new QTimer(this);
    timeLimit_->setSingleShot(true);
    connect(timeLimit_, &QTimer::timeout, this, &DecoderProcess::fail);
    start_->owner = this;
    starts.start([start = start_, program, arguments, bubblewrap] {
        sandbox::SandboxedProcess process = sandbox::startSandboxed(program, arguments, bubblewrap);
        const QMutexLocker locked(&start->lock);
        if (!start->owner) {
            // Its owner has gone: on this thread, the wait for its end is no one's.
            endUnwanted(process, 0);
            return;
        }
        start->process = process;
        QMetaObject::invokeMethod(start->owner, &DecoderProcess::startEnded, Qt::QueuedConnection);
    });
}

DecoderProcess::~DecoderProcess()
{
    sandbox::SandboxedProcess unclaimed = abandonStart();
    // Reaped here when it has ended already; otherwise the system's init reaps it once
    // this process has ended.
    endUnwanted(unclaimed, WNOHANG);
    for (QSocketNotifier** notifier : {&inputNotifier_, &outputNotifier_, &endNotifier_})
        dropNotifier(*notifier);
    if (started() && !reaped_) {
        sandbox::killSandboxed(process_.pid);
        ::waitpid(process_.pid, nullptr, WNOHANG);
    }
    sandbox::closeEnds(process_);
}

sandbox::SandboxedProcess DecoderProcess::abandonStart()
{
    const QMutexLocker locked(&start_->lock);
    start_->owner = nullptr;
    return std::exchange(start_->process, {});
}

void DecoderProcess::startEnded()
{
    if (done_)
        return; // killed meanwhile: its kill took the process
    process_ = abandonStart();
    if (!started()) {
        fail();
        return;
    }
    outputNotifier_ = new QSocketNotifier(process_.output, QSocketNotifier::Read, this);
    connect(outputNotifier_, &QSocketNotifier::activated, this, &DecoderProcess::readOutput);
    endNotifier_ = new QSocketNotifier(process_.ended, QSocketNotifier::Read, this);
    connect(endNotifier_, &QSocketNotifier::activated, this, &DecoderProcess::reap);
    if (hasPicture_)
        sendPicture();
}

void DecoderProcess::decode(const DecodeRequest& request, int timeLimitMs)
{
    if (hasPicture_ || done_)
        return;
    hasPicture_ = true;
    answer_.expect(request);
    header_ = requestHeader(request);
    picture_ = request.picture;
    timeLimit_->start(timeLimitMs);
    if (started())
        sendPicture();
}

void DecoderProcess::sendPicture()
{
    inputNotifier_ = new QSocketNotifier(process_.input, QSocketNotifier::Write, this);
    connect(inputNotifier_, &QSocketNotifier::activated, this, &DecoderProcess::writeInput);
    // The answer that waited for the picture's bounds may come now.
    outputNotifier_->setEnabled(true);
    // What the socket takes now goes at once, the rest as it drains.
    writeInput();
}

void DecoderProcess::kill()
{
    done_ = true;
    if (!started()) {
        // A start on its way kills its process itself; one that has come back is taken
        // and killed here, and reaped as any other.
        process_ = abandonStart();
        if (started()) {
            endNotifier_ = new QSocketNotifier(process_.ended, QSocketNotifier::Read, this);
            connect(endNotifier_, &QSocketNotifier::activated, this, &DecoderProcess::reap);
        }
    }
    if (started() && !reaped_)
        sandbox::killSandboxed(process_.pid);
    closeChannels();
}

void DecoderProcess::writeInput()
{
    qsizetype budget = kWritePerEvent;
    while (budget > 0 && sent_ < header_.size() + picture_.size()) {
        const bool inHeader = sent_ < header_.size();
        const char* data = inHeader ? header_.constData() + sent_ : picture_.constData() + (sent_ - header_.size());
        const qsizetype left = inHeader ? header_.size() - sent_ : picture_.size() - (sent_ - header_.size());
        const ssize_t length =
            ::send(process_.input, data, size_t(std::min(left, budget)), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (length > 0) {
            sent_ += length;
            budget -= length;
        } else if (length < 0 && errno == EINTR) {
            continue;
        } else if (length < 0 && errno == EAGAIN) {
            return;
        } else {
            break; // the decoder has gone: its end tells the rest
        }
    }
    if (budget > 0 || sent_ == header_.size() + picture_.size()) {
        dropNotifier(inputNotifier_);
        ::close(std::exchange(process_.input, -1));
        header_.clear();
        picture_.clear();
    }
}

void DecoderProcess::readOutput()
{
    qsizetype budget = kReadPerEvent;
    while (budget > 0) {
        const qsizetype room = answer_.roomSize();
        if (room == 0) {
            // The ready mark has come, the picture has not: the rest waits in the pipe.
            outputNotifier_->setEnabled(false);
            return;
        }
        const ssize_t length = ::read(process_.output, answer_.room(), size_t(std::min(room, budget)));
        if (length > 0) {
            const bool wasReady = answer_.ready();
            answer_.took(length);
            budget -= length;
            if (answer_.state() == DecoderAnswerReader::State::Refused) {
                fail();
                return;
            }
            if (!wasReady && answer_.ready())
                emit wallsUp();
            if (answer_.state() == DecoderAnswerReader::State::Complete) {
                answered();
                return;
            }
        } else if (length == 0) {
            // Its output ended before its whole answer.
            fail();
            return;
        } else if (errno != EINTR) {
            if (errno != EAGAIN)
                fail();
            return;
        }
    }
}

// A whole answer within its bounds is the picture, taken at once: nothing more of the
// decoder is read or wanted, and it is killed (it is on its way out by itself).
void DecoderProcess::answered()
{
    kill();
    emit finished(answer_.takePicture());
}

void DecoderProcess::reap()
{
    int status = 0;
    rusage usage{};
    const pid_t reapedPid = ::wait4(process_.pid, &status, WNOHANG, &usage);
    if (reapedPid == 0 || (reapedPid < 0 && errno == EINTR))
        return;
    reaped_ = true;
    dropNotifier(endNotifier_);
    ::close(std::exchange(process_.ended, -1));
    // What it wrote before its end is still read, until its whole answer or the end of
    // its output ends the decode; one without a picture never answers.
    if (!hasPicture_ || !outputNotifier_)
        fail();
    const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    emit ended(cpu);
}

void DecoderProcess::fail()
{
    if (done_)
        return;
    kill();
    emit finished(std::nullopt);
}

void DecoderProcess::closeChannels()
{
    timeLimit_->stop();
    dropNotifier(inputNotifier_);
    dropNotifier(outputNotifier_);
    for (int* fd : {&process_.input, &process_.output}) {
        if (*fd >= 0)
            ::close(std::exchange(*fd, -1));
    }
    header_.clear();
    picture_.clear();
}

} // namespace ui
