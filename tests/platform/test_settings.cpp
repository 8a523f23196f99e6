/*
 * Exercises SettingsStore, which keeps byte values under an application, a section and a key in
 * one file. A fresh store over the same file reads back what was saved, entries are kept apart by
 * application and by section, the file is written readable by its owner only, and hand-written
 * sections are read with getInFileSection. Saves blocked by a file in place of a folder, a file
 * size limit or a full disk must fail with a number and a description naming the file, and must
 * leave the file's content and the folder listing as they were. defaultFilePath is checked under
 * XDG_CONFIG_HOME.
 */
#include "FileContent.h"
#include "FileSizeLimit.h"
#include "FullDisk.h"
#include "TempProgramFolder.h"
#include "platform/ApplicationName.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

using platform::SettingsStore;

// What keeps a save from being written.
enum class Obstacle { FileForFolder, FileSizeLimit, FullDisk };
// Registers Obstacle so it can be a QTest data column.
Q_DECLARE_METATYPE(Obstacle)

class SettingsStoreTest : public QObject {
    Q_OBJECT

private slots:
    void missingValueGivesTheDefault()
    {
        TempProgramFolder world;
        // A missing key gives the default passed in, or an empty array without one. Reading never
        // creates the file.
        QCOMPARE(world.settings().get("Vistrel", "Options", "Host", "fallback"), QByteArray("fallback"));
        QCOMPARE(world.settings().get("Vistrel", "Options", "Host"), QByteArray());
        QVERIFY(!QFile::exists(world.settings().filePath()));
    }

    void savedValuesComeBack_data()
    {
        QTest::addColumn<QByteArray>("value");
        // Holds all 256 byte values in order, including NUL and bytes that are not valid text.
        QByteArray everyCode;
        for (int code = 0; code < 256; ++code)
            everyCode.append(char(code));
        QTest::newRow("plain") << QByteArray("www.example.org");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("commas and quotes") << QByteArray("a,\"b\", c ;d=e");
        QTest::newRow("INI markers") << QByteArray("@ByteArray(x) [s] #c");
        QTest::newRow("every code") << everyCode;
    }

    void savedValuesComeBack()
    {
        QFETCH(QByteArray, value);
        TempProgramFolder world;
        QVERIFY(world.settings().save("Vistrel", "Options", "Value", value));
        // A second store over the same file reads what the first one saved.
        const SettingsStore reopened(world.settings().filePath());
        QCOMPARE(reopened.get("Vistrel", "Options", "Value", "unset"), value);
    }

    void applicationsAndSectionsAreSeparate()
    {
        TempProgramFolder world;
        SettingsStore& store = world.settings();
        QVERIFY(store.save("Vistrel", "Window", "Top", "1"));
        QVERIFY(store.save("Vistrel", "Colours", "Top", "2"));
        QVERIFY(store.save("Other", "Window", "Top", "3"));
        // Saving the same application, section and key again replaces the value; the other two
        // entries keep theirs.
        QVERIFY(store.save("Vistrel", "Window", "Top", "4")); // replaces the first
        QCOMPARE(store.get("Vistrel", "Window", "Top"), QByteArray("4"));
        QCOMPARE(store.get("Vistrel", "Colours", "Top"), QByteArray("2"));
        QCOMPARE(store.get("Other", "Window", "Top"), QByteArray("3"));
    }

    // A section a user writes by hand, outside every application's own, beside the
    // store's values of the same name.
    void fileSectionIsReadApartFromTheApplications()
    {
        TempProgramFolder world;
        SettingsStore& store = world.settings();
        QVERIFY(store.save("Vistrel", "SupportChat", "ListenPort", "1"));
        QFile file(store.filePath());
        QVERIFY(file.open(QIODevice::Append));
        // The leading newline puts the section header on a line of its own after the store's text.
        file.write("\n[SupportChat]\nListenPort=21001\n");
        file.close();
        QCOMPARE(store.getInFileSection("SupportChat", "ListenPort"), QByteArray("21001"));
        QCOMPARE(store.get("Vistrel", "SupportChat", "ListenPort"), QByteArray("1"));
        QCOMPARE(store.getInFileSection("SupportChat", "EMessagePort", "absent"), QByteArray("absent"));
        // "Vistrel" is an application, not a hand-written section, so getInFileSection gives the
        // default for it.
        QCOMPARE(store.getInFileSection("Vistrel", "SupportChat", "absent"), QByteArray("absent"));
    }

    void fileIsReadableByTheOwnerOnly()
    {
        TempProgramFolder world;
        QVERIFY(world.settings().save("Vistrel", "Login", "Password", "secret"));
        QVERIFY(world.settings().save("Vistrel", "Login", "User", "ann"));
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(world.settings().filePath()).constData(), &status), 0);
        // Masking keeps the permission bits; 0600 is read and write for the owner and nothing for
        // others.
        QCOMPARE(int(status.st_mode & 0777), 0600);
    }

    void saveThatCannotWriteSaysWhy_data()
    {
        QTest::addColumn<Obstacle>("obstacle");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("kind");
        // Each row gives the failure number the save must report and the text that comes before ":
        // " and the path.
        QTest::newRow("its folder is a regular file") << Obstacle::FileForFolder << 75 << "Path/File access error";
        QTest::newRow("a write cut short") << Obstacle::FileSizeLimit << 57 << "Device I/O error";
        QTest::newRow("a full disk") << Obstacle::FullDisk << 61 << "Disk full";
    }

    // A save that cannot be written says why, as the program's own files do, naming the
    // file; the file keeps what it held, and nothing is left beside it.
    void saveThatCannotWriteSaysWhy()
    {
        QFETCH(Obstacle, obstacle);
        QFETCH(int, number);
        QFETCH(QString, kind);
        TempProgramFolder world;
        QString path = world.filePath("settings.ini");
        // A regular file named not-a-folder stands where the store's folder should be, so the file
        // can never be created.
        if (obstacle == Obstacle::FileForFolder) {
            QFile blocker(world.filePath("not-a-folder"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            path = world.filePath("not-a-folder/settings.ini");
        }
        SettingsStore store(path);
        // For the other obstacles, an earlier save of "old" gives content that must survive the
        // failed save.
        if (obstacle != Obstacle::FileForFolder)
            QVERIFY(store.save("Vistrel", "Options", "Host", "old"));
        const QByteArray contentBefore = fileContent(path);
        // Listed before the save so that any file left beside it shows up as a difference.
        const QStringList filesBefore = QDir(world.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        platform::Expected<void> saved;
        const auto save = [&] { saved = store.save("Vistrel", "Options", "Host", "new"); };
        switch (obstacle) {
        case Obstacle::FileForFolder: save(); break;
        case Obstacle::FileSizeLimit: {
            // The limit is in force only inside this block, around the single save.
            FileSizeLimit limit(3);
            save();
            break;
        }
        case Obstacle::FullDisk:
            // runOnAFullDisk returns false where no full disk is available, and the case is then
            // skipped.
            if (!runOnAFullDisk(save))
                QSKIP("No full disk to stand in with here (FullDisk.h)");
            break;
        }

        QVERIFY(!saved);
        QCOMPARE(saved.failure().number, number);
        QCOMPARE(saved.failure().description, kind + ": " + path);
        QCOMPARE(fileContent(path), contentBefore);
        QCOMPARE(QDir(world.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), filesBefore);
    }

    // The user's store stands in a folder of the program's name in the configuration
    // folder; a configuration folder that is a regular file (which stops root too) makes
    // every save fail, naming the file.
    void theUsersStoreUnderAConfigurationFolderThatIsAFile()
    {
        TempProgramFolder world;
        QFile blocker(world.filePath("config"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Both the value and whether the variable was set are kept, because an empty value and an
        // unset variable differ. They are restored right after the path is read, so no later code
        // sees the change.
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(world.filePath("config")));
        const QString path = SettingsStore::defaultFilePath();
        if (wasSet)
            qputenv("XDG_CONFIG_HOME", saved);
        else
            qunsetenv("XDG_CONFIG_HOME");

        // The path is the configuration folder, the program's name and settings.ini.
        QCOMPARE(path, world.filePath("config/") + QLatin1String(platform::kApplicationName) + "/settings.ini");
        const platform::Expected<void> written = SettingsStore(path).save("Vistrel", "Options", "Host", "x");
        QVERIFY(!written);
        // Writing under a configuration "folder" that is a regular file fails with the same
        // description as the first obstacle row, naming the file.
        QCOMPARE(written.failure().description, "Path/File access error: " + path);
    }
};

QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "test_settings.moc"
