/*
 * Tests the icon box state kept in OptionSettings.txt and the icon and tip switches kept in the
 * settings store. Each test first creates a TempProgramFolder. readIconBoxStateFile and
 * writeIconBoxStateFile take no folder, yet they read what putFile wrote into that folder. The
 * file cases cover parsing of the first line, the exact bytes written, owner-only permissions and
 * keeping the old file when a write fails. The OptionSwitches cases cover the default of 1, the
 * plain-digit stored text, parsing of stored text and reporting of saves that fail.
 */
#include "FileContent.h"
#include "FilePermissions.h"
#include "FileSizeLimit.h"
#include "TempProgramFolder.h"
#include "tools/OptionSettingsFile.h"
#include "tools/OptionSwitches.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

// Lets QTest::addColumn and QFETCH carry std::optional<int> as a data column.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// Must match the file name the functions under test use, since the tests inspect and block that
// path directly.
constexpr char kFileName[] = "OptionSettings.txt";

// Writes the bytes exactly as given, adding no line end. A failed QVERIFY or QCOMPARE here returns
// only from this helper, but the test is still marked failed.
void putFile(const TempProgramFolder& folder, const QByteArray& content)
{
    QFile file(folder.filePath(kFileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

} // namespace

class OptionSettingsTest : public QObject {
    Q_OBJECT

private slots:
    // Rows expecting an empty optional are the cases where the reader gives no state at all: 7, -1
    // or an overflowing number. Text that is no number, an empty first line and a missing file all
    // read as 0.
    void fileReadsTheIconBoxState_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("content");
        QTest::addColumn<std::optional<int>>("state");
        // An empty optional, named for the box being left as it is.
        const std::optional<int> unchanged;
        QTest::newRow("missing") << std::optional<QByteArray>() << std::optional(0);
        QTest::newRow("empty") << std::optional<QByteArray>("") << std::optional(0);
        QTest::newRow("unticked") << std::optional<QByteArray>(" 0\r\n") << std::optional(0);
        QTest::newRow("ticked") << std::optional<QByteArray>(" 1\r\n") << std::optional(1);
        QTest::newRow("greyed") << std::optional<QByteArray>(" 2\r\n") << std::optional(2);
        QTest::newRow("no blank, no line end") << std::optional<QByteArray>("1") << std::optional(1);
        QTest::newRow("quoted") << std::optional<QByteArray>("\"1\"\r\n") << std::optional(1);
        QTest::newRow("not a number") << std::optional<QByteArray>("abc\r\n") << std::optional(0);
        QTest::newRow("number then text") << std::optional<QByteArray>(" 1abc\r\n") << std::optional(1);
        QTest::newRow("seven") << std::optional<QByteArray>(" 7\r\n") << unchanged;
        QTest::newRow("negative") << std::optional<QByteArray>(" -1\r\n") << unchanged;
        QTest::newRow("huge") << std::optional<QByteArray>(" 99999999999999999999999\r\n") << unchanged;
        // Halves round to the even integer: 1.5 gives 2 and 0.5 gives 0.
        QTest::newRow("half rounds to even, up") << std::optional<QByteArray>(" 1.5\r\n") << std::optional(2);
        QTest::newRow("half rounds to even, down") << std::optional<QByteArray>(" 0.5\r\n") << std::optional(0);
        // Only the first item of the first line counts, so ", 0" and the second line " 7" are
        // ignored.
        QTest::newRow("later items ignored") << std::optional<QByteArray>(" 1, 0\r\n 7\r\n") << std::optional(1);
        QTest::newRow("empty first line") << std::optional<QByteArray>("\r\n 1\r\n") << std::optional(0);
        // The explicit length 5 keeps the embedded zero byte, which would otherwise end the
        // literal.
        QTest::newRow("binary damage") << std::optional<QByteArray>(QByteArray("\xff\x00\r 1", 5)) << std::optional(0);
    }
    void fileReadsTheIconBoxState()
    {
        QFETCH(std::optional<QByteArray>, content);
        QFETCH(std::optional<int>, state);
        TempProgramFolder folder;
        // For the "missing" row no file is written at all.
        if (content)
            putFile(folder, *content);
        QCOMPARE(readIconBoxStateFile(), state);
    }

    void fileWritesOneLineAndReadsItBack()
    {
        TempProgramFolder folder;
        // Each write replaces the previous one, so the file always holds exactly one line such as
        // " 2\r\n".
        for (const int state : {1, 0, 2}) {
            QVERIFY(writeIconBoxStateFile(state));
            QCOMPARE(fileContent(folder.filePath(kFileName)), ' ' + QByteArray::number(state) + "\r\n");
            QCOMPARE(readIconBoxStateFile(), std::optional(state));
        }
    }

    void fileIsOwnerOnly()
    {
        TempProgramFolder folder;
        QVERIFY(writeIconBoxStateFile(1));
        // 0600 is read and write for the owner only.
        QCOMPARE(permissionBits(folder.filePath(kFileName)), 0600);

        // A file that others could read becomes owner-only when it is replaced.
        QVERIFY(QFile::setPermissions(folder.filePath(kFileName),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        // Replacing the file does not carry over the wider group and other read bits set just
        // above.
        QVERIFY(writeIconBoxStateFile(0));
        QCOMPARE(permissionBits(folder.filePath(kFileName)), 0600);
    }

    void failedWriteKeepsTheOldFile()
    {
        TempProgramFolder folder;
        QVERIFY(writeIconBoxStateFile(1));
        {
            // " 0\r\n" is 4 bytes, so a 2-byte limit makes the write fail. The limit ends with
            // this block, before the checks below.
            FileSizeLimit limit(2);
            const platform::Expected<void> result = writeIconBoxStateFile(0);
            QVERIFY(!result);
            QVERIFY(!result.failure().description.isEmpty());
        }
        // The old content survives byte for byte after the failed write.
        QCOMPARE(fileContent(folder.filePath(kFileName)), QByteArray(" 1\r\n"));
        QCOMPARE(readIconBoxStateFile(), std::optional(1));
    }

    void folderInTheFilesPlaceIsAFailure()
    {
        TempProgramFolder folder;
        // A directory now stands where the file would go.
        QVERIFY(QDir(folder.path()).mkdir(kFileName));
        const platform::Expected<void> result = writeIconBoxStateFile(1);
        QVERIFY(!result);
        QVERIFY(!result.failure().description.isEmpty());
        QVERIFY(QFileInfo(folder.filePath(kFileName)).isDir());
        // The directory reads as 0, the same as a missing file.
        QCOMPARE(readIconBoxStateFile(), std::optional(0));
    }

    void switchesReadOneWhenAbsent()
    {
        TempProgramFolder folder;
        const OptionSwitches switches(folder.settings());
        // A store that holds neither switch reads both as 1.
        QCOMPARE(switches.iconBoxState(), std::optional(1));
        QCOMPARE(switches.tipBoxState(), std::optional(1));
    }

    void switchesAreStoredAsPlainDigits()
    {
        TempProgramFolder folder;
        OptionSwitches switches(folder.settings());
        QVERIFY(switches.saveIconBoxState(0));
        QVERIFY(switches.saveTipBoxState(0));
        QVERIFY(switches.saveTipBoxState(1));
        platform::SettingsStore& store = folder.settings();
        // States are stored as bare digits. The tip switch was saved 0 and then 1, and the last
        // save wins.
        QCOMPARE(store.get("Vistrel", "OptionsIcons", "Show Icons"), QByteArray("0"));
        QCOMPARE(store.get("Vistrel", "Options", "Show Tips at Startup"), QByteArray("1"));
        QCOMPARE(switches.iconBoxState(), std::optional(0));
        QCOMPARE(switches.tipBoxState(), std::optional(1));
        QVERIFY(switches.saveTipBoxState(0));
        QCOMPARE(switches.tipBoxState(), std::optional(0));
        QCOMPARE(switches.iconBoxState(), std::optional(0));
    }

    void storedTextThatIsNoStateLeavesTheBox_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<std::optional<int>>("state");
        const std::optional<int> unchanged;
        // Stored text is trimmed and fractions are rounded. Unlike the file reader, empty text or
        // trailing text such as "1x" gives no state.
        QTest::newRow("blanks around") << QByteArray(" 1 ") << std::optional(1);
        QTest::newRow("greyed") << QByteArray("2") << std::optional(2);
        QTest::newRow("fraction") << QByteArray("0.4") << std::optional(0);
        QTest::newRow("empty") << QByteArray("") << unchanged;
        QTest::newRow("not a number") << QByteArray("abc") << unchanged;
        QTest::newRow("number then text") << QByteArray("1x") << unchanged;
        QTest::newRow("out of range") << QByteArray("7") << unchanged;
        QTest::newRow("negative") << QByteArray("-1") << unchanged;
    }
    void storedTextThatIsNoStateLeavesTheBox()
    {
        QFETCH(QByteArray, stored);
        QFETCH(std::optional<int>, state);
        TempProgramFolder folder;
        QVERIFY(folder.settings().save("Vistrel", "OptionsIcons", "Show Icons", stored));
        QVERIFY(folder.settings().save("Vistrel", "Options", "Show Tips at Startup", stored));
        const OptionSwitches switches(folder.settings());
        QCOMPARE(switches.iconBoxState(), state);
        QCOMPARE(switches.tipBoxState(), state);
    }

    void switchSaveThatFailsIsReported()
    {
        TempProgramFolder folder;
        QFile blocker(folder.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The store's folder would have to be the regular file "blocker", so nothing can be
        // written there.
        platform::SettingsStore blocked(folder.filePath(QStringLiteral("blocker/settings.ini")));
        OptionSwitches switches(blocked);
        QVERIFY(!switches.saveIconBoxState(0));
        QVERIFY(!switches.saveTipBoxState(0));
        // After a failed save the switch still reads the default of 1.
        QCOMPARE(switches.iconBoxState(), std::optional(1));
        // A state the store holds already (1, for a switch it does not hold) is not
        // written again, so it cannot fail.
        QVERIFY(switches.saveIconBoxState(1));
        QVERIFY(switches.saveTipBoxState(1));
    }
};

// Runs under a QCoreApplication with no GUI.
QTEST_GUILESS_MAIN(OptionSettingsTest)
#include "test_optionsettings.moc"
