// The topic tree's own events: the restricted-topic check on expand and on click (with
// the queries the fake reflector receives), the right-click help page, the bracket mode
// that a Shift+right-click sets, and the mouse move that arms the toolbar reset.
#include "Control.h"
#include "FakeReflector.h"
#include "FrameWorld.h"
#include "PlaceTree.h"
#include "ReflectorAt.h"
#include "TestWindows.h"
#include "common/SettingsKeys.h"
#include "directory/MainWindow.h"
#include "directory/RestrictedTopicGate.h"
#include "frame/FirstRunMarker.h"
#include "frame/FrameWindow.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"
#include "tools/OptionSwitches.h"
#include "tools/OptionsWindow.h"
#include "tools/RestrictedTopicsStore.h"
#include "ui/ToolbarState.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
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

// The input box's prompt a listed topic must show, compared exactly, spelling and punctuation
// included.
const QString kPrompt = QStringLiteral("This Topic has restricted access please type Password...");
// The one message box a refused answer gives; an allowed answer shows none.
const QString kRefused = QStringLiteral("Password incorrect...Access denied...");

// The tree named "tvwMain" in the main window; the helper dereferences it without a check.
QTreeWidget& mainTree()
{
    return *control<QTreeWidget>(testWindows().main(), "tvwMain");
}

QLineEdit* transmitterAddressBox()
{
    return control<QLineEdit>(testWindows().main(), "txtRemoteIP");
}

// Scrolls first so the rectangle lies inside the viewport; a node off screen would give a centre
// the click could not reach.
QPoint placeOf(TreeNode* node)
{
    QTreeWidget& tree = mainTree();
    tree.scrollToItem(node);
    return tree.visualItemRect(node).center();
}

// Clicks the viewport rather than the tree widget, since an item view takes its mouse events
// there.
void clickOn(TreeNode* node, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
{
    QTest::mouseClick(mainTree().viewport(), button, keys, placeOf(node));
}

} // namespace

// Each test starts from a new frame world, a shown main window, a rebuilt place tree and a
// listening fake reflector, all set up in init.
class TestTreeInteraction : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void checkAsksOnlyForListedTopics_data();
    void checkAsksOnlyForListedTopics();
    void lockedNodeClick_data();
    void lockedNodeClick();
    void unlockedChildOfALockedTopicIsNotAsked();
    void lockedNodeExpand_data();
    void lockedNodeExpand();
    void rightClickOpensTheHelpPage_data();
    void rightClickOpensTheHelpPage();
    void bracketModeLastsUntilTheNextClick();
    void mouseMoveArmsTheToolbarReset();
    void iconSwitchSetsTheTreeLook();
    void treeWithoutPicturesPaintsCleanly();

private:
    // A node click that passes the check reaches the reflector as "parent,node" text, for example
    // "Travel,France".
    Texts received() const { return reflector_->requestTexts(); }
    ScriptedDialogs& dialogs() { return world_->folder().dialogs(); }
    void lock(const Texts& topics, const QByteArray& password)
    {
        QVERIFY(writeRestrictedTopicsFile(topics));
        QVERIFY(writeRestrictedPasswordFile(password));
        // The options window read the files at start-up; the next reference reads them anew.
        testWindows().tools.options().close();
    }

    // Held in optionals so init can build a fresh world for every test and cleanup can tear it
    // down in a set order.
    std::optional<FrameWorld> world_;
    std::optional<FakeReflector> reflector_;
    PlaceTree tree_;
};

// The order matters: the world exists before its folder is written, the window is shown before the
// tree is built and clicked, and the reflector listens before its port is handed to the program.
void TestTreeInteraction::init()
{
    world_.emplace();
    // Not a first run and no tip: no window of the start-up opens over the tree.
    QVERIFY(writeFirstRunMarker());
    // The tip switch is saved as "0" in the application settings.
    QVERIFY(world_->folder().settings().save(kSettingsApplication, kTipSwitchKey.section, kTipSwitchKey.key, "0"));
    testWindows().main().show();
    tree_ = PlaceTree::build();
    reflector_.emplace();
    // useReflector needs the port, which is only known after listen succeeds.
    QVERIFY(reflector_->listen());
    useReflector(reflector_->port());
}

void TestTreeInteraction::cleanup()
{
    // The reflector goes before the world, the reverse of the order init made them in.
    reflector_.reset();
    world_.reset();
}

// The listed topics are Sports and Art. Golf is not listed, so there is no prompt and it passes.
// For Art, "PW" against "pw" is refused, so the comparison keeps letter case, and an empty answer
// is refused like Cancel. With no password set, an empty answer passes but any typed text is
// refused.
void TestTreeInteraction::checkAsksOnlyForListedTopics_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("not listed") << QByteArray("Golf") << QByteArray("pw") << QStringList{} << false << true;
    QTest::newRow("right answer") << QByteArray("Art") << QByteArray("pw") << QStringList{"pw"} << true << true;
    QTest::newRow("wrong answer") << QByteArray("Art") << QByteArray("pw") << QStringList{"PW"} << true << false;
    QTest::newRow("empty answer or Cancel")
        << QByteArray("Art") << QByteArray("pw") << QStringList{""} << true << false;
    QTest::newRow("no password, empty answer") << QByteArray("Art") << QByteArray() << QStringList{""} << true << true;
    QTest::newRow("no password, text typed") << QByteArray("Art") << QByteArray() << QStringList{"x"} << true << false;
}

void TestTreeInteraction::checkAsksOnlyForListedTopics()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, password);
    QFETCH(QStringList, answers);
    QFETCH(bool, asked);
    QFETCH(bool, allowed);
    // Answers are queued before the call, since the check reads its input box answer while it
    // runs.
    for (const QString& answer : answers)
        dialogs().queueInput(answer);
    QCOMPARE(restrictedTopicAllows(text, {"Sports", "Art"}, password), allowed);
    // A listed topic is asked exactly once, and an unlisted one not at all.
    QCOMPARE(dialogs().inputBoxes().size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(dialogs().inputBoxes().first().prompt, kPrompt);
        QCOMPARE(dialogs().inputBoxes().first().title, QStringLiteral("Restricted Access"));
    }
    QCOMPARE(dialogs().messageTexts(), allowed ? QStringList{} : QStringList{kRefused});
}

// Only a right password lets the click send its one query; a wrong or empty answer sends none.
void TestTreeInteraction::lockedNodeClick_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<Texts>("queries");
    QTest::newRow("right password") << QStringLiteral("pw") << Texts{"Travel,France"};
    QTest::newRow("wrong password") << QStringLiteral("nope") << Texts{};
    QTest::newRow("empty answer") << QString() << Texts{};
}

void TestTreeInteraction::lockedNodeClick()
{
    QFETCH(QString, answer);
    QFETCH(Texts, queries);
    lock({"France"}, "pw");
    dialogs().queueInput(answer);
    // 30 is a marker: an allowed click resets the bar to 0, and a refused one leaves it at 30.
    control<QProgressBar>(testWindows().main(), "ProgressBar1")->setValue(30);

    clickOn(tree_.france);

    QCOMPARE(dialogs().inputBoxes().size(), 1);
    // QTRY waits for the query to arrive; the pause and the second compare then show that no
    // further query follows.
    QTRY_COMPARE(received(), queries);
    QTest::qWait(100);
    QCOMPARE(received(), queries);
    // A refused click ends before anything of the node is touched.
    const bool allowed = !queries.isEmpty();
    QCOMPARE(dialogs().messageTexts(), allowed ? QStringList{} : QStringList{kRefused});
    QCOMPARE(control<QProgressBar>(testWindows().main(), "ProgressBar1")->value(), allowed ? 0 : 30);

    // A right answer is not remembered.
    clickOn(tree_.france);
    QCOMPARE(dialogs().inputBoxes().size(), 2);
    // Closing the options window in lock() and then checking the topics does not show it again.
    QVERIFY(!testWindows().tools.options().isVisible());
}

// Both parents of France are listed but France is not: the check looks only at the clicked node's
// own text.
void TestTreeInteraction::unlockedChildOfALockedTopicIsNotAsked()
{
    lock({"Countries", "Travel"}, "pw");
    clickOn(tree_.france);
    QTRY_COMPARE(received(), Texts{"Travel,France"});
    QVERIFY(dialogs().inputBoxes().isEmpty());
}

void TestTreeInteraction::lockedNodeExpand_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("expanded");
    QTest::newRow("right password") << QStringLiteral("pw") << true;
    QTest::newRow("wrong password") << QStringLiteral("PW") << false;
    QTest::newRow("empty answer") << QString() << false;
}

// Collapsing a locked topic asks nothing; only expanding it does. The transmitter box is filled
// beforehand so that its emptying can be seen.
void TestTreeInteraction::lockedNodeExpand()
{
    QFETCH(QString, answer);
    QFETCH(bool, expanded);
    lock({"Countries"}, "pw");
    TreeNode* countries = PlaceTree::find("Countries");
    countries->setExpanded(false);
    QVERIFY(dialogs().inputBoxes().isEmpty());
    transmitterAddressBox()->setText(QStringLiteral("10.0.0.9"));
    dialogs().queueInput(answer);

    countries->setExpanded(true);

    // A refused answer leaves the node collapsed. The box is emptied whatever the answer, and an
    // expand sends no query to the reflector.
    QCOMPARE(dialogs().inputBoxes().size(), 1);
    QCOMPARE(countries->isExpanded(), expanded);
    QCOMPARE(dialogs().messageTexts(), expanded ? QStringList{} : QStringList{kRefused});
    QVERIFY(transmitterAddressBox()->text().isEmpty());
    QTest::qWait(50);
    QVERIFY(received().isEmpty());

    // Every expand empties the transmitter address, locked or not.
    TreeNode* usa = PlaceTree::find("USA");
    usa->setExpanded(false);
    transmitterAddressBox()->setText(QStringLiteral("10.0.0.9"));
    usa->setExpanded(true);
    QVERIFY(usa->isExpanded());
    QVERIFY(transmitterAddressBox()->text().isEmpty());
    // USA is not listed, so the count stays at the single prompt from Countries.
    QCOMPARE(dialogs().inputBoxes().size(), 1);
}

// Only a plain right click opens the help page. Shift alone sets the bracket mode with no page,
// and Ctrl, with or without Shift, does neither.
void TestTreeInteraction::rightClickOpensTheHelpPage_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::addColumn<bool>("page");
    QTest::addColumn<bool>("bracketMode");
    QTest::newRow("alone") << Qt::KeyboardModifiers() << true << false;
    QTest::newRow("with Shift") << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << true;
    QTest::newRow("with Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << false << false;
    QTest::newRow("with Ctrl and Shift") << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << false
                                         << false;
}

void TestTreeInteraction::rightClickOpensTheHelpPage()
{
    QFETCH(Qt::KeyboardModifiers, keys);
    QFETCH(bool, page);
    QFETCH(bool, bracketMode);
    clickOn(tree_.france, Qt::RightButton, keys);
    const QList<QUrl>& pages = world_->folder().launcher().pages();
    QCOMPARE(pages.size(), page ? 1 : 0);
    if (page)
        QCOMPARE(pages.first().path(), QStringLiteral("/help/Internet.htm"));
    QCOMPARE(model().bracketUrlMode, bracketMode);
    // A right click is no node click.
    QTest::qWait(100);
    QVERIFY(received().isEmpty());
}

// France is locked so the test can show that the bracket mode's click skips the restricted-topic
// check.
void TestTreeInteraction::bracketModeLastsUntilTheNextClick()
{
    lock({"France"}, "pw");
    clickOn(tree_.georgia, Qt::RightButton, Qt::ShiftModifier);
    clickOn(tree_.germany, Qt::RightButton, Qt::ShiftModifier);
    // Two Shift+right-clicks leave the mode set: a second one does not switch it off.
    QVERIFY(model().bracketUrlMode);

    // The bracket mode's click ends before the restricted-topic check and the queries.
    clickOn(tree_.france);
    QVERIFY(!model().bracketUrlMode);
    QVERIFY(dialogs().inputBoxes().isEmpty());
    QTest::qWait(100);
    QVERIFY(received().isEmpty());

    // The mode is gone after one click, so the next click takes the usual path: the prompt is
    // asked and the query goes out.
    dialogs().queueInput(QStringLiteral("pw"));
    clickOn(tree_.france);
    QTRY_COMPARE(received(), Texts{"Travel,France"});
}

void TestTreeInteraction::mouseMoveArmsTheToolbarReset()
{
    // The timer is stopped first so that isActive afterwards proves the move started it; the flag
    // is set first so that its clearing can be seen.
    platform::Timer& reset = *control<platform::Timer>(testWindows().frames.frame(), "toolbarPictureReset");
    reset.stop();
    testKit().toolbar.setHighlightCleared(true);
    QTest::mouseMove(mainTree().viewport(), placeOf(tree_.florida));
    QVERIFY(!testKit().toolbar.highlightCleared());
    QVERIFY(reset.isActive());
    // The move arms the reset with a 500 ms interval.
    QCOMPARE(reset.interval(), 500);
}

// Ticking Check1 gives the tree an empty icon size. Unticking it, with a Yes queued for any
// question it asks, brings back the size the tree started with.
void TestTreeInteraction::iconSwitchSetsTheTreeLook()
{
    QTreeWidget& tree = mainTree();
    const QSize pictures = tree.iconSize();
    QVERIFY(!pictures.isEmpty());
    OptionsWindow& options = testWindows().tools.options();
    control<QCheckBox>(options, "Check1")->setChecked(true);
    QVERIFY(tree.iconSize().isEmpty());
    dialogs().queueAnswer(platform::MessageAnswer::Yes);
    control<QCheckBox>(options, "Check1")->setChecked(false);
    QCOMPARE(tree.iconSize(), pictures);
}

// With the pictures switched off the nodes keep their icons (for the switch back), but
// the selected row paints none: a zero-size icon would be painted onto an empty image,
// which Qt reports on stderr.
void TestTreeInteraction::treeWithoutPicturesPaintsCleanly()
{
    // Set before the pictures are switched off, so a QPainter warning from any later paint fails
    // the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QPainter")));
    QTreeWidget& tree = mainTree();
    control<QCheckBox>(testWindows().tools.options(), "Check1")->setChecked(true);
    testWindows().tools.options().close();
    QVERIFY(tree.iconSize().isEmpty());
    // Clicking Florida selects it, so the selected row is the one painted.
    clickOn(tree_.florida);
    QCOMPARE(tree.currentItem(), tree_.florida);
    QVERIFY(tree_.florida->isSelected());
    // grab() makes the viewport paint, which is when a zero-size icon warning would come.
    QVERIFY(!tree.viewport()->grab().isNull());
}

QTEST_MAIN(TestTreeInteraction)
#include "test_treeinteraction.moc"
