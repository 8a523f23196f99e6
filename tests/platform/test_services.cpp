// The program's outside services: program folder and start-up options, the
// launcher, the end of the process, and putting in test replacements.
#include "RealTimeWait.h"
#include "RecordingProgram.h"
#include "TempProgramFolder.h"
#include "platform/Launcher.h"
#include "platform/ProcessEnd.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "ui/DesktopServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using ui::ProcessLauncher;

namespace {

// An environment whose PATH is the folder alone and that names no browser.
QProcessEnvironment withoutBrowsers(const QString& folder)
{
    // Starts from the full system environment, so only PATH and the two browser variables differ
    // from the test's own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", folder);
    environment.remove("BROWSER");
    environment.remove("DEFAULT_BROWSER");
    return environment;
}

} // namespace

class ServicesTest : public QObject {
    Q_OBJECT

private slots:
    // Rows give the arguments, the program-folder variable (empty leaves it out), the expected
    // folder, and whether parsing succeeds.
    void startupOptionsGiveTheProgramFolder_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environmentFolder");
        QTest::addColumn<QString>("folder"); // empty: the executable's folder
        QTest::addColumn<bool>("understood");
        QTest::newRow("nothing given") << QStringList{"vistrel"} << QString() << QString() << true;
        QTest::newRow("option") << QStringList{"vistrel", "--folder", "/opt/cams/"} << QString() << "/opt/cams" << true;
        QTest::newRow("option with =") << QStringList{"vistrel", "--folder=/opt/cams"} << QString() << "/opt/cams"
                                       << true;
        QTest::newRow("environment") << QStringList{"vistrel"} << "/srv/v"
                                     << "/srv/v" << true;
        QTest::newRow("option wins") << QStringList{"vistrel", "--folder", "/opt/a"} << "/srv/v"
                                     << "/opt/a" << true;
        QTest::newRow("other options left alone")
            << QStringList{"vistrel", "-x", "--folder", "/a", "y"} << QString() << "/a" << true;
        // A --folder with nothing after it, or with an empty value after =, makes parsing fail.
        QTest::newRow("option without path") << QStringList{"vistrel", "--folder"} << QString() << QString() << false;
        QTest::newRow("empty path") << QStringList{"vistrel", "--folder="} << QString() << QString() << false;
    }

    void startupOptionsGiveTheProgramFolder()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environmentFolder);
        QFETCH(QString, folder);
        QFETCH(bool, understood);
        // The environment starts empty, so the variable only counts when the row sets it.
        QProcessEnvironment environment;
        if (!environmentFolder.isEmpty())
            environment.insert(kProgramFolderVariable, environmentFolder);
        const Expected<StartupOptions> options = parseStartupOptions(arguments, environment);
        QCOMPARE(options.ok(), understood);
        // programFolder is only read when parsing succeeded.
        if (understood)
            QCOMPARE(options->programFolder, folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder);
    }

    void relativeFolderBecomesAbsolute()
    {
        // The relative path is taken from the current folder and cleaned: "data/../cams" becomes
        // the current folder's absolute path plus "/cams".
        const Expected<StartupOptions> options = parseStartupOptions({"vistrel", "--folder", "data/../cams"}, {});
        QCOMPARE(options->programFolder, QDir::current().absoluteFilePath("cams"));
    }

    void programFilesLieInTheProgramFolder()
    {
        // While world exists, the program folder is its path.
        TempProgramFolder world;
        QCOMPARE(programFolder(), world.path());
        QCOMPARE(programFile("ServerSettings.txt"), world.path() + "/ServerSettings.txt");

        // applyStartupOptions replaces the program folder, and programFile joins a name to it with
        // one slash.
        applyStartupOptions(*parseStartupOptions({"vistrel", "--folder", "/opt/cams"}, {}));
        QCOMPARE(programFile("Nodes.lst"), QString("/opt/cams/Nodes.lst"));
    }

    void scopedServicesBringTheOldSetBack()
    {
        // A copy of the service set, compared once the scoped replacements made inside the block
        // have been undone.
        const Services before = services();
        {
            TempProgramFolder world;
            services().webServerBase = "http://127.0.0.1:8080";
            QCOMPARE(webServerPage("/support.php"), QString("http://127.0.0.1:8080/support.php"));
            // Inside the block, launcher() gives the launcher of the test's folder.
            QCOMPARE(&launcher(), &world.launcher());
        }
        QCOMPARE(services().launcher, before.launcher);
        QCOMPARE(services().programFolder, before.programFolder);
        // With the replacements undone, the web server base is the default one again.
        QCOMPARE(webServerPage("/support.php"), QString("http://www.vistrel.example/support.php"));
    }

    void endProcessInTestsIsRecorded()
    {
        TempProgramFolder world;
        // While a TempProgramFolder exists, endProcess records each code and returns, so both
        // calls are seen in order.
        endProcess(0);
        endProcess(3);
        QCOMPARE(world.endProcessCalls(), QList<int>({0, 3}));
    }

    void realEndProcessFlushesOutputAndRunsNoHandlers()
    {
        // The child's standard output goes into this pipe so the parent can read exactly what
        // reached it.
        int output[2];
        QCOMPARE(::pipe(output), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::dup2(output[1], STDOUT_FILENO);
            // If exit handlers ran, " atexit" would follow the text; the parent expects "buffered"
            // alone, which shows the buffer was flushed and no handlers ran.
            std::atexit([] { std::fputs(" atexit", stdout); });
            std::fputs("buffered", stdout); // no newline: still in the stdio buffer
            endProcessNow(7);
        }
        ::close(output[1]);
        char buffer[64] = {};
        const ssize_t length = ::read(output[0], buffer, sizeof buffer - 1);
        ::close(output[0]);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 7);
        // A failed read returns -1, which is clamped to 0 so the byte array is built with a length
        // of at least zero.
        QCOMPARE(QByteArray(buffer, int(std::max<ssize_t>(length, 0))), QByteArray("buffered"));
    }

    void launcherPassesArgumentsAsTheyAre()
    {
        TempProgramFolder world;
        // A shell would split, expand or run parts of this name.
        const QString name = world.filePath("a b;$(echo x)*'\"");
        ProcessLauncher real;
        // "--" stops touch from reading the name as an option.
        const StartResult result = real.startProgram("touch", {"--", name});
        QVERIFY(result.ok());
        QVERIFY(*result > 0);
        QTRY_VERIFY(QFile::exists(name));
        // Exactly one file exists, so the name was neither split nor expanded.
        QCOMPARE(QDir(world.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 1);

        const StartResult missing = real.startProgram(world.filePath("no-such-program"), {});
        QVERIFY(!missing.ok());
        // For a failed start, valueOr(0) gives its fallback of 0.
        QCOMPARE(missing.valueOr(0), 0);
    }

    void launcherSaysWhyAStartFails_data()
    {
        // FOLDER/ is replaced with the test folder's path before the start. "FOLDER/" alone
        // becomes the folder itself.
        QTest::addColumn<QString>("program"); // FOLDER/: in the test's folder
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no such file") << "FOLDER/no-such-program" << true << "No such file or directory";
        QTest::newRow("no such name on the search path")
            << "no-such-program-anywhere" << true << "No such file or directory";
        QTest::newRow("a file that cannot run") << "FOLDER/notes.txt" << false << "Permission denied";
        QTest::newRow("a folder") << "FOLDER/" << false << "Permission denied";
    }

    // A start that fails says why, and whether the program is missing (the windows
    // look for a missing player and report any other failure).
    void launcherSaysWhyAStartFails()
    {
        QFETCH(QString, program);
        QFETCH(bool, missing);
        QFETCH(QString, reason);
        TempProgramFolder world;
        // An empty notes.txt is created through QFile, with no execute permission requested, so
        // starting it fails with "Permission denied" instead of "missing".
        QFile notes(world.filePath("notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();
        program.replace("FOLDER/", world.path() + "/");

        const StartResult result = ProcessLauncher().startProgram(program, {});
        QVERIFY(!result);
        QCOMPARE(result.valueOr(0), 0);
        QCOMPARE(isProgramMissing(result), missing);
        QCOMPARE(result.failure().description, reason);
        // The message puts the program and the failure's description into one fixed sentence.
        QCOMPARE(startFailureMessage(program, result),
                 QString("The program %1 could not be started: %2.").arg(program, reason));
    }

    void launcherSaysWhyAPageDoesNotOpen()
    {
        TempProgramFolder world;
        // PATH names only the empty test folder and no browser variable is set, so no opener can
        // be found.
        ProcessLauncher real(withoutBrowsers(world.path()));
        const PageResult noBrowser = real.openPage(QUrl("http://www.vistrel.example/help.htm"));
        QVERIFY(!noBrowser);
        QCOMPARE(pageFailureMessage("http://www.vistrel.example/help.htm", noBrowser),
                 QString("The page http://www.vistrel.example/help.htm could not be opened: no web browser could be "
                         "started."));
        // A file: address is refused on its scheme, with its own description.
        const PageResult refused = real.openPage(QUrl("file:///etc/passwd"));
        QVERIFY(!refused);
        QCOMPARE(refused.failure().description, QString("only web pages (http and https addresses) are opened"));
    }

    void launcherOpensOnlyWebPages()
    {
        TempProgramFolder world;
        RecordingProgram opener(world.path(), "xdg-open");
        ProcessLauncher real(withoutBrowsers(world.path()));
        // Each of these fails as refusedPage() does: a file address, a text that could pass as an
        // option, and an http address with no host.
        for (const char* refused : {"file:///etc/passwd", "-version", "http://"})
            QCOMPARE(real.openPage(QUrl(refused)).failure().description, refusedPage().failure().description);
        // The percent-encoding and the query reach the opener unchanged, as a single argument.
        for (const char* page : {"http://www.vistrel.example/help.htm", "https://www.vistrel.example/a%20b?c=d"}) {
            QVERIFY(real.openPage(QUrl(page)));
            std::optional<RecordingProgram::Run> run;
            QVERIFY(waitRealTime([&] { return (run = opener.takeRun()).has_value(); }, 30000));
            QCOMPARE(run->arguments, QStringList{page});
        }
    }

    void launcherFindsTheOpenerAsTheDesktopDoes_data()
    {
        QTest::addColumn<QStringList>("onPath"); // executables in the folder that PATH names
        QTest::addColumn<QString>("defaultBrowser");
        QTest::addColumn<QString>("browser"); // FOLDER/: a path in the test's folder, not on PATH
        QTest::addColumn<QString>("opener");
        // xdg-open wins even though both browser variables name programs that exist.
        QTest::newRow("xdg-open first") << QStringList{"xdg-open", "firefox", "chosen"} << "chosen"
                                        << "chosen"
                                        << "xdg-open";
        // DEFAULT_BROWSER names "chosen" and BROWSER names "other"; DEFAULT_BROWSER is tried
        // first, so "chosen" gets the page.
        QTest::newRow("DEFAULT_BROWSER before BROWSER") << QStringList{"firefox", "chosen", "other"} << "chosen"
                                                        << "other"
                                                        << "chosen";
        // BROWSER may give a path outside PATH; that program is run from where it lies.
        QTest::newRow("BROWSER by its path") << QStringList{"firefox"} << QString() << "FOLDER/elsewhere/chosen"
                                             << "elsewhere/chosen";
        // Both variables name nothing that exists, so the search goes on to the known names, and
        // firefox is picked over chromium.
        QTest::newRow("a variable that names no program is passed over")
            << QStringList{"firefox", "chromium"} << "no-such-browser"
            << "FOLDER/no-such-browser"
            << "firefox";
        // x-www-browser is picked over the other known browsers on PATH.
        QTest::newRow("Debian's default browser before the others")
            << QStringList{"google-chrome", "chromium", "firefox-esr", "x-www-browser"} << QString() << QString()
            << "x-www-browser";
        // Of the two, chromium is picked over google-chrome.
        QTest::newRow("a browser known by name")
            << QStringList{"google-chrome", "chromium"} << QString() << QString() << "chromium";
    }

    // The page goes to the first opener found: xdg-open, DEFAULT_BROWSER, BROWSER, then
    // the browsers known by name, each looked for on the PATH of the environment the
    // opener gets.
    void launcherFindsTheOpenerAsTheDesktopDoes()
    {
        QFETCH(QStringList, onPath);
        QFETCH(QString, defaultBrowser);
        QFETCH(QString, browser);
        QFETCH(QString, opener);
        TempProgramFolder world;
        QVERIFY(QDir(world.path()).mkpath("path"));
        QVERIFY(QDir(world.path()).mkpath("elsewhere"));
        // The map is keyed by each row's opener text. "elsewhere/chosen" is always made in a
        // folder not on PATH, so it can only be reached by its full path.
        std::map<QString, RecordingProgram> programs;
        for (const QString& name : onPath)
            programs.try_emplace(name, world.filePath("path"), name);
        programs.try_emplace("elsewhere/chosen", world.filePath("elsewhere"), "chosen");
        QProcessEnvironment environment = withoutBrowsers(world.filePath("path"));
        // replace changes the fetched strings in place. An empty row value is still inserted, as
        // an empty variable.
        environment.insert("DEFAULT_BROWSER", defaultBrowser.replace("FOLDER/", world.path() + "/"));
        environment.insert("BROWSER", browser.replace("FOLDER/", world.path() + "/"));

        QVERIFY(ProcessLauncher(environment).openPage(QUrl("http://www.vistrel.example/help.htm")));
        std::optional<RecordingProgram::Run> run;
        // programs.at needs the row's opener to be a key of the map, and each row names one.
        QVERIFY(waitRealTime([&] { return (run = programs.at(opener).takeRun()).has_value(); }, 30000));
        QCOMPARE(run->arguments, QStringList{"http://www.vistrel.example/help.htm"});
    }

    // The rows fit a division by 15 rounded to the nearest pixel: 5850 gives 390, 22/15≈1.47 gives
    // 1, 23/15≈1.53 gives 2, and -23 gives -2.
    void twipsBecomePixels_data()
    {
        QTest::addColumn<int>("twipCount");
        QTest::addColumn<int>("pixels");
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("window width") << 5850 << 390;
        QTest::newRow("rounds down") << 22 << 1;
        QTest::newRow("rounds up") << 23 << 2;
        QTest::newRow("negative") << -23 << -2;
    }

    void twipsBecomePixels()
    {
        QFETCH(int, twipCount);
        QFETCH(int, pixels);
        QCOMPARE(twips(twipCount), pixels);
    }
};

QTEST_MAIN(ServicesTest)
#include "test_services.moc"
