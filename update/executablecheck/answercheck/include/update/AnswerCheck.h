#pragma once
// Runs an executable with --version and tells whether it answered as the program does
// (update/VersionAnswer.h): without a shell, without a display, with no input, in its
// own folder, within a time limit, with bounds on its CPU time, its address space and
// the processes it may start, and where the machine allows it in namespaces of its own
// that let it change no file and reach no network (update/ContainedRun.h; a line on
// stderr says so when they cannot be made). The program's update check hands over only a download that
// answered; the updater runs the new file the same way, beside the installed one,
// before it puts it in place.
//
// The executable runs contained (update/ContainedRun.h): the run ends with every
// process the executable started, however it detached them, so ended comes only
// once none of them is left, for an answer and for a refusal alike. When the time
// limit passes, the run is told to end; should its keeper not end within
// kVersionRunEndLimitMs more, it is killed and the run ends as timed out all the same.
//
// It runs on the pipes' notifiers and a timer: nothing waits.
#include "platform/Expected.h"
#include "update/ContainedRun.h"
#include "update/VersionAnswer.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QSocketNotifier;

namespace updater {

// Set in the environment (to anything), it has the run go without namespaces, as it
// does where the machine cannot make them: for the tests of that way.
inline constexpr char kWithoutNamespacesVariable[] = "VISTREL_RUN_WITHOUT_NAMESPACES";

class AnswerCheck : public QObject {
    Q_OBJECT
public:
    // limitMs in real milliseconds, which the time scale leaves as they are: it
    // shortens the program's own waits, not the time another program takes to start.
    explicit AnswerCheck(int limitMs = kVersionAnswerLimitMs, QObject* parent = nullptr);
    ~AnswerCheck() override;

    // Starts the executable at path; ended follows. A run on its way is cancelled first.
    void start(const QString& path);
    // Ends a run on its way (the executable and all it started are killed, after
    // this returns); ended does not follow.
    void cancel();

    // How long the keeper of a run has to end it once it was told to, in real milliseconds.
    static constexpr int kVersionRunEndLimitMs = 5000;

signals:
    // The version the executable answered ("2.0.1"); if it did not answer, the failure
    // says why, in words that follow "does not run: ".
    void ended(const platform::Expected<QByteArray>& version);

private:
    void readStream(int& fd, QSocketNotifier*& notifier, std::string& kept);
    void readReport();
    void reapKeeper();
    void onLimit();
    void finish();
    void release();

    int limitMs_;
    ContainedRun run_;
    QSocketNotifier* outputNotifier_ = nullptr;
    QSocketNotifier* errorsNotifier_ = nullptr;
    QSocketNotifier* reportNotifier_ = nullptr;
    QByteArray report_;
    bool reportEnded_ = false;
    bool timedOut_ = false;
    // The errno of a run whose keeper could not be started; its end follows from the loop.
    int startFailure_ = 0;
    QTimer limit_;
    QTimer reapRetry_;
    QTimer startFailed_;
    VersionRun answer_;
};

} // namespace updater
