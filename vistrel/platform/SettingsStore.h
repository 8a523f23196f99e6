#pragma once
// Per-application settings by application, section and key, kept in one INI
// file. It stands in for the desktop registry that settings were kept in.
#include "platform/Expected.h"

#include <QByteArray>
#include <QString>

namespace platform {

class SettingsStore {
public:
    // The store keeps its values in the INI file at filePath; the file and its
    // folder are created on the first save, the file readable by the owner only
    // since a setting may be a password.
    explicit SettingsStore(QString filePath);

    // The user's own store: settings.ini in a folder of the program's name
    // (ApplicationName.h) in the user's configuration folder.
    static QString defaultFilePath();

    const QString& filePath() const { return filePath_; }

    // Values are the program's 8-bit texts. Application, section and key are
    // plain names without '/' or '\'.
    QByteArray get(const QByteArray& application, const QByteArray& section, const QByteArray& key,
                   const QByteArray& defaultValue = {}) const;
    // A value of a section of the file's own, outside every application's section, as
    // a user writes it by hand ("[SupportChat]", "ListenPort=21001").
    QByteArray getInFileSection(const QByteArray& section, const QByteArray& key,
                                const QByteArray& defaultValue = {}) const;
    // Fails when the file could not be written, and the value is lost: 61 "Disk full"
    // when there is no room for it, 57 "Device I/O error" when a write is cut short, 75
    // "Path/File access error" otherwise (its folder cannot be made or written); the
    // description names the file after the kind, as for the program's text files.
    Expected<void> save(const QByteArray& application, const QByteArray& section, const QByteArray& key,
                        const QByteArray& value);

private:
    // QSettings tells only that the file could not be written. A trial write of `bytes`
    // bytes where the file is, by the program's own writer, meets the same cause and
    // tells its kind, as it does for every file the program writes; a cause that it
    // does not meet (the lock QSettings takes) is said as an access error.
    Failure writeFailure(qint64 bytes) const;

    // The value at a path of the file ("Section/Key"), or defaultValue when absent.
    QByteArray valueAt(const QString& path, const QByteArray& defaultValue) const;

    QString filePath_;
};

// The settings store currently installed (see Services.h).
SettingsStore& settingsStore();

} // namespace platform
