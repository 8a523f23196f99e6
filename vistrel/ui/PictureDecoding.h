#pragma once
// Where the windows' pictures are decoded: each picture from outside in a process of its
// own, never in the program, so that a crash, a hang or a memory bomb in a decoder is a
// picture that fails to load and nothing else.
//
// A decoder is the program's own executable (/proc/self/exe, the file that runs, also
// after an update has put another file at its path) started in its decoder mode
// (PictureDecoderMode.h), so a decoder is always of the program's own version. It puts
// up its walls before it reads its picture: the kernel's limits (Limits: CPU time,
// address space, no core file), an allow-list of system calls through which it can only
// read its picture, write its answer and manage its memory
// (sandbox/SystemCallAllowList.h), and, where the machine lets bubblewrap run, namespaces
// of its own on a root of nothing but /usr read-only (sandbox/SandboxedStart.h). Whether
// bubblewrap runs is found at the first start: a decoder inside it that ends before its
// walls are up (no user namespaces, a container that forbids them) leaves the limits and
// the allow-list alone for the rest of the run, and its picture goes to a decoder
// without it.
//
// Decoders start on a thread of their own, so that a start never holds the window's
// thread. At most mostAtOnce decoders decode at once (kMostDecodersAtOnce); the other
// pictures wait in the order they came. One more decoder is started ahead and waits for the next
// picture, so that a picture does not wait for a decoder's start; every process decodes
// one picture only. A newer picture of a window's decoder, its drop() or its end kills
// the decoder of its older one at once, and with it everything the decoder started.
// Nothing here ever waits for a decoder: its input, output and end are events of the
// window's thread (DecoderProcess.h). The end of this object kills every decoder.
#include "ui/DecodedPicture.h"
#include "ui/PictureDecoderLimits.h"
#include "ui/PictureDecoderWire.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <deque>
#include <optional>
#include <vector>

namespace ui {

class DecoderProcess;
class PictureDecoder;

class PictureDecoding : public QObject {
    Q_OBJECT
public:
    // What walls the decoders have: not known until the first decoder inside bubblewrap
    // has put its walls up or failed to.
    enum class Walls { NotYetKnown, Bubblewrap, LimitsOnly };

    struct Limits {
        int cpuSeconds = kDecoderCpuSeconds;
        quint64 addressSpace = kDecoderAddressSpaceLimited ? kDecoderAddressSpace : 0; // 0: none
        int timeLimitMs = kDecoderTimeLimitMs;                                         // real time
    };

    // bubblewrap where Debian puts it.
    static constexpr char kBubblewrap[] = "/usr/bin/bwrap";

    explicit PictureDecoding(QObject* parent = nullptr);
    ~PictureDecoding() override;

    // The executable a decoder runs and the arguments it takes before the decoder
    // mode's own: the program's own (/proc/self/exe) unless a test or a benchmark
    // names another. The decoders after a change start with the new settings.
    void setDecoderProgram(const QString& program, const QStringList& leadingArguments = {});
    // bubblewrap's path; empty to use the limits and the allow-list alone.
    void setBubblewrap(const QString& program);
    void setLimits(const Limits& limits);
    void setMostAtOnce(int count);
    void setStartsAhead(bool startsAhead);

    Walls walls() const { return walls_; }
    const Limits& limits() const { return limits_; }
    int mostAtOnce() const { return mostAtOnce_; }
    // Decoders decoding now, and pictures waiting for one.
    int decoding() const { return int(running_.size()); }
    int waitingPictures() const { return int(waiting_.size()); }
    // A decoder started ahead has its walls up and waits for the next picture.
    bool readyAhead() const;

signals:
    // A decoder's process has ended and been reaped, with the CPU time it used (its
    // sandbox's processes included).
    void decoderEnded(qint64 pid, double cpuSeconds);

private:
    friend class PictureDecoder;

    struct Job {
        PictureDecoder* decoder = nullptr;
        DecodeRequest request;
    };
    struct Running {
        Job job;
        DecoderProcess* process = nullptr;
    };

    // For PictureDecoder: a newer picture replaces the decoder's older one.
    void request(PictureDecoder& decoder, DecodeRequest request);
    void cancel(const PictureDecoder& decoder);
    bool waits(const PictureDecoder& decoder) const;
    const Running* runningOf(const PictureDecoder& decoder) const;

    void startWaiting();
    void finished(DecoderProcess* process, const std::optional<DecodedPicture>& picture);
    DecoderProcess* startProcess();
    DecoderProcess* takeProcessAhead();
    void startProcessAhead();
    void dropProcessAhead();
    void retire(DecoderProcess* process);
    // A decoder inside bubblewrap that failed before its walls were up: bubblewrap
    // cannot run here. True when that changed the walls.
    bool wallsFailed(const DecoderProcess& process);

    // Where the decoders start, one after the other: a start waits for the new
    // process's exec, which on a loaded machine can take milliseconds.
    QThreadPool starts_;
    QString program_;
    QStringList leadingArguments_;
    QString bubblewrap_;
    Limits limits_;
    int mostAtOnce_ = kMostDecodersAtOnce;
    bool startsAhead_ = true;
    Walls walls_ = Walls::NotYetKnown;
    std::deque<Job> waiting_;
    std::vector<Running> running_;
    DecoderProcess* ahead_ = nullptr;
};

} // namespace ui
