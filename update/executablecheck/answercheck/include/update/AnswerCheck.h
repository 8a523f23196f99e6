#pragma once
// Runs an executable with --version and tells whether it answered as the program does
// (update/VersionAnswer.h): without a shell, without a display, with no input, in its
// own folder, within a time limit. The program's update check hands over only a
// download that answered; the updater runs the installed file the same way after the
// replacement and puts the old one back when it does not answer.
//
// It runs on the process's signals and a timer: nothing waits.
#include "platform/Expected.h"
#include "update/VersionAnswer.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QProcess;

namespace updater {

class AnswerCheck : public QObject {
    Q_OBJECT
public:
    // limitMs in real milliseconds, which the time scale leaves as they are: it
    // shortens the program's own waits, not the time another program takes to start.
    explicit AnswerCheck(int limitMs = kVersionAnswerLimitMs, QObject* parent = nullptr);
    ~AnswerCheck() override;

    // Starts the executable at path; ended follows. A run on its way is cancelled first.
    void start(const QString& path);
    // Ends a run on its way (the executable is killed); ended does not follow.
    void cancel();

signals:
    // Whether the executable answered; if not, the failure says why, in words that
    // follow "does not run: ".
    void ended(const platform::Expected<void>& answer);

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
