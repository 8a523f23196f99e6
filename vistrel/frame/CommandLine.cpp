/*
 * Reads the command line in stages: withoutToolkitOptions removes what the toolkit would take,
 * QCommandLineParser checks the rest against the program's own options, and help and version end
 * the reading early. The value options are then rebuilt as "--name=value" arguments and checked by
 * platform::parseStartupOptions, after which the chosen program folder is tested on disk. Every
 * failure becomes an Error outcome holding the message followed by the usage. reportCommandLine
 * prints an outcome's text to standard error with exit code 2 for an error, or to standard output
 * with 0 for help and version.
 */
#include "frame/CommandLine.h"

#include "common/ProgramVersion.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

const QString kFolder = QStringLiteral("folder");
const QString kWebServer = QStringLiteral("web-server");
const QString kReflectorPort = QStringLiteral("reflector-port");
const QString kTransmitterPort = QStringLiteral("transmitter-port");
const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");

// The options that take a value, in the order the usage lists them.
const QStringList& valueOptions()
{
    static const QStringList names = {kFolder, kWebServer, kReflectorPort, kTransmitterPort};
    return names;
}

// The toolkit's own options, as QApplication takes them out of its arguments: those
// followed by a value, the switches, and those that carry their value after "=".
const QStringList& toolkitValueOptions()
{
    static const QStringList names = {QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
                                      QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
                                      QStringLiteral("qwindowgeometry"), QStringLiteral("geometry"),
                                      QStringLiteral("qwindowtitle"),    QStringLiteral("title"),
                                      QStringLiteral("qwindowicon"),     QStringLiteral("icon"),
                                      QStringLiteral("display"),         QStringLiteral("name"),
                                      QStringLiteral("visual"),          QStringLiteral("session"),
                                      QStringLiteral("style"),           QStringLiteral("stylesheet"),
                                      QStringLiteral("qmljsdebugger")};
    return names;
}

const QStringList& toolkitSwitches()
{
    static const QStringList names = {QStringLiteral("reverse"), QStringLiteral("testability"),
                                      QStringLiteral("sync"),    QStringLiteral("nograb"),
                                      QStringLiteral("dograb"),  QStringLiteral("widgetcount")};
    return names;
}

const QStringList& toolkitOptionsWithEquals()
{
    static const QStringList prefixes = {QStringLiteral("style="), QStringLiteral("stylesheet="),
                                         QStringLiteral("qmljsdebugger=")};
    return prefixes;
}

// The arguments without the toolkit's options. The value of one of the program's own
// options stays, whatever it looks like ("--folder -title").
QStringList withoutToolkitOptions(const QStringList& arguments)
{
    // The program name stays first, since the parser treats the first argument as the program's
    // name and skips it.
    QStringList kept = arguments.mid(0, 1);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Only the separate-value spelling is matched here; "--folder=path" falls through to the
        // dash test below and is kept whole, since "folder=path" names no toolkit option.
        if (argument.startsWith(QStringLiteral("--")) && valueOptions().contains(argument.mid(2))) {
            // When the option is the last argument mid(i, 2) yields just the option, and the
            // parser then reports its missing value.
            kept << arguments.mid(i, 2);
            ++i;
            continue;
        }
        // The toolkit reads "--platform" as "-platform".
        const QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
        if (!argument.startsWith(u'-'))
            kept << argument;
        else if (toolkitValueOptions().contains(name))
            ++i;
        else if (!toolkitSwitches().contains(name)
                 && std::ranges::none_of(toolkitOptionsWithEquals(),
                                         [&name](const QString& prefix) { return name.startsWith(prefix); }))
            kept << argument;
    }
    return kept;
}

// Whether folder can be the program's folder, or why not.
platform::Expected<void> checkProgramFolder(const QString& folder)
{
    const QFileInfo info(folder);
    // The tests run from the broadest to the narrowest, so each folder gets the first reason that
    // applies.
    if (!info.exists())
        return platform::Failure{0, QStringLiteral("The program folder %1 does not exist.").arg(folder)};
    if (!info.isDir())
        return platform::Failure{0, QStringLiteral("The program folder %1 is not a folder.").arg(folder)};
    // On a folder the executable permission is what lets its files be reached, so a folder lacking
    // it counts as unreadable too.
    if (!info.isReadable() || !info.isExecutable())
        return platform::Failure{0, QStringLiteral("The program folder %1 cannot be read.").arg(folder)};
    return {};
}

void describeOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("%1 %2: the desktop client for the reflector's directory "
                                                    "of live webcams.")
                                         .arg(QString::fromLatin1(kProgramTitle), programVersionText()));
    parser.addOption({kFolder,
                      QStringLiteral("The program's folder, where its settings and data files lie (default: "
                                     "$%1, else the executable's folder).")
                          .arg(QString::fromLatin1(platform::kProgramFolderVariable)),
                      QStringLiteral("path")});
    parser.addOption({kWebServer,
                      QStringLiteral("The product web server to use instead of the default, as http://host[:port]."),
                      QStringLiteral("address")});
    parser.addOption({kReflectorPort, QStringLiteral("The port the reflector port box starts with (1 to 65535)."),
                      QStringLiteral("port")});
    parser.addOption({kTransmitterPort, QStringLiteral("The port the transmitter port box starts with (1 to 65535)."),
                      QStringLiteral("port")});
    parser.addOption({{QStringLiteral("h"), kHelp}, QStringLiteral("Shows these options and ends.")});
    parser.addOption({{QStringLiteral("v"), kVersion}, QStringLiteral("Shows the program's version and ends.")});
}

// The parser's usage under the program's own name rather than the path it was started by.
QString usageText(const QCommandLineParser& parser, const QStringList& arguments)
{
    // Only the first line, up to its line end, is replaced; the option list after it stays as the
    // parser wrote it.
    QString usage = parser.helpText();
    // Only the file name is used: a start as "/opt/x/vistrel-test" shows "Usage: vistrel-test
    // [options]".
    const QString name = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
    const qsizetype firstLineEnd = usage.indexOf(u'\n');
    usage.replace(0, firstLineEnd,
                  QStringLiteral("Usage: %1 [options]").arg(name.isEmpty() ? QStringLiteral("vistrel") : name));
    return usage;
}

CommandLine failed(const QString& what, const QCommandLineParser& parser, const QStringList& arguments)
{
    return {
        CommandLine::Outcome::Error, {}, QStringLiteral("vistrel: %1\n\n%2").arg(what, usageText(parser, arguments))};
}

} // namespace

QString runningExecutableFolder()
{
    // On Linux /proc/self/exe links to the running executable; where the link cannot be read the
    // folder is empty.
    const QString executable = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return executable.isEmpty() ? QString() : QFileInfo(executable).absolutePath();
}

CommandLine readCommandLine(const QStringList& givenArguments, const QProcessEnvironment& environment,
                            const QString& executableFolder)
{
    // Toolkit options are dropped first, or the parser would report them as unknown.
    const QStringList arguments = withoutToolkitOptions(givenArguments);
    QCommandLineParser parser;
    describeOptions(parser);
    // parse, unlike process, never exits the program; it fails on an unknown option or a missing
    // value, and the failure becomes an Error outcome.
    if (!parser.parse(arguments))
        return failed(parser.errorText(), parser, arguments);
    // No positional arguments are declared, so any bare word is an error.
    if (!parser.positionalArguments().isEmpty())
        return failed(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()), parser,
                      arguments);
    // Help is checked before version, so a command line with both prints only the usage.
    if (parser.isSet(kHelp))
        return {CommandLine::Outcome::Help, {}, usageText(parser, arguments)};
    if (parser.isSet(kVersion))
        return {CommandLine::Outcome::Version,
                {},
                QStringLiteral("%1 %2\n").arg(QString::fromLatin1(kProgramTitle), programVersionText())};

    // The values are checked where the options are read: each given option once, with
    // the last of its values, in the "--name=value" form that keeps a value starting
    // with a dash a value.
    QStringList given = {arguments.isEmpty() ? QStringLiteral("vistrel") : arguments.first()};
    // The order comes from valueOptions, not from the command line: "--reflector-port 5 --folder
    // x" is passed on as "--folder=x" then "--reflector-port=5".
    for (const QString& name : valueOptions()) {
        if (parser.isSet(name))
            given << QStringLiteral("--%1=%2").arg(name, parser.value(name));
    }
    const platform::Expected<platform::StartupOptions> options =
        platform::parseStartupOptions(given, environment, executableFolder);
    // Errors from checking the values, such as a port out of range, are reported with the same
    // usage as parse errors.
    if (!options)
        return failed(options.failure().description, parser, arguments);
    // A folder the program cannot use would start it as a fresh one, its settings lost.
    if (const platform::Expected<void> folder = checkProgramFolder(options->programFolder); !folder)
        return failed(folder.failure().description, parser, arguments);
    // outcome defaults to Run and text stays empty, so only options carry the result.
    CommandLine commandLine;
    commandLine.options = *options;
    return commandLine;
}

int reportCommandLine(const CommandLine& commandLine)
{
    // The text is converted to the local 8-bit encoding for the C stream.
    const QByteArray text = commandLine.text.toLocal8Bit();
    const bool failure = commandLine.outcome == CommandLine::Outcome::Error;
    std::fputs(text.constData(), failure ? stderr : stdout);
    // Flushed so the whole text is written before main returns the exit code.
    std::fflush(failure ? stderr : stdout);
    return failure ? 2 : 0;
}
