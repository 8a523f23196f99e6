// The about box: its texts, the machine-wide settings values it reads, where it finds
// the system information tool (or says it cannot), and the toolbar button it gives
// back when it closes.
#include "Control.h"
#include "FrameWorld.h"
#include "TestWindows.h"
#include "ToolbarEntries.h"
#include "frame/AboutBox.h"
#include "frame/FrameWindow.h"
#include "frame/ToolbarControl.h"
#include "frame/ToolbarPositions.h"
#include "platform/MachineSettings.h"
#include "ui/CommandRegistry.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Key whose value named PATH gives the program the system information button starts first.
const QByteArray kToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
// Key whose value named MSINFO gives a folder that is searched for MSINFO32.EXE when the tool's
// own key is absent.
const QByteArray kFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
// Message text expected whenever the button starts nothing or the start fails.
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// Points the program at a machine-wide settings file of the test's own.
class MachineSettingsFile {
public:
    // Sets the environment variable through which the program finds its machine-wide settings
    // file; the file need not exist until write() is called.
    explicit MachineSettingsFile(const QString& path) : path_(path)
    {
        qputenv(platform::kMachineSettingsVariable, QFile::encodeName(path));
    }
    // Removes the variable on scope exit, so later slots in the same run do not read this test's
    // file.
    ~MachineSettingsFile() { qunsetenv(platform::kMachineSettingsVariable); }

    // Replaces the whole file; the QFile closes on return, so the text is on disk before the about
    // box reads it. A failed open records a test failure and returns from write without writing.
    void write(const QByteArray& content)
    {
        QFile file(path_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private:
    QString path_;
};

// Builds a key header line: keyLine("SOFTWARE\Test") gives [SOFTWARE\Test] and a newline, and the
// value lines after it belong to that key.
QByteArray keyLine(const QByteArray& key)
{
    return "[" + key + "]\n";
}

} // namespace

// Each _data slot fills a table, and QTest runs the slot of the same name once per row.
class TestAboutBox : public QObject {
    Q_OBJECT
private slots:
    void texts();
    void keyValues_data();
    void keyValues();
    void missingFileReadsNothing();
    void systemInfoTool_data();
    void systemInfoTool();
    void closingGivesBackOnlyTheAboutButton_data();
    void closingGivesBackOnlyTheAboutButton();
};

// Opens the box through the command registry, so the command's route is covered too; the labels
// and the button are found by object name.
void TestAboutBox::texts()
{
    FrameWorld world;
    QVERIFY(testKit().commands.run(ui::command::kShowAbout));
    AboutBox& box = testWindows().frames.about();
    QVERIFY(box.isVisible());
    QCOMPARE(box.windowTitle(), QStringLiteral("About Vistrel"));
    QCOMPARE(box.findChild<QLabel*>("lblVersion")->text(), QStringLiteral("Version 2.0.1"));
    QCOMPARE(box.findChild<QLabel*>("lblTitle")->text(), QStringLiteral("Vistrel"));
    QCOMPARE(box.findChild<QLabel*>("lblModule")->text(), QStringLiteral("Modules Loaded = "));
    QCOMPARE(box.findChild<QPushButton*>("cmdSysInfo")->text(), QStringLiteral("&System Info..."));
}

// Columns: the file's content, the key and value name asked for, whether readKeyValue returns
// true, and what it leaves in its output.
void TestAboutBox::keyValues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("valueName");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QByteArray>("value");

    const QByteArray key = "SOFTWARE\\Test";
    // Rows start with a comment line and a blank line ahead of the key, so the reader has to skip
    // both.
    const QByteArray head = "; machine-wide settings\n\n" + keyLine(key);
    QTest::newRow("text") << head + "\"PATH\"=\"/usr/bin/tool\"\n"
                          << key << QByteArray("PATH") << true << QByteArray("/usr/bin/tool");
    // Inside quotes a doubled backslash reads as one backslash and a backslash-quote reads as a
    // quote, so the stored text decodes to C:\Tools\"x".
    QTest::newRow("text with escapes") << head + "\"PATH\"=\"C:\\\\Tools\\\\\\\"x\\\"\"\n"
                                       << key << QByteArray("PATH") << true << QByteArray("C:\\Tools\\\"x\"");
    // Key path and value name both match regardless of case: software\TEST finds SOFTWARE\Test,
    // and PATH finds Path.
    QTest::newRow("names without regard to case")
        << head + "\"Path\"=\"t\"\n"
        << QByteArray("software\\TEST") << QByteArray("PATH") << true << QByteArray("t");
    // A dword comes back as text: &h followed by the file's eight hex digits, so dword:00000400
    // reads as &h00000400.
    QTest::newRow("number, two digits a byte") << head + "\"N\"=dword:00000400\n"
                                               << key << QByteArray("N") << true << QByteArray("&h00000400");
    // Hex letters come back in upper case: 0a0b0c0d reads as &h0A0B0C0D.
    QTest::newRow("number, every byte") << head + "\"N\"=dword:0a0b0c0d\n"
                                        << key << QByteArray("N") << true << QByteArray("&h0A0B0C0D");
    // Both hex forms, plain and typed, are refused, and the output is left empty.
    QTest::newRow("bytes are an unknown type") << head + "\"B\"=hex:01,02\n"
                                               << key << QByteArray("B") << false << QByteArray();
    QTest::newRow("typed bytes are an unknown type") << head + "\"B\"=hex(7):61,00\n"
                                                     << key << QByteArray("B") << false << QByteArray();
    // This row and the next fix the length boundary: a 1023-character text is read whole, and a
    // 1024-character one is refused.
    QTest::newRow("longest text that fits") << head + "\"L\"=\"" + QByteArray(1023, 'x') + "\"\n"
                                            << key << QByteArray("L") << true << QByteArray(1023, 'x');
    QTest::newRow("text too long with its end") << head + "\"L\"=\"" + QByteArray(1024, 'x') + "\"\n"
                                                << key << QByteArray("L") << false << QByteArray();
    // SOFTWARE\Test exists here but holds no values, so the PATH under SOFTWARE\Other must not be
    // taken.
    QTest::newRow("value under another key") << keyLine("SOFTWARE\\Other") + "\"PATH\"=\"t\"\n" + keyLine(key) << key
                                             << QByteArray("PATH") << false << QByteArray();
    QTest::newRow("no such key") << head + "\"PATH\"=\"t\"\n"
                                 << QByteArray("SOFTWARE\\None") << QByteArray("PATH") << false << QByteArray();
    QTest::newRow("no such value") << head + "\"PATH\"=\"t\"\n" << key << QByteArray("MSINFO") << false << QByteArray();
    QTest::newRow("unclosed text") << head + "\"PATH\"=\"t\n" << key << QByteArray("PATH") << false << QByteArray();
    // A dword needs all eight digits; three digits are refused, not padded.
    QTest::newRow("short number") << head + "\"N\"=dword:400\n" << key << QByteArray("N") << false << QByteArray();
}

void TestAboutBox::keyValues()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, valueName);
    QFETCH(bool, read);
    QFETCH(QByteArray, value);
    FrameWorld world;
    world.writeProgramFile(QStringLiteral("machine.reg"), file);

    // The output starts non-empty, so each row checks that readKeyValue overwrites it: with the
    // value on success, and with nothing on failure.
    QByteArray got = "left from before";
    // The path is passed directly, so this slot does not go through the environment variable.
    QCOMPARE(AboutBox::readKeyValue(world.folder().filePath(QStringLiteral("machine.reg")), key, valueName, got), read);
    QCOMPARE(got, value);
}

void TestAboutBox::missingFileReadsNothing()
{
    FrameWorld world;
    QByteArray got = "x";
    // A file that does not exist fails like a missing value and still clears the output.
    QVERIFY(!AboutBox::readKeyValue(world.folder().filePath(QStringLiteral("none.reg")), kToolKey, "PATH", got));
    QVERIFY(got.isEmpty());
}

// Columns: which keys the settings file holds, whether MSINFO32.EXE is in the folder, whether the
// launcher reports starts as succeeding, and which program is expected to start.
void TestAboutBox::systemInfoTool_data()
{
    QTest::addColumn<bool>("toolEntry");
    QTest::addColumn<bool>("folderEntry");
    QTest::addColumn<bool>("toolInFolder");
    QTest::addColumn<bool>("startsSucceed");
    QTest::addColumn<QString>("started"); // "tool", "folder" or empty
    // The tool's own key wins over the folder, even though its program file does not exist.
    QTest::newRow("both keys: the tool's own, unchecked") << true << true << true << true << "tool";
    QTest::newRow("only the tool's key") << true << false << false << true << "tool";
    QTest::newRow("only the folder's key") << false << true << true << true << "folder";
    // The folder key is used only when the file is present in it; otherwise nothing starts.
    QTest::newRow("folder without the tool") << false << true << false << true << QString();
    QTest::newRow("neither key") << false << false << true << true << QString();
    // A failing start is still recorded once by the launcher, and the unavailable message follows
    // it.
    QTest::newRow("the start fails") << true << false << false << false << "tool";
}

void TestAboutBox::systemInfoTool()
{
    QFETCH(bool, toolEntry);
    QFETCH(bool, folderEntry);
    QFETCH(bool, toolInFolder);
    QFETCH(bool, startsSucceed);
    QFETCH(QString, started);
    FrameWorld world;
    TempProgramFolder& folder = world.folder();
    MachineSettingsFile settings(folder.filePath(QStringLiteral("machine.reg")));
    const QString toolFolder = folder.filePath(QStringLiteral("msinfo"));
    // The folder exists in every row, so the folder-without-tool row tests a missing file, not a
    // missing folder.
    QVERIFY(QDir().mkpath(toolFolder));
    if (toolInFolder)
        world.writeProgramFile(QStringLiteral("msinfo/MSINFO32.EXE"), "#!/bin/sh\n");
    // The tool's own entry names a file that does not exist: it is started unchecked.
    const QString ownTool = folder.filePath(QStringLiteral("missing/sysinfo"));
    // An unrelated key holding a PATH value comes first, so a reader that ignored key headers
    // would pick /elsewhere.
    QByteArray content = "[SOFTWARE\\Unrelated]\n\"PATH\"=\"/elsewhere\"\n";
    if (toolEntry)
        content += keyLine(kToolKey) + "\"PATH\"=\"" + QFile::encodeName(ownTool) + "\"\n";
    if (folderEntry)
        content += keyLine(kFolderKey) + "\"MSINFO\"=\"" + QFile::encodeName(toolFolder) + "\"\n";
    settings.write(content);
    folder.launcher().setStartsSucceed(startsSucceed);

    AboutBox& box = testWindows().frames.about();
    box.show();
    box.findChild<QPushButton*>("cmdSysInfo")->click();

    // Maps the row's label to a path: the folder row expects toolFolder/MSINFO32.EXE, and empty
    // means no start at all.
    const QString expectedProgram = started == "tool" ? ownTool
        : started == "folder"                         ? toolFolder + QStringLiteral("/MSINFO32.EXE")
                                                      : QString();
    QCOMPARE(folder.launcher().starts().size(), expectedProgram.isEmpty() ? 0 : 1);
    if (!expectedProgram.isEmpty()) {
        QCOMPARE(folder.launcher().starts().first().program, expectedProgram);
        QVERIFY(folder.launcher().starts().first().arguments.isEmpty());
    }
    // The message comes both when nothing is found and when the found program fails to start, as a
    // single OK box under the program's title; the box stays open either way.
    const bool unavailable = expectedProgram.isEmpty() || !startsSucceed;
    QCOMPARE(folder.dialogs().messageTexts(), unavailable ? QStringList{kUnavailable} : QStringList{});
    if (unavailable) {
        QCOMPARE(folder.dialogs().messageBoxes().first().buttons, platform::MessageButtons::Ok);
        QCOMPARE(folder.dialogs().messageBoxes().first().title, QStringLiteral("Vistrel"));
    }
    QVERIFY(box.isVisible());
}

void TestAboutBox::closingGivesBackOnlyTheAboutButton_data()
{
    QTest::addColumn<bool>("byOk");
    QTest::newRow("OK") << true;
    QTest::newRow("close box") << false;
}

void TestAboutBox::closingGivesBackOnlyTheAboutButton()
{
    QFETCH(bool, byOk);
    FrameWorld world;
    FrameWindow& frame = testWindows().frames.frame();
    AboutBox& box = testWindows().frames.about();
    box.show();
    // Every command entry is marked active and every button picture is set active first, so the
    // checks can tell exactly what closing resets.
    setCommandToolbarEntries(testKit().toolbar, true);
    // Positions run from 1 to kToolbarPositions inclusive; separators are skipped here and in the
    // check below.
    for (int position = 1; position <= kToolbarPositions; ++position)
        if (!toolbarPosition(position).separator)
            control<ToolbarControl>(frame, "Toolbar1")->setButtonImage(position, ToolbarControl::PictureActive);

    if (byOk)
        box.findChild<QPushButton*>("cmdOK")->click();
    else
        box.close();

    QVERIFY(!box.isVisible());
    // Only the About entry goes inactive, whichever way the box was closed.
    for (ui::ToolbarEntry entry : commandToolbarEntries())
        QCOMPARE(testKit().toolbar.isActive(entry), entry != ui::ToolbarEntry::About);
    // Only position 15 goes back to the normal picture; every other button keeps the active one.
    for (int position = 1; position <= kToolbarPositions; ++position)
        if (!toolbarPosition(position).separator)
            QCOMPARE(control<ToolbarControl>(frame, "Toolbar1")->buttonImage(position),
                     int(position == 15 ? ToolbarControl::PictureNormal : ToolbarControl::PictureActive));
}

QTEST_MAIN(TestAboutBox)
#include "test_aboutbox.moc"
