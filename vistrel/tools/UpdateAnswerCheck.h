#pragma once
// Runs a downloaded executable with --version and tells whether it answered as the
// program does (update/VersionAnswer.h): without a shell, without a display, with no
// input, in its own folder, within a time limit. The update check hands
// over only a download that answered. The updater runs the installed file the same
// way (update/AnswerCheck.h); the two deliverables share the judgement of the answer,
// not this code.
//
// It runs on the process's signals and a timer: nothing waits.
#include "update/VersionAnswer.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QProcess;

class UpdateAnswerCheck : public QObject {
    Q_OBJECT
public:
    // limitMs in real milliseconds, which the time scale leaves as they are: it
    // shortens the program's own waits, not the time another program takes to start.
    explicit UpdateAnswerCheck(int limitMs = updater::kVersionAnswerLimitMs, QObject* parent = nullptr);
    ~UpdateAnswerCheck() override;

    // Starts the executable at path; ended follows. A run on its way is cancelled first.
    void start(const QString& path);
    // Ends a run on its way (the executable is killed); ended does not follow.
    void cancel();

signals:
    // Why the executable is no answer, in words that follow "does not run: "; empty
    // when it answered.
    void ended(const QString& problem);

private:
    void keepOutput();
    void finish(updater::VersionRun::End end);
    void dropProcess();

    int limitMs_;
    QProcess* process_ = nullptr;
    QTimer limit_;
    updater::VersionRun run_;
};
