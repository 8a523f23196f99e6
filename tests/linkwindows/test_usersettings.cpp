/*
 * Tests the user settings window with the files it works with: UserSettings.txt, which save writes
 * and loading reads, and Showform.txt, which its check box writes. The file tests cover round
 * trips, exact bytes, permissions, damaged input and refused or failed saves, each leaving the old
 * file and at most one message. The window tests cover typing limits and refused characters,
 * closing, and retry. Messages go to the folder's scripted dialogs and are read back as text.
 * saveAndReload drops every window after saving, so the values checked afterwards come from the
 * file alone.
 */
#include "Control.h"
#include "FileContent.h"
#include "FilePermissions.h"
#include "FileSizeLimit.h"
#include "FolderWithWindows.h"
#include "OpenForm.h"
#include "TestWindows.h"
#include "link/ShowformFile.h"
#include "link/UserSettingsFile.h"
#include "linkwindows/UserSettingsWindow.h"
#include "platform/Codec.h"
#include "platform/TextFiles.h"
#include "ui/ToolbarState.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <optional>

using platform::fromCp1252;

namespace {

// The text of the given character codes.
QByteArray codes(int first, int last)
{
    // For example, codes(1, 3) gives the three bytes 1, 2 and 3. char(code) wraps codes above 127
    // to negative chars, but the stored bytes are the ones asked for.
    QByteArray text;
    for (int code = first; code <= last; ++code)
        text += char(code);
    return text;
}

// Saves the window's values, forgets every window and loads the user settings afresh.
UserSettingsWindow& saveAndReload()
{
    // After startAnew the window is loaded again from the file, so callers use the returned
    // reference.
    testWindows().link.userSettings().save();
    currentTestWindows().startAnew();
    return testWindows().link.userSettings();
}

} // namespace

class UserSettingsTest : public QObject {
    Q_OBJECT

private:
    std::optional<FolderWithWindows> folder;

    void writeUserSettings(const QByteArray& content)
    {
        QVERIFY(platform::writeFileAtomically(folder->filePath("UserSettings.txt"), content));
    }

private slots:
    void init() { folder.emplace(); }
    void cleanup() { folder.reset(); }

    void roundTripThroughTheFile_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("password");
        // An empty password must come back empty, not as a leftover or a default.
        QTest::newRow("empty password") << "alice"
                                        << "17"
                                        << "";
        QTest::newRow("ten characters") << "bob"
                                        << "4711"
                                        << "Pa55w0rd!?";
        // A comma and leading and trailing blanks are kept whole, inside the quotes.
        QTest::newRow("comma in the name") << "smith, john"
                                           << "1"
                                           << "x";
        QTest::newRow("blanks around the name") << "  spaced  "
                                                << "2"
                                                << " p w ";
        // The password is made of bytes 128 to 137, turned into the characters the box holds.
        QTest::newRow("8-bit characters")
            << QString::fromUtf8("J\u00f6rg \u20ac") << "3" << fromCp1252(codes(128, 137));
        QTest::newRow("codes 245-254") << "eve"
                                       << "9" << fromCp1252(codes(245, 254));
        QTest::newRow("control codes") << "c"
                                       << "0" << fromCp1252(codes(1, 10));
        // Even all-empty values must round-trip without any message.
        QTest::newRow("all empty") << ""
                                   << ""
                                   << "";
    }
    void roundTripThroughTheFile()
    {
        QFETCH(QString, userName);
        QFETCH(QString, userId);
        QFETCH(QString, password);
        UserSettingsWindow& window = testWindows().link.userSettings();
        control<QLineEdit>(window, "txtUserName")->setText(userName);
        control<QLineEdit>(window, "txtUserID")->setText(userId);
        control<QLineEdit>(window, "txtPassword")->setText(password);

        UserSettingsWindow& reloaded = saveAndReload();

        QVERIFY(folder->dialogs().messageTexts().isEmpty());
        QCOMPARE(control<QLineEdit>(reloaded, "txtUserName")->text(), userName);
        QCOMPARE(control<QLineEdit>(reloaded, "txtUserID")->text(), userId);
        QCOMPARE(control<QLineEdit>(reloaded, "txtPassword")->text(), password);
    }

    // Every code that the cipher brings back, beyond what the password box holds.
    void storedPasswordFormRestoresCodes0To254()
    {
        // Bytes 0 to 254, written straight to the file and read back.
        const QByteArray password = codes(0, 254);
        QVERIFY(writeUserSettingsFile({"n", "1", password}));
        const StoredUserSettings stored = readUserSettingsFile();
        // Each byte is stored as a decimal code, so 255 codes need 254 single blanks between them;
        // the pattern allows nothing else.
        QCOMPARE(stored.passwordCodes.count(' '), 254);
        QVERIFY(QRegularExpression("^[0-9]+( [0-9]+)*$").match(QString::fromLatin1(stored.passwordCodes)).hasMatch());
        QCOMPARE(passwordFromCodeList(stored.passwordCodes), password);
    }

    void fileFormatByteForByte()
    {
        // Each value is written in double quotes on its own line, ending in "\r\n". The password
        // is written as a list of numbers.
        UserSettingsWindow& window = testWindows().link.userSettings();
        control<QLineEdit>(window, "txtUserName")->setText("alice");
        control<QLineEdit>(window, "txtUserID")->setText("42");
        control<QLineEdit>(window, "txtPassword")->setText("abc");
        window.save();
        // "abc" under the fixed key, last cipher character first.
        QCOMPARE(fileContent(folder->filePath("UserSettings.txt")),
                 QByteArray("\"alice\"\r\n\"42\"\r\n\"13 6 130\"\r\n"));

        // An empty password is written as "", not dropped, so the line count stays three.
        control<QLineEdit>(window, "txtPassword")->clear();
        window.save();
        QCOMPARE(fileContent(folder->filePath("UserSettings.txt")), QByteArray("\"alice\"\r\n\"42\"\r\n\"\"\r\n"));
    }

    void fileIsReadableByItsOwnerOnly()
    {
        control<QLineEdit>(testWindows().link.userSettings(), "txtPassword")->setText("secret");
        testWindows().link.userSettings().save();
        // Only the owner may read and write the file, and the password never appears in it as
        // typed.
        QCOMPARE(permissionBits(folder->filePath("UserSettings.txt")), 0600);
        QVERIFY(!fileContent(folder->filePath("UserSettings.txt")).contains("secret"));
    }

    // With no file, every box is empty and no message is shown. The window stays hidden, and the
    // warning and Retry stay hidden too.
    void missingFileEmptiesEveryBox()
    {
        UserSettingsWindow& window = testWindows().link.userSettings();
        QVERIFY(control<QLineEdit>(window, "txtUserName")->text().isEmpty());
        QVERIFY(control<QLineEdit>(window, "txtUserID")->text().isEmpty()); // not the design-time "0"
        QVERIFY(control<QLineEdit>(window, "txtPassword")->text().isEmpty());
        QVERIFY(folder->dialogs().messageBoxes().isEmpty());
        QVERIFY(!window.isVisible());
        QVERIFY(!control<QLabel>(window, "lblWarning")->isVisibleTo(&window));
        QVERIFY(!control<QPushButton>(window, "cmdRetry")->isVisibleTo(&window));
    }

    void damagedFileNeverShiftsValues_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("userId");
        // The password is given as the code list it must decode to, which saves writing the
        // decoded bytes out.
        QTest::addColumn<QByteArray>("passwordCodes"); // the list the password must equal

        // Whatever is lost, each value is taken from its own line. A file with only one line fills
        // the name and leaves the ID and password empty.
        QTest::newRow("one line") << QByteArray("\"alice\"\r\n") << "alice"
                                  << "" << QByteArray();
        QTest::newRow("two lines, no end") << QByteArray("\"alice\"\r\n\"42\"") << "alice"
                                           << "42" << QByteArray();
        QTest::newRow("empty file") << QByteArray() << ""
                                    << "" << QByteArray();
        // Unquoted, only what comes before the first comma of each line is used.
        QTest::newRow("unquoted values with commas") << QByteArray("alice,bob\r\n42,43\r\n13 6 130,9\r\n") << "alice"
                                                     << "42" << QByteArray("13 6 130");
        // An unclosed quote ends at its line's end and never swallows the lines after it.
        QTest::newRow("unclosed quote stays on its line")
            << QByteArray("\"alice\r\n\"42\"\r\n\"13 6 130\"\r\n") << "alice"
            << "42" << QByteArray("13 6 130");
        // The code list is read up to the first bad entry. "13 6 x 130" keeps 13 6, while "6a" or
        // 999 stop after 13, and so does the empty entry between two blanks. A leading "-13" keeps
        // nothing.
        QTest::newRow("non-number ends the code list") << QByteArray("\"a\"\r\n\"1\"\r\n\"13 6 x 130\"\r\n") << "a"
                                                       << "1" << QByteArray("13 6");
        QTest::newRow("number with letters ends the list") << QByteArray("\"a\"\r\n\"1\"\r\n\"13 6a 130\"\r\n") << "a"
                                                           << "1" << QByteArray("13");
        QTest::newRow("code above 255 ends the list") << QByteArray("\"a\"\r\n\"1\"\r\n\"13 999 130\"\r\n") << "a"
                                                      << "1" << QByteArray("13");
        QTest::newRow("double blank ends the list") << QByteArray("\"a\"\r\n\"1\"\r\n\"13  6 130\"\r\n") << "a"
                                                    << "1" << QByteArray("13");
        QTest::newRow("negative number ends the list") << QByteArray("\"a\"\r\n\"1\"\r\n\"-13 6\"\r\n") << "a"
                                                       << "1" << QByteArray();
        // Here the first line's three bytes become the name, the lone quote on the second line
        // gives an empty ID, and the third line gives no password.
        QTest::newRow("binary garbage") << QByteArray("\x00\xff\x01\r\n\"\r\n\",,,\r\n", 14)
                                        << fromCp1252(QByteArray("\x00\xff\x01", 3)) << "" << QByteArray();
    }
    void damagedFileNeverShiftsValues()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, userName);
        QFETCH(QString, userId);
        QFETCH(QByteArray, passwordCodes);
        writeUserSettings(content);
        UserSettingsWindow& window = testWindows().link.userSettings();
        QCOMPARE(control<QLineEdit>(window, "txtUserName")->text(), userName);
        QCOMPARE(control<QLineEdit>(window, "txtUserID")->text(), userId);
        // The expected password is decoded the same way the window shows it.
        QCOMPARE(control<QLineEdit>(window, "txtPassword")->text(), fromCp1252(passwordFromCodeList(passwordCodes)));
        QVERIFY(folder->dialogs().messageBoxes().isEmpty());
    }

    void failedSaveKeepsTheOldFileWithOneError()
    {
        writeUserSettings("\"old\"\r\n\"1\"\r\n\"\"\r\n");
        UserSettingsWindow& window = testWindows().link.userSettings();
        control<QLineEdit>(window, "txtUserName")->setText("new name");
        control<QLineEdit>(window, "txtPassword")->setText("0123456789");
        {
            // The limit makes the write fail, because the new content is longer than 8 bytes. The
            // block ends the limit before the file is read back.
            FileSizeLimit limit(8);
            window.save();
        }
        // The old file is left whole: the message text is compared exactly, and there is only one.
        QCOMPARE(fileContent(folder->filePath("UserSettings.txt")), QByteArray("\"old\"\r\n\"1\"\r\n\"\"\r\n"));
        QCOMPARE(folder->dialogs().messageTexts(), QStringList{"Error Saving settings.. =  57"});
        // The boxes keep the unsaved values, so the save can be tried again.
        QCOMPARE(control<QLineEdit>(window, "txtUserName")->text(), QString("new name"));
        QCOMPARE(control<QLineEdit>(window, "txtPassword")->text(), QString("0123456789"));
    }

    // Values that code put into the boxes are checked at the save as well.
    void valuesThatCannotBeReadBackAreNotSaved_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("quote in the name") << "a\"b"
                                           << "1"
                                           << ""
                                           << "double quote";
        QTest::newRow("quote in the ID") << "a"
                                         << "1\""
                                         << ""
                                         << "double quote";
        QTest::newRow("code 255 in the password") << "a"
                                                  << "1" << QString::fromUtf8("pw\u00ff") << "code 255";
    }
    void valuesThatCannotBeReadBackAreNotSaved()
    {
        QFETCH(QString, userName);
        QFETCH(QString, userId);
        QFETCH(QString, password);
        QFETCH(QString, message);
        writeUserSettings("\"old\"\r\n\"1\"\r\n\"\"\r\n");
        UserSettingsWindow& window = testWindows().link.userSettings();
        control<QLineEdit>(window, "txtUserName")->setText(userName);
        control<QLineEdit>(window, "txtUserID")->setText(userId);
        control<QLineEdit>(window, "txtPassword")->setText(password);
        window.save();
        QCOMPARE(fileContent(folder->filePath("UserSettings.txt")), QByteArray("\"old\"\r\n\"1\"\r\n\"\"\r\n"));
        QCOMPARE(folder->dialogs().messageTexts().size(), 1);
        QVERIFY2(folder->dialogs().messageTexts().first().contains(message),
                 qPrintable(folder->dialogs().messageTexts().first()));
    }

    // Typing a refused character drops just that character, keeps the rest, and gives one message
    // naming why.
    void typingRefusesTheCharactersThatCannotBeStored_data()
    {
        QTest::addColumn<bool>("intoPassword");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("message");
        QTest::newRow("quote in the name") << false << "ab\"cd"
                                           << "abcd"
                                           << "double quote";
        QTest::newRow("code 255 in the password") << true << QString::fromUtf8("pw\u00ffd") << "pwd"
                                                  << "code 255";
    }
    void typingRefusesTheCharactersThatCannotBeStored()
    {
        QFETCH(bool, intoPassword);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, message);
        UserSettingsWindow& window = openForm(testWindows().link.userSettings);
        QLineEdit* box =
            intoPassword ? control<QLineEdit>(window, "txtPassword") : control<QLineEdit>(window, "txtUserName");
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), kept);
        QCOMPARE(folder->dialogs().messageTexts().size(), 1);
        QVERIFY(folder->dialogs().messageTexts().first().contains(message));
        // The message never shows the password.
        QVERIFY(!folder->dialogs().messageTexts().first().contains("pw"));
    }

    // The password is shown masked, and the ID box cannot be edited by the user.
    void passwordIsShownMasked()
    {
        UserSettingsWindow& window = testWindows().link.userSettings();
        QCOMPARE(control<QLineEdit>(window, "txtPassword")->echoMode(), QLineEdit::Password);
        QVERIFY(!control<QLineEdit>(window, "txtUserID")->isEnabled());
    }

    // The user can type at most 15 characters of a name and 10 of a password; a longer
    // value that the program puts there (read from the file, or confirmed by the
    // reflector) is kept whole and saved whole.
    void lengthLimitsHoldOnlyForTyping()
    {
        UserSettingsWindow& window = openForm(testWindows().link.userSettings);
        // Typing stops at 15 characters of name ("abcdefghijklmno") and 10 of password.
        QTest::keyClicks(control<QLineEdit>(window, "txtUserName"), "abcdefghijklmnopq");
        QTest::keyClicks(control<QLineEdit>(window, "txtPassword"), "0123456789xyz");
        QCOMPARE(control<QLineEdit>(window, "txtUserName")->text(), "abcdefghijklmno");
        QCOMPARE(control<QLineEdit>(window, "txtPassword")->text(), "0123456789");

        // Text set by code keeps its full length, and a save and reload keep it whole as well.
        control<QLineEdit>(window, "txtUserName")->setText("a name of twenty-one");
        control<QLineEdit>(window, "txtPassword")->setText("a longer password");
        QCOMPARE(control<QLineEdit>(window, "txtPassword")->text(), "a longer password");
        UserSettingsWindow& reloaded = saveAndReload();
        QCOMPARE(control<QLineEdit>(reloaded, "txtUserName")->text(), "a name of twenty-one");
        QCOMPARE(control<QLineEdit>(reloaded, "txtPassword")->text(), "a longer password");
    }

    // The box starts checked, and loading the window writes nothing.
    void showformIsWrittenOnEveryChange()
    {
        UserSettingsWindow& window = testWindows().link.userSettings();
        QVERIFY(control<QCheckBox>(window, "Check1")->isChecked());
        QVERIFY(!QFile::exists(folder->filePath("Showform.txt"))); // loading writes nothing

        // A change made by code writes the file at once as "0" or "1" followed by "\r\n";
        // readShowformFile gives the value without the line end.
        control<QCheckBox>(window, "Check1")->setChecked(false); // by code, as the start-up step does
        QCOMPARE(fileContent(folder->filePath("Showform.txt")), QByteArray("0\r\n"));
        QCOMPARE(readShowformFile(), QByteArray("0"));
        control<QCheckBox>(window, "Check1")->setCheckState(Qt::Checked);
        QCOMPARE(fileContent(folder->filePath("Showform.txt")), QByteArray("1\r\n"));

        // Shown so that the mouse clicks reach the box; each click also rewrites the file.
        openForm(testWindows().link.userSettings);
        QTest::mouseClick(control<QCheckBox>(window, "Check1"), Qt::LeftButton); // by the user
        QCOMPARE(fileContent(folder->filePath("Showform.txt")), QByteArray("0\r\n"));
        QTest::mouseClick(control<QCheckBox>(window, "Check1"), Qt::LeftButton);
        QCOMPARE(fileContent(folder->filePath("Showform.txt")), QByteArray("1\r\n"));
        QCOMPARE(readShowformFile(), QByteArray("1"));
        QVERIFY(folder->dialogs().messageBoxes().isEmpty());
    }

    // Only the first value of the first line is read, with the leading blank dropped and reading
    // stopped at the comma.
    void readingShowform_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("one") << QByteArray("1\r\n") << QByteArray("1");
        QTest::newRow("empty file") << QByteArray() << QByteArray();
        QTest::newRow("first value only") << QByteArray(" 0,1\r\n1\r\n") << QByteArray("0");
    }
    void readingShowform()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, value);
        QVERIFY(platform::writeFileAtomically(folder->filePath("Showform.txt"), content));
        QCOMPARE(readShowformFile(), value);
    }

    // A missing file reads like an empty one.
    void readingAMissingShowformGivesTheEmptyText() { QCOMPARE(readShowformFile(), QByteArray()); }

    // The toolbar entry is made active first, so that closing can be seen turning it off.
    void closingHidesTheWarningAndKeepsValues()
    {
        testKit().toolbar.setActive(ui::ToolbarEntry::UserSettings, true);
        UserSettingsWindow& window = openForm(testWindows().link.userSettings);
        control<QLineEdit>(window, "txtUserName")->setText("alice");
        control<QLineEdit>(window, "txtPassword")->setText("pw");
        // What the reply handling does after a rejected login.
        control<QLabel>(window, "lblWarning")->show();
        control<QPushButton>(window, "cmdRetry")->show();

        // close is refused and the window is only hidden. The warning is hidden and the typed
        // values are kept, but nothing is saved.
        QVERIFY(!window.close());

        QVERIFY(!window.isVisible());
        QVERIFY(!testKit().toolbar.isActive(ui::ToolbarEntry::UserSettings));
        QVERIFY(!control<QLabel>(window, "lblWarning")->isVisibleTo(&window));
        // Retry stays until it is used.
        QVERIFY(control<QPushButton>(window, "cmdRetry")->isVisibleTo(&window)); // until it is used
        UserSettingsWindow& again = openForm(testWindows().link.userSettings);
        QCOMPARE(&again, &window);
        QCOMPARE(control<QLineEdit>(again, "txtUserName")->text(), QString("alice"));
        QCOMPARE(control<QLineEdit>(again, "txtPassword")->text(), QString("pw"));
        QVERIFY(!QFile::exists(folder->filePath("UserSettings.txt"))); // closing does not save
    }

    void retryRunsTheLoginBeforeTheWindowCloses()
    {
        UserSettingsWindow& window = openForm(testWindows().link.userSettings);
        control<QLabel>(window, "lblWarning")->show();
        control<QPushButton>(window, "cmdRetry")->show();
        QStringList seen;
        // Records the window and Retry visibility at the moment retryLogin is emitted.
        connect(&window, &UserSettingsWindow::retryLogin, this, [&] {
            seen << QString("login: window %1, retry %2")
                        .arg(window.isVisible() ? "shown" : "hidden",
                             control<QPushButton>(window, "cmdRetry")->isVisibleTo(&window) ? "shown" : "hidden");
        });

        QTest::mouseClick(control<QPushButton>(window, "cmdRetry"), Qt::LeftButton);

        // The login is asked for while the window is still shown and Retry is already hidden;
        // afterwards the window and warning are hidden too.
        QCOMPARE(seen, QStringList{"login: window shown, retry hidden"});
        QVERIFY(!window.isVisible());
        QVERIFY(!control<QLabel>(window, "lblWarning")->isVisibleTo(&window));
        QVERIFY(!control<QPushButton>(window, "cmdRetry")->isVisibleTo(&window));
    }

    // The outside address is held in a box that stays hidden even on the shown window, and it
    // keeps the text set by code.
    void outsideAddressIsHeldButNotShown()
    {
        UserSettingsWindow& window = openForm(testWindows().link.userSettings);
        control<QLineEdit>(window, "txtIPAddress")->setText("203.0.113.9");
        QVERIFY(!control<QLineEdit>(window, "txtIPAddress")->isVisible());
        QCOMPARE(control<QLineEdit>(window, "txtIPAddress")->text(), QString("203.0.113.9"));
    }
};

QTEST_MAIN(UserSettingsTest)
#include "test_usersettings.moc"
