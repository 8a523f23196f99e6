// Variables for the program alone (platform/OwnVariables.h): the program runs with its
// own values, and what it starts (a player, the opener of a page) gets the environment
// the program was started with, the user's.
#include "RealTimeWait.h"
#include "RecordingProgram.h"
#include "platform/OwnVariables.h"
#include "platform/SettingsStore.h"
#include "ui/DesktopServices.h"

#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <optional>

namespace {

// Sets or unsets variables of the test's own environment, and puts them back as they
// were, also the ones adoptOwnVariables changes.
class EnvironmentChange {
public:
    // Each name's old value is remembered before it is set or unset; a name with the own-variable
    // prefix also has its unprefixed name remembered, because adoptOwnVariables will set that one
    // too.
    explicit EnvironmentChange(const std::map<QByteArray, std::optional<QByteArray>>& changes)
    {
        for (const auto& [name, value] : changes) {
            remember(name);
            if (value)
                qputenv(name.constData(), *value);
            else
                qunsetenv(name.constData());
            // What adoptOwnVariables sets from it.
            if (name.startsWith(platform::kOwnVariablePrefix))
                remember(name.mid(qsizetype(qstrlen(platform::kOwnVariablePrefix))));
        }
    }
    // Every remembered name goes back to its old value, or is unset if it had none, including
    // names this object never set itself.
    ~EnvironmentChange()
    {
        for (const auto& [name, value] : before_) {
            if (value)
                qputenv(name.constData(), *value);
            else
                qunsetenv(name.constData());
        }
    }

private:
    void remember(const QByteArray& name)
    {
        // Only the first remembering counts. RUN_ONLY is remembered as a listed name and again as
        // the name stripped from VISTREL_OWN_RUN_ONLY, and it keeps the value it had before any
        // change.
        if (!before_.contains(name))
            before_[name] =
                qEnvironmentVariableIsSet(name.constData()) ? std::optional(qgetenv(name.constData())) : std::nullopt;
    }

    // Holds each changed name's value from before the change; nullopt means the variable was
    // unset.
    std::map<QByteArray, std::optional<QByteArray>> before_;
};

} // namespace

class OwnVariablesTest : public QObject {
    Q_OBJECT

private slots:
    void startedProgramsGetTheUsersVariables()
    {
        QTemporaryDir folder;
        const auto path = [&folder](const char* name) { return folder.filePath(name).toLocal8Bit(); };
        RecordingProgram player(folder.path(), "player");
        // The user's PATH finds this opener first.
        RecordingProgram opener(folder.path(), "xdg-open");
        // The unprefixed entries are the user's environment and the prefixed ones hold the
        // program's own values. RUN_ONLY is unset for the user, so started programs must not get
        // it.
        const EnvironmentChange userAndRun({
            {"XDG_CONFIG_HOME", path("user-config")},
            {"LEXMARA_REGISTRY", path("user-registry.ini")},
            {"RUN_ONLY", std::nullopt},
            {"PATH", folder.path().toLocal8Bit() + ':' + qgetenv("PATH")},
            {"VISTREL_OWN_XDG_CONFIG_HOME", path("run-config")},
            {"VISTREL_OWN_LEXMARA_REGISTRY", path("run-registry.ini")},
            {"VISTREL_OWN_RUN_ONLY", "for the program alone"},
        });

        // Sets the prefixed values into the process's own environment and returns the environment
        // that started programs get.
        const QProcessEnvironment startedPrograms = platform::adoptOwnVariables();

        QCOMPARE(qgetenv("XDG_CONFIG_HOME"), path("run-config"));
        // The store's default path follows the adopted XDG_CONFIG_HOME, not the user's.
        QCOMPARE(platform::SettingsStore::defaultFilePath(), folder.filePath("run-config/Vistrel/settings.ini"));
        QCOMPARE(qgetenv("LEXMARA_REGISTRY"), path("run-registry.ini"));
        QCOMPARE(qgetenv("RUN_ONLY"), QByteArray("for the program alone"));
        QVERIFY(!qEnvironmentVariableIsSet("VISTREL_OWN_XDG_CONFIG_HOME"));

        // The launcher gets the environment returned above. The opener is found through the PATH
        // in that environment, so both runs show what a started program receives.
        ui::ProcessLauncher launcher(startedPrograms);
        QVERIFY(launcher.startProgram(player.path(), {"clip"}));
        QVERIFY(launcher.openPage(QUrl("http://127.0.0.1/help.htm")));
        for (RecordingProgram* started : {&player, &opener}) {
            std::optional<RecordingProgram::Run> run;
            // takeRun is polled until the started program has recorded its run or the wait gives
            // up.
            QVERIFY(waitRealTime([&] { return (run = started->takeRun()).has_value(); }, 30000));
            QCOMPARE(run->environment.value("XDG_CONFIG_HOME"), folder.filePath("user-config"));
            QCOMPARE(run->environment.value("LEXMARA_REGISTRY"), folder.filePath("user-registry.ini"));
            QVERIFY(!run->environment.contains("RUN_ONLY"));
            // No name with the prefix may reach a started program; the failure message names the
            // one that leaked.
            for (const QString& name : run->environment.keys())
                QVERIFY2(!name.startsWith(platform::kOwnVariablePrefix), qPrintable(name));
        }
    }
};

QTEST_MAIN(OwnVariablesTest)
#include "test_ownvariables.moc"
