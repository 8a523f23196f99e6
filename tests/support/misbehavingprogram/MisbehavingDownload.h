#pragma once
// The tests' side of the misbehaving download (misbehaving_program_main.cpp): its
// file, its behaviour and report FIFO in the folder it runs in, the processes it
// started, and the two ways the check may run it.
//
// Each run marks the download's processes with a variable of their environment that
// names this run alone (the check hands its environment on), so that they are found
// in /proc whatever namespaces they run in, and nothing of another test is taken for
// them.
#include "update/AnswerCheck.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QtGlobal>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <vector>

class MisbehavingRun {
public:
    // In folder, where the download will run, writes behaviour and makes the report
    // FIFO, held open for reading for as long as this lives.
    MisbehavingRun(const QString& folder, const QByteArray& behaviour)
        : mark_(QUuid::createUuid().toByteArray(QUuid::Id128))
    {
        const QDir dir(folder);
        QFile file(dir.filePath(QStringLiteral("behaviour")));
        const QByteArray reportPath = QFile::encodeName(dir.filePath(QStringLiteral("report")));
        if (!file.open(QIODevice::WriteOnly) || file.write(behaviour) != behaviour.size()
            || ::mkfifo(reportPath.constData(), 0600) != 0)
            return;
        report_ = ::open(reportPath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        qputenv(kMarkVariable, mark_);
    }
    ~MisbehavingRun()
    {
        if (report_ >= 0)
            ::close(report_);
        qunsetenv(kMarkVariable);
    }
    MisbehavingRun(const MisbehavingRun&) = delete;
    MisbehavingRun& operator=(const MisbehavingRun&) = delete;

    bool isReady() const { return report_ >= 0; }

    // How many processes of the download have said they run.
    int processes() { return int(lines().count("process")); }

    // Whether the download wrote line into the report.
    bool said(const QByteArray& line) { return lines().contains(line); }

    // The download's limits, as "<as> <cpu> <nproc> <display> <pid>", split.
    QList<QByteArray> limits()
    {
        for (const QByteArray& line : lines())
            if (line.startsWith("limits "))
                return line.mid(7).split(' ');
        return {};
    }

    // Whether the download ran as the init of a PID namespace of its own.
    bool ranInNamespaces() { return limits().value(4) == "1"; }

    // The processes of the download that run now.
    QList<pid_t> running() const
    {
        const QByteArray mark = QByteArray(kMarkVariable) + '=' + mark_;
        QList<pid_t> found;
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool isProcess = false;
            const pid_t pid = pid_t(entry.toInt(&isProcess));
            if (!isProcess)
                continue;
            QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
            if (environment.open(QIODevice::ReadOnly) && environment.readAll().split('\0').contains(mark))
                found.append(pid);
        }
        return found;
    }

    // Kills the download's processes that run now and names them; empty when none ran.
    QString killRunning() const
    {
        QStringList names;
        for (const pid_t pid : running()) {
            ::kill(pid, SIGKILL);
            names.append(QString::number(pid));
        }
        return names.join(u' ');
    }

private:
    static constexpr char kMarkVariable[] = "MISBEHAVING_RUN";

    QList<QByteArray> lines()
    {
        char buffer[4096];
        for (ssize_t length; report_ >= 0 && (length = ::read(report_, buffer, sizeof buffer)) > 0;)
            read_.append(buffer, length);
        QList<QByteArray> all = read_.split('\n');
        all.removeLast();
        return all;
    }

    QByteArray mark_;
    int report_ = -1;
    QByteArray read_;
};

// Copies the misbehaving download into folder as "vistrel"; gives its path, or nothing.
inline QString placeMisbehavingDownload(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("vistrel"));
    return QFile::copy(QStringLiteral(MISBEHAVING_PROGRAM), path) ? path : QString();
}

// The misbehaving download in a temporary folder of its own, told what to do.
class MisbehavingDownloadInFolder {
public:
    explicit MisbehavingDownloadInFolder(const QByteArray& behaviour)
        : path_(placeMisbehavingDownload(folder_.path())), run_(folder_.path(), behaviour)
    {
    }

    bool isReady() const { return folder_.isValid() && !path_.isEmpty() && run_.isReady(); }
    const QString& path() const { return path_; }
    QString folder() const { return folder_.path(); }
    MisbehavingRun& run() { return run_; }

private:
    QTemporaryDir folder_;
    QString path_;
    MisbehavingRun run_;
};

// Whether this machine lets a process of the user make the namespaces a download runs
// in, as the util-linux unshare tells it: where it does not, the check runs the
// download under its keeper alone.
inline bool machineHasNamespaces()
{
    QProcess unshare;
    unshare.start(QStringLiteral("unshare"),
                  {QStringLiteral("--user"), QStringLiteral("--map-current-user"), QStringLiteral("--pid"),
                   QStringLiteral("--fork"), QStringLiteral("--mount"), QStringLiteral("--mount-proc"),
                   QStringLiteral("--net"), QStringLiteral("--ipc"), QStringLiteral("--uts"), QStringLiteral("true")});
    return unshare.waitForFinished(30000) && unshare.exitStatus() == QProcess::NormalExit && unshare.exitCode() == 0;
}

// Has the checks run the download under its keeper alone, as where the machine has
// no namespaces for it, for as long as it lives.
class WithoutNamespaces {
public:
    explicit WithoutNamespaces(bool without = true)
    {
        if (without)
            qputenv(updater::kWithoutNamespacesVariable, "1");
    }
    ~WithoutNamespaces() { qunsetenv(updater::kWithoutNamespacesVariable); }
    WithoutNamespaces(const WithoutNamespaces&) = delete;
    WithoutNamespaces& operator=(const WithoutNamespaces&) = delete;
};

// The ends of an answer check, as they come (a QSignalSpy cannot hold them: a result
// has no empty state).
class AnswerCheckEnds {
public:
    explicit AnswerCheckEnds(updater::AnswerCheck& check)
    {
        QObject::connect(&check, &updater::AnswerCheck::ended,
                         [this](const platform::Expected<QByteArray>& end) { ends_.push_back(end); });
    }
    AnswerCheckEnds(const AnswerCheckEnds&) = delete;
    AnswerCheckEnds& operator=(const AnswerCheckEnds&) = delete;

    // Waits for the first end, for at most limitMs; whether it came.
    bool wait(int limitMs)
    {
        return QTest::qWaitFor([this] { return !ends_.empty(); }, limitMs);
    }
    std::size_t size() const { return ends_.size(); }
    const platform::Expected<QByteArray>& first() const { return ends_.front(); }
    // Why the first end says the executable is no answer; empty when it answered.
    QString problem() const { return first() ? QString() : first().failure().description; }

private:
    std::vector<platform::Expected<QByteArray>> ends_;
};
