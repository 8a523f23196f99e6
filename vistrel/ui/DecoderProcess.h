#pragma once
// One picture decoder on the program's side: a process of a decoder mode
// (PictureDecoderMode.h), started contained (sandbox/SandboxedStart.h) on a thread of
// the starts' pool, whose input and output the window's thread serves from its event
// loop, so that it never waits for the decoder, nor for its start: each event of the
// decoder's output reads at most kReadPerEvent bytes into the answer
// (DecoderAnswerReader.h), each event of its input writes at most kWritePerEvent bytes
// of the picture.
//
// A process decodes one picture, and may be started ahead of it: it puts up its walls
// and sends its ready mark meanwhile, and reads its picture once decode() hands it
// over. Its end is finished(), once: the picture, as soon as the whole answer has come
// within its bounds; nothing when it failed (it crashed or ended before its whole
// answer, was ended by a limit, sent something else or more than its bounds allow, or
// took longer than its time limit). Either way its process group is killed then: its
// result is taken or refused, and nothing more of it is wanted. kill() ends it at once
// without a finished(). ended() comes once the process is reaped (a pidfd tells when).
#include "ui/DecodedPicture.h"
#include "ui/DecoderAnswerReader.h"
#include "ui/PictureDecoderWire.h"

#include "sandbox/SandboxedStart.h"

#include <QObject>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSocketNotifier;
class QThreadPool;
class QTimer;

namespace ui {

class DecoderProcess : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kReadPerEvent = 1 << 20;
    static constexpr qsizetype kWritePerEvent = 1 << 20;

    // Starts program with the arguments after argv[0], inside the bubblewrap of that
    // path (empty: without), on a thread of `starts`, which outlives the process.
    DecoderProcess(QThreadPool& starts, const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& bubblewrap, QObject* parent = nullptr);
    // Kills the process's group unless it has been reaped; a start still on its way
    // kills its process itself.
    ~DecoderProcess() override;

    // Its start has come back with its process.
    bool started() const { return process_.pid > 0; }
    bool walled() const { return walled_; }
    qint64 pid() const { return process_.pid; }
    // It has sent its ready mark: its walls are up.
    bool ready() const { return answer_.ready(); }
    // finished() has come, or kill().
    bool done() const { return done_; }
    // Done, and nothing of its process is left to reap here.
    bool gone() const { return done_ && (reaped_ || !started()); }

    // Hands the picture over (once the process has started); finished() follows within
    // timeLimitMs, in real time (the time scale shortens waits; this bounds work on a
    // loaded machine).
    void decode(const DecodeRequest& request, int timeLimitMs);
    void kill();

signals:
    void wallsUp();
    void finished(const std::optional<ui::DecodedPicture>& picture);
    // With the CPU time it used, its sandbox's processes included.
    void ended(double cpuSeconds);

private:
    struct Start;

    void startEnded();
    void sendPicture();
    // The process of the start, when it has come back and has not been taken; a start
    // still on its way kills its process itself.
    sandbox::SandboxedProcess abandonStart();
    void writeInput();
    void readOutput();
    void answered();
    void reap();
    void fail();
    void closeChannels();

    std::shared_ptr<Start> start_;
    sandbox::SandboxedProcess process_;
    bool walled_ = false;
    QSocketNotifier* inputNotifier_ = nullptr;
    QSocketNotifier* outputNotifier_ = nullptr;
    QSocketNotifier* endNotifier_ = nullptr;
    QTimer* timeLimit_ = nullptr;
    DecoderAnswerReader answer_;
    QByteArray header_;
    QByteArray picture_;
    qsizetype sent_ = 0;
    bool hasPicture_ = false;
    bool reaped_ = false;
    bool done_ = false;
};

} // namespace ui
