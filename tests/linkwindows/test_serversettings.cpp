/*
 * Checks the server settings window and the reader of ServerSettings.txt against a fresh
 * FolderWithWindows built in init for each test function. Loading leaves the window hidden with
 * its design values and writes no file. Saving writes just the two addresses as raw CRLF lines,
 * one byte per character, replaces the whole file and closes the window with a single OK box. A
 * failed save keeps the old file and the open window. Closing only hides, keeping unsaved text.
 * Reading takes the first value of each line, so the writer and reader do not treat commas and
 * quotes alike.
 */
#include "Control.h"
#include "FileContent.h"
#include "FileSizeLimit.h"
#include "FolderWithWindows.h"
#include "OpenForm.h"
#include "TestWindows.h"
#include "link/ServerSettingsFile.h"
#include "linkwindows/ServerSettingsWindow.h"
#include "platform/TextFiles.h"
#include "platform/Twips.h"
#include "ui/ToolbarState.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace {

} // namespace

class ServerSettingsTest : public QObject {
    Q_OBJECT

private:
    // Gives the tests the file paths and the recorded dialog boxes of this test function's own
    // folder.
    std::optional<FolderWithWindows> folder;

private slots:
    void init() { folder.emplace(); }
    void cleanup() { folder.reset(); }

    // No file exists yet, so the boxes hold what the window was built with. Both ports read 80,
    // and only the reflector port is editable.
    void loadLeavesTheWindowHiddenWithDesignValues()
    {
        ServerSettingsWindow& window = testWindows().link.serverSettings();
        QVERIFY(!window.isVisible());
        QVERIFY(control<QLineEdit>(window, "txtIPAddress")->text().isEmpty());
        QVERIFY(control<QLineEdit>(window, "txtIPAddressBackUp")->text().isEmpty());
        QCOMPARE(control<QLineEdit>(window, "txtPort")->text(), QString("80"));
        QCOMPARE(control<QLineEdit>(window, "txtViewerPort")->text(), QString("80"));
        QVERIFY(control<QLineEdit>(window, "txtPort")->isEnabled());
        QVERIFY(!control<QLineEdit>(window, "txtViewerPort")->isEnabled());
        // The design size is given in twips and converted by platform::twips to compare with the
        // widget's pixels.
        QCOMPARE(window.size(), QSize(platform::twips(5850), platform::twips(3330)));
        QCOMPARE(control<QPushButton>(window, "Command1")->text(), QString("Save Settings"));
        QVERIFY(!QFile::exists(folder->filePath("ServerSettings.txt")));
    }

    void saveWritesTheTwoAddressesAsRawLines_data()
    {
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("backup");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("two addresses") << "reflector.example.net"
                                       << "10.1.2.3" << QByteArray("reflector.example.net\r\n10.1.2.3\r\n");
        QTest::newRow("both empty") << ""
                                    << "" << QByteArray("\r\n\r\n");
        // Saving adds no quoting or trimming. Such a line does not read back unchanged: the reader
        // skips the leading blank and stops at the comma.
        QTest::newRow("kept as typed: blanks, comma, quotes")
            << " a.example ,b"
            << "\"quoted\"" << QByteArray(" a.example ,b\r\n\"quoted\"\r\n");
        // é becomes 0xE9 and € 0x80, one Windows-1252 byte each, with no UTF-8.
        QTest::newRow("one byte per character")
            << QString::fromUtf8("h\u00e9te") << QString::fromUtf8("\u20ac") << QByteArray("h\xe9te\r\n\x80\r\n");
    }
    void saveWritesTheTwoAddressesAsRawLines()
    {
        QFETCH(QString, primary);
        QFETCH(QString, backup);
        QFETCH(QByteArray, bytes);
        ServerSettingsWindow& window = openForm(testWindows().link.serverSettings);
        control<QLineEdit>(window, "txtIPAddress")->setText(primary);
        control<QLineEdit>(window, "txtIPAddressBackUp")->setText(backup);
        // The port is set to show it is not written: the file holds only the two address lines,
        // yet the box keeps 8080.
        control<QLineEdit>(window, "txtPort")->setText("8080");

        control<QPushButton>(window, "Command1")->click();

        QCOMPARE(fileContent(folder->filePath("ServerSettings.txt")), bytes);
        QCOMPARE(folder->dialogs().messageTexts(), QStringList{"Server Settings Saved..."});
        const platform::MessageBoxRequest& box = folder->dialogs().messageBoxes().first();
        // The success message is a plain OK box without an icon.
        QCOMPARE(box.buttons, platform::MessageButtons::Ok);
        QCOMPARE(box.icon, platform::MessageIcon::None);
        // The save closes the window, which only hides it: the boxes keep their values.
        QVERIFY(!window.isVisible());
        QCOMPARE(control<QLineEdit>(window, "txtIPAddress")->text(), primary);
        QCOMPARE(control<QLineEdit>(window, "txtIPAddressBackUp")->text(), backup);
        QCOMPARE(control<QLineEdit>(window, "txtPort")->text(), QString("8080"));
    }

    // A second save rewrites the file rather than appending. An empty backup gives an empty second
    // line, so the file is exactly "b" and two CRLFs.
    void aSecondSaveReplacesTheFile()
    {
        // The window is never opened: save works on the hidden window too.
        ServerSettingsWindow& window = testWindows().link.serverSettings();
        control<QLineEdit>(window, "txtIPAddress")->setText("first.example.net");
        control<QLineEdit>(window, "txtIPAddressBackUp")->setText("first-backup.example.net");
        window.save();
        control<QLineEdit>(window, "txtIPAddress")->setText("b");
        control<QLineEdit>(window, "txtIPAddressBackUp")->clear();
        window.save();
        QCOMPARE(fileContent(folder->filePath("ServerSettings.txt")), QByteArray("b\r\n\r\n"));
    }

    void failedSaveKeepsTheOldFileAndReportsNoSuccess()
    {
        // Seeds an old file that the failed save must leave byte for byte.
        QVERIFY(platform::writeRawLines(folder->filePath("ServerSettings.txt"), {"old.example.net", "old-backup"}));
        ServerSettingsWindow& window = openForm(testWindows().link.serverSettings);
        // A 4096-character address cannot fit under the 16-byte size limit set below, so the write
        // fails.
        control<QLineEdit>(window, "txtIPAddress")->setText(QString(4096, 'x'));
        control<QLineEdit>(window, "txtIPAddressBackUp")->setText("new-backup");
        {
            // The block confines the limit to this one save, so the checks after it read the file
            // normally.
            FileSizeLimit limit(16);
            window.save();
        }
        QCOMPARE(fileContent(folder->filePath("ServerSettings.txt")), QByteArray("old.example.net\r\nold-backup\r\n"));
        const QStringList shown = folder->dialogs().messageTexts();
        // Exactly one box, with some text but not the success message.
        QCOMPARE(shown.size(), 1);
        QVERIFY(!shown.first().isEmpty());
        QVERIFY(!shown.first().contains("Saved"));
        // Nothing was saved, so the window stays open with what the user typed.
        QVERIFY(window.isVisible());
        QCOMPARE(control<QLineEdit>(window, "txtIPAddressBackUp")->text(), QString("new-backup"));
    }

    void closingHidesAndKeepsUnsavedValues()
    {
        QVERIFY(platform::writeRawLines(folder->filePath("ServerSettings.txt"), {"saved", "saved-backup"}));
        // Two toolbar entries are set, so the test can show that closing clears only this window's
        // own entry.
        testKit().toolbar.setActive(ui::ToolbarEntry::ServerSettings, true);
        testKit().toolbar.setActive(ui::ToolbarEntry::Status, true);
        ServerSettingsWindow& window = openForm(testWindows().link.serverSettings);
        control<QLineEdit>(window, "txtIPAddress")->setText("typed.example.net");
        control<QLineEdit>(window, "txtPort")->setText("81");

        // close returning false means the close was refused. The window hides instead and stays
        // made, as the next lines check.
        QVERIFY(!window.close());

        QVERIFY(!window.isVisible());
        QVERIFY(testWindows().link.serverSettings.isMade());
        QVERIFY(!testKit().toolbar.isActive(ui::ToolbarEntry::ServerSettings));
        QVERIFY(testKit().toolbar.isActive(ui::ToolbarEntry::Status)); // another window's entry stays
        QCOMPARE(fileContent(folder->filePath("ServerSettings.txt")), QByteArray("saved\r\nsaved-backup\r\n"));

        // Reopening gives back the same object, still holding the unsaved address and port.
        ServerSettingsWindow& again = openForm(testWindows().link.serverSettings);
        QCOMPARE(&again, &window);
        QCOMPARE(control<QLineEdit>(again, "txtIPAddress")->text(), QString("typed.example.net"));
        QCOMPARE(control<QLineEdit>(again, "txtPort")->text(), QString("81"));
    }

    void readingTheFileTakesTheFirstValueOfEachLine_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("primary");
        QTest::addColumn<QByteArray>("backup");
        QTest::newRow("as written") << QByteArray("a.example\r\nb.example\r\n") << QByteArray("a.example")
                                    << QByteArray("b.example");
        QTest::newRow("comma ends the address, the next line stays the backup")
            << QByteArray("a.example,extra\r\nb.example\r\n") << QByteArray("a.example") << QByteArray("b.example");
        // Blanks before the quote are skipped, and the quotes keep the comma inside the address.
        QTest::newRow("quoted address, comma inside kept")
            << QByteArray("\"a,example\"\r\n  \"b\"\r\n") << QByteArray("a,example") << QByteArray("b");
        // Only blanks are skipped: a leading tab stays part of the backup address.
        QTest::newRow("leading blanks skipped")
            << QByteArray("   a\r\n\tb\r\n") << QByteArray("a") << QByteArray("\tb");
        QTest::newRow("two empty lines") << QByteArray("\r\n\r\n") << QByteArray() << QByteArray();
        QTest::newRow("one line") << QByteArray("only.example\r\n") << QByteArray("only.example") << QByteArray();
        QTest::newRow("one line without line end") << QByteArray("only") << QByteArray("only") << QByteArray();
        QTest::newRow("LF line ends") << QByteArray("a\nb\n") << QByteArray("a") << QByteArray("b");
        QTest::newRow("empty file") << QByteArray() << QByteArray() << QByteArray();
        // Only the first two lines are read; a third is ignored.
        QTest::newRow("more lines than two") << QByteArray("a\r\nb\r\nc\r\n") << QByteArray("a") << QByteArray("b");
        QTest::newRow("8-bit bytes") << QByteArray("h\xe9te\r\n\x80\r\n") << QByteArray("h\xe9te")
                                     << QByteArray("\x80");
    }
    void readingTheFileTakesTheFirstValueOfEachLine()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, primary);
        QFETCH(QByteArray, backup);
        // Writes the content bytes exactly, so each row tests the reader alone.
        QVERIFY(platform::writeFileAtomically(folder->filePath("ServerSettings.txt"), content));
        const ServerAddresses read = readServerSettingsFile();
        QCOMPARE(read.primary, primary);
        QCOMPARE(read.backup, backup);
    }

    // A missing file is no error: both addresses come back empty.
    void readingAMissingFileGivesEmptyAddresses()
    {
        const ServerAddresses read = readServerSettingsFile();
        QVERIFY(read.primary.isEmpty());
        QVERIFY(read.backup.isEmpty());
    }

    void savedAddressesComeBack()
    {
        ServerSettingsWindow& window = testWindows().link.serverSettings();
        control<QLineEdit>(window, "txtIPAddress")->setText(QString::fromUtf8("r\u00e9flector.example"));
        control<QLineEdit>(window, "txtIPAddressBackUp")->setText("192.168.0.7");
        window.save();
        const ServerAddresses read = readServerSettingsFile();
        // The literal is split because "\xe9f" would read as one hex escape taking the f.
        QCOMPARE(read.primary,
                 QByteArray("r\xe9"
                            "flector.example"));
        QCOMPARE(read.backup, QByteArray("192.168.0.7"));
    }
};

// QTEST_MAIN supplies main, and the moc include is needed for the Q_OBJECT class defined here.
QTEST_MAIN(ServerSettingsTest)
#include "test_serversettings.moc"
