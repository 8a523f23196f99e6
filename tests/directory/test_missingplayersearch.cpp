// A stream webcam whose player is missing: the node click opens the player search,
// which finds the player's program in a folder, saves its path, and the next click
// starts it with the webcam's address.
#include "Control.h"
#include "FrameWorld.h"
#include "RealTimeWait.h"
#include "TestWindows.h"
#include "Wait.h"
#include "directory/MainWindow.h"
#include "directory/TreeNodes.h"
#include "directory/WebCamOpening.h"
#include "directory/WebCamRecord.h"
#include "platform/RuntimeError.h"
#include "tools/PlayerSearchWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

// The test builds a temporary disk holding an empty file at opt/players/mpv and makes a RealPlay
// stream webcam node. With no player path saved, clicking the node opens the player search window,
// which already holds mpv as the name to look for. Searching the temporary disk finds exactly that
// file, and saving closes the window. A second click then starts the file with the webcam's
// address as its only argument.
class TestMissingPlayerSearch : public QObject {
    Q_OBJECT

private slots:
    void theSavedPlayerStartsAtTheNextClick()
    {
        FrameWorld world;
        QTemporaryDir disk;
        // The player only has to exist as a file, so an empty one is enough.
        QVERIFY(QDir().mkpath(disk.filePath(QStringLiteral("opt/players"))));
        QFile player(disk.filePath(QStringLiteral("opt/players/mpv")));
        QVERIFY(player.open(QIODevice::WriteOnly));
        player.close();

        MainWindow& main = testWindows().main();
        TreeNode& node = main.treeNodes().addTopLevel("node 1", "Cam", {}, nullptr);
        node.webCam = std::make_unique<WebCamRecord>(
            WebCamRecord{"1", "http://h/a.rm", {}, "Cam", "N", {}, "France", "RealPlay"});
        try {
            openWebCamOfNode(testWindows(), node);
        } catch (const platform::RuntimeError&) {
            // Real.txt is missing: the node click says so as well.
        }
        PlayerSearchWindow& search = testWindows().tools.playerSearch();
        QVERIFY(search.isVisible());
        QCOMPARE(control<QLineEdit>(search, "txtSearch")->text(), QStringLiteral("mpv"));

        // Setting the combo's text chooses the folder to search, which keeps the search inside the
        // temporary disk.
        control<QComboBox>(search, "Combo1")->setCurrentText(disk.path());
        control<QPushButton>(search, "cmdSearch")->click();
        // The search runs while events are processed, so the test polls isSearching until it turns
        // false, for at most 20000 ms.
        QVERIFY(waitRealTime([&search] { return !search.isSearching(); }, 20000));
        QCOMPARE(control<QTreeWidget>(search, "lstvSearch")->topLevelItemCount(), 1);
        QCOMPARE(control<QLineEdit>(search, "txtRealPath")->text(), player.fileName());
        control<QPushButton>(search, "CmdSave")->click();
        QVERIFY(!search.isVisible());

        openWebCamOfNode(testWindows(), node);
        const QList<RecordingLauncher::Start>& starts = world.folder().launcher().starts();
        // One start after two clicks shows that the first click started nothing and only opened
        // the search.
        QCOMPARE(starts.size(), 1);
        QCOMPARE(starts.first().program, player.fileName());
        QCOMPARE(starts.first().arguments, QStringList{QStringLiteral("http://h/a.rm")});
    }
};

QTEST_MAIN(TestMissingPlayerSearch)
#include "test_missingplayersearch.moc"
