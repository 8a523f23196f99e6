// The hand-over to the updater with the program's own Disconnect command against a
// fake reflector: the updater starts and the program ends only after the logout has
// ended, however the logout ends.
#include "FakeReflector.h"
#include "FrameWorld.h"
#include "ReflectorAt.h"
#include "SessionStateForTests.h"
#include "StallingPort.h"
#include "TestWindows.h"
#include "link/ReflectorSession.h"
#include "tools/UpdateHandOver.h"
#include "ui/CommandRegistry.h"

#include <QFile>
#include <QMetaEnum>
#include <QTest>

#include <optional>

namespace {

constexpr int kHandOverLimitMs = 30000;

// Notes each program start among the hand-over's steps and passes it on to the
// recording launcher.
class StepLauncher final : public platform::Launcher {
public:
    StepLauncher(RecordingLauncher& recorder, QStringList& steps) : recorder_(recorder), steps_(steps) {}

    platform::StartResult startProgram(const QString& program, const QStringList& arguments,
                                       const QString& workingFolder) override
    {
        steps_ << QStringLiteral("start");
        return recorder_.startProgram(program, arguments, workingFolder);
    }
    platform::PageResult openPage(const QUrl& page) override { return recorder_.openPage(page); }

private:
    RecordingLauncher& recorder_;
    QStringList& steps_;
};

QString outcomeName(ReflectorSession::LogoutOutcome outcome)
{
    return QString::fromLatin1(QMetaEnum::fromType<ReflectorSession::LogoutOutcome>().valueToKey(int(outcome)));
}

} // namespace

class UpdateHandOverTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        world_.emplace();
        launcher_.emplace(world_->folder().launcher(), steps_);
        connect(&testSession(), &ReflectorSession::logoutEnded, this,
                [this](ReflectorSession::LogoutOutcome outcome) { steps_ << "logout " + outcomeName(outcome); });
    }

    void cleanup()
    {
        launcher_.reset();
        world_.reset();
        steps_.clear();
    }

    // The reflector of the last login gets the logout before the updater starts.
    void handOver_logsOutThenStartsTheUpdaterAndEnds()
    {
        FakeReflector reflector;
        QVERIFY(reflector.listen());
        logInTo(reflector.port());
        placeUpdater();
        handOverToUpdater(recordedSteps());

        QVERIFY(steps_.isEmpty()); // the logout is on its way
        QVERIFY(ended());
        QCOMPARE(steps_, (QStringList{"logout Sent", "start", "end 0"}));
        QCOMPARE(world_->folder().launcher().starts().size(), 1);
        const RecordingLauncher::Start& start = world_->folder().launcher().starts().first();
        QCOMPARE(start.program, world_->folder().filePath(QStringLiteral("update")));
        QVERIFY(start.arguments.isEmpty());
        QCOMPARE(start.workingFolder, world_->folder().path());
        QVERIFY(world_->folder().dialogs().messageTexts().isEmpty());
        QTRY_COMPARE(reflector.requestTexts(), QList<QByteArray>{"DeleteConnection*/"});
        QVERIFY(reflector.connections().first().endedByClient);
    }

    // A reflector that never answers holds the hand-over only for the logout's limits.
    void handOver_afterALogoutThatCannotConnect_goesOnAtItsLimit()
    {
        StallingPort stalling;
        QVERIFY(stalling.port() != 0);
        logInTo(stalling.port());
        placeUpdater();
        handOverToUpdater(recordedSteps());

        QVERIFY(ended());
        QCOMPARE(steps_, (QStringList{"logout NotSent", "start", "end 0"}));
    }

    // Nothing to log out from: the logout ends at once, and the hand-over follows from
    // the event loop.
    void handOver_withNothingToLogOutFrom_goesOnFromTheEventLoop()
    {
        placeUpdater();
        handOverToUpdater(recordedSteps());
        QCOMPARE(steps_, QStringList{"logout NothingToEnd"});
        QVERIFY(ended());
        QCOMPARE(steps_, (QStringList{"logout NothingToEnd", "start", "end 0"}));
    }

    void handOver_withoutTheUpdater_saysSoAfterTheLogoutAndEnds()
    {
        FakeReflector reflector;
        QVERIFY(reflector.listen());
        logInTo(reflector.port());
        handOverToUpdater(recordedSteps());

        QVERIFY(ended());
        QCOMPARE(steps_, (QStringList{"logout Sent", "message You are missing the Update.exe", "end 0"}));
        QVERIFY(world_->folder().launcher().starts().isEmpty());
    }

    void handOver_whenTheStartFails_reportsItAndEnds()
    {
        placeUpdater();
        world_->folder().launcher().setStartsSucceed(false);
        handOverToUpdater(recordedSteps());

        QVERIFY(ended());
        QCOMPARE(steps_.size(), 4);
        QCOMPARE(steps_[1], QStringLiteral("start"));
        QVERIFY2(steps_[2].startsWith(QStringLiteral("message Cannot start ")), qPrintable(steps_[2]));
        QCOMPARE(steps_[3], QStringLiteral("end 0"));
    }

    void fromServices_usesTheProgramsOwnServices()
    {
        placeUpdater();
        int disconnects = 0;
        const HandOverSteps steps = HandOverSteps::fromServices(testSession(), [&disconnects] {
            ++disconnects;
            testSession().logOut(ReflectorSession::StepErrors::Skipped);
        });
        QCOMPARE(steps.session, &testSession());
        handOverToUpdater(steps);

        QVERIFY(QTest::qWaitFor([this] { return !world_->folder().endProcessCalls().isEmpty(); }, kHandOverLimitMs));
        QCOMPARE(disconnects, 1);
        QCOMPARE(world_->folder().launcher().starts().size(), 1);
        QCOMPARE(world_->folder().launcher().starts().first().program,
                 world_->folder().filePath(QStringLiteral("update")));
        QCOMPARE(world_->folder().endProcessCalls(), QList<int>{0});
    }

private:
    // The session as a login to the reflector on port leaves it.
    static void logInTo(quint16 port)
    {
        useReflector(port);
        setLoggedIn(testSession(), true);
    }

    // Waits for the noted end of the program.
    bool ended()
    {
        return QTest::qWaitFor([this] { return steps_.contains(QStringLiteral("end 0")); }, kHandOverLimitMs);
    }

    void placeUpdater()
    {
        QFile updater(world_->folder().filePath(QStringLiteral("update")));
        QVERIFY(updater.open(QIODevice::WriteOnly));
        QVERIFY(updater.setPermissions(updater.permissions() | QFile::ExeOwner));
    }

    // The program's services and its Disconnect command, with each start, message and
    // end noted in steps_.
    HandOverSteps recordedSteps()
    {
        HandOverSteps steps =
            HandOverSteps::fromServices(testSession(), [] { testKit().commands.run(ui::command::kDisconnect); });
        steps.launcher = &*launcher_;
        steps.showMessage = [this](const QString& message) { steps_ << "message " + message; };
        steps.endProcess = [this](int exitCode) { steps_ << QStringLiteral("end %1").arg(exitCode); };
        return steps;
    }

    std::optional<FrameWorld> world_;
    std::optional<StepLauncher> launcher_;
    QStringList steps_;
};

QTEST_MAIN(UpdateHandOverTest)
#include "test_updatehandover.moc"
