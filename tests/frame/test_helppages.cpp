// The right-click help pages of every window behave alike when the page cannot be
// opened (no browser): nothing shows, and the status window's log says why.
#include "Control.h"
#include "FrameWorld.h"
#include "TestWindows.h"
#include "chat/SupportChatWindow.h"
#include "directory/MainWindow.h"
#include "frame/FrameWindow.h"
#include "linkwindows/PasswordChangeWindow.h"
#include "linkwindows/StatusWindow.h"
#include "platform/Launcher.h"
#include "platform/Services.h"
#include "tools/LocatorWindow.h"
#include "tools/OptionsWindow.h"
#include "tools/PlayerSearchWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

using Press = std::function<void()>;
// Registers the function type so that each data row can carry its own way of making the right
// click.
Q_DECLARE_METATYPE(Press)

namespace {

// Presses two pixels in from the widget's corner; a null widget fails the test before any press.
void rightPress(QWidget* widget)
{
    QVERIFY(widget);
    QTest::mousePress(widget, Qt::RightButton, {}, QPoint(2, 2));
}

// A move of the mouse with the right button held, which the transmitter frame takes
// as a right click.
void moveWithRightButton(QWidget* widget)
{
    QVERIFY(widget);
    const QPointF at(5, 5);
    // The changed button is NoButton while the held buttons include the right one, so the widget
    // sees a move, not a press.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

class TestHelpPages : public QObject {
    Q_OBJECT
private slots:
    void aPageThatCannotOpenIsOnlyLogged_data();
    void aPageThatCannotOpenIsOnlyLogged();
};

// Each row pairs one window's route to its help with the page path the launcher is expected to be
// asked to open.
void TestHelpPages::aPageThatCannotOpenIsOnlyLogged_data()
{
    QTest::addColumn<Press>("press");
    QTest::addColumn<QString>("page");
    // The toolbar's right click goes through the frame's own press entry point, not through a
    // mouse event.
    QTest::newRow("toolbar") << Press([] {
        testWindows().frames.frame().pressToolbar(ToolbarButton::Connect, Qt::RightButton);
    }) << QStringLiteral("/help/Connect.htm");
    QTest::newRow("options") << Press([] {
        OptionsWindow& options = testWindows().tools.options();
        options.showRequested();
        rightPress(options.findChild<QWidget*>(QStringLiteral("Check1")));
    }) << QStringLiteral("/help/TurnOnIc.htm");
    QTest::newRow("transmitter controls")
        << Press([] { rightPress(testWindows().main().findChild<QWidget*>(QStringLiteral("Frame2"))); })
        << QStringLiteral("/help/Connecti.htm");
    QTest::newRow("transmitter frame") << Press([] {
        moveWithRightButton(testWindows().main().findChild<QWidget*>(QStringLiteral("Frame1")));
    }) << QStringLiteral("/help/StationR.htm");
    QTest::newRow("tree") << Press([] {
        // The press goes to the viewport, because the tree's viewport is the widget that receives
        // its mouse events.
        rightPress(control<QTreeWidget>(testWindows().main(), "tvwMain")->viewport());
    }) << QStringLiteral("/help/Internet.htm");
    QTest::newRow("status") << Press([] { rightPress(&testWindows().link.status()); })
                            << QStringLiteral("/help/StatusWi.htm");
    QTest::newRow("password change") << Press([] {
        PasswordChangeWindow& window = testWindows().link.passwordChange();
        window.open();
        rightPress(window.findChild<QPushButton*>(QStringLiteral("Command1")));
    }) << QStringLiteral("/help/Chngpass.htm");
    QTest::newRow("support chat") << Press([] { rightPress(&testWindows().chat.supportChat()); })
                                  << QStringLiteral("/help/Chat.htm");
    QTest::newRow("player search") << Press([] {
        rightPress(testWindows().tools.playerSearch().findChild<QPushButton*>(QStringLiteral("cmdSearch")));
    }) << QStringLiteral("/help/Searchme.htm");
    QTest::newRow("locator") << Press([] {
        rightPress(testWindows().tools.locator().findChild<QPushButton*>(QStringLiteral("Command1")));
    }) << QStringLiteral("/help/Summary.htm");
}

void TestHelpPages::aPageThatCannotOpenIsOnlyLogged()
{
    QFETCH(Press, press);
    QFETCH(QString, page);
    FrameWorld world;
    // Server names are written so that the start-up completes; the main window is made before the
    // launcher is set to refuse pages.
    world.writeProgramFile(QStringLiteral("ServerSettings.txt"), "m\r\nb\r\n");
    testWindows().main();
    world.folder().launcher().setPagesOpen(false);
    // The log text is taken before the press, so only what the press adds is compared.
    const QByteArray logBefore = testWindows().link.status().logText();

    press();

    // webServerPage turns the page path into the full address, and exactly one open of it is
    // expected.
    const QString address = platform::webServerPage(page);
    QCOMPARE(world.folder().launcher().pages(), QList<QUrl>{QUrl(address)});
    // No message box appears; the only trace is one log line ending in CR LF.
    QCOMPARE(world.folder().dialogs().messageTexts(), QStringList());
    QCOMPARE(testWindows().link.status().logText().mid(logBefore.size()),
             "The page " + address.toLatin1() + " could not be opened: no web browser could be started.\r\n");
}

QTEST_MAIN(TestHelpPages)
#include "test_helppages.moc"
