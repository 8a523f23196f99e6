#include "update/AnswerCheck.h"

#include <QFileInfo>
#include <QProcess>

#include <utility>

namespace updater {

using End = VersionRun::End;

AnswerCheck::AnswerCheck(int limitMs, QObject* parent) : QObject(parent), limitMs_(limitMs)
{
    limit_.setSingleShot(true);
    connect(&limit_, &QTimer::timeout, this, [this] { finish(End::TimedOut); });
}

AnswerCheck::~AnswerCheck()
{
    cancel();
}

void AnswerCheck::start(const QString& path)
{
    cancel();
    run_ = {};
    process_ = new QProcess(this);
    process_->setProgram(path);
    process_->setArguments({QString::fromLatin1(kVersionOption)});
    process_->setWorkingDirectory(QFileInfo(path).absolutePath());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : kVersionAnswerHiddenVariables)
        environment.remove(QString::fromLatin1(variable));
    process_->setProcessEnvironment(environment);
    process_->setStandardInputFile(QProcess::nullDevice());
    connect(process_, &QProcess::readyReadStandardOutput, this, &AnswerCheck::keepOutput);
    connect(process_, &QProcess::readyReadStandardError, this, &AnswerCheck::keepOutput);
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

void AnswerCheck::cancel()
{
    limit_.stop();
    dropProcess();
}

void AnswerCheck::keepOutput()
{
    VersionRun::keep(run_.output, process_->readAllStandardOutput().toStdString());
    VersionRun::keep(run_.errors, process_->readAllStandardError().toStdString());
}

void AnswerCheck::finish(End end)
{
    run_.end = end;
    cancel();
    const std::string problem = versionAnswerProblem(run_);
    if (problem.empty())
        emit ended({});
    else
        emit ended(platform::Failure{0, QString::fromLocal8Bit(problem)});
}

// The process may be the sender of the signal being handled, and one on its way is
// not waited for: it is killed, and goes once it has ended.
void AnswerCheck::dropProcess()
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

} // namespace updater
