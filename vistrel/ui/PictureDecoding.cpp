#include "ui/PictureDecoding.h"

#include "ui/DecoderProcess.h"
#include "ui/PictureDecoder.h"

#include <QFileInfo>

#include <algorithm>

namespace ui {
namespace {

// The file that runs this process, whatever its path names by now.
constexpr char kOwnExecutable[] = "/proc/self/exe";

std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

PictureDecoding::PictureDecoding(QObject* parent)
    : QObject(parent), program_(QLatin1String(kOwnExecutable)), bubblewrap_(QLatin1String(kBubblewrap))
{
    starts_.setMaxThreadCount(1);
    if (!QFileInfo(bubblewrap_).isExecutable())
        walls_ = Walls::LimitsOnly;
}

// The decoders are this object's children: their ends kill them. A start still on its
// way kills its process itself, and the starts' pool waits for that (one start, a
// few milliseconds).
PictureDecoding::~PictureDecoding() = default;

void PictureDecoding::setDecoderProgram(const QString& program, const QStringList& leadingArguments)
{
    program_ = program;
    leadingArguments_ = leadingArguments;
    dropProcessAhead();
}

void PictureDecoding::setBubblewrap(const QString& program)
{
    bubblewrap_ = program;
    walls_ = !program.isEmpty() && QFileInfo(program).isExecutable() ? Walls::NotYetKnown : Walls::LimitsOnly;
    dropProcessAhead();
}

void PictureDecoding::setLimits(const Limits& limits)
{
    limits_ = limits;
    dropProcessAhead();
}

void PictureDecoding::setMostAtOnce(int count)
{
    mostAtOnce_ = std::max(count, 0);
    startWaiting();
}

void PictureDecoding::setStartsAhead(bool startsAhead)
{
    startsAhead_ = startsAhead;
    dropProcessAhead();
}

// The decoder started ahead goes: started with settings that have changed since, it
// would decode the next picture with the old ones.
void PictureDecoding::dropProcessAhead()
{
    if (ahead_) {
        ahead_->kill();
        retire(std::exchange(ahead_, nullptr));
    }
}

void PictureDecoding::request(PictureDecoder& decoder, DecodeRequest request)
{
    cancel(decoder);
    waiting_.push_back({&decoder, std::move(request)});
    startWaiting();
}

void PictureDecoding::cancel(const PictureDecoder& decoder)
{
    std::erase_if(waiting_, [&decoder](const Job& job) { return job.decoder == &decoder; });
    const auto running = std::ranges::find(running_, &decoder, [](const Running& entry) { return entry.job.decoder; });
    if (running == running_.end())
        return;
    DecoderProcess* process = running->process;
    running_.erase(running);
    process->kill();
    retire(process);
    startWaiting();
}

bool PictureDecoding::readyAhead() const
{
    return ahead_ && ahead_->ready() && !ahead_->done();
}

bool PictureDecoding::waits(const PictureDecoder& decoder) const
{
    return std::ranges::any_of(waiting_, [&decoder](const Job& job) { return job.decoder == &decoder; });
}

const PictureDecoding::Running* PictureDecoding::runningOf(const PictureDecoder& decoder) const
{
    const auto running = std::ranges::find(running_, &decoder, [](const Running& entry) { return entry.job.decoder; });
    return running == running_.end() ? nullptr : &*running;
}

void PictureDecoding::startWaiting()
{
    while (!waiting_.empty() && int(running_.size()) < mostAtOnce_) {
        Running entry{std::move(waiting_.front()), nullptr};
        waiting_.pop_front();
        entry.process = takeProcessAhead();
        if (!entry.process)
            entry.process = startProcess();
        DecoderProcess* process = entry.process;
        running_.push_back(std::move(entry));
        connect(process, &DecoderProcess::finished, this,
                [this, process](const std::optional<DecodedPicture>& picture) { finished(process, picture); });
        process->decode(running_.back().job.request, limits_.timeLimitMs);
        startProcessAhead();
    }
}

void PictureDecoding::finished(DecoderProcess* process, const std::optional<DecodedPicture>& picture)
{
    const auto running = std::ranges::find(running_, process, &Running::process);
    if (running == running_.end())
        return;
    Job job = std::move(running->job);
    running_.erase(running);
    retire(process);
    if (!picture && wallsFailed(*process)) {
        // Not the picture's failure: it goes to a decoder without bubblewrap.
        waiting_.push_front(std::move(job));
        startWaiting();
        return;
    }
    startWaiting();
    // Last: the decoder's window may hand it its next picture at once.
    job.decoder->finished(picture);
}

bool PictureDecoding::wallsFailed(const DecoderProcess& process)
{
    if (!process.walled() || process.ready() || walls_ != Walls::NotYetKnown)
        return false;
    walls_ = Walls::LimitsOnly;
    dropProcessAhead();
    return true;
}

DecoderProcess* PictureDecoding::startProcess()
{
    const bool walled = walls_ != Walls::LimitsOnly;
    std::vector<std::string> arguments;
    for (const QString& argument : leadingArguments_)
        arguments.push_back(localPath(argument));
    arguments.insert(arguments.end(),
                     {kPictureDecoderMode, std::to_string(limits_.cpuSeconds), std::to_string(limits_.addressSpace)});
    auto* process = new DecoderProcess(starts_, localPath(program_), arguments,
                                       walled ? localPath(bubblewrap_) : std::string(), this);
    connect(process, &DecoderProcess::wallsUp, this, [this, process] {
        if (process->walled())
            walls_ = Walls::Bubblewrap;
    });
    connect(process, &DecoderProcess::ended, this, [this, process](double cpuSeconds) {
        emit decoderEnded(process->pid(), cpuSeconds);
        if (process->done())
            process->deleteLater();
    });
    return process;
}

DecoderProcess* PictureDecoding::takeProcessAhead()
{
    DecoderProcess* process = std::exchange(ahead_, nullptr);
    if (process && process->done()) {
        retire(process);
        return nullptr;
    }
    return process;
}

void PictureDecoding::startProcessAhead()
{
    if (!startsAhead_ || ahead_)
        return;
    ahead_ = startProcess();
    // One that ends before its picture comes is of no use: it goes, and the next
    // picture starts its own.
    connect(ahead_, &DecoderProcess::finished, this, [this, process = ahead_] {
        if (ahead_ != process)
            return;
        ahead_ = nullptr;
        wallsFailed(*process);
        retire(process);
    });
}

// A process that is done goes once it is reaped; one that never started, at once.
void PictureDecoding::retire(DecoderProcess* process)
{
    if (process->gone())
        process->deleteLater();
}

} // namespace ui
