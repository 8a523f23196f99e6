// A click on a node of the main window's topic tree, from the mouse to the queries
// the reflector receives (of the places, only the listed states and countries) and
// the webcams of its reply hung under the node; Return as a click, once per keystroke
// however the key repeats; the click's error trap; the bracket mode; a tree emptied
// while the click sends.
#include "Control.h"
#include "FakeReflector.h"
#include "FrameWorld.h"
#include "PlaceTree.h"
#include "RealTimeWait.h"
#include "ReflectorAt.h"
#include "TestWindows.h"
#include "directory/MainWindow.h"
#include "directory/NodeClick.h"
#include "directory/WebCamLoading.h"
#include "platform/OneShotTimer.h"
#include "platform/RuntimeError.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QTreeWidget>

#include <optional>

namespace {

// The main window's directory model, which a fresh main window starts anew.
DirectoryModel& model()
{
    return testWindows().main().directoryModel();
}

using Texts = QList<QByteArray>;

// A left click on the node, where the tree shows it.
void clickOn(TreeNode* node)
{
    QTreeWidget& tree = *control<QTreeWidget>(testWindows().main(), "tvwMain");
    tree.scrollToItem(node);
    const QRect place = tree.visualItemRect(node);
    QVERIFY(!place.isEmpty());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, place.center());
}

// One step of a keystroke test: Return on the tree as the window system delivers it
// (a press, a release, or the repeat of a key held down, which is a release and a press
// with one time), marked as a repeat or not, with the window system's time in ms (0 for
// none, as for a synthetic event); a left click on France; or the keyboard going to
// another control and back.
struct KeyStep {
    enum Kind { Press, Release, Repeat, ClickOnFrance, FocusAway } kind;
    bool markedRepeat = false;
    quint64 time = 0;
};
using KeySteps = QList<KeyStep>;

KeyStep press(quint64 time)
{
    return {KeyStep::Press, false, time};
}

KeyStep release(quint64 time)
{
    return {KeyStep::Release, false, time};
}

KeyStep repeat(quint64 time, bool marked)
{
    return {KeyStep::Repeat, marked, time};
}

void sendReturn(QTreeWidget& tree, QEvent::Type type, const KeyStep& step)
{
    QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), step.markedRepeat);
    event.setTimestamp(step.time);
    QApplication::sendEvent(&tree, &event);
}

} // namespace

Q_DECLARE_METATYPE(KeySteps)

class TestNodeClick : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void clickSendsTheNodesQueries_data();
    void clickSendsTheNodesQueries();
    void onlyListedPlacesReachTheReflector();
    void returnKeyClicksTheCurrentNode();
    void oneClickPerKeystroke_data();
    void oneClickPerKeystroke();
    void doubleClickRunsTheClickOnce();
    void replyDuringTheSendHangsTheWebCams();
    void treeEmptiedWhileSendingEndsTheClick();
    void errorTrap_data();
    void errorTrap();
    void bracketModeOpensTheAddressInstead_data();
    void bracketModeOpensTheAddressInstead();

private:
    Texts received() const { return reflector_->requestTexts(); }

    std::optional<FrameWorld> world_;
    std::optional<FakeReflector> reflector_;
    PlaceTree tree_;
};

void TestNodeClick::init()
{
    world_.emplace();
    testWindows().main().show();
    // The start-up choice may show the user settings window when its step comes, which
    // on a slow machine is inside a test and takes the activation from the main window.
    control<platform::OneShotTimer>(testWindows().main(), "Timer9")->stop();
    tree_ = PlaceTree::build();
    reflector_.emplace();
    QVERIFY(reflector_->listen());
    useReflector(reflector_->port());
}

void TestNodeClick::cleanup()
{
    reflector_.reset();
    world_.reset();
}

void TestNodeClick::clickSendsTheNodesQueries_data()
{
    QTest::addColumn<QByteArray>("node");
    QTest::addColumn<Texts>("queries");
    QTest::newRow("a country") << QByteArray("France") << Texts{"Travel,France"};
    QTest::newRow("Georgia, a country and a state")
        << QByteArray("Georgia") << Texts{"Travel,Georgia", "Travel,Georgia"};
    QTest::newRow("a state") << QByteArray("Florida") << Texts{"Travel,Florida"};
    QTest::newRow("a category node") << QByteArray("TechTV") << Texts{"Technology,TechTV"};
    QTest::newRow("the root") << QByteArray("Internet") << Texts{};
}

void TestNodeClick::clickSendsTheNodesQueries()
{
    QFETCH(QByteArray, node);
    QFETCH(Texts, queries);
    TreeNode* clicked = PlaceTree::find(node);
    QVERIFY(clicked);
    MainWindow& main = testWindows().main();
    control<QLineEdit>(main, "txtRemoteIP")->setText(QStringLiteral("10.1.2.3"));
    control<QProgressBar>(main, "ProgressBar1")->setValue(40);

    clickOn(clicked);

    // Each query goes out on a connection of its own and is sent before the click ends.
    QTRY_COMPARE(received(), queries);
    QTest::qWait(100);
    QCOMPARE(received(), queries);
    QCOMPARE(model().selectedNodeIndex, clicked->index());
    QVERIFY(clicked->isSorted());
    QVERIFY(control<QLineEdit>(main, "txtRemoteIP")->text().isEmpty());
    QCOMPARE(control<QProgressBar>(main, "ProgressBar1")->value(), 0);
    QVERIFY(world_->folder().dialogs().messageBoxes().isEmpty());
}

// Only the places of the lists reach the reflector, each as one request.
void TestNodeClick::onlyListedPlacesReachTheReflector()
{
    reflector_->setQuietGapMs(10);
    MainWindow& main = testWindows().main();
    TreeNodes& nodes = main.treeNodes();
    auto add = [&](const QByteArray& parent, const QByteArray& key, const QByteArray& text) {
        return &nodes.addChild(parent, key, text, "VideoLink", &main.remoteIcons());
    };
    add("Top", "Airports", "Airports");
    add("Airports", "Airports/USA", "USA");
    add("Airports", "Airports/Countries", "Countries");
    const QList<TreeNode*> places = {
        add("Airports/USA", "Airports/USA/Texas", "Texas"),
        add("Airports/USA", "Airports/USA/lower-case texas", "texas"), // keys ignore letter case
        add("Airports/Countries", "Airports/Countries/japan", "japan"),
        add("Airports/Countries", "Airports/Countries/Atlantis", "Atlantis"),
    };
    control<QTreeWidget>(main, "tvwMain")->expandAll();

    for (TreeNode* place : places)
        clickOn(place);
    QVERIFY(waitRealTime([&] { return reflector_->requests().size() == 2; }, 60000));
    QCOMPARE(reflector_->requestTexts(), QList<QByteArray>({"Airports,Texas", "Airports,japan"}));
    QCOMPARE(reflector_->connections().size(), 2);
}

void TestNodeClick::returnKeyClicksTheCurrentNode()
{
    QTreeWidget& tree = *control<QTreeWidget>(testWindows().main(), "tvwMain");
    tree.setCurrentItem(tree_.france);
    QTest::keyClick(&tree, Qt::Key_Return);
    QTRY_COMPARE(received(), Texts{"Travel,France"});

    // Moving through the tree clicks nothing; Enter on the keypad clicks too.
    tree.setCurrentItem(tree_.georgia);
    QTest::keyClick(&tree, Qt::Key_Down);
    QTest::keyClick(&tree, Qt::Key_Up);
    QTest::qWait(100);
    QCOMPARE(received(), Texts{"Travel,France"});
    QTest::keyClick(&tree, Qt::Key_Enter, Qt::KeypadModifier);
    QTRY_COMPARE(received(), (Texts{"Travel,France", "Travel,Georgia", "Travel,Georgia"}));
}

void TestNodeClick::oneClickPerKeystroke_data()
{
    QTest::addColumn<KeySteps>("steps");
    QTest::addColumn<int>("queries");
    const KeyStep click{KeyStep::ClickOnFrance};
    const KeyStep focusAway{KeyStep::FocusAway};
    QTest::newRow("Return held, its repeats marked")
        << KeySteps{press(1000), repeat(1660, true), repeat(1743, true), release(1800)} << 1;
    // Qt marks a repeat only when its press is queued already as its release is read.
    QTest::newRow("Return held, its repeats unmarked")
        << KeySteps{press(1000), repeat(1660, false), repeat(1743, false), release(1800)} << 1;
    QTest::newRow("Return held, repeated presses without releases")
        << KeySteps{press(1000), press(1660), press(1743), release(1800)} << 1;
    // A box closed by Return's press leaves the release and the repeats to the tree.
    QTest::newRow("a click while Return is held down in a box")
        << KeySteps{repeat(1660, true),  repeat(1743, false), click,
                    repeat(1826, false), repeat(1909, true),  release(2000)}
        << 1;
    QTest::newRow("only the release of a Return pressed elsewhere") << KeySteps{release(1000)} << 0;
    QTest::newRow("two keystrokes") << KeySteps{press(1000), release(1100), press(1300), release(1400)} << 2;
    QTest::newRow("two keystrokes without times") << KeySteps{press(0), release(0), press(0), release(0)} << 2;
    // A box that the click raises takes the keyboard, and the release with it.
    QTest::newRow("a press whose release went to a box, then another")
        << KeySteps{press(1000), focusAway, press(3000), release(3100)} << 2;
}

// However a key repeats while held down, one keystroke of Return, or one mouse click,
// clicks the node once.
void TestNodeClick::oneClickPerKeystroke()
{
    QFETCH(KeySteps, steps);
    QFETCH(int, queries);
    MainWindow& main = testWindows().main();
    QTreeWidget& tree = *control<QTreeWidget>(main, "tvwMain");
    main.activateWindow();
    // Activation comes as an event; the long wait only tells a hang from a slow machine.
    QVERIFY(QTest::qWaitForWindowActive(&main, 60000));
    tree.setFocus();
    tree.setCurrentItem(tree_.france);

    for (const KeyStep& step : steps) {
        if (step.kind == KeyStep::ClickOnFrance) {
            clickOn(tree_.france);
        } else if (step.kind == KeyStep::FocusAway) {
            control<QLineEdit>(main, "txtRemoteIP")->setFocus();
            QTRY_VERIFY(!tree.hasFocus());
            tree.setFocus();
        } else {
            if (step.kind != KeyStep::Press)
                sendReturn(tree, QEvent::KeyRelease, step);
            if (step.kind != KeyStep::Release)
                sendReturn(tree, QEvent::KeyPress, step);
        }
    }

    const Texts expected(queries, "Travel,France");
    QTRY_COMPARE(received(), expected);
    QTest::qWait(100);
    QCOMPARE(received(), expected);
}

void TestNodeClick::doubleClickRunsTheClickOnce()
{
    QTreeWidget& tree = *control<QTreeWidget>(testWindows().main(), "tvwMain");
    tree.scrollToItem(tree_.florida);
    const QPoint centre = tree.visualItemRect(tree_.florida).center();
    // A double click as the window system delivers it: a click, then a double-click press and its release.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, centre);
    QTRY_COMPARE(received(), Texts{"Travel,Florida"});
    QTest::qWait(100);
    QCOMPARE(received(), Texts{"Travel,Florida"});
}

void TestNodeClick::replyDuringTheSendHangsTheWebCams()
{
    reflector_->script(
        "Travel,France",
        FakeReflector::Reply::text(webCamReply({webCamLine("Promenade", "http://cams/nice.rm", "France", "RealPlay"),
                                                webCamLine("Berlin", "http://cams/berlin.rm", "Germany", "RealPlay"),
                                                webCamLine("Arc", "http://cams/arc.jpg", "France", "NoStream")})));
    clickOn(tree_.france);

    QTRY_COMPARE(
        childrenOf(*tree_.france),
        (Texts{"Arc NoStream |France 1|NoStream|http://cams/arc.jpg", "Promenade|France|real|http://cams/nice.rm"}));
    QCOMPARE(received(), Texts{"Travel,France"});
    QCOMPARE(model().webCamRow(2).name, QByteArray("Berlin"));

    // A click on a webcam node sends nothing: no test matches its text.
    clickOn(static_cast<TreeNode*>(tree_.france->child(1)));
    QTest::qWait(100);
    QCOMPARE(received().size(), 1);
}

void TestNodeClick::treeEmptiedWhileSendingEndsTheClick()
{
    // The tree is emptied (as a Disconnect does) while the first of Georgia's two
    // queries is connecting.
    connect(&*reflector_, &FakeReflector::connectionAccepted, this, [] { testWindows().main().emptyTree(); });
    clickOn(tree_.georgia);

    QTRY_VERIFY(!received().isEmpty());
    QCOMPARE(received().first(), QByteArray("Travel,Georgia"));
    QCOMPARE(testWindows().main().treeNodes().count(), 0);
    QVERIFY(world_->folder().dialogs().messageBoxes().isEmpty());
}

void TestNodeClick::errorTrap_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("boxes");
    const QString missingPathFile =
        QStringLiteral("Either the Real.txt or MediaPlay.txt file is missing from the Application directory.");
    QTest::newRow("an error") << 9 << QStringList{QStringLiteral("Error =  9")};
    QTest::newRow("a socket error") << 40006 << QStringList{QStringLiteral("Error =  40006")};
    QTest::newRow("a negative number") << -2147 << QStringList{QStringLiteral("Error = -2147")};
    QTest::newRow("5 is silent") << 5 << QStringList{};
    QTest::newRow("53 is silent") << 53 << QStringList{};
    QTest::newRow("52, a missing player path file")
        << 52 << QStringList{missingPathFile, QStringLiteral("Error =  52")};
}

void TestNodeClick::errorTrap()
{
    QFETCH(int, number);
    QFETCH(QStringList, boxes);
    reportNodeClickError(number);

    QCOMPARE(world_->folder().dialogs().messageTexts(), boxes);
    for (const platform::MessageBoxRequest& box : world_->folder().dialogs().messageBoxes()) {
        QCOMPARE(box.buttons, platform::MessageButtons::Ok);
        QCOMPARE(box.title, QStringView(platform::kDefaultDialogTitle).toString());
    }
}

void TestNodeClick::bracketModeOpensTheAddressInstead_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("an address in brackets")
        << QByteArray("Harbour [http://cams/harbour.html]") << QStringList{QStringLiteral("http://cams/harbour.html")};
    QTest::newRow("no brackets") << QByteArray("France") << QStringList{};
}

void TestNodeClick::bracketModeOpensTheAddressInstead()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, pages);
    TreeNode* node = text == "France"
        ? tree_.france
        : &testWindows().main().treeNodes().addChild(tree_.france->key(), "Harbour", text, "real",
                                                     &testWindows().main().remoteIcons());
    model().selectedNodeIndex = 0;
    model().bracketUrlMode = true;
    control<QLineEdit>(testWindows().main(), "txtRemoteIP")->setText(QStringLiteral("10.1.2.3"));

    clickOn(node);

    QStringList opened;
    for (const QUrl& page : world_->folder().launcher().pages())
        opened.append(page.toString());
    QCOMPARE(opened, pages);
    QTest::qWait(100);
    QVERIFY(received().isEmpty());
    QVERIFY(!model().bracketUrlMode);
    QCOMPARE(model().selectedNodeIndex, qint16(0));
    QVERIFY(control<QLineEdit>(testWindows().main(), "txtRemoteIP")->text().isEmpty());
}

QTEST_MAIN(TestNodeClick)
#include "test_nodeclick.moc"
