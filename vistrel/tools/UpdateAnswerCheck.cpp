#include "UpdateAnswerCheck.h"

#include "common/ProgramVersion.h"

#include <QFileInfo>
#include <QProcess>

#include <string_view>
#include <utility>

// The answer the update check waits for is the one this program gives.
static_assert(std::string_view(kProgramTitle) == std::string_view(updater::kVersionAnswerTitle));

using End = updater::VersionRun::End;

UpdateAnswerCheck::UpdateAnswerCheck(int limitMs, QObject* parent) : QObject(parent), limitMs_(limitMs)
{
    limit_.setSingleShot(true);
    connect(&limit_, &QTimer::timeout, this, [this] { finish(End::TimedOut); });
}

UpdateAnswerCheck::~UpdateAnswerCheck()
{
    cancel();
}

void UpdateAnswerCheck::start(const QString& path)
{
    cancel();
    run_ = {};
    process_ = new QProcess(this);
    process_->setProgram(path);
    process_->setArguments({QString::fromLatin1(updater::kVersionOption)});
    process_->setWorkingDirectory(QFileInfo(path).absolutePath());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : updater::kVersionAnswerHiddenVariables)
        environment.remove(QString::fromLatin1(variable));
    process_->setProcessEnvironment(environment);
    process_->setStandardInputFile(QProcess::nullDevice());
    connect(process_, &QProcess::readyReadStandardOutput, this, &UpdateAnswerCheck::keepOutput);
    connect(process_, &QProcess::readyReadStandardError, this, &UpdateAnswerCheck::keepOutput);
    connect(process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        keepOutput();
        run_.exitCode = exitCode;
        finish(status == QProcess::CrashExit ? End::Crashed : End::Exited);
    });
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        run_.startError = process_->errorString().toLocal8Bit().toStdString();
        finish(End::NotStarted);
    });
    limit_.start(limitMs_);
    process_->start();
}

void UpdateAnswerCheck::cancel()
{
    limit_.stop();
    dropProcess();
}

void UpdateAnswerCheck::keepOutput()
{
    updater::VersionRun::keep(run_.output, process_->readAllStandardOutput().toStdString());
    updater::VersionRun::keep(run_.errors, process_->readAllStandardError().toStdString());
}

void UpdateAnswerCheck::finish(End end)
{
    run_.end = end;
    cancel();
    emit ended(QString::fromLocal8Bit(updater::versionAnswerProblem(run_)));
}

// The process may be the sender of the signal being handled, and one on its way is
// not waited for: it is killed, and goes once it has ended.
void UpdateAnswerCheck::dropProcess()
{
    QProcess* process = std::exchange(process_, nullptr);
    if (!process)
        return;
    process->disconnect(this);
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->kill();
}
