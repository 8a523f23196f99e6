// The View menu's two players: which program starts, the process id kept for the
// player-window watcher, and a player that cannot start.
#include "TempProgramFolder.h"
#include "common/SettingsKeys.h"
#include "directory/PlayerPrograms.h"
#include "frame/WatchedPlayers.h"
#include "tools/OptionSwitches.h"

#include <QTest>

// Each test builds its own TempProgramFolder: the player paths are read from its settings, and its
// launcher records each start with the process id it gave.
class PlayerProgramsTest : public QObject {
    Q_OBJECT
private slots:
    void defaultsAndStoredPaths()
    {
        // With no path stored, each player kind has its own default program.
        TempProgramFolder world;
        QCOMPARE(playerProgram(PlayerKind::MediaPlayer), QStringLiteral("/usr/bin/vlc"));
        QCOMPARE(playerProgram(PlayerKind::RealPlayer), QStringLiteral("/usr/bin/mpv"));
        // A path saved under kStreamPlayerKey replaces the default for RealPlayer only; the
        // MediaPlayer checks below still see their default.
        QVERIFY(world.settings().save(kSettingsApplication, kStreamPlayerKey.section, kStreamPlayerKey.key,
                                      "/opt/fake/streamer"));
        QCOMPARE(playerProgram(PlayerKind::RealPlayer), QStringLiteral("/opt/fake/streamer"));
        // The name is the last part of the stored path.
        QCOMPARE(playerProgramName(PlayerKind::RealPlayer), QStringLiteral("streamer"));
        QCOMPARE(playerProgramName(PlayerKind::MediaPlayer), QStringLiteral("vlc"));
    }

    void eachStartKeepsTheLatestProcessId()
    {
        TempProgramFolder world;
        WatchedPlayers watched;
        // A second start of the same kind replaces the kept id instead of adding a new one.
        QVERIFY(startPlayerProgram(PlayerKind::MediaPlayer, watched));
        QVERIFY(startPlayerProgram(PlayerKind::MediaPlayer, watched));
        QVERIFY(startPlayerProgram(PlayerKind::RealPlayer, watched));
        // All three starts are recorded in order, and none passes arguments.
        const auto& starts = world.launcher().starts();
        QCOMPARE(starts.size(), 3);
        QCOMPARE(starts[0].program, QStringLiteral("/usr/bin/vlc"));
        QVERIFY(starts[0].arguments.isEmpty());
        QCOMPARE(starts[2].program, QStringLiteral("/usr/bin/mpv"));
        // This launcher hands out ids counting up from 1000, one per start: 1000, 1001, then 1002
        // for the third.
        QCOMPARE(watched.of(PlayerWindowWatcher::Player::Media), 1001); // the second media player's
        QCOMPARE(watched.of(PlayerWindowWatcher::Player::Real), 1002);
    }

    void aPlayerThatCannotStartKeepsTheEarlierId()
    {
        TempProgramFolder world;
        WatchedPlayers watched;
        QVERIFY(startPlayerProgram(PlayerKind::MediaPlayer, watched));
        // From here on, every start the launcher is asked for fails.
        world.launcher().setStartsSucceed(false);
        QVERIFY(!startPlayerProgram(PlayerKind::MediaPlayer, watched));
        // The failed start leaves the first start's id 1000 in place.
        QCOMPARE(watched.of(PlayerWindowWatcher::Player::Media), 1000);
        // A player that cannot start shows no message box.
        QVERIFY(world.dialogs().messageBoxes().isEmpty());
    }
};

// The tests need no widgets, so they run on a QCoreApplication.
QTEST_GUILESS_MAIN(PlayerProgramsTest)
#include "test_playerprograms.moc"
