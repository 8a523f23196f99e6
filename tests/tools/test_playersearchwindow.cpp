/*
 * Tests drive a PlayerSearchWindow only through its named child widgets: they fill the search text
 * and the Combo1 folder, click buttons, wait in real time for the search to end, and then check
 * list rows, labels, button states and the path files written into the program folder of a
 * FrameWorld. init and cleanup give each test function a fresh FrameWorld and a fresh temporary
 * tree, so no files, recorded message boxes or launched pages carry over between tests. Files are
 * created under that tree, and openSearch points Combo1 at it, so searches only walk folders the
 * test made. Message boxes and help pages are recorded by the world's folder, and message answers
 * are queued there before the click that shows the box.
 */
#include "Control.h"
#include "FrameWorld.h"
#include "OpenForm.h"
#include "RealTimeWait.h"
#include "TestWindows.h"
#include "Wait.h"
#include "directory/PlayerStart.h"
#include "platform/TimeScale.h"
#include "tools/PlayerPathFile.h"
#include "tools/PlayerSearchWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <optional>

namespace {

// Upper bound in milliseconds for the real-time waits on a search; a search still running after
// this fails the waiting check.
constexpr int kSearchLimitMs = 20000;

// Creates an empty file, making any missing parent folders first. A failing QVERIFY in a void
// helper returns only from the helper, so the calling test goes on and fails at its own later
// checks.
void makeFile(const QString& path)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    // Opening write-only creates the file with no content; it is closed when the QFile goes out of
    // scope.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Column 0 text of each top-level row, in display order. The tests treat column 0 as the file name
// and column 1 as its folder, joining them as "folder/name".
QStringList rowNames(const QTreeWidget& list)
{
    QStringList names;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        names << list.topLevelItem(row)->text(0);
    return names;
}

} // namespace

class PlayerSearchWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function; emplace constructs a new world and a new, empty temporary
    // folder.
    void init()
    {
        world_.emplace();
        tree_.emplace();
    }

    // Runs after every test function; resetting the QTemporaryDir removes its folder and
    // everything the test created in it.
    void cleanup()
    {
        world_.reset();
        tree_.reset();
    }

    // "a/MPV" and "b/c/mpv" both match "mpv" despite the letter case, while "b/other" does not, so
    // exactly two rows are expected.
    void search_listsEveryHitAndSelectsTheLatest()
    {
        makeFile(treePath("a/MPV"));
        makeFile(treePath("b/c/mpv"));
        makeFile(treePath("b/other"));
        PlayerSearchWindow& window = openSearch();
        control<QLineEdit>(window, "txtSearch")->setText(QStringLiteral("mpv"));
        runSearch(window);

        QCOMPARE(rowNames(*control<QTreeWidget>(window, "lstvSearch")).size(), 2);
        // The finished label, an enabled Search and a disabled Cancel together show that the
        // search has ended and not merely paused.
        QCOMPARE(control<QLabel>(window, "lblLooking")->text(), QStringLiteral("Search finished with 2 files found."));
        QVERIFY(control<QPushButton>(window, "cmdSearch")->isEnabled());
        QVERIFY(!control<QPushButton>(window, "cmdCancel")->isEnabled());
        // Row 1 is the last of the two rows; after the search the window puts that row's folder
        // and name, joined by a slash, into txtRealPath and enables Save.
        const QString latest = control<QTreeWidget>(window, "lstvSearch")->topLevelItem(1)->text(1) + QLatin1Char('/')
            + control<QTreeWidget>(window, "lstvSearch")->topLevelItem(1)->text(0);
        QCOMPARE(control<QLineEdit>(window, "txtRealPath")->text(), latest);
        QVERIFY(control<QPushButton>(window, "CmdSave")->isEnabled());

        // A click on a row makes its program the selection.
        QTreeWidgetItem* first = control<QTreeWidget>(window, "lstvSearch")->topLevelItem(0);
        // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to
        // the tree widget itself.
        const QRect place = control<QTreeWidget>(window, "lstvSearch")->visualItemRect(first);
        QTest::mouseClick(control<QTreeWidget>(window, "lstvSearch")->viewport(), Qt::LeftButton, {}, place.center());
        QCOMPARE(control<QLineEdit>(window, "txtRealPath")->text(), first->text(1) + QLatin1Char('/') + first->text(0));
    }

    // Neither an empty file name nor a folder that does not exist starts a search: isSearching
    // stays false, Search stays enabled and no status text appears.
    void search_withoutAFileNameOrAFolder_endsAtOnce()
    {
        PlayerSearchWindow& window = openSearch();
        control<QLineEdit>(window, "txtSearch")->clear();
        control<QPushButton>(window, "cmdSearch")->click();
        QVERIFY(!window.isSearching());
        QVERIFY(control<QPushButton>(window, "cmdSearch")->isEnabled());

        control<QLineEdit>(window, "txtSearch")->setText(QStringLiteral("mpv"));
        // treePath("missing") names a folder that is never created in the tree.
        control<QComboBox>(window, "Combo1")->setCurrentText(treePath("missing"));
        control<QPushButton>(window, "cmdSearch")->click();
        QVERIFY(!window.isSearching());
        QVERIFY(control<QPushButton>(window, "cmdSearch")->isEnabled());
        QVERIFY(!control<QPushButton>(window, "cmdCancel")->isEnabled());
        QCOMPARE(control<QLabel>(window, "lblLooking")->text(), QString());
    }

    void cancel_keepsTheRowsFoundSoFar()
    {
        // Two hundred folders, each with a match, keep the search running long enough for Cancel
        // to land partway through.
        for (int folder = 0; folder < 200; ++folder)
            makeFile(treePath(QStringLiteral("f%1/mpv").arg(folder)));
        PlayerSearchWindow& window = openSearch();
        control<QComboBox>(window, "Combo1")->setCurrentText(tree_->path());
        // Cancel as soon as the third player is listed.
        connect(control<QTreeWidget>(window, "lstvSearch")->model(), &QAbstractItemModel::rowsInserted, &window,
                [&window] {
                    // rowsInserted fires as each row is added, so Cancel is clicked from inside
                    // the handler as soon as the count reaches 3. Passing &window as the context
                    // object drops the connection if the window is destroyed.
                    if (control<QTreeWidget>(window, "lstvSearch")->topLevelItemCount() == 3)
                        control<QPushButton>(window, "cmdCancel")->click();
                });
        control<QPushButton>(window, "cmdSearch")->click();
        QVERIFY(waitRealTime([&window] { return !window.isSearching(); }, kSearchLimitMs));
        // Lets queued events run after the search stops, so a row that arrived late would break
        // the count of 3.
        QTest::qWait(50);

        QCOMPARE(control<QTreeWidget>(window, "lstvSearch")->topLevelItemCount(), 3);
        // After a cancel, the label must not show the finished message.
        QVERIFY(!control<QLabel>(window, "lblLooking")->text().startsWith(QStringLiteral("Search finished")));
        QVERIFY(control<QPushButton>(window, "cmdSearch")->isEnabled());
        QVERIFY(!control<QPushButton>(window, "cmdCancel")->isEnabled());
    }

    void close_stopsTheSearchAndBringsBackTheLoadState()
    {
        for (int folder = 0; folder < 200; ++folder)
            makeFile(treePath(QStringLiteral("f%1/mpv").arg(folder)));
        PlayerSearchWindow& window = openSearch();
        control<QComboBox>(window, "Combo1")->setCurrentText(tree_->path());
        control<QPushButton>(window, "cmdSearch")->click();
        // The search is still running straight after the click, so close() below interrupts a live
        // search.
        QVERIFY(window.isSearching());
        // Closing stops the search and returns the window to its load state: no rows, no path,
        // Save disabled, "mpv" as the search text and Search enabled.
        window.close();

        QVERIFY(!window.isSearching());
        QCOMPARE(control<QTreeWidget>(window, "lstvSearch")->topLevelItemCount(), 0);
        QCOMPARE(control<QLineEdit>(window, "txtRealPath")->text(), QString());
        QVERIFY(!control<QPushButton>(window, "CmdSave")->isEnabled());
        QCOMPARE(control<QLineEdit>(window, "txtSearch")->text(), QStringLiteral("mpv"));
        QVERIFY(control<QPushButton>(window, "cmdSearch")->isEnabled());
    }

    void presets_changeTheSearchNotTheFileSaved()
    {
        // The player kind is set on the form before it opens; it decides which path file Save
        // writes.
        testWindows().tools.playerSearch().setPlayerKind(PlayerKind::RealPlayer);
        PlayerSearchWindow& window = openSearch();
        // Command6 sets "vlc" and the Media Player caption, and Command7 sets "mpv" and the Real
        // Player caption. Only the search text and caption change, not the kind.
        control<QPushButton>(window, "Command6")->click();
        QCOMPARE(control<QLineEdit>(window, "txtSearch")->text(), QStringLiteral("vlc"));
        QCOMPARE(control<QPushButton>(window, "cmdSearch")->text(), QStringLiteral("Search for Media Player"));
        control<QPushButton>(window, "Command7")->click();
        QCOMPARE(control<QLineEdit>(window, "txtSearch")->text(), QStringLiteral("mpv"));
        QCOMPARE(control<QPushButton>(window, "cmdSearch")->text(), QStringLiteral("Search for Real Player"));

        control<QPushButton>(window, "Command6")->click();
        control<QLineEdit>(window, "txtRealPath")->setText(QStringLiteral("/opt/players/vlc"));
        // The kind stays RealPlayer after choosing the vlc preset, so the path goes to Real.txt
        // and MediaPlay.txt is never created.
        control<QPushButton>(window, "CmdSave")->click();
        QCOMPARE(window.playerKind(), std::optional(PlayerKind::RealPlayer));
        QCOMPARE(programFile("Real.txt"), QByteArray("/opt/players/vlc\r\n"));
        QVERIFY(!QFileInfo::exists(world_->folder().filePath(QStringLiteral("MediaPlay.txt"))));
    }

    // A plain path is written bare, but a path holding a comma or starting with a blank is written
    // with double quotes around it; each line ends in CR LF.
    void save_writesThePathFileTheTreeReads_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("stream player") << int(PlayerKind::RealPlayer) << "/usr/bin/mpv"
                                       << QByteArray("/usr/bin/mpv\r\n");
        QTest::newRow("media player") << int(PlayerKind::MediaPlayer) << "/usr/bin/vlc"
                                      << QByteArray("/usr/bin/vlc\r\n");
        QTest::newRow("a comma, quoted") << int(PlayerKind::RealPlayer) << "/opt/a,b/mpv"
                                         << QByteArray("\"/opt/a,b/mpv\"\r\n");
        QTest::newRow("a leading blank, quoted")
            << int(PlayerKind::MediaPlayer) << " /opt/vlc" << QByteArray("\" /opt/vlc\"\r\n");
    }

    // Checks the exact bytes written, then reads them back through readPlayerPath; the quoted rows
    // show that the quotes are removed on reading.
    void save_writesThePathFileTheTreeReads()
    {
        QFETCH(int, kind);
        QFETCH(QString, path);
        QFETCH(QByteArray, line);
        testWindows().tools.playerSearch().setPlayerKind(PlayerKind(kind));
        PlayerSearchWindow& window = openSearch();
        control<QLineEdit>(window, "txtRealPath")->setText(path);
        control<QPushButton>(window, "CmdSave")->click();

        const bool stream = PlayerKind(kind) == PlayerKind::RealPlayer;
        QCOMPARE(programFile(stream ? "Real.txt" : "MediaPlay.txt"), line);
        QCOMPARE(readPlayerPath(stream ? PlayerKind::RealPlayer : PlayerKind::MediaPlayer), path.toLatin1());
        // Two messages in this order: the insert notice for the kind, then the saved notice.
        // Afterwards the window hides itself.
        QCOMPARE(world_->folder().dialogs().messageTexts(),
                 (QStringList{stream ? QStringLiteral("Inserting RealPlayer into Program settings...")
                                     : QStringLiteral("Inserting Windows Media Player into Program settings..."),
                              QStringLiteral("Path to Player saved...")}));
        QVERIFY(!window.isVisible());
    }

    // Without a player kind, Save asks in a Yes/No/Cancel box: Yes writes Real.txt, No writes
    // MediaPlay.txt, and Cancel writes neither and leaves the window open. An empty written value
    // stands for the Cancel row.
    void save_withoutAPlayerKind_asksWhichFile_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("written"); // empty: none
        QTest::newRow("Yes: the stream player") << int(platform::MessageAnswer::Yes) << "Real.txt";
        QTest::newRow("No: the media player") << int(platform::MessageAnswer::No) << "MediaPlay.txt";
        QTest::newRow("Cancel: nothing") << int(platform::MessageAnswer::Cancel) << QString();
    }

    void save_withoutAPlayerKind_asksWhichFile()
    {
        QFETCH(int, answer);
        QFETCH(QString, written);
        PlayerSearchWindow& window = openSearch();
        control<QLineEdit>(window, "txtRealPath")->setText(QStringLiteral("/usr/bin/player"));
        // The answer must be queued before the click, because the box is shown during the click.
        world_->folder().dialogs().queueAnswer(platform::MessageAnswer(answer));
        control<QPushButton>(window, "CmdSave")->click();

        QCOMPARE(world_->folder().dialogs().messageBoxes().first().buttons, platform::MessageButtons::YesNoCancel);
        // Answering the box chooses the file for this save only; the window's kind stays unset.
        QVERIFY(!window.playerKind().has_value());
        // Exactly the chosen file exists, and with Cancel neither does.
        for (const QString& name : {QStringLiteral("Real.txt"), QStringLiteral("MediaPlay.txt")})
            QCOMPARE(QFileInfo::exists(world_->folder().filePath(name)), name == written);
        QCOMPARE(window.isVisible(), written.isEmpty());
        QCOMPARE(world_->folder().dialogs().messageTexts().contains(QStringLiteral("Path to Player saved...")),
                 !written.isEmpty());
    }

    // Row one puts a folder where Real.txt goes, so the file cannot be replaced. Row two's path
    // holds both a comma and a double quote, which the test expects Save to report as a failure.
    void save_thatFails_isReportedAndTheWindowStays_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("blockTheFile");
        QTest::newRow("the file cannot be replaced") << "/usr/bin/mpv" << true;
        QTest::newRow("a path that cannot be read back") << "/opt/a,\"b/mpv" << false;
    }

    void save_thatFails_isReportedAndTheWindowStays()
    {
        QFETCH(QString, path);
        QFETCH(bool, blockTheFile);
        // A folder where the file should be: the replacement cannot take its place.
        if (blockTheFile)
            QVERIFY(QDir().mkpath(world_->folder().filePath(QStringLiteral("Real.txt/inside"))));
        testWindows().tools.playerSearch().setPlayerKind(PlayerKind::RealPlayer);
        PlayerSearchWindow& window = openSearch();
        control<QLineEdit>(window, "txtRealPath")->setText(path);
        control<QPushButton>(window, "CmdSave")->click();

        // Exactly two messages: the insert notice, then a failure text that is not empty. The
        // saved notice never appears and the window stays open.
        const QStringList texts = world_->folder().dialogs().messageTexts();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.first(), QStringLiteral("Inserting RealPlayer into Program settings..."));
        QVERIFY(!texts.last().isEmpty());
        QVERIFY(!texts.contains(QStringLiteral("Path to Player saved...")));
        QVERIFY(window.isVisible());
        // The blocking folder is left in place; in the other row no Real.txt is created at all.
        QCOMPARE(QFileInfo(world_->folder().filePath(QStringLiteral("Real.txt"))).isDir(), blockTheFile);
    }

    void firstSolution_blinksTheSearchCaption()
    {
        testWindows().tools.playerSearch().setPlayerKind(PlayerKind::MediaPlayer);
        PlayerSearchWindow& window = openSearch();
        // With kind MediaPlayer, Command2 puts its solution text in Label7 and sets the full
        // caption. The caption then blinks, going empty and then coming back as "Search for Media
        // Player", each step within 5 s of real time.
        control<QPushButton>(window, "Command2")->click();
        QVERIFY(control<QLabel>(window, "Label7")
                    ->text()
                    .startsWith(QStringLiteral("Search for Windows Media Player on your PC.")));
        QCOMPARE(control<QPushButton>(window, "cmdSearch")->text(), QStringLiteral("Search for Windows Media Player"));
        QVERIFY(waitRealTime([&window] { return control<QPushButton>(window, "cmdSearch")->text().isEmpty(); }, 5000));
        QVERIFY(waitRealTime(
            [&window] {
                return control<QPushButton>(window, "cmdSearch")->text() == QStringLiteral("Search for Media Player");
            },
            5000));

        // Cancel stops the blink.
        control<QPushButton>(window, "cmdCancel")->setEnabled(true);
        control<QPushButton>(window, "cmdCancel")->click();
        const QString caption = control<QPushButton>(window, "cmdSearch")->text();
        QTest::qWait(platform::scaledMs(3000));
        // Three scaled seconds later the caption must still match the one taken just after Cancel,
        // showing that the blink timer has stopped.
        QCOMPARE(control<QPushButton>(window, "cmdSearch")->text(), caption);
    }

    // Without a kind, Command2 and Command3 only change Label7; the caption keeps its default and
    // no message box appears.
    void solutions_withoutAPlayerKind_leaveTheCaption()
    {
        PlayerSearchWindow& window = openSearch();
        control<QPushButton>(window, "Command2")->click();
        control<QPushButton>(window, "Command3")->click();
        QVERIFY(control<QLabel>(window, "Label7")->text().startsWith(QStringLiteral("If there are multiple entries")));
        QCOMPARE(control<QPushButton>(window, "cmdSearch")->text(), QStringLiteral("Search for RealPlayer"));
        QVERIFY(world_->folder().dialogs().messageTexts().isEmpty());
    }

    // A right press on cmdSearch or Label7 opens /help/Searchme.htm through the launcher. CmdSave
    // and chkFilter open nothing, so the page count stays at 2.
    void rightPress_opensTheHelpPageOnTheListedControls()
    {
        PlayerSearchWindow& window = openSearch();
        const RecordingLauncher& launcher = world_->folder().launcher();
        QTest::mousePress(control<QPushButton>(window, "cmdSearch"), Qt::RightButton);
        QTest::mousePress(control<QLabel>(window, "Label7"), Qt::RightButton);
        QCOMPARE(launcher.pages().size(), 2);
        QCOMPARE(launcher.pages().first().path(), QStringLiteral("/help/Searchme.htm"));
        QTest::mousePress(control<QPushButton>(window, "CmdSave"), Qt::RightButton);
        QTest::mousePress(control<QCheckBox>(window, "chkFilter"), Qt::RightButton);
        QCOMPARE(launcher.pages().size(), 2);
    }

private:
    QString treePath(const QString& relative) const { return tree_->filePath(relative); }

    // Returns the bytes of a file in the world's program folder, or empty bytes if it cannot be
    // opened, so a missing file compares equal to an empty one.
    QByteArray programFile(const char* name)
    {
        QFile file(world_->folder().filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Opens the form from testWindows() and points Combo1 at the temporary tree, so every search
    // stays inside it.
    PlayerSearchWindow& openSearch()
    {
        PlayerSearchWindow& window = openForm(testWindows().tools.playerSearch);
        control<QComboBox>(window, "Combo1")->setCurrentText(tree_->path());
        return window;
    }

    // Clicks Search and waits until the window reports that it is no longer searching; a timeout
    // fails the check here, and the caller's checks still run.
    static void runSearch(PlayerSearchWindow& window)
    {
        control<QPushButton>(window, "cmdSearch")->click();
        QVERIFY(waitRealTime([&window] { return !window.isSearching(); }, kSearchLimitMs));
    }

    // Kept in optionals so that init and cleanup can construct and destroy them for each test
    // function.
    std::optional<FrameWorld> world_;
    std::optional<QTemporaryDir> tree_;
};

QTEST_MAIN(PlayerSearchWindowTest)
#include "test_playersearchwindow.moc"
