#pragma once
// Runs the installed executable with --version once it has been replaced, and tells
// whether it answered as the program does (update/VersionAnswer.h): without a shell,
// without a display, with no input, in its own folder, within a time limit. The
// program's update check runs the download the same way before it hands over
// (vistrel/tools/UpdateAnswerCheck.h); the two deliverables share the judgement of
// the answer, not this code.
//
// It runs on the process's signals and a timer: nothing waits.
#include "update/VersionAnswer.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QProcess;

namespace updater {

class AnswerCheck : public QObject {
    Q_OBJECT
public:
    // limitMs in real milliseconds: the time scale shortens the updater's own waits,
    // not the time another program takes to answer.
    explicit AnswerCheck(int limitMs, QObject* parent = nullptr);
    ~AnswerCheck() override;

    // Starts the executable at path; ended follows.
    void start(const QString& path);

signals:
    // Why the executable is no answer, in words that follow "does not run: "; empty
    // when it answered.
    void ended(const QString& problem);

private:
    void keepOutput();
    void finish(VersionRun::End end);
    void dropProcess();

    int limitMs_;
    QProcess* process_ = nullptr;
    QTimer limit_;
    VersionRun run_;
};

} // namespace updater
