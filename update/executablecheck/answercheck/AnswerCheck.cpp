#include "update/AnswerCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSocketNotifier>
#include <QtDebug>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace updater {
namespace {

using End = VersionRun::End;

// How soon a keeper whose report pipe has closed is looked for again: it is on its
// way out already, with nothing left but its own end.
constexpr int kReapRetryMs = 1;

bool reaped(pid_t keeper)
{
    int status = 0;
    pid_t ended = 0;
    do
        ended = ::waitpid(keeper, &status, WNOHANG);
    while (ended < 0 && errno == EINTR);
    return ended != 0;
}

// A cancelled run's keeper still ends the run's processes. This waits for its end on
// the event loop, reaps it and goes; it belongs to the application, so that one left
// at the end of the run goes with it.
class KeeperReaper : public QObject {
public:
    KeeperReaper(pid_t keeper, int report) : QObject(QCoreApplication::instance()), keeper_(keeper), report_(report)
    {
        auto* notifier = new QSocketNotifier(report_, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
            char discarded[64];
            ssize_t length = 0;
            do
                length = ::read(report_, discarded, sizeof discarded);
            while (length > 0 || (length < 0 && errno == EINTR));
            if (length == 0) {
                notifier->setEnabled(false);
                reapOrRetry();
            }
        });
        retry_.setSingleShot(true);
        connect(&retry_, &QTimer::timeout, this, &KeeperReaper::reapOrRetry);
    }
    ~KeeperReaper() override { ::close(report_); }

private:
    void reapOrRetry()
    {
        if (reaped(keeper_))
            deleteLater();
        else
            retry_.start(kReapRetryMs);
    }

    pid_t keeper_;
    int report_;
    QTimer retry_;
};

std::vector<std::string> environmentWithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : kVersionAnswerHiddenVariables)
        environment.remove(QString::fromLatin1(variable));
    std::vector<std::string> entries;
    for (const QString& entry : environment.toStringList())
        entries.push_back(entry.toLocal8Bit().toStdString());
    return entries;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

AnswerCheck::AnswerCheck(int limitMs, QObject* parent) : QObject(parent), limitMs_(limitMs)
{
    limit_.setSingleShot(true);
    connect(&limit_, &QTimer::timeout, this, &AnswerCheck::onLimit);
    reapRetry_.setSingleShot(true);
    connect(&reapRetry_, &QTimer::timeout, this, &AnswerCheck::reapKeeper);
    startFailed_.setSingleShot(true);
    connect(&startFailed_, &QTimer::timeout, this, &AnswerCheck::finish);
}

AnswerCheck::~AnswerCheck()
{
    cancel();
}

void AnswerCheck::start(const QString& path)
{
    cancel();
    answer_ = {};
    report_.clear();
    reportEnded_ = false;
    timedOut_ = false;

    // The folder as the file system holds it, links resolved: in its namespaces the
    // run finds it at that path alone.
    const QFileInfo file(path);
    const QString canonicalFolder = QFileInfo(file.absolutePath()).canonicalFilePath();
    const QString folderPath = canonicalFolder.isEmpty() ? file.absolutePath() : canonicalFolder;
    const QByteArray program = QFile::encodeName(folderPath + u'/' + file.fileName());
    const QByteArray folder = QFile::encodeName(folderPath);
    std::vector<std::string> arguments{program.toStdString(), kVersionOption};
    std::vector<std::string> environment = environmentWithoutDisplay();
    const std::vector<char*> argv = pointersTo(arguments);
    const std::vector<char*> envp = pointersTo(environment);
    ContainedRunLimits limits;
    if (kVersionAnswerAddressSpaceLimited)
        limits.addressSpace = rlim_t(kVersionAnswerAddressSpace);
    limits.cpuSeconds = rlim_t(kVersionAnswerCpuSeconds);
    limits.tasksInNamespaces = rlim_t(kVersionAnswerTaskAllowance);
    limits.tasksWithoutNamespaces = rlim_t(userTaskCount() + kVersionAnswerTaskAllowance);
    const ContainedRunIsolation isolation = qEnvironmentVariableIsSet(kWithoutNamespacesVariable)
        ? ContainedRunIsolation::KeeperOnly
        : ContainedRunIsolation::NamespacesWhereAvailable;

    run_ = startContainedRun(program.constData(), argv.data(), envp.data(), folder.constData(), limits, isolation);
    if (run_.keeper <= 0) {
        startFailure_ = errno ? errno : EAGAIN;
        startFailed_.start(0);
        return;
    }
    outputNotifier_ = new QSocketNotifier(run_.output, QSocketNotifier::Read, this);
    connect(outputNotifier_, &QSocketNotifier::activated, this,
            [this] { readStream(run_.output, outputNotifier_, answer_.output); });
    errorsNotifier_ = new QSocketNotifier(run_.errors, QSocketNotifier::Read, this);
    connect(errorsNotifier_, &QSocketNotifier::activated, this,
            [this] { readStream(run_.errors, errorsNotifier_, answer_.errors); });
    reportNotifier_ = new QSocketNotifier(run_.report, QSocketNotifier::Read, this);
    connect(reportNotifier_, &QSocketNotifier::activated, this, &AnswerCheck::readReport);
    limit_.start(limitMs_);
}

void AnswerCheck::cancel()
{
    startFailed_.stop();
    startFailure_ = 0;
    if (run_.keeper > 0) {
        if (!reportEnded_)
            stopContainedRun(run_.keeper);
        if (!reaped(run_.keeper)) {
            if (QCoreApplication::instance()) {
                new KeeperReaper(run_.keeper, std::exchange(run_.report, -1));
            } else {
                // Without an event loop there is nothing to wait on; the keeper is on its way out.
                while (::waitpid(run_.keeper, nullptr, 0) < 0 && errno == EINTR) {}
            }
        }
        run_.keeper = -1;
    }
    release();
}

// What a stream gives is kept up to the size cap and the rest read and dropped, so
// that a download that writes without end never blocks on a full pipe.
void AnswerCheck::readStream(int& fd, QSocketNotifier*& notifier, std::string& kept)
{
    if (fd < 0)
        return;
    char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(fd, buffer, sizeof buffer);
        if (length > 0) {
            VersionRun::keep(kept, std::string_view(buffer, std::size_t(length)));
            continue;
        }
        if (length < 0 && errno == EINTR)
            continue;
        if (length == 0) {
            delete std::exchange(notifier, nullptr);
            ::close(std::exchange(fd, -1));
        }
        return;
    }
}

// The keeper writes its report as its last act; the end of the pipe is the end of
// the keeper, and so of every process of the run.
void AnswerCheck::readReport()
{
    char buffer[sizeof(ContainedRunReport)];
    for (;;) {
        const ssize_t length = ::read(run_.report, buffer, sizeof buffer);
        if (length > 0) {
            if (report_.size() < qsizetype(sizeof(ContainedRunReport)))
                report_.append(buffer, qsizetype(length));
            continue;
        }
        if (length < 0 && errno == EINTR)
            continue;
        if (length == 0) {
            reportEnded_ = true;
            delete std::exchange(reportNotifier_, nullptr);
            reapKeeper();
        }
        return;
    }
}

void AnswerCheck::reapKeeper()
{
    if (!reaped(run_.keeper)) {
        reapRetry_.start(kReapRetryMs);
        return;
    }
    run_.keeper = -1;
    finish();
}

// First the run is told to end; a keeper that has not ended the run when the second
// limit passes is killed, and what it held goes to init.
void AnswerCheck::onLimit()
{
    if (!timedOut_) {
        timedOut_ = true;
        stopContainedRun(run_.keeper);
        limit_.start(kVersionRunEndLimitMs);
        return;
    }
    ::kill(run_.keeper, SIGKILL);
}

void AnswerCheck::finish()
{
    readStream(run_.output, outputNotifier_, answer_.output);
    readStream(run_.errors, errorsNotifier_, answer_.errors);
    ContainedRunReport report;
    if (report_.size() == qsizetype(sizeof report))
        std::memcpy(&report, report_.constData(), sizeof report);
    if (startFailure_ != 0) {
        report.end = ContainedRunReport::NotStarted;
        report.error = startFailure_;
    }
    release();
    startFailure_ = 0;
    if (const auto step = IsolationStep(report.isolationStep); step != IsolationStep::None)
        qWarning().noquote() << "the download runs without namespaces of its own:" << isolationStepText(step)
                             << QStringLiteral("(%1)").arg(
                                    QString::fromLocal8Bit(std::strerror(report.isolationError)));

    if (timedOut_) {
        answer_.end = End::TimedOut;
    } else {
        switch (report.end) {
        case ContainedRunReport::Exited:
            answer_.end = End::Exited;
            answer_.exitCode = report.code;
            break;
        case ContainedRunReport::NotStarted:
            answer_.end = End::NotStarted;
            answer_.startError = std::strerror(report.error);
            break;
        default: answer_.end = End::Crashed; break;
        }
    }
    const std::string problem = versionAnswerProblem(answer_);
    if (problem.empty())
        emit ended(QByteArray::fromStdString(answeredVersion(answer_)));
    else
        emit ended(platform::Failure{0, QString::fromLocal8Bit(problem)});
}

void AnswerCheck::release()
{
    limit_.stop();
    reapRetry_.stop();
    for (QSocketNotifier* notifier : {std::exchange(outputNotifier_, nullptr), std::exchange(errorsNotifier_, nullptr),
                                      std::exchange(reportNotifier_, nullptr)})
        delete notifier;
    for (int* fd : {&run_.output, &run_.errors, &run_.report}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

} // namespace updater
