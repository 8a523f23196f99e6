#include "tools/UpdateCheck.h"

#include "common/ProgramVersion.h"
#include "platform/Codec.h"
#include "platform/Services.h"
#include "tools/UpdateTransferTexts.h"
#include "tools/UpdateVersion.h"

#include <QCoreApplication>
#include <QFile>

#include <string_view>
#include <utility>

// The answer the update check waits for is the one this program gives.
static_assert(std::string_view(kProgramTitle) == std::string_view(updater::kVersionAnswerTitle));

UpdateCheck::UpdateCheck(QByteArray runningVersion, QString downloadPath, int answerLimitMs, QString programFile,
                         QObject* parent)
    : QObject(parent), runningVersion_(std::move(runningVersion)), downloadPath_(std::move(downloadPath)),
      programFile_(programFile.isEmpty() ? QCoreApplication::applicationFilePath() : std::move(programFile)),
      answerCheck_(answerLimitMs)
{
    connect(&answerCheck_, &updater::AnswerCheck::ended, this, &UpdateCheck::onAnswerChecked);
    connect(&handOverTimer_, &platform::Timer::tick, this, [this] {
        end();
        emit handOverDue();
    });
}

UpdateCheck::~UpdateCheck()
{
    dropTransfer();
}

bool UpdateCheck::start()
{
    if (isRunning())
        return false;
    phase_ = Phase::FetchingVersion;
    fetch(kVersionPage, kVersionTextSizeCap);
    return true;
}

void UpdateCheck::cancel()
{
    end();
}

void UpdateCheck::fetch(const char* page, qint64 sizeCap)
{
    dropTransfer();
    transfer_ = new platform::HttpTransfer(this);
    transfer_->setSizeCap(sizeCap);
    connect(transfer_, &platform::HttpTransfer::stateChanged, this, &UpdateCheck::onStateChanged);
    connect(transfer_, &platform::HttpTransfer::finished, this, &UpdateCheck::onFinished);
    transfer_->start(platform::webServerPage(QString::fromLatin1(page)));
}

void UpdateCheck::onStateChanged(platform::HttpTransfer::State state)
{
    for (const QString& text : transferStateTexts(state))
        emit statusTextChanged(text);
}

void UpdateCheck::onFinished(const platform::HttpTransfer::Result& result)
{
    if (!result.ok()) {
        fail(result.failure().description);
        return;
    }
    if (phase_ == Phase::FetchingVersion)
        onVersionFetched(result.value());
    else if (phase_ == Phase::Downloading)
        onExecutableFetched(result.value());
}

void UpdateCheck::onVersionFetched(const QByteArray& text)
{
    emit versionTextFetched(withoutLineEnds(text));
    if (!isRunning())
        return;
    if (isRunningVersion(text, runningVersion_)) {
        end();
        emit upToDate();
        return;
    }
    offeredVersion_ = offeredVersion(text);
    phase_ = Phase::Downloading;
    fetch(kExecutablePage, platform::HttpTransfer::kDefaultSizeCap);
}

void UpdateCheck::onExecutableFetched(const QByteArray& body)
{
    platform::Expected<void> written = checkNewExecutable(body);
    if (written)
        written = writeUpdateDownload(downloadPath_, body);
    if (!written) {
        fail(written.failure().description);
        return;
    }
    phase_ = Phase::AwaitingAnswer;
    downloadBefore_ = updater::fileIdentity(downloadPath_);
    programBefore_ = updater::fileIdentity(programFile_);
    answerCheck_.start(downloadPath_);
}

// The run's end is the end of every process of the download, so the files are what
// they stay. A changed program file is said first: the program there may no longer start.
void UpdateCheck::onAnswerChecked(const platform::Expected<QByteArray>& version)
{
    const bool programChanged = !updater::untouched(programBefore_, updater::fileIdentity(programFile_));
    if (programChanged || !updater::untouched(downloadBefore_, updater::fileIdentity(downloadPath_))) {
        QFile::remove(downloadPath_);
        fail(programChanged ? QStringLiteral("The downloaded program removed or changed %1 when it was asked for its "
                                             "version. Install the program again to restore it.")
                                  .arg(programFile_)
                            : QStringLiteral("The downloaded program removed or changed its own file when it was asked "
                                             "for its version."));
        return;
    }
    if (!version) {
        QFile::remove(downloadPath_);
        fail(QStringLiteral("The downloaded program does not run: %1").arg(version.failure().description));
        return;
    }
    if (*version != offeredVersion_) {
        QFile::remove(downloadPath_);
        fail(QStringLiteral("The downloaded program is version %1, but the server offers version %2.")
                 .arg(QString::fromLatin1(*version), platform::fromCp1252(offeredVersion_)));
        return;
    }
    phase_ = Phase::WaitingToHandOver;
    emit downloaded(downloadPath_);
    if (phase_ == Phase::WaitingToHandOver) {
        handOverTimer_.start(kHandOverDelayMs);
    }
}

void UpdateCheck::end()
{
    phase_ = Phase::Idle;
    handOverTimer_.stop();
    answerCheck_.cancel();
    dropTransfer();
}

void UpdateCheck::fail(const QString& description)
{
    end();
    emit failed(description);
}

void UpdateCheck::dropTransfer()
{
    // The transfer may be the sender of the signal being handled: let it go later.
    if (platform::HttpTransfer* transfer = std::exchange(transfer_, nullptr)) {
        transfer->disconnect(this);
        transfer->deleteLater();
    }
}
