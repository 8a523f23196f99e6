#pragma once
// The updater's one window, "Auto Update". Once started it removes the temporary
// copies an updater that was killed left in the program's folder, waits 30 s with
// its progress bar running, then looks for the downloaded executable; when it is
// there it runs the installed executable with --version (update/AnswerCheck.h) and,
// when it answers, keeps a backup of it (".old" appended; when it does not answer,
// or the backup fails, it says so on stderr and goes on without one, so that an
// earlier backup stays as it was), copies the new one beside it, runs the complete
// copy with --version and, only once it has answered and its file is still the one
// that answered, renames it over the installed executable, shows the completion text
// and ends 2 s later. So at every moment, whenever the updater is ended, the
// installed executable is either the old one or a new one that answered. A new
// executable that does not answer is removed and the updater fails; should its run
// have removed or changed the installed executable, the backup made this run is put
// back. Then the installed executable is run with --version once more: only when it
// answers does the updater say the program as it was is back in place, otherwise
// that the program in place does not run either and has to be installed again. A
// download that is not a whole executable for this computer is refused with its
// reason before anything is touched. A missing download is looked for again every
// 30 s, six times in all, before the updater gives up.
// Every failure shows "Update Failed..." and ends with exit code 1. The window's close
// is refused while a copy, a check or a put-back runs; at any other time it ends the
// updater, with exit code 0 once the new executable is in place and 1 before.
#include "update/AnswerCheck.h"
#include "update/FileIdentity.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QCloseEvent;
class QLabel;
class QProgressBar;

namespace updater {

class FileSteps;
class UpdaterDialogs;

struct UpdaterSetup {
    QString downloadedFile;
    QString installedFile;
    UpdaterDialogs* dialogs = nullptr;
    FileSteps* fileSteps = nullptr;
    // Ends the updater with an exit code: 0 after a replacement, 1 whenever nothing
    // was installed.
    std::function<void(int)> end;
    // How long the new executable has to answer --version, in real milliseconds.
    int answerLimitMs = kVersionAnswerLimitMs;
};

class UpdaterWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCheckIntervalMs = 30000;
    static constexpr int kProgressStepMs = 1000;
    static constexpr int kProgressSteps = 30;
    static constexpr int kChecks = 6;
    static constexpr int kEndDelayMs = 2000;

    explicit UpdaterWindow(UpdaterSetup setup, QWidget* parent = nullptr);

    // Starts the first wait.
    void start();

    // Checks that did not find the download so far.
    int missedChecks() const { return missedChecks_; }
    // Whether a copy, a check or a put-back is on its way, when the window's close is refused.
    bool replacing() const { return replacing_; }

signals:
    // After a check that did not find the download, before the next wait.
    void downloadMissed(int missedChecks);
    // When the new executable's check starts, with the temporary copy it runs.
    void answerCheckStarted(const QString& candidate);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // What the answer check that runs is asked of.
    enum class Checking { Installed, Candidate, PutBack };

    void removeLeftovers();
    void startWait();
    void check();
    void replace();
    void onAnswered(const platform::Expected<QByteArray>& version);
    void backUpAndCopy(const platform::Expected<QByteArray>& installedAnswer);
    void judgeCandidate(const platform::Expected<QByteArray>& version);
    void install();
    void refuse(const QString& problem);
    void reportRefusal(const platform::Expected<QByteArray>& installedAnswer);
    void advanceProgress();
    void fail(const QString& reason);
    void end(int exitCode);

    UpdaterSetup setup_;
    QLabel* label_;
    QProgressBar* progressBar_;
    QTimer checkTimer_;
    QTimer progressTimer_;
    QTimer endTimer_;
    AnswerCheck answerCheck_;
    Checking checking_ = Checking::Installed;
    // The new executable's copy beside the installed one, as it was when its check started.
    QString candidate_;
    std::optional<FileIdentity> candidateBefore_;
    std::optional<FileIdentity> installedBefore_;
    bool backupKept_ = false;
    // The message of a refusal, while the installed executable is checked once more;
    // and whether it is the program as it was, untouched or put back.
    QString refusal_;
    bool programAsItWas_ = false;
    bool replacing_ = false;
    bool installed_ = false;
    bool ended_ = false;
    int missedChecks_ = 0;
    int progressTicks_ = 0;
};

} // namespace updater
