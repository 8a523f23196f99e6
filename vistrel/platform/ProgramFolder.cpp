/*
 * Parses the start-up options into a StartupOptions value, failing on the first unusable one, and
 * applies it to services(); programFolder and programFile then read the folder back from there.
 * The folder comes from --folder, else the environment variable, else the given or running
 * executable's folder, and is kept absolute and cleaned.
 */
#include "platform/ProgramFolder.h"

#include "platform/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

#include <optional>

namespace platform {

namespace {

const QString kFolderOption = QStringLiteral("--folder");
const QString kWebServerOption = QStringLiteral("--web-server");
const QString kReflectorPortOption = QStringLiteral("--reflector-port");
const QString kTransmitterPortOption = QStringLiteral("--transmitter-port");

QString absoluteFolder(const QString& path)
{
    // Relative paths resolve against the current folder, and cleanPath drops "." and ".." parts
    // and a trailing separator: with current folder /opt, "data/../bin/" becomes "/opt/bin".
    return QDir::cleanPath(QDir(path).absolutePath());
}

// The value of "name value" or "name=value" at arguments[i] (which then moves past
// it), or nothing when arguments[i] is another argument.
std::optional<QString> optionValue(const QStringList& arguments, qsizetype& i, const QString& name)
{
    const QString& argument = arguments[i];
    // A bare name takes the next argument as its value and moves i onto it; as the last argument
    // it gives the empty text, which every caller's check rejects.
    if (argument == name)
        return i + 1 < arguments.size() ? arguments[++i] : QString();
    if (argument.startsWith(name + u'='))
        return argument.mid(name.size() + 1);
    return std::nullopt;
}

// "http://" and a host, with a port or not, and nothing after it but a slash.
bool isWebServerBase(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QStringLiteral("http") && !url.host().isEmpty()
        && (url.path().isEmpty() || url.path() == QStringLiteral("/")) && !url.hasQuery() && !url.hasFragment();
}

// The port of a port option, or why the text is no port.
Expected<int> portValue(const QString& text, const QString& option)
{
    bool isNumber = false;
    const int port = text.toInt(&isNumber);
    if (isNumber && port >= 1 && port <= 65535)
        return port;
    return Failure{0, QStringLiteral("The option %1 needs a port from 1 to 65535.").arg(option)};
}

} // namespace

Expected<StartupOptions> parseStartupOptions(const QStringList& arguments, const QProcessEnvironment& environment,
                                             const QString& executableFolder)
{
    StartupOptions options;
    QString folder = environment.value(QString::fromLatin1(kProgramFolderVariable));
    // Starts at 1 to skip the program name; an argument no branch matches is passed over.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (const std::optional<QString> given = optionValue(arguments, i, kFolderOption)) {
            if (given->isEmpty())
                return Failure{0, QStringLiteral("The option --folder needs a folder path.")};
            folder = *given;
        } else if (const std::optional<QString> base = optionValue(arguments, i, kWebServerOption)) {
            if (!isWebServerBase(*base))
                return Failure{
                    0, QStringLiteral("The option --web-server needs an address such as http://127.0.0.1:8080.")};
            options.webServerBase = base->endsWith(u'/') ? base->chopped(1) : *base;
        } else if (const std::optional<QString> reflectorPort = optionValue(arguments, i, kReflectorPortOption)) {
            const Expected<int> port = portValue(*reflectorPort, kReflectorPortOption);
            if (!port)
                return port.failure();
            options.reflectorPort = *port;
        } else if (const std::optional<QString> transmitterPort = optionValue(arguments, i, kTransmitterPortOption)) {
            const Expected<int> port = portValue(*transmitterPort, kTransmitterPortOption);
            if (!port)
                return port.failure();
            options.transmitterPort = *port;
        }
    }
    // An environment variable that is set but empty counts as not set.
    if (folder.isEmpty())
        folder = executableFolder.isEmpty() ? QCoreApplication::applicationDirPath() : executableFolder;
    options.programFolder = absoluteFolder(folder);
    return options;
}

void applyStartupOptions(const StartupOptions& options)
{
    services().programFolder = options.programFolder;
    // An empty base keeps whatever web server services() already holds.
    if (!options.webServerBase.isEmpty())
        services().webServerBase = options.webServerBase;
}

QString programFolder()
{
    const QString& folder = services().programFolder;
    // Before applyStartupOptions has set a folder, the running executable's folder is used.
    return folder.isEmpty() ? absoluteFolder(QCoreApplication::applicationDirPath()) : folder;
}

QString programFile(const QString& name)
{
    return QDir(programFolder()).filePath(name);
}

} // namespace platform
