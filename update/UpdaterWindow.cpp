#include "UpdaterWindow.h"

#include "DownloadListing.h"
#include "SafeReplace.h"
#include "TimeScale.h"
#include "UpdaterDialogs.h"
#include "update/ExecutableCheck.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QtDebug>

namespace updater {
namespace {

const QString kFailedText = QStringLiteral("Update Failed...");

} // namespace

UpdaterWindow::UpdaterWindow(UpdaterSetup setup, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)), label_(new QLabel(QStringLiteral("Updating Larkspire Vistrel"), this)),
      progressBar_(new QProgressBar(this)), answerCheck_(setup_.answerLimitMs)
{
    setWindowTitle(QStringLiteral("Auto Update"));
    label_->setObjectName(QStringLiteral("Label3"));
    progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar_->setRange(0, kProgressSteps);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(progressBar_);
    setMinimumWidth(320);

    for (QTimer* timer : {&checkTimer_, &progressTimer_, &endTimer_})
        timer->setTimerType(Qt::PreciseTimer);
    checkTimer_.setSingleShot(true);
    endTimer_.setSingleShot(true);
    connect(&checkTimer_, &QTimer::timeout, this, &UpdaterWindow::check);
    connect(&progressTimer_, &QTimer::timeout, this, &UpdaterWindow::advanceProgress);
    connect(&endTimer_, &QTimer::timeout, this, [this] { end(0); });
    connect(&answerCheck_, &AnswerCheck::ended, this, &UpdaterWindow::onAnswered);
}

void UpdaterWindow::start()
{
    removeLeftovers();
    startWait();
}

// An updater that was killed leaves its temporary copies (".vistrel.new-XXXXXX" of
// the new executable or a put-back, ".vistrel.old.new-XXXXXX" of a backup), each as
// large as the program; no other updater runs now, so none of them is in use.
void UpdaterWindow::removeLeftovers()
{
    const QFileInfo installed(setup_.installedFile);
    const QString suffix = QStringLiteral(".new-??????");
    const QStringList patterns{u'.' + installed.fileName() + suffix,
                               u'.' + installed.fileName() + QStringLiteral(".old") + suffix};
    const QDir folder = installed.absoluteDir();
    for (const QString& name : folder.entryList(patterns, QDir::Files | QDir::Hidden | QDir::System))
        setup_.fileSteps->remove(folder.filePath(name));
}

// While a copy, a check or a put-back runs, the close is refused: ending there would
// leave the work half done. Otherwise it ends the updater, with 0 only once the new
// executable is in place.
void UpdaterWindow::closeEvent(QCloseEvent* event)
{
    if (replacing_) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    if (ended_)
        return;
    if (!installed_)
        qWarning().noquote() << "update failed: the window was closed before anything was installed";
    end(installed_ ? 0 : 1);
}

void UpdaterWindow::end(int exitCode)
{
    if (std::exchange(ended_, true))
        return;
    checkTimer_.stop();
    progressTimer_.stop();
    endTimer_.stop();
    setup_.end(exitCode);
}

// The bar starts again from 0 with every wait, so it stays in step with the check
// even when the check's tick comes before the bar's last one.
void UpdaterWindow::startWait()
{
    progressTicks_ = 0;
    progressBar_->setValue(0);
    checkTimer_.start(scaledMs(kCheckIntervalMs));
    progressTimer_.start(scaledMs(kProgressStepMs));
}

// The bar climbs one step a second and drops to 0 at the end of the wait.
void UpdaterWindow::advanceProgress()
{
    if (++progressTicks_ >= kProgressSteps) {
        progressTicks_ = 0;
        progressTimer_.stop();
    }
    progressBar_->setValue(progressTicks_);
}

void UpdaterWindow::check()
{
    const Expected<bool> found = listDownloadedFile(setup_.downloadedFile);
    if (!found) {
        setup_.dialogs->message(found.failure().description);
        fail(found.failure().description);
        return;
    }
    if (*found) {
        replace();
        return;
    }
    ++missedChecks_;
    if (missedChecks_ < kChecks) {
        emit downloadMissed(missedChecks_);
        startWait();
        return;
    }
    setup_.dialogs->message(QStringLiteral("File is missing on root."));
    fail(QStringLiteral("no download at %1 after %2 checks").arg(setup_.downloadedFile).arg(kChecks));
}

// Only a whole executable for this computer is installed: a download that merely
// starts like one (cut short, or the magic followed by anything) would leave a
// program that does not run. It is refused before anything is touched. Next the
// installed executable is asked for its version: a file that does not run (which a
// download's run could have left where nothing walled it in) is no backup, and would
// take the place of an earlier one that is.
void UpdaterWindow::replace()
{
    const ExecutableCheck download = checkExecutableFile(QFile::encodeName(setup_.downloadedFile).constData());
    if (!download.passed()) {
        const QString error = QStringLiteral("The downloaded file %1 is not a whole program for this computer: %2")
                                  .arg(setup_.downloadedFile, QString::fromLocal8Bit(download.description()));
        setup_.dialogs->message(error);
        fail(error);
        return;
    }
    replacing_ = true;
    checking_ = Checking::Installed;
    answerCheck_.start(setup_.installedFile);
}

void UpdaterWindow::onAnswered(const Expected<QByteArray>& version)
{
    switch (checking_) {
    case Checking::Installed: backUpAndCopy(version); break;
    case Checking::Candidate: judgeCandidate(version); break;
    case Checking::PutBack: reportRefusal(version); break;
    }
}

// The backup is made the safe way; a backup that fails is passed over (an earlier
// one stays as it was) and the replacement goes on. The new executable is copied
// beside the installed one, complete, and the copy has to answer before it takes the
// installed one's name: the installed executable is never one that did not answer.
void UpdaterWindow::backUpAndCopy(const Expected<QByteArray>& installedAnswer)
{
    const QString& installed = setup_.installedFile;
    const QString backup = installed + QStringLiteral(".old");
    const Expected<void> backedUp = installedAnswer
        ? replaceFileSafely(installed, backup, installed, *setup_.fileSteps)
        : Expected<void>(
            platform::Failure{0, QStringLiteral("it does not run: %1").arg(installedAnswer.failure().description)});
    backupKept_ = backedUp.ok();
    if (!backupKept_)
        qWarning().noquote() << "no backup of" << installed << "was kept:" << backedUp.failure().description;
    const Expected<QString> candidate = copyBeside(setup_.downloadedFile, installed, installed, *setup_.fileSteps);
    if (!candidate) {
        fail(candidate.failure().description);
        return;
    }
    candidate_ = *candidate;
    candidateBefore_ = fileIdentity(candidate_);
    installedBefore_ = fileIdentity(installed);
    checking_ = Checking::Candidate;
    answerCheck_.start(candidate_);
    emit answerCheckStarted(candidate_);
}

// The check's end is the end of every process the new executable started, so what
// its file is now, it stays. A run that removed or changed its own file did not
// prove that the file there now runs.
void UpdaterWindow::judgeCandidate(const Expected<QByteArray>& version)
{
    if (!version) {
        refuse(version.failure().description);
        return;
    }
    const std::optional<FileIdentity> candidateNow = fileIdentity(candidate_);
    if (!candidateBefore_ || !untouched(candidateBefore_, candidateNow)) {
        refuse(QStringLiteral("it removed or changed its own file when it was asked for its version"));
        return;
    }
    install();
}

void UpdaterWindow::install()
{
    const QString& installed = setup_.installedFile;
    if (const Expected<void> renamed = setup_.fileSteps->renameOver(candidate_, installed); !renamed) {
        setup_.fileSteps->remove(candidate_);
        fail(renamed.failure().description);
        return;
    }
    const std::optional<FileIdentity> installedNow = fileIdentity(installed);
    if (!installedNow || !candidateBefore_->sameFile(*installedNow)) {
        const QString message = QStringLiteral("The new program %1 does not run: %2.")
                                    .arg(installed, QStringLiteral("it is not the file that answered"));
        setup_.dialogs->message(message);
        fail(message);
        return;
    }
    replacing_ = false;
    installed_ = true;
    label_->setText(QStringLiteral("Auto Update Complete ....."));
    label_->repaint();
    endTimer_.start(scaledMs(kEndDelayMs));
}

// A new executable that does not answer is removed; the installed one was not
// touched, unless the run removed or changed it, when the backup of this run goes
// back in its place. An earlier backup is no copy of the program just replaced.
// Whatever is in place then is asked for its version before the updater says what
// it is.
void UpdaterWindow::refuse(const QString& problem)
{
    setup_.fileSteps->remove(candidate_);
    const QString& installed = setup_.installedFile;
    const QString backup = installed + QStringLiteral(".old");
    refusal_ = QStringLiteral("The new program %1 does not run: %2.").arg(installed, problem);
    programAsItWas_ = false;
    if (untouched(installedBefore_, fileIdentity(installed)))
        programAsItWas_ = true;
    else if (!backupKept_)
        refusal_ += QStringLiteral(" No backup was kept, so it could not be put back.");
    else if (const Expected<void> putBack = replaceFileSafely(backup, installed, backup, *setup_.fileSteps); !putBack)
        refusal_ += QStringLiteral(" Putting %1 back failed: %2").arg(backup, putBack.failure().description);
    else
        programAsItWas_ = true;
    checking_ = Checking::PutBack;
    answerCheck_.start(installed);
}

void UpdaterWindow::reportRefusal(const Expected<QByteArray>& installedAnswer)
{
    if (!installedAnswer)
        refusal_ += QStringLiteral(" The program in place does not run either: %1. Install the program again to "
                                   "restore it.")
                        .arg(installedAnswer.failure().description);
    else if (programAsItWas_)
        refusal_ += QStringLiteral(" The program as it was is back in place.");
    setup_.dialogs->message(refusal_);
    fail(refusal_);
}

void UpdaterWindow::fail(const QString& reason)
{
    qWarning().noquote() << "update failed:" << reason;
    checkTimer_.stop();
    progressTimer_.stop();
    setup_.dialogs->message(kFailedText);
    replacing_ = false;
    end(1);
}

} // namespace updater
