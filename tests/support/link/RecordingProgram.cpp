#include "RecordingProgram.h"

#include "platform/TextFiles.h"

#include <QDir>
#include <QFile>

namespace {

// NUL-terminated entries, as the script and env -0 write them.
QList<QByteArray> entriesOf(const QByteArray& bytes)
{
    QList<QByteArray> entries = bytes.split('\0');
    entries.removeLast();
    return entries;
}

} // namespace

RecordingProgram::RecordingProgram(const QString& folder, const QString& name) : path_(QDir(folder).filePath(name))
{
    // The environment is written last and renamed into place, so its file marks a
    // complete record. The tools come from the system's own search path (command -p):
    // the PATH it is given may name only the test's folder.
    QFile script(path_);
    if (script.open(QIODevice::WriteOnly)) {
        script.write("#!/bin/sh\n"
                     ": > \"$0.arguments\"\n"
                     "for argument in \"$@\"; do printf '%s\\0' \"$argument\" >> \"$0.arguments\"; done\n"
                     "command -p env -0 > \"$0.environment.part\"\n"
                     "command -p mv \"$0.environment.part\" \"$0.environment\"\n");
        script.close();
    }
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    folderWatch_.addPath(folder);
}

std::optional<RecordingProgram::Run> RecordingProgram::takeRun()
{
    const QString environmentFile = path_ + QStringLiteral(".environment");
    const std::optional<QByteArray> environment = platform::readFile(environmentFile);
    if (!environment)
        return std::nullopt;
    Run run;
    for (const QByteArray& argument :
         entriesOf(platform::readFile(path_ + QStringLiteral(".arguments")).value_or(QByteArray())))
        run.arguments << QString::fromLocal8Bit(argument);
    for (const QByteArray& entry : entriesOf(*environment)) {
        const qsizetype equals = entry.indexOf('=');
        run.environment.insert(QString::fromLocal8Bit(entry.left(equals)),
                               QString::fromLocal8Bit(entry.mid(equals + 1)));
    }
    QFile::remove(environmentFile);
    return run;
}
