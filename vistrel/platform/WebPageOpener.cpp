#include "platform/WebPageOpener.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

namespace platform {

namespace {

// The program's path: a path as it is, a name on the search path; empty when it names
// no program that can run.
QString executableFor(const QString& program, const QStringList& searchPath)
{
    if (program.isEmpty())
        return {};
    return QStandardPaths::findExecutable(program, searchPath);
}

} // namespace

std::optional<QString> webPageOpener(const QProcessEnvironment& environment)
{
    // An empty entry of PATH would mean the current folder: it is passed over.
    const QStringList searchPath =
        environment.value(QStringLiteral("PATH")).split(QDir::listSeparator(), Qt::SkipEmptyParts);
    QStringList candidates = {QStringLiteral("xdg-open"), environment.value(QStringLiteral("DEFAULT_BROWSER")),
                              environment.value(QStringLiteral("BROWSER"))};
    candidates << QStringLiteral("x-www-browser") << QStringLiteral("firefox") << QStringLiteral("firefox-esr")
               << QStringLiteral("chromium") << QStringLiteral("google-chrome");
    for (const QString& candidate : candidates) {
        if (const QString path = executableFor(candidate, searchPath); !path.isEmpty())
            return path;
    }
    return std::nullopt;
}

} // namespace platform
