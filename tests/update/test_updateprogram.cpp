// The built updater, started as the program starts it: from the program's folder,
// without arguments, finding its two files through the hand-over contract.
#include "UpdatePaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <map>
#include <sys/types.h>

using namespace updater;

namespace {

// Long enough to tell a hang from a slow machine; a run takes a fraction of a second.
constexpr int kRunLimitMs = 60000;

// The steps of the replacement that change the program's folder, or start the new
// program's check. A kill at the entry of each of them leaves the folder as it is
// between two steps, so killing at every one of them reaches every state the folder
// passes through. (A write into a temporary copy changes no state that matters: the
// copy has no name the program is started by.)
const QStringList kSteps{QStringLiteral("fsync"),  QStringLiteral("chmod"),    QStringLiteral("fchmodat"),
                         QStringLiteral("rename"), QStringLiteral("renameat"), QStringLiteral("renameat2"),
                         QStringLiteral("unlink"), QStringLiteral("unlinkat"), QStringLiteral("clone")};

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeExecutable(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size()
        && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The old program in a program folder, the new one in a private download folder.
struct UpdateFolders {
    QTemporaryDir root;
    QString program() const { return root.filePath(QStringLiteral("program/vistrel")); }
    QString download() const { return root.filePath(QStringLiteral("download/vistrel")); }
    QString programFolder() const { return root.filePath(QStringLiteral("program")); }

    bool make(const QByteArray& oldProgram, const QByteArray& newProgram)
    {
        const QDir top(root.path());
        return root.isValid() && top.mkdir(QStringLiteral("program"))
            && top.mkdir(QStringLiteral("download"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
            && writeExecutable(program(), oldProgram) && writeExecutable(download(), newProgram);
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kDownloadVariable), download());
        environment.insert(QString::fromLatin1(kTargetVariable), program());
        environment.insert(QStringLiteral("VISTREL_TIME_SCALE"), QStringLiteral("0.001"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

    // For a run under strace: a sanitizer's build checks for leaks at its end by
    // tracing itself, which a traced process cannot.
    QProcessEnvironment tracedEnvironment() const
    {
        QProcessEnvironment traced = environment();
        const QString options = traced.value(QStringLiteral("ASAN_OPTIONS"));
        traced.insert(QStringLiteral("ASAN_OPTIONS"),
                      options + (options.isEmpty() ? QString() : QStringLiteral(":"))
                          + QStringLiteral("detect_leaks=0"));
        return traced;
    }
};

// Whether a trace shows the removal of the new program's copy, which its refusal starts with.
bool hasRemovedTheCopy(const QByteArray& trace)
{
    for (const QByteArray& line : trace.split('\n'))
        if ((line.startsWith("unlink(") || line.startsWith("unlinkat(")) && line.contains("/.vistrel.new-")
            && line.endsWith(" = 0"))
            return true;
    return false;
}

// The processes whose parent is parent.
QList<pid_t> childrenOf(pid_t parent)
{
    QList<pid_t> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isProcess = false;
        const pid_t pid = pid_t(entry.toInt(&isProcess));
        if (!isProcess)
            continue;
        const QByteArray stat = contentOf(QStringLiteral("/proc/%1/stat").arg(pid));
        // "<pid> (<name>) <state> <parent> ...", the name holding anything.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toInt() == parent)
            children.append(pid);
    }
    return children;
}

// Whether the program in the folder answers --version as the program does.
QString answerOf(const QString& program)
{
    QProcess run;
    run.start(program, {QStringLiteral("--version")});
    if (!run.waitForFinished(kRunLimitMs))
        return QStringLiteral("no end");
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return QStringLiteral("exit code %1").arg(run.exitCode());
    return QString::fromLocal8Bit(run.readAllStandardOutput()).section(u'\n', 0, 0);
}

} // namespace

class UpdateProgramTest : public QObject {
    Q_OBJECT

private slots:
    void replacesTheVistrelBesideIt()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir top(root.path());
        QVERIFY(top.mkdir(QStringLiteral("program")));
        QVERIFY(top.mkdir(QStringLiteral("download"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString program = top.filePath(QStringLiteral("program/vistrel"));
        const QString download = top.filePath(QStringLiteral("download/vistrel"));
        const QString updater = top.filePath(QStringLiteral("program/update"));
        QVERIFY(QFile::copy(QStringLiteral(UPDATE_EXECUTABLE), updater));
        // The updater installs only a whole executable for this computer that answers
        // --version as the program does: the tests' stand-in for a new version.
        QFile answering(QStringLiteral(ANSWERING_PROGRAM));
        QVERIFY(answering.open(QIODevice::ReadOnly));
        const QByteArray newProgram = answering.readAll();
        // The installed program answers as well: the updater keeps a backup only of one that does.
        for (const auto& [path, content] :
             {std::pair{program, newProgram + QByteArray("the old one")}, std::pair{download, newProgram}}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kDownloadVariable), download);
        environment.remove(QString::fromLatin1(kTargetVariable));
        environment.insert(QStringLiteral("VISTREL_TIME_SCALE"), QStringLiteral("0.001"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(top.filePath(QStringLiteral("program")));
        process.start(updater, {});
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);

        QFile replaced(program);
        QVERIFY(replaced.open(QIODevice::ReadOnly));
        QCOMPARE(replaced.readAll(), newProgram);
        QVERIFY(replaced.permissions().testFlag(QFile::ExeOwner));
        QVERIFY(QFile::exists(program + QStringLiteral(".old")));
        QVERIFY(QFile::exists(download));
    }

    // Whenever the updater is ended, the program folder's vistrel answers --version:
    // the old one, or a new one that answered. The updater is killed at the entry of
    // each step of its replacement in turn (strace's fault injection), and the next
    // run cleans up after it.
    void theProgramAnswersWheneverTheUpdaterIsKilled_data()
    {
        QTest::addColumn<QByteArray>("newProgram");
        QTest::addColumn<bool>("answers");
        QFile answering(QStringLiteral(ANSWERING_PROGRAM));
        QVERIFY(answering.open(QIODevice::ReadOnly));
        // Bytes after the last segment tell the new program from the old one.
        QTest::newRow("a new program that answers") << answering.readAll() + QByteArray("the new one") << true;
        QTest::newRow("a new program that does not answer")
            << contentOf(QStandardPaths::findExecutable(QStringLiteral("false"))) << false;
    }

    void theProgramAnswersWheneverTheUpdaterIsKilled()
    {
        QFETCH(QByteArray, newProgram);
        QFETCH(bool, answers);
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        QVERIFY2(!strace.isEmpty(), "strace is missing (scripts/install-deps installs it)");
        const QByteArray oldProgram = contentOf(QStringLiteral(ANSWERING_PROGRAM));
        QVERIFY(!newProgram.isEmpty() && !oldProgram.isEmpty());

        // How often the updater makes each step, from one run traced to its end, or,
        // for a refused program, to the removal of its copy (and maybe the start of the
        // check of what is in place then), the last steps before the updater's box
        // waits for a click.
        std::map<QString, int> calls;
        {
            UpdateFolders folders;
            QVERIFY(folders.make(oldProgram, newProgram));
            const QString log = folders.root.filePath(QStringLiteral("steps.log"));
            QProcess traced;
            traced.setProcessEnvironment(folders.tracedEnvironment());
            traced.start(strace,
                         {QStringLiteral("-o"), log, QStringLiteral("-e"),
                          QStringLiteral("trace=write,") + kSteps.join(u','), QStringLiteral(UPDATE_EXECUTABLE)});
            QVERIFY(traced.waitForStarted());
            if (answers) {
                QVERIFY(traced.waitForFinished(kRunLimitMs));
                QCOMPARE(traced.exitCode(), 0);
            } else {
                QVERIFY(QTest::qWaitFor([&log] { return hasRemovedTheCopy(contentOf(log)); }, kRunLimitMs));
                // The updater, not strace, is ended: strace would leave it running.
                for (const pid_t updater : childrenOf(pid_t(traced.processId())))
                    ::kill(updater, SIGKILL);
                QVERIFY(traced.waitForFinished(kRunLimitMs));
            }
            for (const QString& line : QString::fromLocal8Bit(contentOf(log)).split(u'\n'))
                if (const QString name = line.section(u'(', 0, 0); kSteps.contains(name))
                    ++calls[name];
            QVERIFY2(calls[QStringLiteral("rename")] + calls[QStringLiteral("renameat2")] > 0,
                     qPrintable(QString::fromLocal8Bit(contentOf(log))));
        }

        for (const auto& [step, count] : calls) {
            for (int call = 1; call <= count; ++call) {
                const QString where = QStringLiteral("killed at %1 number %2").arg(step).arg(call);
                UpdateFolders folders;
                QVERIFY(folders.make(oldProgram, newProgram));
                QProcess killed;
                killed.setProcessEnvironment(folders.tracedEnvironment());
                killed.start(strace,
                             {QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-e"),
                              QStringLiteral("trace=") + step, QStringLiteral("-e"),
                              QStringLiteral("inject=%1:signal=KILL:when=%2").arg(step).arg(call),
                              QStringLiteral(UPDATE_EXECUTABLE)});
                QVERIFY2(killed.waitForFinished(kRunLimitMs), qPrintable(where));
                QVERIFY2(killed.exitStatus() == QProcess::CrashExit, qPrintable(where));
                const QString answer = answerOf(folders.program());
                QVERIFY2(answer.startsWith(QStringLiteral("Vistrel ")),
                         qPrintable(where + QStringLiteral(": ") + answer));
                if (!answers)
                    continue;

                // The next run installs the new program and leaves no copy behind.
                QProcess next;
                next.setProcessEnvironment(folders.environment());
                next.start(QStringLiteral(UPDATE_EXECUTABLE), {});
                QVERIFY2(next.waitForFinished(kRunLimitMs), qPrintable(where));
                QVERIFY2(next.exitStatus() == QProcess::NormalExit && next.exitCode() == 0, qPrintable(where));
                QVERIFY2(contentOf(folders.program()) == newProgram, qPrintable(where));
                const QStringList entries =
                    QDir(folders.programFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
                QVERIFY2(entries == (QStringList{QStringLiteral("vistrel"), QStringLiteral("vistrel.old")}),
                         qPrintable(where + QStringLiteral(": ") + entries.join(u' ')));
            }
        }
    }
};

QTEST_GUILESS_MAIN(UpdateProgramTest)
#include "test_updateprogram.moc"
