/*
 * Reads and writes settings through QSettings on one INI file, opening it anew for each get and
 * save, with names and values converted between the program's 8-bit texts and Qt strings by the
 * Cp1252 helpers. A save first makes sure the file exists owner-only, and on any failure a trial
 * write of about the file's new size names the cause.
 */
#include "platform/SettingsStore.h"

#include "platform/ApplicationName.h"
#include "platform/Codec.h"
#include "platform/Services.h"
#include "platform/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString settingsKey(const QByteArray& application, const QByteArray& section, const QByteArray& key)
{
    // Example: application "App", section "Net", key "Port" give the path "App/Net/Port", which
    // QSettings keeps under the INI group [App].
    return fromCp1252(application) + u'/' + fromCp1252(section) + u'/' + fromCp1252(key);
}

// QSettings replaces the file atomically and keeps the permissions of the file
// it replaces, so creating it owner-only first keeps every later version so.
bool createOwnerOnly(const QString& filePath)
{
    if (QFileInfo::exists(filePath))
        return QFile::setPermissions(filePath, kOwnerOnly);
    if (!QDir().mkpath(QFileInfo(filePath).absolutePath()))
        return false;
    QFile file(filePath);
    // NewOnly opens only a file that does not exist yet; the empty file is left for QSettings to
    // fill.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
}

} // namespace

SettingsStore::SettingsStore(QString filePath) : filePath_(std::move(filePath))
{
}

QString SettingsStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/'
        + QLatin1String(kApplicationName) + QStringLiteral("/settings.ini");
}

QByteArray SettingsStore::get(const QByteArray& application, const QByteArray& section, const QByteArray& key,
                              const QByteArray& defaultValue) const
{
    return valueAt(settingsKey(application, section, key), defaultValue);
}

QByteArray SettingsStore::getInFileSection(const QByteArray& section, const QByteArray& key,
                                           const QByteArray& defaultValue) const
{
    return valueAt(fromCp1252(section) + u'/' + fromCp1252(key), defaultValue);
}

QByteArray SettingsStore::valueAt(const QString& path, const QByteArray& defaultValue) const
{
    const QSettings settings(filePath_, QSettings::IniFormat);
    const QVariant value = settings.value(path);
    // A stored empty value is valid and comes back empty, not as defaultValue.
    return value.isValid() ? toCp1252(value.toString()) : defaultValue;
}

Expected<void> SettingsStore::save(const QByteArray& application, const QByteArray& section, const QByteArray& key,
                                   const QByteArray& value)
{
    // When the file cannot be created or made owner-only, nothing is written and the failure path
    // below runs.
    if (createOwnerOnly(filePath_)) {
        QSettings settings(filePath_, QSettings::IniFormat);
        settings.setValue(settingsKey(application, section, key), fromCp1252(value));
        settings.sync();
        if (settings.status() == QSettings::NoError)
            return {};
    }
    // About as many bytes as the file is to hold: what it holds, and the new entry with
    // its brackets, separators and line end.
    return writeFailure(QFileInfo(filePath_).size() + application.size() + section.size() + key.size() + value.size()
                        + 8);
}

Failure SettingsStore::writeFailure(qint64 bytes) const
{
    const std::optional<Failure> cause = trialWriteFailure(filePath_, bytes);
    // Without a cause from the trial write, the failure is the access error 75.
    return namingFile(cause.value_or(Failure{75, QStringLiteral("Path/File access error")}), filePath_);
}

SettingsStore& settingsStore()
{
    return *services().settings;
}

} // namespace platform
