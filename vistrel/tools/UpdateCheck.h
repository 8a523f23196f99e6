#pragma once
// The update check: fetches the version text the product web server offers, compares
// it with the running version and, when they differ, downloads the new executable to
// the updater's download path (UpdateDownload.h). The window that shows it reports
// the outcome and, when handOverDue comes, carries out the hand-over (UpdateHandOver.h).
//
// The hand-over only ever follows this check's own download, written completely,
// accepted as an executable and seen to answer --version as the program does, with
// the version the server offers (update/AnswerCheck.h); a download that does not
// answer, or answers another version, is removed again: installed, it would be
// offered the same update at every start. So is a download whose run removed or
// changed its own file or the program's (which it can where the machine makes no
// namespaces for it): what answered is not what would be handed over, and the
// updater would back up what it left in the program's place. A failed
// fetch of either file ends the check with its error. While a check runs, every
// state of its transfers arrives as a status text.
#include "platform/HttpTransfer.h"
#include "platform/OneShotTimer.h"
#include "tools/UpdateDownload.h"
#include "update/AnswerCheck.h"
#include "update/FileIdentity.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class UpdateCheck : public QObject {
    Q_OBJECT
public:
    // Pages of the product web server (services().webServerBase).
    static constexpr char kVersionPage[] = "/updates/viewver.txt";
    static constexpr char kExecutablePage[] = "/updates/Vistrel.exe";
    // The pause between the written download and the hand-over, so the user can read
    // the last status text; real milliseconds, scaled by the time scale.
    static constexpr int kHandOverDelayMs = 9000;
    // The version text is one short line; anything longer is not one.
    static constexpr qint64 kVersionTextSizeCap = 4096;

    // runningVersion as versionText gives it; downloadPath where the new executable goes;
    // answerLimitMs how long it has to answer --version (update/AnswerCheck.h);
    // programFile the program's own executable, without one the running one's.
    explicit UpdateCheck(QByteArray runningVersion, QString downloadPath = updateDownloadPath(),
                         int answerLimitMs = updater::kVersionAnswerLimitMs, QString programFile = {},
                         QObject* parent = nullptr);
    ~UpdateCheck() override;

    const QByteArray& runningVersion() const { return runningVersion_; }
    const QString& downloadPath() const { return downloadPath_; }

    // Starts a check; false, and nothing started, while one runs.
    bool start();
    // Ends the running check at once, also a pending hand-over; no signal follows.
    // The window calls it when it closes.
    void cancel();
    bool isRunning() const { return phase_ != Phase::Idle; }

signals:
    // The state of the current transfer, in the words of the status bar.
    void statusTextChanged(const QString& text);
    // The fetched version text with CR and LF removed.
    void versionTextFetched(const QByteArray& text);
    // The server offers the running version; the check has ended.
    void upToDate();
    // A fetch or the write failed; the check has ended, nothing is handed over.
    void failed(const QString& description);
    // The new executable is written to downloadPath() and has answered; handOverDue
    // follows.
    void downloaded(const QString& path);
    // Time for the window to hand over; the check has ended.
    void handOverDue();

private:
    enum class Phase { Idle, FetchingVersion, Downloading, AwaitingAnswer, WaitingToHandOver };

    void fetch(const char* page, qint64 sizeCap);
    void onStateChanged(platform::HttpTransfer::State state);
    void onFinished(const platform::HttpTransfer::Result& result);
    void onVersionFetched(const QByteArray& text);
    void onExecutableFetched(const QByteArray& body);
    void onAnswerChecked(const platform::Expected<QByteArray>& version);
    void end();
    void fail(const QString& description);
    void dropTransfer();

    QByteArray runningVersion_;
    // The version the server offers (offeredVersion(), UpdateVersion.h), which the
    // download has to answer.
    QByteArray offeredVersion_;
    QString downloadPath_;
    QString programFile_;
    // The download's file and the program's, as they were when the download's run started.
    std::optional<updater::FileIdentity> downloadBefore_;
    std::optional<updater::FileIdentity> programBefore_;
    Phase phase_ = Phase::Idle;
    // One transfer per check, so that a cancelled one can be let go while it runs.
    platform::HttpTransfer* transfer_ = nullptr;
    updater::AnswerCheck answerCheck_;
    platform::OneShotTimer handOverTimer_;
};
