// The webcam locator window against the fake reflector, over real sockets: the topic
// list that the directory's topics fill (only while logged in), the requests that its
// topic list and search button send, the answers it shows, its closing and its help page.
#include "Control.h"
#include "RequestWorld.h"
#include "RightPressHelp.h"
#include "SessionSettled.h"
#include "SessionStateForTests.h"

#include "TestWindows.h"
#include "frame/FrameWindow.h"
#include "link/ReflectorSession.h"
#include "platform/Codec.h"
#include "tools/LocatorWindow.h"
#include "ui/CommandRegistry.h"
#include "ui/PanelStatusBar.h"

#include "ui/SharedMenuBar.h"
#include "ui/ToolbarState.h"
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <QMenuBar>
#include <QTest>

#include <optional>

namespace {

// Bound for each qWaitFor on the fake reflector's requests and on the status panel.
constexpr int kWaitMs = 5000;
// Label1's text while logged out, compared word for word.
const QString kConnectionNeeded =
    QStringLiteral("In order for the Webcam Locator to work you must be connected to the Larkspire Server.");
// Label1's text while logged in.
const QString kChoosePrompt = QStringLiteral("Select Topic that you are interested in...");

// Item texts in list order, so the comparisons check order as well as content.
QStringList listed(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

QStringList listed(const QListWidget& list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.item(i)->text();
    return items;
}

// The directory's topics, as the directory hands them to the locator.
void setTopics(const QList<QByteArray>& topics)
{
    // Topics are handed over before the window opens or is activated again, since both read them
    // then.
    testWindows().tools.locator().setTopics(topics);
}

// Opens the locator as the Cam Locator command does and lets it become active.
LocatorWindow& openLocator()
{
    testKit().commands.run(ui::command::kShowLocator);
    LocatorWindow& locator = testWindows().tools.locator();
    // Failing to become active is only logged, so a test goes on and fails on its own checks
    // instead.
    locator.activateWindow();
    if (!QTest::qWaitForWindowActive(&locator))
        qWarning("the locator did not become active");
    return locator;
}

} // namespace

class LocatorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A fresh reflector world for each test, logged in by default; a test that needs to be
        // logged out changes that after setting its topics.
        QVERIFY(world_.emplace().listening());
        setLoggedIn(testSession(), true);
    }

    void cleanup() { world_.reset(); }

    void theTopicListOnOpening_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QList<QByteArray>>("topics");
        QTest::addColumn<QStringList>("listed");
        QList<QByteArray> all;
        QStringList allListed;
        // Two thousand topics all listed shows no cap on the list at that count.
        for (int i = 1; i <= 2000; ++i) {
            all << "Topic " + QByteArray::number(i);
            allListed << QString::fromLatin1(all.constLast());
        }
        QTest::newRow("logged out") << false << QList<QByteArray>{"Animals"} << QStringList{};
        // Listing stops at the first empty topic, so Travel after it is dropped; an empty first
        // topic leaves the list empty.
        QTest::newRow("up to the first empty topic")
            << true << QList<QByteArray>{"Animals", "Art", "", "Travel"} << QStringList{"Animals", "Art"};
        QTest::newRow("empty first topic") << true << QList<QByteArray>{"", "Art"} << QStringList{};
        // The byte 0xF4 is shown as U+00F4, so topic bytes are read as 8-bit characters, not as
        // UTF-8.
        QTest::newRow("8-bit topic") << true << QList<QByteArray>{"C\xf4te"}
                                     << QStringList{QStringLiteral("C\u00f4te")};
        QTest::newRow("2000 topics") << true << all << allListed;
    }

    // Logged out, the topic list is disabled and the prompt says why; logged in, it lists
    // the directory's topics. Either way the window counts as open.
    void theTopicListOnOpening()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QList<QByteArray>, topics);
        QFETCH(QStringList, listed);
        setTopics(topics);
        setLoggedIn(testSession(), loggedIn);

        LocatorWindow& locator = openLocator();

        QVERIFY(locator.isVisible());
        // The fetched list named listed hides the helper inside this function, hence the
        // global-scope call.
        QCOMPARE(::listed(*control<QComboBox>(locator, "cmbTopics")), listed);
        QCOMPARE(control<QComboBox>(locator, "cmbTopics")->isEnabled(), loggedIn);
        QCOMPARE(control<QLabel>(locator, "Label1")->text(), loggedIn ? kChoosePrompt : kConnectionNeeded);
        QVERIFY(testWindows().tools.locator().summaryOpen());
        // Logged out the search still goes out.
        control<QPushButton>(locator, "Command1")->click();
        // Text1 is empty here, so the search request carries nothing after its tag.
        QVERIFY(QTest::qWaitFor([&] { return world_->reflector().requests().size() == 1; }, kWaitMs));
        QCOMPARE(world_->reflector().requestTexts(), QList<QByteArray>{"/SumReqText/"});
    }

    void theCommandOpensIt_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("main window's menu") << "main window's menu";
        QTest::newRow("toolbar") << "toolbar";
    }

    // The Cam Locator item of the menus and the toolbar's Locator button open the window
    // with its topic list enabled.
    void theCommandOpensIt()
    {
        QFETCH(QString, from);
        // The toolbar is pressed through the frame window; the menu path triggers the mnuSummary
        // action of the main window's menu bar.
        if (from == "toolbar")
            testWindows().frames.frame().pressToolbar(ToolbarButton::Locator, Qt::LeftButton);
        else
            ui::menuAction(*testWindows().main().findChild<QMenuBar*>(), QStringLiteral("mnuSummary"))->trigger();
        QVERIFY(testWindows().tools.locator().isVisible());
        QVERIFY(control<QComboBox>(testWindows().tools.locator(), "cmbTopics")->isEnabled());
    }

    // Choosing the same topic twice asks twice, and each choice empties the results first.
    void eachChoiceOfATopicAsks()
    {
        setTopics({"Animals", "Travel"});
        LocatorWindow& locator = openLocator();
        // setCurrentIndex does not emit activated in Qt, so the test emits it itself to stand for
        // the user's choice.
        control<QComboBox>(locator, "cmbTopics")->setCurrentIndex(1);
        for (int round = 1; round <= 2; ++round) {
            // Planting an old entry and the has-entries flag shows each choice clearing both
            // before the answer comes.
            control<QListWidget>(locator, "List1")->addItem(QStringLiteral("earlier"));
            locator.setSummaryHasEntries(true);
            emit control<QComboBox>(locator, "cmbTopics")->activated(1);
            QVERIFY(sessionSettled(testSession()));
            QCOMPARE(control<QListWidget>(locator, "List1")->count(), 0);
            QVERIFY(!locator.summaryHasEntries());
            QCOMPARE(control<ui::PanelStatusBar>(locator, "StatusBar1")->panelText(1), QByteArray("Sent Data OK ..."));
        }
        QVERIFY(QTest::qWaitFor([&] { return world_->reflector().requests().size() == 2; }, kWaitMs));
        QCOMPARE(world_->reflector().requestTexts(), QList<QByteArray>({"/SumReq/Travel", "/SumReq/Travel"}));
        // Each topic request opens its own connection to the reflector, so two choices make two
        // connections.
        QCOMPARE(world_->reflector().connections().size(), 2);
    }

    void theAnswersShown_data()
    {
        QTest::addColumn<bool>("byTopic");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QByteArray>("status");
        const QByteArray ok = "Webcam Data returned OK ...";
        // The topic answer's count and comma-separated names fill the sentence and list: 3 names,
        // count 3.
        QTest::newRow("topic") << true << QByteArray("/SumReq/Travel")
                               << QByteArray("/SumReqRet/ 3;France,Florida,Peru")
                               << QStringList{"France", "Florida", "Peru"}
                               << "For the Topic = Travel there are 3 webcams located at these nodes. " << ok;
        QTest::newRow("topic without data")
            << true << QByteArray("/SumReq/Travel") << QByteArray("/SumReqNDF/") << QStringList{}
            << "For the Topic = Travel there are 0 webcams located at these nodes. "
            << QByteArray("No Webcams for this Topic ...");
        // For text search the names are split on slashes and the sentence counts the names listed
        // (2), not the 4 in the answer.
        QTest::newRow("text") << false << QByteArray("/SumReqText/beach pier")
                              << QByteArray("/SumReqRetText/ 4;/Florida/France") << QStringList{"Florida", "France"}
                              << "For the Search String = \"beach pier\" there are 2 webcams located at these nodes. "
                              << ok;
        // Without data the search string appears unquoted, unlike the row with data.
        QTest::newRow("text without data")
            << false << QByteArray("/SumReqText/beach pier") << QByteArray("/SumReqNDFText/") << QStringList{}
            << "For the Search String beach pier there are 0 webcams located at these nodes. "
            << QByteArray("No Webcams Descriptions contain the Search String ...");
    }

    // The reflector's answer on the request's own connection fills the list, the
    // sentence with its count, and the status line.
    void theAnswersShown()
    {
        QFETCH(bool, byTopic);
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, entries);
        QFETCH(QString, sentence);
        QFETCH(QByteArray, status);
        // The fake answers only this exact request text with the scripted reply.
        world_->reflector().script(request, FakeReflector::Reply::text(answer, 50));
        setTopics({"Animals", "Travel"});
        LocatorWindow& locator = openLocator();
        control<QComboBox>(locator, "cmbTopics")->setCurrentIndex(1);
        // Text is set for both rows; a topic choice sends the topic, not the text, as the request
        // column shows.
        control<QLineEdit>(locator, "Text1")->setText(QStringLiteral("beach pier"));

        if (byTopic)
            emit control<QComboBox>(locator, "cmbTopics")->activated(1);
        else
            control<QPushButton>(locator, "Command1")->click();

        QVERIFY(QTest::qWaitFor(
            [&] { return control<ui::PanelStatusBar>(locator, "StatusBar1")->panelText(1) == status; }, kWaitMs));
        // Exactly the one request went out, so the other control sent nothing.
        QCOMPARE(world_->reflector().requestTexts(), QList<QByteArray>{request});
        QCOMPARE(listed(*control<QListWidget>(locator, "List1")), entries);
        QCOMPARE(control<QLabel>(locator, "Label2")->text(), sentence);
    }

    // Coming back to the window refills the topics but keeps the topic asked for, so a
    // later answer names it.
    void comingBackKeepsTheChosenTopic()
    {
        setTopics({"Animals", "Travel"});
        LocatorWindow& locator = openLocator();
        control<QComboBox>(locator, "cmbTopics")->setCurrentIndex(1);
        // Another window must take the focus so that activating the locator again counts as coming
        // back to it.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // The directory's topics change while the locator is away; the refill on return must show
        // the new ones.
        setTopics({"Animals", "Art", "Travel"});
        locator.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&locator));
        QCOMPARE(listed(*control<QComboBox>(locator, "cmbTopics")), QStringList({"Animals", "Art", "Travel"}));
        // Travel stays chosen though its index moved from 1 to 2, so the choice is kept by text.
        QCOMPARE(control<QComboBox>(locator, "cmbTopics")->currentText(), QStringLiteral("Travel"));
    }

    // Closing gives the toolbar's Locator button back and unloads the window: its next
    // opening starts from the first state.
    void closingUnloads()
    {
        setTopics({"Animals"});
        LocatorWindow& locator = openLocator();
        // State is filled in by hand so the reopened window can be seen to start empty.
        control<QLineEdit>(locator, "Text1")->setText(QStringLiteral("pier"));
        control<QListWidget>(locator, "List1")->addItem(QStringLiteral("France"));
        control<ui::PanelStatusBar>(locator, "StatusBar1")->setPanelText(1, "Webcam Data returned OK ...");
        testKit().toolbar.setActive(ui::ToolbarEntry::Locator, true);

        locator.close();

        QVERIFY(!testWindows().tools.locator().summaryOpen());
        QVERIFY(!testKit().toolbar.isActive(ui::ToolbarEntry::Locator));
        QVERIFY(!locator.isVisible());
        openLocator();
        QCOMPARE(control<QLineEdit>(locator, "Text1")->text(), QString());
        QCOMPARE(control<QListWidget>(locator, "List1")->count(), 0);
        QCOMPARE(control<ui::PanelStatusBar>(locator, "StatusBar1")->panelText(1), QByteArray());
        QCOMPARE(control<QLabel>(locator, "Label2")->text(),
                 QStringLiteral("For the Topic = ?????? there are webcams located at these nodes. "));
        QVERIFY(testWindows().tools.locator().summaryOpen());
    }

    // A right press on the window or its controls opens the help page; the topic list
    // and other buttons open nothing.
    void theHelpPage()
    {
        LocatorWindow& locator = openLocator();
        // A left click searches and a right press on the topic list opens nothing, so the launcher
        // has no page yet.
        QTest::mouseClick(control<QPushButton>(locator, "Command1"), Qt::LeftButton);
        QTest::mousePress(control<QComboBox>(locator, "cmbTopics"), Qt::RightButton);
        QTest::mouseRelease(control<QComboBox>(locator, "cmbTopics"), Qt::RightButton);
        QVERIFY(world_->frame().folder().launcher().pages().isEmpty());

        // The list's mouse events go to its viewport, so the right press is aimed there.
        const QList<QWidget*> controls{control<QListWidget>(locator, "List1")->viewport(),
                                       control<QLabel>(locator, "Label1"), control<QLineEdit>(locator, "Text1"),
                                       control<ui::PanelStatusBar>(locator, "StatusBar1"),
                                       control<QPushButton>(locator, "Command1")};
        QCOMPARE(helpPathsOnRightPress(world_->frame().folder().launcher(), controls),
                 QStringList(controls.size(), QStringLiteral("/help/Summary.htm")));
    }

private:
    // Held in an optional so init builds and cleanup ends a new world for each test.
    std::optional<RequestWorld> world_;
};

QTEST_MAIN(LocatorWindowTest)
#include "test_locatorwindow.moc"
