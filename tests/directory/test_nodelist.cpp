// The topic tree after a login: the icons of the "icons" folder, the tree built from
// Nodes.lst, the topics collected for the locator, the failure boxes, and the node
// collection that later steps address nodes by.
#include "Control.h"
#include "FrameWorld.h"
#include "SessionStateForTests.h"
#include "TestWindows.h"
#include "directory/MainWindow.h"
#include "directory/NodeList.h"
#include "directory/TopicIcons.h"
#include "directory/TreeNodes.h"
#include "link/ReflectorSession.h"
#include "linkwindows/StatusWindow.h"
#include "platform/Codec.h"
#include "platform/RuntimeError.h"
#include "tools/LocatorWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include <sys/stat.h>

Q_DECLARE_METATYPE(std::optional<QByteArray>)
Q_DECLARE_METATYPE(std::optional<QStringList>)

namespace {

const QColor kFirstIconColour(Qt::red);
const QColor kOtherIconColour(Qt::blue);

// Icon files in the program's icons folder: the first one red, the others blue.
void writeIcons(FrameWorld& world, const QStringList& names)
{
    QDir(world.folder().path()).mkpath(QStringLiteral("icons"));
    for (qsizetype i = 0; i < names.size(); ++i) {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(i == 0 ? kFirstIconColour : kOtherIconColour);
        QVERIFY(picture.save(world.folder().filePath(QStringLiteral("icons/") + names[i]), "ICO"));
    }
}

QList<TreeNode*> nodesInTreeOrder(QTreeWidget& tree)
{
    QList<TreeNode*> nodes;
    std::function<void(QTreeWidgetItem*)> visit = [&](QTreeWidgetItem* item) {
        for (int i = 0; i < item->childCount(); ++i) {
            QTreeWidgetItem* child = item->child(i);
            if (child->type() == TreeNode::kType)
                nodes << static_cast<TreeNode*>(child);
            visit(child);
        }
    };
    visit(tree.invisibleRootItem());
    return nodes;
}

QList<QByteArray> fullPaths(QTreeWidget& tree)
{
    QList<QByteArray> paths;
    for (TreeNode* node : nodesInTreeOrder(tree))
        paths << node->fullPath();
    return paths;
}

// The main window's directory model, which a fresh main window starts anew.
DirectoryModel& model()
{
    return testWindows().main().directoryModel();
}

const TopicIcons& topicIcons()
{
    return testWindows().main().topicIcons();
}

// The icon load goes on from the event loop; the tree is built once it has ended.
void loadIconsAndWait()
{
    bool loaded = false;
    loadTopicIcons(testWindows(), [&loaded] { loaded = true; });
    QTRY_VERIFY(loaded);
}

QList<QByteArray> collectedTopics()
{
    QList<QByteArray> topics;
    for (const QByteArray& topic : model().topics()) {
        if (topic.isEmpty())
            break;
        topics << topic;
    }
    return topics;
}

// The keys of the loaded icons, from position 8 on (the one loaded last first).
QList<QByteArray> loadedIconKeys(const ui::ImageList& images)
{
    QList<QByteArray> keys;
    for (int position = 8; position <= images.count(); ++position)
        keys << images.key(position);
    return keys;
}

// The rows the icon load listed, as "file name|key".
QList<QByteArray> iconFileRows()
{
    QList<QByteArray> rows;
    for (const TopicIcons::File& row : topicIcons().rows())
        rows << row.fileName + '|' + row.imageKey;
    return rows;
}

// Stands for the node list's path in the expected boxes, which name the file of a read that failed.
const QString kListPath = QStringLiteral("<the path of Nodes.lst>");

// The boxes shown since shownBefore, the node list's path in them as kListPath.
QStringList newMessages(FrameWorld& world, qsizetype shownBefore)
{
    QStringList boxes = world.folder().dialogs().messageTexts().mid(shownBefore);
    return boxes.replaceInStrings(world.folder().filePath(QStringLiteral("Nodes.lst")), kListPath);
}

// The texts of the tree's items in tree order, each indented by its depth.
QStringList outline(QTreeWidget& tree)
{
    QStringList lines;
    std::function<void(QTreeWidgetItem*, const QString&)> visit = [&](QTreeWidgetItem* item, const QString& indent) {
        for (int i = 0; i < item->childCount(); ++i) {
            lines << indent + item->child(i)->text(0);
            visit(item->child(i), indent + QLatin1Char(' '));
        }
    };
    visit(tree.invisibleRootItem(), {});
    return lines;
}

QByteArray shippedNodeList()
{
    QFile file(QStringLiteral(VISTREL_SHIPPED_DATA "/Nodes.lst"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestNodeList : public QObject {
    Q_OBJECT
private slots:
    void loadAndBuild_data();
    void loadAndBuild();
    void shippedNodeListBuildsWithoutMessages();
    void rebuildIntoAnUnclearedTree();
    void theLocatorListsTheBuiltTopics();
    void nodeCollection();
    void failedAddIsReturned_data();
    void failedAddIsReturned();
    void clearedTreeEmptiesTheCollection();
    void aKeyOutlivesTheBytesItWasGivenIn_data();
    void aKeyOutlivesTheBytesItWasGivenIn();
    void sortedNodesKeepTheirChildrenInOrder();
    void keysMatchWhenTheirTextFoldsMatch();
    void aNodeOutlivesItsCollection();
    void aBatchPutsNodesWhereAddingOneByOneDoes();
    void theTreeShowsWhatWasBuiltWhileTheBoxIsUp();
    void nodeIndexIsBoundedBy16Bits();
    void aDeepChainStopsAtTheDeepestLevelWithOneBox();
    void aLongRecordIsReportedByItsFirst200Characters();
    void onlyARegularFileWithinTheBoundIsRead_data();
    void onlyARegularFileWithinTheBoundIsRead();
};

void TestNodeList::loadAndBuild_data()
{
    QTest::addColumn<std::optional<QByteArray>>("nodeList");
    QTest::addColumn<std::optional<QStringList>>("icons"); // nothing: no icons folder
    QTest::addColumn<bool>("noIcons");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<QByteArray>>("paths");
    QTest::addColumn<QList<QByteArray>>("topics");
    QTest::addColumn<QList<QByteArray>>("iconRows");
    QTest::addColumn<QList<QByteArray>>("iconKeys");

    const QByteArray animals = "\"Top\",\"Animals\",\"Animals\",\"Closed\"\r\n";
    const QList<QByteArray> animalsPaths{"Internet", "Internet\\Animals", "Internet\\Animals\\Dogs"};
    const QByteArray dogs = animals + "\"Animals\",\"Animals/Dogs\",\"Dogs\",\"dog\"\r\n";

    QTest::newRow("empty icons folder") << std::optional(dogs) << std::optional(QStringList{}) << false
                                        << QStringList{" 35601  = Element not foundAnimals   Animals/Dogs   Dogs   dog"}
                                        << animalsPaths.mid(0, 2) << QList<QByteArray>{"Animals"}
                                        << QList<QByteArray>{"|"} << QList<QByteArray>{};
    QTest::newRow("no icons folder") << std::optional(animals) << std::optional<QStringList>() << false << QStringList{}
                                     << animalsPaths.mid(0, 2) << QList<QByteArray>{"Animals"} << QList<QByteArray>{"|"}
                                     << QList<QByteArray>{};
    QTest::newRow("shared key prefix: the first listed wins")
        << std::optional(dogs) << std::optional(QStringList{"dog_a.ico", "dog_b.ico"}) << false << QStringList{}
        << animalsPaths << QList<QByteArray>{"Animals"} << QList<QByteArray>{"dog_a.ico|dog", "dog_b.ico|dog", "|"}
        << QList<QByteArray>{"dog"};
    QTest::newRow("built-in key taken by an icon")
        << std::optional(animals) << std::optional(QStringList{"Closed_big.ico"}) << false << QStringList{}
        << animalsPaths.mid(0, 2) << QList<QByteArray>{"Animals"} << QList<QByteArray>{"Closed_big.ico|Closed", "|"}
        << QList<QByteArray>{};
    QTest::newRow("a name without \"_\"")
        << std::optional(animals + "\"Animals\",\"Animals/Cats\",\"Cats\",\"cat.ico\"\r\n")
        << std::optional(QStringList{"cat.ico"}) << false << QStringList{}
        << QList<QByteArray>{"Internet", "Internet\\Animals", "Internet\\Animals\\Cats"} << QList<QByteArray>{"Animals"}
        << QList<QByteArray>{"cat.ico|cat.ico", "|"} << QList<QByteArray>{"cat.ico"};
    QTest::newRow("icons switched off") << std::optional(
        QByteArray("\"Top\",\"Animals\",\"Animals\",\"dog\"\r\n"
                   "\"Animals\",\"Animals/Yeti\",\"Yeti\",\"nothing\"\r\n"))
                                        << std::optional(QStringList{"dog_a.ico"}) << true << QStringList{}
                                        << QList<QByteArray>{"Internet", "Internet\\Animals", "Internet\\Animals\\Yeti"}
                                        << QList<QByteArray>{"Animals"} << QList<QByteArray>{"dog_a.ico|dog", "|"}
                                        << QList<QByteArray>{};
    QTest::newRow("a quoted comma") << std::optional(
        QByteArray("\"Top\",\"Travel\",\"Travel\",\"Closed\"\r\n"
                   "\"Travel\",\"Travel/DC\",\"Washington, D.C.\",\"VideoLink\"\r\n"))
                                    << std::optional<QStringList>() << false << QStringList{}
                                    << QList<QByteArray>{"Internet", "Internet\\Travel",
                                                         "Internet\\Travel\\Washington, D.C."}
                                    << QList<QByteArray>{"Travel"} << QList<QByteArray>{"|"} << QList<QByteArray>{};
    QTest::newRow("a record across lines, unquoted values")
        << std::optional(QByteArray("Top,Art\r\nArt,Open\r\nArt,\"Art/Painting\"\n  Painting,VideoLink"))
        << std::optional<QStringList>() << false << QStringList{}
        << QList<QByteArray>{"Internet", "Internet\\Art", "Internet\\Art\\Painting"} << QList<QByteArray>{"Art"}
        << QList<QByteArray>{"|"} << QList<QByteArray>{};
    QTest::newRow("a child before its parent")
        << std::optional(QByteArray("\"Sports\",\"Sports/Golf\",\"Golf\",\"VideoLink\"\r\n"
                                    "\"Top\",\"Sports\",\"Sports\",\"Closed\"\r\n"
                                    "\"Sports/Golf\",\"Sports/Golf/Links\",\"Links\",\"VideoLink\"\r\n"))
        << std::optional<QStringList>() << false
        << QStringList{" 35601  = Element not foundSports   Sports/Golf   Golf   VideoLink"} // the next one is logged
        << QList<QByteArray>{"Internet", "Internet\\Sports"} << QList<QByteArray>{"Sports"} << QList<QByteArray>{"|"}
        << QList<QByteArray>{};
    QTest::newRow("a missing Nodes.lst") << std::optional<QByteArray>() << std::optional<QStringList>() << false
                                         << QStringList{" 53  = File not found: " + kListPath + "         "}
                                         << QList<QByteArray>{"Internet"} << QList<QByteArray>{}
                                         << QList<QByteArray>{"|"} << QList<QByteArray>{};
    QTest::newRow("a list that ends inside a record")
        << std::optional(QByteArray("\"Top\",\"A\",\"Alpha\",\"Closed\"\r\n\"Top\",\"B\"\r\n"))
        << std::optional<QStringList>() << false << QStringList{" 62  = Input past end of fileTop   B      "}
        << QList<QByteArray>{"Internet", "Internet\\Alpha"} << QList<QByteArray>{"Alpha"} << QList<QByteArray>{"|"}
        << QList<QByteArray>{};
    QTest::newRow("a duplicate key, and \"Top\" in another case")
        << std::optional(QByteArray("\"Top\",\"A\",\"Alpha\",\"Closed\"\r\n\"top\",\"M\",\"Misc\",\"Closed\"\r\n"
                                    "\"Top\",\"a\",\"Again\",\"Closed\"\r\n"))
        << std::optional<QStringList>() << false
        << QStringList{" 35602  = Key is not unique in collectionTop   a   Again   Closed"}
        << QList<QByteArray>{"Internet", "Internet\\Alpha", "Internet\\Misc"} << QList<QByteArray>{"Alpha", "Again"}
        << QList<QByteArray>{"|"} << QList<QByteArray>{};

    QByteArray manyTopics;
    QList<QByteArray> manyPaths{"Internet"};
    QList<QByteArray> storedTopics;
    for (int i = 1; i <= 2001; ++i) {
        const QByteArray text = "Topic " + QByteArray::number(i);
        manyTopics += "\"Top\",\"T" + QByteArray::number(i) + "\",\"" + text + "\",\"Closed\"\r\n";
        manyPaths << "Internet\\" + text;
        if (i <= 2000)
            storedTopics << text;
    }
    QTest::newRow("2001 topics") << std::optional(manyTopics) << std::optional<QStringList>() << false
                                 << QStringList{" 9  = Subscript out of rangeTop   T2001   Topic 2001   Closed"}
                                 << manyPaths << storedTopics << QList<QByteArray>{"|"} << QList<QByteArray>{};

    QStringList manyIcons;
    QList<QByteArray> manyRows;
    QList<QByteArray> manyKeys;
    for (int i = 0; i < 502; ++i) {
        const QByteArray name = "i" + QByteArray::number(i).rightJustified(3, '0') + ".ico";
        manyIcons << QString::fromLatin1(name);
        if (i < TopicIcons::kFileLimit) {
            manyRows << name + '|' + name;
            manyKeys.prepend(name);
        }
    }
    QTest::newRow("502 icons: the first 501 are listed")
        << std::optional(animals) << std::optional(manyIcons) << false << QStringList{} << animalsPaths.mid(0, 2)
        << QList<QByteArray>{"Animals"} << manyRows << manyKeys;
}

void TestNodeList::loadAndBuild()
{
    QFETCH(std::optional<QByteArray>, nodeList);
    QFETCH(std::optional<QStringList>, icons);
    QFETCH(bool, noIcons);
    QFETCH(QStringList, messages);
    QFETCH(QList<QByteArray>, paths);
    QFETCH(QList<QByteArray>, topics);
    QFETCH(QList<QByteArray>, iconRows);
    QFETCH(QList<QByteArray>, iconKeys);

    FrameWorld world;
    if (nodeList)
        world.writeProgramFile(QStringLiteral("Nodes.lst"), *nodeList);
    if (icons)
        writeIcons(world, *icons);
    model().noIcons = noIcons;
    MainWindow& main = testWindows().main();
    const qsizetype shownBefore = world.folder().dialogs().messageBoxes().size();

    loadIconsAndWait();
    buildTopicTree(testWindows());

    QCOMPARE(newMessages(world, shownBefore), messages);
    for (const platform::MessageBoxRequest& box : world.folder().dialogs().messageBoxes().mid(shownBefore)) {
        QCOMPARE(box.buttons, platform::MessageButtons::Ok);
        QCOMPARE(box.title, QStringLiteral("Vistrel"));
    }
    QTreeWidget& tree = *control<QTreeWidget>(main, "tvwMain");
    QCOMPARE(fullPaths(tree), paths);
    QCOMPARE(collectedTopics(), topics);
    QCOMPARE(topicIcons().count(), qint16(iconRows.size() + (iconRows.size() == TopicIcons::kFileLimit ? 1 : 0)));
    QCOMPARE(iconFileRows(), iconRows);
    QCOMPARE(loadedIconKeys(main.remoteIcons()), iconKeys);
    // Never a range of 0 to 0: that makes the bar a busy indicator, animating for good.
    const QProgressBar* progressBar = control<QProgressBar>(main, "ProgressBar1");
    QCOMPARE(progressBar->maximum(), std::max(1, topicIcons().count() - 1));
    QCOMPARE(progressBar->value(), 0);

    // The root always shows its folder picture; the others show theirs unless icons are off.
    const QList<TreeNode*> nodes = nodesInTreeOrder(tree);
    QCOMPARE(nodes.first()->imageKey(), QByteArray("Closed"));
    QVERIFY(!nodes.first()->icon(0).isNull());
    for (TreeNode* node : nodes.mid(1))
        QCOMPARE(node->icon(0).isNull(), noIcons);
    if (!iconKeys.isEmpty() && icons->size() > 1) {
        // Of two files with one key, the one listed first gives the picture.
        const QImage picture = main.remoteIcons().icon(iconKeys.last()).pixmap(48, 48).toImage();
        QCOMPARE(picture.pixelColor(24, 24), kFirstIconColour);
    }
}

void TestNodeList::shippedNodeListBuildsWithoutMessages()
{
    const QByteArray shipped = shippedNodeList();
    QVERIFY(!shipped.isEmpty());
    FrameWorld world;
    world.writeProgramFile(QStringLiteral("Nodes.lst"), shipped);
    MainWindow& main = testWindows().main();
    const qsizetype shownBefore = world.folder().dialogs().messageBoxes().size();

    loadIconsAndWait();
    buildTopicTree(testWindows());

    QCOMPARE(newMessages(world, shownBefore), QStringList{});
    const TreeNodes& nodes = main.treeNodes();
    QCOMPARE(nodes.count(), 1 + shipped.count('\n'));
    QVERIFY(collectedTopics().contains("Airports"));
    QCOMPARE(nodes.byKey("Airports/Countries/Albania")->fullPath(),
             QByteArray("Internet\\Airports\\Countries\\Albania"));
}

// The build hands the topics it collected to the locator, which lists them at its next load.
void TestNodeList::theLocatorListsTheBuiltTopics()
{
    FrameWorld world;
    world.writeProgramFile(QStringLiteral("Nodes.lst"),
                           "\"Top\",\"A\",\"Animals\",\"Closed\"\r\n"
                           "\"A\",\"D\",\"Dogs\",\"Closed\"\r\n"
                           "\"ArtTop\",\"T\",\"Travel\",\"Closed\"\r\n");
    testWindows().main();
    buildTopicTree(testWindows());

    setLoggedIn(testSession(), true);
    LocatorWindow& locator = testWindows().tools.locator();
    locator.load();
    QStringList listed;
    for (int i = 0; i < control<QComboBox>(locator, "cmbTopics")->count(); ++i)
        listed << control<QComboBox>(locator, "cmbTopics")->itemText(i);
    QCOMPARE(listed, QStringList({QStringLiteral("Animals"), QStringLiteral("Travel")}));
}

void TestNodeList::rebuildIntoAnUnclearedTree()
{
    FrameWorld world;
    world.writeProgramFile(QStringLiteral("Nodes.lst"),
                           "\"Top\",\"A\",\"Alpha\",\"Closed\"\r\n\"Top\",\"B\",\"Beta\",\"Closed\"\r\n");
    MainWindow& main = testWindows().main();
    buildTopicTree(testWindows());
    const qsizetype shownBefore = world.folder().dialogs().messageBoxes().size();

    buildTopicTree(testWindows());

    // The first failure of the build gets the box, the later ones the status log.
    QCOMPARE(newMessages(world, shownBefore),
             QStringList{" 35602  = Key is not unique in collection   Top   Internet   Closed"});
    const QByteArray log = testWindows().link.status().logText();
    QVERIFY(log.contains(" 35602  = Key is not unique in collectionTop   A   Alpha   Closed"));
    QVERIFY(log.contains(" 35602  = Key is not unique in collectionTop   B   Beta   Closed"));
    QVERIFY(log.contains("Nodes.lst: 2 more failing records, logged above"));
    QCOMPARE(main.treeNodes().count(), 3);

    // Cleared and built from a shorter list: the Index count starts again, and the
    // locator is offered no topic of the earlier list.
    world.writeProgramFile(QStringLiteral("Nodes.lst"), "\"Top\",\"C\",\"Gamma\",\"Closed\"\r\n");
    main.emptyTree();
    QCOMPARE(main.treeNodes().count(), 0);
    buildTopicTree(testWindows());
    QCOMPARE(collectedTopics(), QList<QByteArray>{"Gamma"});
    QCOMPARE(main.treeNodes().byIndex(1)->key(), QByteArray("Top"));
    QCOMPARE(main.treeNodes().byIndex(2)->nodeText(), QByteArray("Gamma"));
}

void TestNodeList::nodeCollection()
{
    QTreeWidget tree;
    TreeNodes& nodes = TreeNodes::of(tree);
    QCOMPARE(&TreeNodes::of(tree), &nodes);
    nodes.addTopLevel("Top", "Internet", {}, nullptr);
    nodes.addChild("TOP", "Places", "Caf\xe9s", {}, nullptr);
    TreeNode& paris = nodes.addChild("places", "Places/Paris", "Paris", {}, nullptr);

    QCOMPARE(nodes.byKey("PLACES/PARIS"), &paris);
    QCOMPARE(paris.index(), qint16(3));
    QCOMPARE(nodes.byIndex(3), &paris);
    QCOMPARE(nodes.lastAdded(), &paris);
    QCOMPARE(paris.fullPath(), QByteArray("Internet\\Caf\xe9s\\Paris"));
    QCOMPARE(paris.parentNode()->text(0), QStringLiteral("Caf\u00e9s"));

    ui::ImageList images;
    images.add("Closed", "Closed", QPixmap(16, 16));
    const auto failure = [&](auto add) -> int {
        try {
            add();
        } catch (const platform::RuntimeError& error) {
            return error.number();
        }
        return 0;
    };
    QCOMPARE(failure([&] { nodes.addChild("Nowhere", "X", "X", {}, nullptr); }), TreeNodes::kElementNotFound);
    QCOMPARE(failure([&] { nodes.addChild("Top", "PLACES", "X", {}, nullptr); }), TreeNodes::kKeyNotUnique);
    QCOMPARE(failure([&] { nodes.addChild("Top", "", "X", {}, nullptr); }), TreeNodes::kInvalidKey);
    QCOMPARE(failure([&] { nodes.addChild("Top", "X", "X", "Open", &images); }), TreeNodes::kElementNotFound);
    QCOMPARE(nodes.count(), 3);
    QCOMPARE(nodes.addChild("Top", "X", "X", "Closed", &images).index(), qint16(4));

    // A deleted node leaves the collection with its children.
    delete nodes.byKey("Places");
    QCOMPARE(nodes.count(), 2);
    QVERIFY(!nodes.byKey("Places/Paris"));
    QVERIFY(!nodes.byIndex(3));
    QCOMPARE(nodes.byIndex(4)->key(), QByteArray("X"));

    // Keys beyond ASCII match without regard to case as well.
    TreeNode& cafe = nodes.addChild("Top", "Caf\xc9", "Caf\xe9", {}, nullptr);
    QCOMPARE(nodes.byKey("cAF\xe9"), &cafe);
    QVERIFY(!nodes.byKey("Cafe"));
}

// The adds that return their failure give the number and description the raising ones
// raise, and leave the tree as it was.
void TestNodeList::failedAddIsReturned_data()
{
    QTest::addColumn<QByteArray>("parentKey");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("imageKey");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    QTest::newRow("no parent") << QByteArray("Nowhere") << QByteArray("X") << QByteArray("Closed")
                               << int(TreeNodes::kElementNotFound) << QStringLiteral("Element not found");
    QTest::newRow("taken key, other case")
        << QByteArray("Top") << QByteArray("PLACES") << QByteArray("Closed") << int(TreeNodes::kKeyNotUnique)
        << QStringLiteral("Key is not unique in collection");
    QTest::newRow("taken key beyond ASCII")
        << QByteArray("Top") << QByteArray("CAF\xc9") << QByteArray("Closed") << int(TreeNodes::kKeyNotUnique)
        << QStringLiteral("Key is not unique in collection");
    QTest::newRow("empty key") << QByteArray("Top") << QByteArray() << QByteArray("Closed")
                               << int(TreeNodes::kInvalidKey) << QStringLiteral("Invalid key");
    QTest::newRow("no picture") << QByteArray("Top") << QByteArray("X") << QByteArray("Open")
                                << int(TreeNodes::kElementNotFound) << QStringLiteral("Element not found");
}

void TestNodeList::failedAddIsReturned()
{
    QFETCH(QByteArray, parentKey);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, imageKey);
    QFETCH(int, number);
    QFETCH(QString, description);
    QTreeWidget tree;
    TreeNodes& nodes = TreeNodes::of(tree);
    ui::ImageList images;
    images.add("Closed", "Closed", QPixmap(16, 16));
    TreeNode* top = *nodes.tryAddTopLevel("Top", "Internet", "Closed", &images);
    QVERIFY(nodes.tryAddChild(top, "Places", "Places", "Closed", &images));
    QVERIFY(nodes.tryAddChild(top, "caf\xe9", "Caf\xe9", "Closed", &images));

    const platform::Expected<TreeNode*> added = nodes.tryAddChild(nodes.byKey(parentKey), key, "X", imageKey, &images);
    QVERIFY(!added);
    QCOMPARE(added.failure().number, number);
    QCOMPARE(added.failure().description, description);
    QCOMPARE(nodes.count(), 3);
    QCOMPARE(top->childCount(), 2);
    QCOMPARE(nodes.tryAddChild(top, "X", "X", "Closed", &images).value()->index(), qint16(4));
}

// Deleting one top-level node leaves the others found by key and Index; clearing the
// tree leaves the collection empty, its keys free and its Index count from 1 again.
void TestNodeList::aKeyOutlivesTheBytesItWasGivenIn_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("otherCase");
    QTest::newRow("its own fold") << QByteArray("place/1") << QByteArray("PLACE/1");
    QTest::newRow("capitals") << QByteArray("Place/1") << QByteArray("pLACE/1");
    QTest::newRow("beyond ASCII") << QByteArray("\xC9t\xE9") << QByteArray("\xE9T\xC9");
}

// A key given as bytes the caller keeps (as the node list's values are) is held by the
// node and the collection: the caller may reuse its bytes at once.
void TestNodeList::aKeyOutlivesTheBytesItWasGivenIn()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, otherCase);
    QTreeWidget tree;
    TreeNodes& nodes = TreeNodes::of(tree);
    TreeNode& top = nodes.addTopLevel("Top", "top", {}, nullptr);
    std::string bytes(key.constData(), size_t(key.size()));
    TreeNode& node =
        nodes.addChild(&top, QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())), "text", {}, nullptr);
    std::fill(bytes.begin(), bytes.end(), 'z');

    QCOMPARE(node.key(), key);
    QCOMPARE(nodes.byKey(key), &node);
    QCOMPARE(nodes.byKey(otherCase), &node);
    QVERIFY(!nodes.byKey(QByteArray::fromStdString(bytes)));
    QVERIFY(!nodes.tryAddChild(&top, otherCase, "again", {}, nullptr));
    delete &node;
    QVERIFY(!nodes.byKey(key));
    QCOMPARE(nodes.count(), 1);
}

void TestNodeList::clearedTreeEmptiesTheCollection()
{
    QTreeWidget tree;
    TreeNodes& nodes = TreeNodes::of(tree);
    nodes.addTopLevel("A", "a", {}, nullptr);
    nodes.addChild("a", "A/1", "one", {}, nullptr);
    nodes.addChild("A/1", "A/1/x", "x", {}, nullptr);
    TreeNode& b = nodes.addTopLevel("B", "b", {}, nullptr);
    nodes.addChild("B", "B/1", "one", {}, nullptr);

    delete nodes.byKey("A");
    QCOMPARE(nodes.count(), 2);
    QVERIFY(!nodes.byKey("a/1/X"));
    QCOMPARE(nodes.byKey("b"), &b);
    QCOMPARE(nodes.byIndex(4), &b);
    QCOMPARE(nodes.lastAdded()->key(), QByteArray("B/1"));

    tree.clear();
    QCOMPARE(nodes.count(), 0);
    QVERIFY(!nodes.byKey("B"));
    QVERIFY(!nodes.byIndex(4));
    QVERIFY(!nodes.lastAdded());
    TreeNode& again = nodes.addTopLevel("b", "b", {}, nullptr);
    QCOMPARE(again.index(), qint16(1));
    QCOMPARE(nodes.byKey("B"), &again);
    QCOMPARE(nodes.count(), 1);
}

void TestNodeList::sortedNodesKeepTheirChildrenInOrder()
{
    QTreeWidget tree;
    TreeNodes& nodes = TreeNodes::of(tree);
    nodes.addTopLevel("z", "zulu", {}, nullptr);
    TreeNode& top = nodes.addTopLevel("Top", "Internet", {}, nullptr);
    nodes.addTopLevel("A", "alpha", {}, nullptr);
    for (const char* text : {"Delta", "bravo", "Charlie"})
        nodes.addChild("Top", text, text, {}, nullptr);
    const auto childTexts = [](QTreeWidgetItem* item) {
        QStringList texts;
        for (int i = 0; i < item->childCount(); ++i)
            texts << item->child(i)->text(0);
        return texts;
    };

    // The tree's sorting orders the top level only; a node's orders its children.
    nodes.setSorted(true);
    QCOMPARE(childTexts(tree.invisibleRootItem()), (QStringList{"alpha", "Internet", "zulu"}));
    QCOMPARE(childTexts(&top), (QStringList{"Delta", "bravo", "Charlie"}));
    top.setSorted(true);
    QCOMPARE(childTexts(&top), (QStringList{"bravo", "Charlie", "Delta"}));
    nodes.addChild("Top", "Echo", "Able", {}, nullptr);
    nodes.addChild("Top", "Golf", "Zed", {}, nullptr);
    nodes.addTopLevel("M", "mike", {}, nullptr);
    QCOMPARE(childTexts(&top), (QStringList{"Able", "bravo", "Charlie", "Delta", "Zed"}));
    QCOMPARE(childTexts(tree.invisibleRootItem()), (QStringList{"alpha", "Internet", "mike", "zulu"}));
}

// A key finds the node of another key exactly when the two fold to the same text,
// whether they are ASCII or not.
void TestNodeList::keysMatchWhenTheirTextFoldsMatch()
{
    const QList<QByteArray> keys{"strasse", "STRASSE", "Stra\xdf", "STRA\xdf", "stra\xdf", "\xb5", "\xcc",
                                 "\xec",    "\x8a",    "\x9a",     "\x9f",     "\xff",     "Y",    "y",
                                 "K",       "k",       "Caf\xc9",  "caf\xe9",  "Cafe"};
    const auto fold = [](const QByteArray& key) { return platform::fromCp1252(key).toCaseFolded(); };
    for (const QByteArray& stored : keys) {
        QTreeWidget tree;
        TreeNodes& nodes = TreeNodes::of(tree);
        TreeNode& node = nodes.addTopLevel(stored, "Node", {}, nullptr);
        for (const QByteArray& sought : keys) {
            const bool same = fold(stored) == fold(sought);
            QVERIFY2((nodes.byKey(sought) == &node) == same, (stored.toHex() + " / " + sought.toHex()).constData());
        }
    }
}

// A node taken out of its tree may outlive the tree and its collection: deleting it then
// touches the collection no more (the sanitizer build sees any use of it).
void TestNodeList::aNodeOutlivesItsCollection()
{
    std::unique_ptr<QTreeWidgetItem> taken;
    {
        QTreeWidget tree;
        TreeNodes::of(tree).addTopLevel("Top", "Internet", {}, nullptr);
        TreeNodes::of(tree).addChild("Top", "Travel", "Travel", {}, nullptr);
        taken.reset(tree.takeTopLevelItem(0));
    }
    QCOMPARE(static_cast<TreeNode*>(taken->child(0))->fullPath(), QByteArray("Internet\\Travel"));
    taken.reset();
}

// Nodes added in a batch wait outside the tree and go in when it closes, where adding
// them one by one puts them: among sorted children after the ones they equal, after
// unsorted ones, and under a node that waits itself. The tree's model reports one
// insertion per run of new nodes between two earlier ones.
void TestNodeList::aBatchPutsNodesWhereAddingOneByOneDoes()
{
    const auto addEarlier = [](TreeNodes& nodes) {
        nodes.addTopLevel("S", "sorted", {}, nullptr);
        nodes.addTopLevel("P", "plain", {}, nullptr);
        for (const char* text : {"delta", "Bravo", "foxtrot"})
            nodes.addChild("S", QByteArray("S/") + text, text, {}, nullptr);
        nodes.byKey("S")->setSorted(true);
        nodes.addChild("P", "P/x", "x", {}, nullptr);
        nodes.setSorted(true);
    };
    int added = 0;
    const auto addLater = [&added](TreeNodes& nodes) {
        for (const char* text : {"golf", "bravo", "alpha", "Delta", "BRAVO", "echo", "Alpha"})
            nodes.addChild("S", "S/" + QByteArray::number(++added), text, {}, nullptr);
        nodes.addChild("P", "P/b", "b", {}, nullptr);
        nodes.addChild("P", "P/a", "a", {}, nullptr);
        nodes.addTopLevel("N", "new", {}, nullptr);
        nodes.addChild("N", "N/1", "one", {}, nullptr);
        nodes.addTopLevel("A", "a top", {}, nullptr);
    };
    QTreeWidget oneByOne;
    addEarlier(TreeNodes::of(oneByOne));
    addLater(TreeNodes::of(oneByOne));

    QTreeWidget batched;
    TreeNodes& nodes = TreeNodes::of(batched);
    addEarlier(nodes);
    const QStringList before = outline(batched);
    QSignalSpy insertions(batched.model(), &QAbstractItemModel::rowsInserted);
    {
        const TreeNodes::Batch batch(nodes);
        added = 0;
        addLater(nodes);
        QCOMPARE(outline(batched), before);
        QCOMPARE(nodes.count(), 18);
        QCOMPARE(nodes.byKey("n/1")->parentNode(), nodes.byKey("N"));
        QCOMPARE(nodes.lastAdded(), nodes.byKey("A"));
    }

    QCOMPARE(outline(batched), outline(oneByOne));
    QCOMPARE(outline(batched),
             (QStringList{"a top", "new", " one", "plain", " x", " b", " a", "sorted", " alpha", " Alpha", " Bravo",
                          " bravo", " BRAVO", " delta", " Delta", " echo", " foxtrot", " golf"}));
    QCOMPARE(insertions.size(), 6);
    QCOMPARE(nodes.byIndex(18)->treeWidget(), &batched);
}

// A failing record's box runs its own event loop: while it is up the tree shows every
// node built before the record, and the ones after it follow.
void TestNodeList::theTreeShowsWhatWasBuiltWhileTheBoxIsUp()
{
    FrameWorld world;
    world.writeProgramFile(QStringLiteral("Nodes.lst"),
                           "\"Top\",\"A\",\"Alpha\",\"Closed\"\r\n\"A\",\"A/B\",\"Beta\",\"Closed\"\r\n"
                           "\"Top\",\"a\",\"Again\",\"Closed\"\r\n\"A\",\"A/C\",\"Gamma\",\"Closed\"\r\n");
    QTreeWidget& tree = *control<QTreeWidget>(testWindows().main(), "tvwMain");
    QStringList shownWithTheBox;
    world.folder().dialogs().whileOpen([&](const platform::MessageBoxRequest&) { shownWithTheBox = outline(tree); });

    buildTopicTree(testWindows());

    QCOMPARE(shownWithTheBox, (QStringList{"Internet", " Alpha", "  Beta"}));
    QCOMPARE(outline(tree), (QStringList{"Internet", " Alpha", "  Beta", "  Gamma"}));
}

void TestNodeList::nodeIndexIsBoundedBy16Bits()
{
    QTreeWidget tree;
    TreeNodes& nodes = TreeNodes::of(tree);
    nodes.addTopLevel("Top", "Internet", {}, nullptr);
    for (int i = 2; i <= TreeNodes::kMaxNodes; ++i)
        nodes.addChild("Top", "K" + QByteArray::number(i), "N", {}, nullptr);
    QCOMPARE(nodes.lastAdded()->index(), qint16(32767));
    QVERIFY_THROWS_EXCEPTION(platform::RuntimeError, nodes.addChild("Top", "One more", "N", {}, nullptr));
    QCOMPARE(nodes.count(), TreeNodes::kMaxNodes);
}

// A list whose records form one chain is built down to 64 levels below the root: the
// record that would go deeper gets the box, the next 1000 failures (their parents are
// missing now) a status log line each with its record, and one line counts them all. "*" on the
// root then expands the whole tree, which the tree view lays out one recursion per
// level: a chain as long as the node limit allows would overflow the stack there.
void TestNodeList::aDeepChainStopsAtTheDeepestLevelWithOneBox()
{
    constexpr int kChain = 32000;
    QByteArray list = "\"Top\",\"K1\",\"N1\",\"Closed\"\r\n";
    for (int i = 2; i <= kChain; ++i)
        list += "\"K" + QByteArray::number(i - 1) + "\",\"K" + QByteArray::number(i) + "\",\"N" + QByteArray::number(i)
            + "\",\"Closed\"\r\n";
    FrameWorld world;
    world.writeProgramFile(QStringLiteral("Nodes.lst"), list);
    model().noIcons = true;
    MainWindow& main = testWindows().main();
    const qsizetype shownBefore = world.folder().dialogs().messageBoxes().size();

    // The lines as the build hands them to the log (the status log itself keeps only
    // its newest megabyte).
    QList<QByteArray> logged;
    QTreeWidget& tree = *control<QTreeWidget>(main, "tvwMain");
    buildNodesInto(tree, main.remoteIcons(), main.directoryModel(),
                   [&logged](const QByteArray& line) { logged << line; });

    QCOMPARE(newMessages(world, shownBefore),
             QStringList{" 5  = Node nested deeper than 64 levelsK64   K65   N65   Closed"});
    QCOMPARE(logged.size(), 1000 + 1);
    QCOMPARE(logged.first(), QByteArray(" 35601  = Element not foundK65   K66   N66   Closed"));
    QCOMPARE(logged[999], QByteArray(" 35601  = Element not foundK1064   K1065   N1065   Closed"));
    QCOMPARE(logged.last(),
             "Nodes.lst: " + QByteArray::number(kChain - 65) + " more failing records, the first 1000 logged above");
    QCOMPARE(fullPaths(tree).size(), 65);

    main.show();
    tree.setCurrentItem(tree.topLevelItem(0));
    tree.setFocus();
    QTest::keyClick(&tree, Qt::Key_Asterisk);
    const QList<TreeNode*> nodes = nodesInTreeOrder(tree);
    QCOMPARE(nodes.last()->key(), QByteArray("K64"));
    for (TreeNode* node : nodes.mid(0, nodes.size() - 1))
        QVERIFY(node->isExpanded());
}

// A record of a megabyte is reported by its first 200 characters and its length, in
// the box and in the status log, whether its values end or its quote runs to the end
// of the file.
void TestNodeList::aLongRecordIsReportedByItsFirst200Characters()
{
    const QByteArray megabyte(1024 * 1024, 'x');
    const QByteArray alpha = "\"Top\",\"A\",\"Alpha\",\"Closed\"\r\n";
    const QByteArray sameKey = "\"Top\",\"a\",\"" + megabyte + "\",\"Closed\"\r\n"; // the box
    const QByteArray unclosedQuote = "\"Top\",\"B\",\"" + megabyte;                 // the log
    FrameWorld world;
    world.writeProgramFile(QStringLiteral("Nodes.lst"), alpha + sameKey + unclosedQuote);
    model().noIcons = true;
    MainWindow& main = testWindows().main();
    const qsizetype shownBefore = world.folder().dialogs().messageBoxes().size();

    QList<QByteArray> logged;
    QTreeWidget& tree = *control<QTreeWidget>(main, "tvwMain");
    buildNodesInto(tree, main.remoteIcons(), main.directoryModel(),
                   [&logged](const QByteArray& line) { logged << line; });

    const QByteArray first190 = megabyte.first(190);
    QCOMPARE(newMessages(world, shownBefore),
             QStringList{QString::fromLatin1(" 35602  = Key is not unique in collectionTop   a   " + first190
                                             + "... (the record has 1048595 characters)")});
    QCOMPARE(logged,
             (QList<QByteArray>{" 62  = Input past end of fileTop   B   " + first190
                                    + "... (the record has 1048589 characters)",
                                "Nodes.lst: 1 more failing records, logged above"}));
    QCOMPARE(fullPaths(tree), (QList<QByteArray>{"Internet", "Internet\\Alpha"}));
}

enum class NodeListFile { Regular, Fifo, EndlessDevice, Directory, OverSize, AtTheBound };
Q_DECLARE_METATYPE(NodeListFile)

void TestNodeList::onlyARegularFileWithinTheBoundIsRead_data()
{
    QTest::addColumn<NodeListFile>("file");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<QByteArray>>("paths");

    const QList<QByteArray> alpha{"Internet", "Internet\\Alpha"};
    const QStringList refused{" 75  = Path/File access error: " + kListPath + "         "};
    QTest::newRow("a regular file") << NodeListFile::Regular << QStringList{} << alpha;
    QTest::newRow("a link to a file of 4 MiB") << NodeListFile::AtTheBound << QStringList{} << alpha;
    QTest::newRow("a FIFO with no writer") << NodeListFile::Fifo << refused << QList<QByteArray>{"Internet"};
    QTest::newRow("a link to /dev/zero") << NodeListFile::EndlessDevice << refused << QList<QByteArray>{"Internet"};
    QTest::newRow("a directory") << NodeListFile::Directory << refused << QList<QByteArray>{"Internet"};
    QTest::newRow("one byte over 4 MiB") << NodeListFile::OverSize
                                         << QStringList{" 75  = File larger than 4194304 bytes: " + kListPath
                                                        + "         "}
                                         << QList<QByteArray>{"Internet"};
}

// Connect reads only a regular file of at most 4 MiB as the node list, a link followed
// to one; anything else gets the list's failure box at once, and the tree its root
// alone: a FIFO with no writer would hold the window for good, a link to a device
// that never ends would be read until the memory runs out.
void TestNodeList::onlyARegularFileWithinTheBoundIsRead()
{
    QFETCH(NodeListFile, file);
    QFETCH(QStringList, messages);
    QFETCH(QList<QByteArray>, paths);

    constexpr qsizetype kBound = 4 * 1024 * 1024;
    const QByteArray alpha = "\"Top\",\"A\",\"Alpha\",\"Closed\"\r\n";
    FrameWorld world;
    const QString path = world.folder().filePath(QStringLiteral("Nodes.lst"));
    switch (file) {
    case NodeListFile::Regular: world.writeProgramFile(QStringLiteral("Nodes.lst"), alpha); break;
    case NodeListFile::AtTheBound: {
        // Exactly the bound, through a link: blanks after the record's closing quote,
        // which the reading drops.
        const QByteArray record = alpha.chopped(2);
        world.writeProgramFile(QStringLiteral("list.txt"), record + QByteArray(kBound - record.size(), ' '));
        QVERIFY(QFile::link(world.folder().filePath(QStringLiteral("list.txt")), path));
        break;
    }
    case NodeListFile::Fifo: QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); break;
    case NodeListFile::EndlessDevice: QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path)); break;
    case NodeListFile::Directory: QVERIFY(QDir(world.folder().path()).mkdir(QStringLiteral("Nodes.lst"))); break;
    case NodeListFile::OverSize:
        world.writeProgramFile(QStringLiteral("Nodes.lst"),
                               alpha.chopped(2) + QByteArray(kBound + 1 - alpha.size() + 2, ' '));
        break;
    }
    model().noIcons = true;
    MainWindow& main = testWindows().main();
    const qsizetype shownBefore = world.folder().dialogs().messageBoxes().size();

    buildTopicTree(testWindows());

    QCOMPARE(newMessages(world, shownBefore), messages);
    QCOMPARE(fullPaths(*control<QTreeWidget>(main, "tvwMain")), paths);
}

QTEST_MAIN(TestNodeList)
#include "test_nodelist.moc"
