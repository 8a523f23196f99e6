// The start-up options that point the program at servers of one's own: the product
// web server's base and the starting texts of the reflector and transmitter port boxes;
// and the command line that carries them, with its help, version and errors, which the
// built program answers before its toolkit starts, as it decodes a picture in its
// decoder mode.
#include "RealTimeWait.h"
#include "TempProgramFolder.h"
#include "TestPictures.h"
#include "frame/CommandLine.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "ui/PictureDecoder.h"
#include "ui/PictureDecoding.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>
#include <utility>

using platform::parseStartupOptions;

// QTest runs each private slot below as one test, and a slot with a matching _data slot runs once
// for every row that slot adds, fetching the row's columns by name.
class TestStartupOptions : public QObject {
    Q_OBJECT
private slots:
    void options_data();
    void options();
    void webServerBaseBecomesCurrent();
    void commandLine_data();
    void commandLine();
    void theProgramAnswersWithoutADisplay_data();
    void theProgramAnswersWithoutADisplay();
    void theProgramIsItsOwnPictureDecoder();
};

// Rows for parseStartupOptions on its own. The web server base is compared after parsing, so a
// trailing slash in the argument is expected to be gone, and ports are accepted only from 1 to
// 65535. The rows cover both "--name value" and "--name=value" forms.
void TestStartupOptions::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("webServerBase"); // empty: the default stays
    QTest::addColumn<int>("reflectorPort");     // 0: the box keeps its design text
    QTest::addColumn<int>("transmitterPort");   // 0: the box keeps its design text
    QTest::addColumn<bool>("understood");
    const QString base = QStringLiteral("http://127.0.0.1:8080");
    // Only the program's own name: every compared field keeps its unset value, an empty base and
    // zero ports.
    QTest::newRow("none") << QStringList{"vistrel"} << QString() << 0 << 0 << true;
    QTest::newRow("both") << QStringList{"vistrel", "--web-server", base, "--reflector-port", "4001"} << base << 4001
                          << 0 << true;
    // The argument ends in "/", but the expected base is the same text without it, so the parser
    // drops a trailing slash.
    QTest::newRow("with =") << QStringList{"vistrel", "--web-server=" + base + "/", "--reflector-port=80"} << base << 80
                            << 0 << true;
    // --folder is understood here, but it touches none of the three compared fields, so they stay
    // unset apart from the reflector port.
    QTest::newRow("with folder") << QStringList{"vistrel", "--folder", "/opt/a", "--reflector-port", "81"} << QString()
                                 << 81 << 0 << true;
    QTest::newRow("both ports") << QStringList{"vistrel", "--reflector-port", "4001", "--transmitter-port", "4002"}
                                << QString() << 4001 << 4002 << true;
    QTest::newRow("transmitter port with =")
        << QStringList{"vistrel", "--transmitter-port=8080"} << QString() << 0 << 8080 << true;
    // In the rows from here on, understood is false, so options() never reads their base and port
    // columns.
    QTest::newRow("no value") << QStringList{"vistrel", "--web-server"} << QString() << 0 << 0 << false;
    QTest::newRow("not http") << QStringList{"vistrel", "--web-server", "ftp://host"} << QString() << 0 << 0 << false;
    QTest::newRow("with a path") << QStringList{"vistrel", "--web-server", "http://host/sys"} << QString() << 0 << 0
                                 << false;
    // 0 and 65536 sit just outside the accepted range 1..65535, and both are refused.
    QTest::newRow("port 0") << QStringList{"vistrel", "--reflector-port", "0"} << QString() << 0 << 0 << false;
    QTest::newRow("port too big") << QStringList{"vistrel", "--reflector-port", "65536"} << QString() << 0 << 0
                                  << false;
    QTest::newRow("port not a number") << QStringList{"vistrel", "--reflector-port", "http"} << QString() << 0 << 0
                                       << false;
    QTest::newRow("transmitter port missing")
        << QStringList{"vistrel", "--transmitter-port"} << QString() << 0 << 0 << false;
    QTest::newRow("transmitter port too big")
        << QStringList{"vistrel", "--transmitter-port", "70000"} << QString() << 0 << 0 << false;
}

// Parses each row's arguments with an empty second argument, then checks whether parsing
// succeeded. The three fields are compared only for rows expected to succeed.
void TestStartupOptions::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, webServerBase);
    QFETCH(int, reflectorPort);
    QFETCH(int, transmitterPort);
    QFETCH(bool, understood);
    const platform::Expected<platform::StartupOptions> options = parseStartupOptions(arguments, {});
    QCOMPARE(options.ok(), understood);
    if (understood) {
        QCOMPARE(options->webServerBase, webServerBase);
        QCOMPARE(options->reflectorPort, reflectorPort);
        QCOMPARE(options->transmitterPort, transmitterPort);
    }
}

void TestStartupOptions::webServerBaseBecomesCurrent()
{
    TempProgramFolder world;
    const QString before = platform::services().webServerBase;
    // The result is dereferenced without a check, so these arguments must parse successfully.
    platform::applyStartupOptions(*parseStartupOptions({"vistrel", "--folder", world.path()}, {}));
    QCOMPARE(platform::services().webServerBase, before);
    platform::applyStartupOptions(
        *parseStartupOptions({"vistrel", "--folder", world.path(), "--web-server", "http://127.0.0.1:9"}, {}));
    QCOMPARE(platform::webServerPage("/sys/serverip.txt"), QStringLiteral("http://127.0.0.1:9/sys/serverip.txt"));
}

// Registers the enum as a metatype so addColumn<Outcome> and QFETCH can store it in a row.
Q_DECLARE_METATYPE(CommandLine::Outcome)

// In the rows, {root} stands for a temporary folder, which is also the current folder
// and holds the folders "env", "a", "-cams" and "-display" and the file "file".
void TestStartupOptions::commandLine_data()
{
    using Outcome = CommandLine::Outcome;
    QTest::addColumn<QStringList>("arguments");
    // An empty value leaves the variable out of the environment altogether, not set to an empty
    // string.
    QTest::addColumn<QString>("environmentFolder"); // VISTREL_FOLDER
    QTest::addColumn<Outcome>("outcome");
    // Run: "folder|web server|reflector port|transmitter port"; otherwise a line the
    // text must hold.
    QTest::addColumn<QString>("expected");
    const QString base = QStringLiteral("http://127.0.0.1:8080");
    const QString env = QStringLiteral("{root}/env");
    QTest::newRow("none") << QStringList{"vistrel"} << env << Outcome::Run << "{root}/env||0|0";
    // With neither --folder nor the variable, the folder is the third argument of readCommandLine,
    // the path of "a" under the root.
    QTest::newRow("neither option nor variable: the executable's folder")
        << QStringList{"vistrel"} << QString() << Outcome::Run << "{root}/a||0|0";
    // Mixes the separate-value form with the "=" form, and the option outranks the variable's
    // "env" folder.
    QTest::newRow("every option") << QStringList{"vistrel", "--folder",         "{root}/a", "--web-server",
                                                 base,      "--reflector-port", "4001",     "--transmitter-port=4002"}
                                  << env << Outcome::Run << "{root}/a|" + base + "|4001|4002";
    QTest::newRow("the last value wins") << QStringList{"vistrel", "--reflector-port", "1", "--reflector-port", "2"}
                                         << env << Outcome::Run << "{root}/env||2|0";
    // A word that follows --folder is taken as its value even when it begins with a dash, and it
    // resolves against the current folder, which is the root.
    QTest::newRow("a folder starting with a dash")
        << QStringList{"vistrel", "--folder", "-cams"} << env << Outcome::Run << "{root}/-cams||0|0";
    QTest::newRow("a folder named like an option of the toolkit")
        << QStringList{"vistrel", "--folder", "-display"} << env << Outcome::Run << "{root}/-display||0|0";
    // Toolkit options are passed over together with their values ("offscreen", ":1"). Otherwise
    // those values would be reported as unexpected words.
    QTest::newRow("the toolkit's options are the toolkit's")
        << QStringList{"vistrel",   "-platform", "offscreen",        "--reverse", "-style=fusion",
                       "--display", ":1",        "--reflector-port", "81"}
        << env << Outcome::Run << "{root}/env||81|0";
    // For rows that are not Run, expected is a single line that the help or error text must
    // contain.
    QTest::newRow("help") << QStringList{"vistrel", "--help"} << env << Outcome::Help << "--folder <path>";
    // An unknown option makes the outcome Error even next to -h. The program is named by the last
    // part of its path, and the option is quoted without its dashes.
    QTest::newRow("help beside a mistyped option") << QStringList{"/usr/bin/vistrel", "-h", "--fodler"} << env
                                                   << Outcome::Error << "vistrel: Unknown option 'fodler'.";
    QTest::newRow("help lists the ports")
        << QStringList{"vistrel", "-h"} << env << Outcome::Help << "--transmitter-port <port>";
    QTest::newRow("help names the program")
        << QStringList{"/opt/x/vistrel", "--help"} << env << Outcome::Help << "Usage: vistrel [options]";
    QTest::newRow("version") << QStringList{"vistrel", "--version"} << env << Outcome::Version << "Vistrel 2.0.1";
    QTest::newRow("version, short") << QStringList{"vistrel", "-v"} << env << Outcome::Version << "Vistrel 2.0.1";
    // Toolkit options do not hide --version, even when they come before it.
    QTest::newRow("version beside a toolkit option")
        << QStringList{"vistrel", "-platform", "offscreen", "--version"} << env << Outcome::Version << "Vistrel 2.0.1";
    QTest::newRow("mistyped option") << QStringList{"vistrel", "--fodler", "x"} << env << Outcome::Error
                                     << "vistrel: Unknown option 'fodler'.";
    QTest::newRow("mistyped option beside a toolkit option")
        << QStringList{"vistrel", "-platform", "xcb", "--versoin"} << env << Outcome::Error
        << "vistrel: Unknown option 'versoin'.";
    // The error text also carries the usage, so a line of the help appears in it.
    QTest::newRow("the usage follows the error")
        << QStringList{"vistrel", "--fodler", "x"} << env << Outcome::Error << "--web-server <address>";
    QTest::newRow("a word") << QStringList{"vistrel", "cams"} << env << Outcome::Error
                            << "vistrel: Unexpected argument 'cams'.";
    QTest::newRow("folder without its value")
        << QStringList{"vistrel", "--folder"} << env << Outcome::Error << "vistrel: Missing value after '--folder'.";
    QTest::newRow("port without its value") << QStringList{"vistrel", "--folder", "{root}/a", "--reflector-port"} << env
                                            << Outcome::Error << "vistrel: Missing value after '--reflector-port'.";
    // "--folder=" gives an empty value, which has its own message, unlike a --folder with nothing
    // after it.
    QTest::newRow("empty folder") << QStringList{"vistrel", "--folder="} << env << Outcome::Error
                                  << "vistrel: The option --folder needs a folder path.";
    QTest::newRow("port out of range") << QStringList{"vistrel", "--transmitter-port", "70000"} << env << Outcome::Error
                                       << "vistrel: The option --transmitter-port needs a port from 1 to 65535.";
    QTest::newRow("port not a number") << QStringList{"vistrel", "--reflector-port", "abc"} << env << Outcome::Error
                                       << "vistrel: The option --reflector-port needs a port from 1 to 65535.";
    QTest::newRow("web server with a path") << QStringList{"vistrel", "--web-server", "http://host/sys"} << env
                                            << Outcome::Error << "vistrel: The option --web-server needs an address";
    // The folder is checked on disk: an existing file is refused as well as a path that is gone.
    QTest::newRow("a folder that is a file")
        << QStringList{"vistrel", "--folder", "{root}/file"} << env << Outcome::Error
        << "vistrel: The program folder {root}/file is not a folder.";
    QTest::newRow("a missing folder") << QStringList{"vistrel", "--folder", "{root}/gone"} << env << Outcome::Error
                                      << "vistrel: The program folder {root}/gone does not exist.";
    // The folder from the variable is checked the same way as one given with --folder.
    QTest::newRow("a missing folder in the variable") << QStringList{"vistrel"} << "{root}/gone" << Outcome::Error
                                                      << "vistrel: The program folder {root}/gone does not exist.";
}

// Builds the root layout, puts the real root path in place of {root} in the arguments, and makes
// the root the current folder for the call only. The previous folder is restored before any
// QCOMPARE, because a failing compare returns from the test at once and would otherwise leave the
// current folder changed for later tests.
void TestStartupOptions::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environmentFolder);
    QFETCH(CommandLine::Outcome, outcome);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const char* folder : {"env", "a", "-cams", "-display"})
        QVERIFY(QDir(root.path()).mkdir(QString::fromLatin1(folder)));
    // Opening for writing creates the empty file, giving a path that exists but is not a folder.
    QFile file(root.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Takes the text by value and returns it with every {root} replaced, so the row's own data is
    // untouched.
    const auto inRoot = [&root](QString text) { return text.replace(QStringLiteral("{root}"), root.path()); };
    for (QString& argument : arguments)
        argument = inRoot(argument);
    const QString previousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root.path()));
    // Starts from an empty environment rather than the system one, so a program-folder variable
    // set around the test run cannot reach readCommandLine.
    QProcessEnvironment environment;
    if (!environmentFolder.isEmpty())
        environment.insert(platform::kProgramFolderVariable, inRoot(environmentFolder));
    const CommandLine commandLine = readCommandLine(arguments, environment, root.filePath(QStringLiteral("a")));
    QVERIFY(QDir::setCurrent(previousFolder));

    QCOMPARE(commandLine.outcome, outcome);
    // Run rows join the four fields with '|'. An unset base prints as nothing and unset ports as
    // "0", so defaults read "{root}/env||0|0".
    if (outcome == CommandLine::Outcome::Run) {
        const platform::StartupOptions& options = commandLine.options;
        QCOMPARE(QStringList({options.programFolder, options.webServerBase, QString::number(options.reflectorPort),
                              QString::number(options.transmitterPort)})
                     .join(u'|'),
                 inRoot(expected));
    } else {
        // The whole text is printed if it lacks the line, and every answer must end with a
        // newline.
        QVERIFY2(commandLine.text.contains(inRoot(expected)), qPrintable(commandLine.text));
        QVERIFY(commandLine.text.endsWith(u'\n'));
    }
}

// Rows for the built program itself. Arguments never include the program name, since QProcess
// supplies it. {file} and {locked} are replaced by real paths before the run.
void TestStartupOptions::theProgramAnswersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // What the standard output (for exit code 0) or the standard error starts with:
    // the program's own words, no warning of the toolkit before them.
    QTest::addColumn<QByteArray>("answer");
    // Expected answers that end in "\n" must match a whole first line; the rows without one check
    // only a prefix.
    QTest::newRow("version") << QStringList{"--version"} << 0 << QByteArray("Vistrel 2.0.1\n");
    QTest::newRow("help") << QStringList{"--help"} << 0 << QByteArray("Usage: vistrel [options]\n");
    QTest::newRow("mistyped option") << QStringList{"--versoin"} << 2
                                     << QByteArray("vistrel: Unknown option 'versoin'.\n");
    QTest::newRow("port not a number") << QStringList{"--reflector-port", "abc"} << 2
                                       << QByteArray("vistrel: The option --reflector-port needs a port");
    QTest::newRow("version beside a toolkit option")
        << QStringList{"-platform", "offscreen", "--version"} << 0 << QByteArray("Vistrel 2.0.1\n");
    QTest::newRow("a folder that is a file") << QStringList{"--folder", "{file}"} << 2
                                             << QByteArray("vistrel: The program folder {file} is not a folder.\n");
    QTest::newRow("a folder that cannot be read")
        << QStringList{"--folder", "{locked}"} << 2
        << QByteArray("vistrel: The program folder {locked} cannot be read.\n");
}

// The built program, started without a display and without the tests' offscreen
// platform: the toolkit would fail to start, so every answer comes before it.
void TestStartupOptions::theProgramAnswersWithoutADisplay()
{
    // Runs the built executable with the row's arguments and checks its exit code and the stream
    // it writes to: standard output when the code is 0, standard error otherwise.
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, answer);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString file = root.filePath(QStringLiteral("file"));
    QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    // A folder open to nobody inside one open to everyone.
    QVERIFY(QFile::setPermissions(
        root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    const QString locked = root.filePath(QStringLiteral("locked"));
    // An empty permission set creates "locked" with no rights for anyone.
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("locked"), QFileDevice::Permissions()));
    // The same placeholder is replaced in the arguments and in the expected bytes; encodeName
    // turns the path into the bytes the program writes.
    for (const auto& [name, path] : {std::pair{"{file}", file}, std::pair{"{locked}", locked}}) {
        for (QString& argument : arguments)
            argument.replace(QString::fromLatin1(name), path);
        answer.replace(name, QFile::encodeName(path));
    }

    // Starts from the system environment and removes the variables that name a display or a
    // platform, so the toolkit finds none.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(variable));
    QProcess program;
    program.setProcessEnvironment(environment);
    // No permission keeps root out of a folder: as root, the program runs as nobody.
    if (::geteuid() == 0)
        program.start(QStringLiteral("setpriv"),
                      QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", "--", VISTREL_EXECUTABLE}
                          + arguments);
    else
        program.start(QStringLiteral(VISTREL_EXECUTABLE), arguments);
    // Fails if the program has not ended within 30000 ms.
    QVERIFY(program.waitForFinished(30000));
    const QByteArray output = program.readAllStandardOutput();
    const QByteArray errors = program.readAllStandardError();
    // NormalExit rules out a crash that happens to leave a matching exit code.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    // On failure both streams are printed, so any toolkit warning that came first can be seen.
    QVERIFY2((exitCode == 0 ? output : errors).startsWith(answer), (output + errors).constData());
    // A successful answer must leave standard error empty, with no toolkit warning at all.
    if (exitCode == 0)
        QCOMPARE(errors, QByteArray());
}

// The built program is the decoder of its pictures: started in its decoder mode, as
// the windows' decoding starts it, it decodes the picture it is sent.
void TestStartupOptions::theProgramIsItsOwnPictureDecoder()
{
    // Points the decoding at the built executable and asks for a 40×30 red PNG to fit 20×20 with
    // its aspect ratio kept. Scaling 40×30 by one half fits the width and gives 20×15. The pixel
    // at (10, 7), near the middle of that image, must still be red.
    ui::PictureDecoding decoding;
    decoding.setDecoderProgram(QStringLiteral(VISTREL_EXECUTABLE));
    ui::PictureDecoder decoder(decoding);
    QSignalSpy decoded(&decoder, &ui::PictureDecoder::decoded);
    decoder.decode(encodedPicture("PNG", Qt::red, {40, 30}), {20, 20}, Qt::KeepAspectRatio);
    // Polls in real time until the spy has caught at least one emission, for up to 30000 ms.
    QVERIFY(waitRealTime([&] { return !decoded.isEmpty(); }, 30000));
    // Takes the first argument of the first emission and reads it as a QImage.
    const QImage image = decoded.first().first().value<QImage>();
    QCOMPARE(image.size(), QSize(20, 15));
    QCOMPARE(QColor(image.pixel(10, 7)), QColor(Qt::red));
}

// Generates main() for this test class; the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestStartupOptions)
#include "test_startupoptions.moc"
