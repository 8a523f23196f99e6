#include "ElfSamples.h"
#include "FileSteps.h"
#include "MisbehavingDownload.h"
#include "TimeScale.h"
#include "UpdaterDialogs.h"
#include "UpdaterWindow.h"
#include "update/VersionAnswer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <sys/stat.h>

using namespace updater;

namespace {

// A tenth of a millisecond per second of the real waits: six checks take 18 ms.
constexpr double kTimeScale = 0.0001;
constexpr int kEndLimitMs = 10000;

// The installed program answers --version, as the program does (the updater keeps a
// backup only of one that does), and the download must be a whole executable for
// this computer that answers too: the tests' stand-in for a program, as two versions.
const QByteArray& oldProgram()
{
    static const QByteArray program = elfsamples::answeringProgram("2.0.1");
    return program;
}
const QByteArray& newProgram()
{
    static const QByteArray program = elfsamples::answeringProgram();
    return program;
}
// What a download whose run can change files leaves over the program: 8 bytes of text.
const QByteArray kOverwritten = "garbage\n";
const QString kExecFormatError = QString::fromLocal8Bit(strerror(ENOEXEC));
const QByteArray& misbehavingProgram()
{
    static const QByteArray program = elfsamples::contentOf(QStringLiteral(MISBEHAVING_PROGRAM));
    return program;
}
const QString kFailed = QStringLiteral("Update Failed...");
const QString kComplete = QStringLiteral("Auto Update Complete .....");

class RecordingDialogs final : public UpdaterDialogs {
public:
    void message(const QString& text) override { shown.append(text); }
    QStringList shown;
};

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& content,
               QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(content);
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

unsigned modeOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// One of the steps the replacement is made of that fails on purpose, for one destination.
enum class Failure { None, Copy, ShortCopy, Mode, Rename };

class FailingFileSteps final : public FileSteps {
public:
    Failure failure = Failure::None;
    QString failingDestination;

    Expected<QString> copyToTemporary(const QString& source, const QString& destination) override
    {
        copyingFailingDestination_ = destination == failingDestination;
        if (copyingFailingDestination_ && failure == Failure::Copy)
            return platform::Failure{0, QStringLiteral("injected copy failure")};
        Expected<QString> temporary = FileSteps::copyToTemporary(source, destination);
        // A copy that came out short without an error, as a full disk may leave it.
        if (temporary.ok() && copyingFailingDestination_ && failure == Failure::ShortCopy)
            QFile::resize(*temporary, QFileInfo(*temporary).size() / 2);
        return temporary;
    }

    Expected<void> setMode(const QString& path, unsigned mode) override
    {
        if (copyingFailingDestination_ && failure == Failure::Mode)
            return platform::Failure{0, QStringLiteral("injected mode failure")};
        return FileSteps::setMode(path, mode);
    }

    Expected<void> renameOver(const QString& from, const QString& to) override
    {
        if (to == failingDestination && failure == Failure::Rename)
            return platform::Failure{0, QStringLiteral("injected rename failure")};
        return FileSteps::renameOver(from, to);
    }

private:
    bool copyingFailingDestination_ = false;
};

} // namespace

Q_DECLARE_METATYPE(Failure)

// A program folder holding the installed "vistrel" and a private download folder
// beside it; the updater runs on them with its waits shortened.
class UpdaterTest : public QObject {
    Q_OBJECT

private:
    QString programFolder() const { return root_->filePath(QStringLiteral("program")); }
    QString installed() const { return programFolder() + QStringLiteral("/vistrel"); }
    QString backup() const { return installed() + QStringLiteral(".old"); }
    QString downloadFolder() const { return root_->filePath(QStringLiteral("download")); }
    QString downloaded() const { return downloadFolder() + QStringLiteral("/vistrel"); }

    QStringList programFolderEntries() const
    {
        return QDir(programFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    UpdaterWindow& startUpdater()
    {
        UpdaterSetup setup;
        setup.downloadedFile = downloaded();
        setup.installedFile = installed();
        setup.dialogs = &dialogs_;
        setup.fileSteps = &fileSteps_;
        setup.end = [this](int exitCode) { exitCode_ = exitCode; };
        setup.answerLimitMs = answerLimitMs_;
        window_ = std::make_unique<UpdaterWindow>(setup);
        window_->start();
        return *window_;
    }

    bool waitForEnd()
    {
        return QTest::qWaitFor([this] { return exitCode_.has_value(); }, kEndLimitMs);
    }

    QString labelText() const { return window_->findChild<QLabel*>(QStringLiteral("Label3"))->text(); }

    // Nothing was installed and nothing was left behind.
    void verifyNothingChanged()
    {
        QCOMPARE(contentOf(installed()), oldProgram());
        QCOMPARE(modeOf(installed()), 0755u);
        QVERIFY(!QFile::exists(backup()));
        QCOMPARE(programFolderEntries(), QStringList{QStringLiteral("vistrel")});
        QCOMPARE(labelText(), QStringLiteral("Updating Larkspire Vistrel"));
    }

    void verifyReplaced()
    {
        QCOMPARE(exitCode_, 0);
        QCOMPARE(dialogs_.shown, QStringList());
        QCOMPARE(labelText(), kComplete);
        QCOMPARE(contentOf(installed()), newProgram());
        QCOMPARE(modeOf(installed()), 0755u);
        QCOMPARE(contentOf(backup()), oldProgram());
        QCOMPARE(modeOf(backup()), 0755u);
        QCOMPARE(programFolderEntries(), (QStringList{QStringLiteral("vistrel"), QStringLiteral("vistrel.old")}));
        QCOMPARE(contentOf(downloaded()), newProgram());
    }

private slots:
    void initTestCase() { setTimeScale(kTimeScale); }

    void init()
    {
        root_.emplace();
        QVERIFY(root_->isValid());
        QVERIFY(QDir(root_->path()).mkdir(QStringLiteral("program")));
        QVERIFY(QDir(root_->path())
                    .mkdir(QStringLiteral("download"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        writeFile(installed(), oldProgram(),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                      | QFile::ReadOther | QFile::ExeOther);
        dialogs_.shown.clear();
        fileSteps_.failure = Failure::None;
        fileSteps_.failingDestination.clear();
        exitCode_.reset();
        answerLimitMs_ = kVersionAnswerLimitMs;
    }

    void cleanup()
    {
        window_.reset();
        setTimeScale(kTimeScale);
    }

    // Waits are 30 s each and the end comes 2 s after the completion text.
    void replacesAtTheFirstCheckAfterItsWait()
    {
        constexpr double scale = 0.01;
        setTimeScale(scale);
        writeFile(downloaded(), newProgram());
        QElapsedTimer clock;
        clock.start();
        startUpdater();
        QVERIFY(waitForEnd());
        QVERIFY2(clock.elapsed() >= (UpdaterWindow::kCheckIntervalMs + UpdaterWindow::kEndDelayMs) * scale,
                 qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(window_->missedChecks(), 0);
        verifyReplaced();
    }

    void replacesWhenTheDownloadAppearsBeforeTheThirdCheck()
    {
        UpdaterWindow& window = startUpdater();
        connect(&window, &UpdaterWindow::downloadMissed, this, [this](int missed) {
            if (missed == 2)
                writeFile(downloaded(), newProgram());
        });
        QVERIFY(waitForEnd());
        QCOMPARE(window.missedChecks(), 2);
        verifyReplaced();
    }

    void anEarlierBackupIsReplaced()
    {
        writeFile(backup(), "an older backup, longer than the installed program it is replaced by", QFile::ReadOwner);
        writeFile(downloaded(), newProgram());
        startUpdater();
        QVERIFY(waitForEnd());
        verifyReplaced();
    }

    // The program is still running from the installed file: the new file takes its
    // name without writing into the running one. (The misbehaving download stands in
    // for it: told so, it answers --version and stays; then it is told to answer and
    // end, as the updater asks the installed program for its version.)
    void replacesAProgramThatIsStillRunning()
    {
        QFile::remove(installed());
        writeFile(installed(), misbehavingProgram(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeFile(programFolder() + QStringLiteral("/behaviour"), "none never");
        QProcess running;
        running.setWorkingDirectory(programFolder());
        running.start(installed(), {QStringLiteral("--version")});
        QVERIFY(running.waitForReadyRead(kEndLimitMs));
        writeFile(programFolder() + QStringLiteral("/behaviour"), "none right");
        writeFile(downloaded(), newProgram());

        startUpdater();
        QVERIFY(waitForEnd());
        running.kill();
        running.waitForFinished();
        QCOMPARE(exitCode_, 0);
        QCOMPARE(contentOf(installed()), newProgram());
        QCOMPARE(contentOf(backup()), misbehavingProgram());
    }

    // An installed program that does not run (as a download's run that could change
    // files may leave it) is no backup: the earlier backup stays as it was, and the
    // new program is installed.
    void anInstalledProgramThatDoesNotRunIsNoBackup()
    {
        writeFile(installed(), kOverwritten, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeFile(backup(), oldProgram());
        writeFile(downloaded(), newProgram());
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("no backup of %1 was kept: it does not run: it cannot be "
                                                       "started: %2")
                                            .arg(installed(), kExecFormatError)));
        startUpdater();
        QVERIFY(waitForEnd());
        QCOMPARE(exitCode_, 0);
        QCOMPARE(dialogs_.shown, QStringList());
        QCOMPARE(contentOf(installed()), newProgram());
        QCOMPARE(contentOf(backup()), oldProgram());
    }

    // A refused program is followed by what is in place then: only when it answers
    // --version does the updater say the program as it was is back. A download whose
    // run can change files (under the keeper alone, as where the machine makes no
    // namespaces) and writes text over the installed program and its backup, then
    // answers wrong, leaves a put-back that does not run, and the updater says so and
    // how to restore the program; in its namespaces its writes fail.
    void saysTheProgramIsBackOnlyWhenItRuns_data()
    {
        QTest::addColumn<bool>("withoutNamespaces");
        QTest::newRow("in namespaces") << false;
        QTest::newRow("under its keeper alone") << true;
    }

    void saysTheProgramIsBackOnlyWhenItRuns()
    {
        QFETCH(bool, withoutNamespaces);
        if (!withoutNamespaces && !machineHasNamespaces())
            QSKIP("This machine makes no namespaces for the download.");
        writeFile(programFolder() + QStringLiteral("/behaviour"), "overwrite wrong vistrel vistrel.old");
        writeFile(downloaded(), misbehavingProgram());
        const WithoutNamespaces isolation(withoutNamespaces);
        startUpdater();
        QVERIFY(waitForEnd());

        const QString refused = QStringLiteral("The new program %1 does not run: it did not answer --version with its "
                                               "title and version.")
                                    .arg(installed());
        QCOMPARE(exitCode_, 1);
        if (withoutNamespaces) {
            QCOMPARE(dialogs_.shown,
                     (QStringList{refused
                                      + QStringLiteral(" The program in place does not run either: it "
                                                       "cannot be started: %1. Install the program "
                                                       "again to restore it.")
                                            .arg(kExecFormatError),
                                  kFailed}));
            QCOMPARE(contentOf(installed()), kOverwritten);
        } else {
            QCOMPARE(dialogs_.shown,
                     (QStringList{refused + QStringLiteral(" The program as it was is back in place."), kFailed}));
            QCOMPARE(contentOf(installed()), oldProgram());
            QCOMPARE(contentOf(backup()), oldProgram());
        }
    }

    void givesUpAfterSixChecks_data()
    {
        QTest::addColumn<QString>("storedName");
        QTest::newRow("nothing downloaded") << QString();
        QTest::newRow("name in capitals") << QStringLiteral("VISTREL");
        QTest::newRow("name with a capital") << QStringLiteral("Vistrel");
        QTest::newRow("a folder of that name") << QStringLiteral("vistrel/");
    }

    void givesUpAfterSixChecks()
    {
        QFETCH(QString, storedName);
        if (storedName.endsWith(u'/'))
            QVERIFY(QDir(downloadFolder()).mkdir(storedName.chopped(1)));
        else if (!storedName.isEmpty())
            writeFile(downloadFolder() + u'/' + storedName, newProgram());
        UpdaterWindow& window = startUpdater();
        QVERIFY(waitForEnd());
        QCOMPARE(exitCode_, 1);
        QCOMPARE(window.missedChecks(), UpdaterWindow::kChecks);
        QCOMPARE(dialogs_.shown, (QStringList{QStringLiteral("File is missing on root."), kFailed}));
        verifyNothingChanged();
    }

    // The program has not yet made its download folder: the same as no download.
    void aMissingDownloadFolderCountsAsNoDownload()
    {
        QVERIFY(QDir(downloadFolder()).removeRecursively());
        startUpdater();
        QVERIFY(waitForEnd());
        QCOMPARE(dialogs_.shown, (QStringList{QStringLiteral("File is missing on root."), kFailed}));
        verifyNothingChanged();
    }

    // Whoever may write into the download folder could have their program installed.
    void refusesADownloadFolderOpenToOthers()
    {
        writeFile(downloaded(), newProgram());
        QVERIFY(QFile::setPermissions(downloadFolder(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::WriteOther
                                          | QFile::ExeOther));
        startUpdater();
        QVERIFY(waitForEnd());
        QCOMPARE(exitCode_, 1);
        QCOMPARE(dialogs_.shown.size(), 2);
        QVERIFY2(dialogs_.shown[0].contains(QStringLiteral("open to other users")), qPrintable(dialogs_.shown[0]));
        QCOMPARE(dialogs_.shown[1], kFailed);
        QCOMPARE(window_->missedChecks(), 0);
        verifyNothingChanged();
    }

    // A backup that cannot be made is passed over with a line on stderr: the
    // replacement goes on, and an earlier backup stays as it was.
    void aFailedBackupIsPassedOver_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::newRow("copy") << Failure::Copy;
        QTest::newRow("size check") << Failure::ShortCopy;
        QTest::newRow("mode") << Failure::Mode;
        QTest::newRow("rename") << Failure::Rename;
    }

    void aFailedBackupIsPassedOver()
    {
        QFETCH(Failure, failure);
        fileSteps_.failure = failure;
        fileSteps_.failingDestination = backup();
        const QByteArray earlierBackup = "an earlier backup";
        writeFile(backup(), earlierBackup);
        writeFile(downloaded(), newProgram());
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(
                QStringLiteral("^no backup of %1 was kept: ").arg(QRegularExpression::escape(installed()))));

        startUpdater();
        QVERIFY(waitForEnd());
        QCOMPARE(exitCode_, 0);
        QCOMPARE(dialogs_.shown, QStringList());
        QCOMPARE(labelText(), kComplete);
        QCOMPARE(contentOf(installed()), newProgram());
        QCOMPARE(modeOf(installed()), 0755u);
        QCOMPARE(contentOf(backup()), earlierBackup);
        QCOMPARE(programFolderEntries(), (QStringList{QStringLiteral("vistrel"), QStringLiteral("vistrel.old")}));
    }

    void aFailedReplacementLeavesTheProgramAsItWas_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::newRow("copy") << Failure::Copy;
        QTest::newRow("size check") << Failure::ShortCopy;
        QTest::newRow("mode") << Failure::Mode;
        QTest::newRow("rename") << Failure::Rename;
    }

    void aFailedReplacementLeavesTheProgramAsItWas()
    {
        QFETCH(Failure, failure);
        fileSteps_.failure = failure;
        fileSteps_.failingDestination = installed();
        writeFile(downloaded(), newProgram());

        startUpdater();
        QVERIFY(waitForEnd());
        QCOMPARE(exitCode_, 1);
        QCOMPARE(dialogs_.shown, QStringList{kFailed});
        QCOMPARE(contentOf(installed()), oldProgram());
        QCOMPARE(modeOf(installed()), 0755u);
        QCOMPARE(labelText(), QStringLiteral("Updating Larkspire Vistrel"));
        // No half-made copy is left; the backup is the program as it was.
        QCOMPARE(programFolderEntries(), (QStringList{QStringLiteral("vistrel"), QStringLiteral("vistrel.old")}));
        QCOMPARE(contentOf(backup()), oldProgram());
        QCOMPARE(contentOf(downloaded()), newProgram());
    }

    // The new program has to answer --version where it was installed; one that does
    // not gets the backup of this run back in its place.
    void aNewProgramThatDoesNotAnswerMakesWayForTheBackup_data()
    {
        QTest::addColumn<QByteArray>("download");
        QTest::addColumn<QString>("problem");
        QTest::newRow("fails") << elfsamples::contentOf(QStandardPaths::findExecutable(QStringLiteral("false")))
                               << QStringLiteral("it ended with exit code 1");
        QTest::newRow("crashes") << elfsamples::tinyProgram(QByteArray(64, '\0'))
                                 << QStringLiteral("it crashed when asked for its version");
        if (!elfsamples::endlessLoop().isEmpty())
            QTest::newRow("never ends") << elfsamples::tinyProgram(elfsamples::endlessLoop())
                                        << QStringLiteral("it did not answer --version in time");
    }

    void aNewProgramThatDoesNotAnswerMakesWayForTheBackup()
    {
        QFETCH(QByteArray, download);
        QFETCH(QString, problem);
        answerLimitMs_ = 500;
        writeFile(downloaded(), download);
        startUpdater();
        QVERIFY(waitForEnd());
        QCOMPARE(exitCode_, 1);
        QCOMPARE(dialogs_.shown,
                 (QStringList{QStringLiteral("The new program %1 does not run: %2. The program as it was is back in "
                                             "place.")
                                  .arg(installed(), problem),
                              kFailed}));
        QCOMPARE(contentOf(installed()), oldProgram());
        QCOMPARE(modeOf(installed()), 0755u);
        QCOMPARE(contentOf(backup()), oldProgram());
        QCOMPARE(programFolderEntries(), (QStringList{QStringLiteral("vistrel"), QStringLiteral("vistrel.old")}));
        QCOMPARE(labelText(), QStringLiteral("Updating Larkspire Vistrel"));
    }

    // The new program answers before it takes the installed one's place: without a
    // backup there is nothing to put back, and nothing needs to be.
    void aNewProgramThatDoesNotAnswerIsNotInstalledWithoutABackup()
    {
        fileSteps_.failure = Failure::Copy;
        fileSteps_.failingDestination = backup();
        writeFile(backup(), "an earlier backup");
        const QByteArray failing = elfsamples::contentOf(QStandardPaths::findExecutable(QStringLiteral("false")));
        writeFile(downloaded(), failing);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^no backup of ")));
        startUpdater();
        QVERIFY(waitForEnd());
        QCOMPARE(exitCode_, 1);
        QCOMPARE(dialogs_.shown,
                 (QStringList{QStringLiteral("The new program %1 does not run: it ended with exit code 1. The program "
                                             "as it was is back in place.")
                                  .arg(installed()),
                              kFailed}));
        QCOMPARE(contentOf(installed()), oldProgram());
        QCOMPARE(modeOf(installed()), 0755u);
        QCOMPARE(contentOf(backup()), QByteArray("an earlier backup"));
        QCOMPARE(programFolderEntries(), (QStringList{QStringLiteral("vistrel"), QStringLiteral("vistrel.old")}));
    }

    // What is installed is the file that answered: a run that removes or replaces
    // its own file is refused, and one that removes the installed program gets it
    // back from this run's backup when it is refused itself. Runs that can change
    // files: under the keeper alone, as where the machine makes no namespaces.
    void onlyTheFileThatAnsweredIsInstalled_data()
    {
        QTest::addColumn<QByteArray>("behaviour");
        QTest::addColumn<bool>("backupFails");
        // Empty when the download is installed.
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("installedAfter");
        const QString changed = QStringLiteral("The new program %1 does not run: it removed or changed its own file "
                                               "when it was asked for its version. The program as it was is back in "
                                               "place.");
        const QString wrong = QStringLiteral("The new program %1 does not run: it did not answer --version with its "
                                             "title and version.");
        QTest::newRow("removes itself") << QByteArray("removeself right") << false << changed << oldProgram();
        QTest::newRow("replaces itself") << QByteArray("replaceself right") << false << changed << oldProgram();
        QTest::newRow("removes the installed program, answers")
            << QByteArray("removeinstalled right") << false << QString() << misbehavingProgram();
        QTest::newRow("removes the installed program, answers wrong")
            << QByteArray("removeinstalled wrong") << false
            << wrong + QStringLiteral(" The program as it was is back in place.") << oldProgram();
        QTest::newRow("removes the installed program, answers wrong, no backup") << QByteArray("removeinstalled wrong")
                                                                                 << true
                                                                                 << wrong
                + QStringLiteral(" No backup was kept, so it could not be put back. The program in place does not "
                                 "run either: it cannot be started: ")
                + QString::fromLocal8Bit(strerror(ENOENT))
                + QStringLiteral(". Install the program again to restore it.") << QByteArray("<missing>");
    }

    void onlyTheFileThatAnsweredIsInstalled()
    {
        QFETCH(QByteArray, behaviour);
        QFETCH(bool, backupFails);
        QFETCH(QString, message);
        QFETCH(QByteArray, installedAfter);
        writeFile(programFolder() + QStringLiteral("/behaviour"), behaviour);
        writeFile(downloaded(), misbehavingProgram());
        const WithoutNamespaces isolation;
        if (backupFails) {
            fileSteps_.failure = Failure::Copy;
            fileSteps_.failingDestination = backup();
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^no backup of ")));
        }
        startUpdater();
        QVERIFY(waitForEnd());
        if (message.isEmpty()) {
            QCOMPARE(dialogs_.shown, QStringList());
            QCOMPARE(exitCode_, 0);
            QCOMPARE(labelText(), kComplete);
        } else {
            QCOMPARE(dialogs_.shown, (QStringList{message.arg(installed()), kFailed}));
            QCOMPARE(exitCode_, 1);
        }
        QCOMPARE(contentOf(installed()), installedAfter);
        // No copy is left behind.
        const QStringList copies =
            QDir(programFolder()).entryList({QStringLiteral(".vistrel*")}, QDir::Hidden | QDir::Files);
        QCOMPARE(copies, QStringList());
    }

    // The close is refused while the new program is checked, and the update goes on;
    // at any other time it ends the updater, with 0 only once the program is replaced.
    void theCloseIsRefusedWhileTheNewProgramIsChecked()
    {
        writeFile(downloaded(), newProgram());
        UpdaterWindow& window = startUpdater();
        bool closedDuringTheCheck = false;
        connect(&window, &UpdaterWindow::answerCheckStarted, this, [&] {
            QVERIFY(window.replacing());
            closedDuringTheCheck = !window.close();
        });
        QVERIFY(waitForEnd());
        QVERIFY(closedDuringTheCheck);
        verifyReplaced();
    }

    // A killed updater leaves its temporary copies; the next one removes them at its
    // start, and nothing else.
    void removesTheCopiesAKilledUpdaterLeft()
    {
        const QStringList left{QStringLiteral(".vistrel.new-a1B2c3"), QStringLiteral(".vistrel.old.new-XyZ789")};
        const QStringList others{QStringLiteral(".vistrel.new-toolong1"), QStringLiteral(".vistrel.new-"),
                                 QStringLiteral(".other.new-a1B2c3"), QStringLiteral("vistrel.new-a1B2c3")};
        for (const QString& name : left + others)
            writeFile(programFolder() + u'/' + name, "a copy");
        startUpdater();
        QStringList expected = others + QStringList{QStringLiteral("vistrel")};
        expected.sort();
        QCOMPARE(programFolderEntries(), expected);
    }

    // Closed before the first check, the updater ends having installed nothing.
    void aCloseDuringTheWaitEndsWithAFailure()
    {
        writeFile(downloaded(), newProgram());
        UpdaterWindow& window = startUpdater();
        QTest::ignoreMessage(QtWarningMsg, "update failed: the window was closed before anything was installed");
        QVERIFY(window.close());
        QCOMPARE(exitCode_, 1);
        QTest::qWait(50);
        QCOMPARE(exitCode_, 1);
        QCOMPARE(window.missedChecks(), 0);
        verifyNothingChanged();
    }

    // Closed with the completion text shown, it ends at once, and as a success.
    void aCloseAfterTheReplacementEndsWithASuccess()
    {
        writeFile(downloaded(), newProgram());
        UpdaterWindow& window = startUpdater();
        // The end's delay is long enough for the close to come first.
        connect(&window, &UpdaterWindow::answerCheckStarted, this, [] { setTimeScale(1); });
        QVERIFY(QTest::qWaitFor([this] { return labelText() == kComplete; }, kEndLimitMs));
        QVERIFY(window.close());
        verifyReplaced();
    }

    // A download that only starts like a program, or is cut short, is refused with
    // its reason before the backup is made, and nothing is installed.
    void refusesADownloadThatIsNotAWholeProgram_data()
    {
        QTest::addColumn<QByteArray>("download");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("the magic and 1000 zeros") << QByteArray("\x7f"
                                                                "ELF")
                + QByteArray(1000, '\0');
        QTest::newRow("first half of a program") << newProgram().left(newProgram().size() / 2);
    }

    void refusesADownloadThatIsNotAWholeProgram()
    {
        QFETCH(QByteArray, download);
        writeFile(downloaded(), download);
        startUpdater();
        QVERIFY(waitForEnd());
        QCOMPARE(exitCode_, 1);
        QCOMPARE(window_->missedChecks(), 0);
        QCOMPARE(dialogs_.shown.size(), 2);
        const QString reason =
            QStringLiteral("The downloaded file %1 is not a whole program for this computer: ").arg(downloaded());
        QVERIFY2(dialogs_.shown[0].startsWith(reason), qPrintable(dialogs_.shown[0]));
        QCOMPARE(dialogs_.shown[1], kFailed);
        verifyNothingChanged();
        QCOMPARE(contentOf(downloaded()), download);
    }

    // The bar climbs a step at a time from 1, never past 29, and drops to 0 with each wait.
    void theProgressBarRunsWithEachWait()
    {
        setTimeScale(0.005);
        UpdaterWindow& window = startUpdater();
        QList<int> values;
        connect(window.findChild<QProgressBar*>(QStringLiteral("ProgressBar1")), &QProgressBar::valueChanged, this,
                [&values](int value) { values.append(value); });
        connect(&window, &UpdaterWindow::downloadMissed, this, [this](int missed) {
            if (missed == 2)
                writeFile(downloaded(), newProgram());
        });
        QVERIFY(waitForEnd());
        QCOMPARE(exitCode_, 0);
        int drops = 0;
        int previous = 0;
        for (const int value : values) {
            if (value == 0) {
                ++drops;
            } else {
                QVERIFY2(value == previous + 1 && value < UpdaterWindow::kProgressSteps,
                         qPrintable(QStringLiteral("%1 after %2").arg(value).arg(previous)));
            }
            previous = value;
        }
        // The first two waits ended with a drop; the third may end before its last step.
        QVERIFY2(drops >= 2, qPrintable(QString::number(drops)));
    }

private:
    std::optional<QTemporaryDir> root_;
    RecordingDialogs dialogs_;
    FailingFileSteps fileSteps_;
    std::unique_ptr<UpdaterWindow> window_;
    std::optional<int> exitCode_;
    int answerLimitMs_ = kVersionAnswerLimitMs;
};

QTEST_MAIN(UpdaterTest)
#include "test_updater.moc"
