// The main window: the closing prompt, the shut-down paths and their wait limit, the
// delayed start-up step with the user settings' start-up choice, and the key chord.
#include "Control.h"
#include "FrameWorld.h"
#include "ReflectorAt.h"
#include "RefusingPort.h"
#include "TestWindows.h"
#include "directory/MainWindow.h"
#include "frame/FrameWindow.h"
#include "link/ReflectorSession.h"
#include "linkwindows/UserSettingsWindow.h"
#include "platform/OneShotTimer.h"
#include "ui/ToolbarState.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <optional>

using platform::MessageAnswer;

// Registers std::optional<QByteArray> with the meta-type system so startupChoice_data can use it
// as a column type; an empty optional means that no Showform.txt is written.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void loadArmsTheStartupStep();
    void closingPrompt_data();
    void closingPrompt();
    void frameCloseEndsWithinTheWaitLimit();
    void secondCloseDuringTheWaitIsIgnored();
    void startupChoice_data();
    void startupChoice();
    void keyChord();
    void transmitterConnectFollowsTheAddressBox();
    void stationHelpOpensOncePerRightButtonHold();
};

// Making the main window alone shows the frame window and arms Timer9 with
// MainWindow::kStartupStepMs for the delayed start-up step. It also loads seven remote icons and
// tags the local icon at 7 as IEStream.
void TestMainWindow::loadArmsTheStartupStep()
{
    FrameWorld world;
    MainWindow& main = testWindows().main();
    QVERIFY(testWindows().frames.frame().isVisible());
    const platform::OneShotTimer* startupStep = control<platform::OneShotTimer>(main, "Timer9");
    QVERIFY(startupStep->isActive());
    QCOMPARE(startupStep->interval(), MainWindow::kStartupStepMs);
    QCOMPARE(main.remoteIcons().count(), 7);
    QCOMPARE(main.localIcons().tag(7), QByteArray("IEStream"));
    QCOMPARE(main.windowTitle(), QStringLiteral("Larkspire Vistrel"));
}

// Rows are answers to the closing prompt: No leaves the process running, and Yes ends it with one
// end-process call of 0.
void TestMainWindow::closingPrompt_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("ends");
    QTest::newRow("No") << MessageAnswer::No << false;
    QTest::newRow("Yes") << MessageAnswer::Yes << true;
}

void TestMainWindow::closingPrompt()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, ends);
    FrameWorld world;
    MainWindow& main = testWindows().main();
    main.show();
    world.folder().dialogs().queueAnswer(answer);

    // The answer is queued before the close, so the prompt takes it instead of waiting for a user.
    main.close();

    QCOMPARE(world.folder().dialogs().messageBoxes().size(), 1);
    const platform::MessageBoxRequest& box = world.folder().dialogs().messageBoxes()[0];
    QCOMPARE(box.text, QStringLiteral("Would you like to shutdown now?"));
    QCOMPARE(box.title, QStringLiteral("Shutdown Larkspire Vistrel"));
    QCOMPARE(box.buttons, platform::MessageButtons::YesNo);
    QCOMPARE(box.icon, platform::MessageIcon::None);
    QTRY_COMPARE(world.folder().endProcessCalls(), ends ? QList<int>{0} : QList<int>{});
    // The window stays visible under either answer, so ending comes from the end-process call and
    // not from the close itself.
    QVERIFY(main.isVisible());
}

// With no session logged in, closing the frame window must end the process with 0 in under five
// seconds of real time.
void TestMainWindow::frameCloseEndsWithinTheWaitLimit()
{
    FrameWorld world;
    testWindows().main();
    QElapsedTimer clock;
    clock.start();
    testWindows().frames.frame().close();
    QTRY_COMPARE(world.folder().endProcessCalls(), QList<int>{0});
    QVERIFY(clock.elapsed() < 5000);
}

void TestMainWindow::secondCloseDuringTheWaitIsIgnored()
{
    FrameWorld world;
    testWindows().main();
    // A logged-in session whose logout cannot be sent: the end waits its limit for it.
    RefusingPort refusing;
    useReflector(refusing.port());
    setLoggedIn(testSession(), true);
    // Timer6 is taken as the shut-down's wait: if it is active inside the logoutEnded handler, the
    // wait was armed by the failed logout.
    const platform::OneShotTimer* wait = control<platform::OneShotTimer>(testWindows().main(), "Timer6");
    testWindows().frames.frame().close();
    // Runs right after the shut-down's own handling of the failed logout, which arms the
    // wait: both windows are closed again while it runs.
    bool waiting = false;
    // Starting at -1 keeps the QTRY_COMPARE on 0 from passing before the handler has run.
    int promptsDuringWait = -1;
    QObject::connect(
        &testSession(), &ReflectorSession::logoutEnded, &testSession(),
        [&] {
            waiting = wait->isActive();
            testWindows().frames.frame().close();
            testWindows().main().close();
            // The count of message boxes after both closes must still be 0: closes during the wait
            // raise no closing prompt.
            promptsDuringWait = int(world.folder().dialogs().messageBoxes().size());
        },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    QTRY_COMPARE(promptsDuringWait, 0);
    QVERIFY(waiting);
    QTRY_COMPARE(world.folder().endProcessCalls(), QList<int>{0});
    // A second shut-down would end after a wait of its own.
    QTest::qWait(2 * int(wait->interval() * FrameWorld::kTimeScale));
    // After twice the scaled wait there is still only one end-process call, so the ignored closes
    // started no second shut-down.
    QCOMPARE(world.folder().endProcessCalls(), QList<int>{0});
}

void TestMainWindow::startupChoice_data()
{
    QTest::addColumn<std::optional<QByteArray>>("showform");
    QTest::addColumn<bool>("shown");
    // A file holding "1\r\n" shows the user settings window with Check1 checked, and "0\r\n"
    // leaves both off. No file at all acts like "1".
    QTest::newRow("1") << std::optional<QByteArray>("1\r\n") << true;
    QTest::newRow("0") << std::optional<QByteArray>("0\r\n") << false;
    QTest::newRow("missing") << std::optional<QByteArray>() << true;
}

void TestMainWindow::startupChoice()
{
    QFETCH(std::optional<QByteArray>, showform);
    QFETCH(bool, shown);
    FrameWorld world;
    if (showform)
        world.writeProgramFile(QStringLiteral("Showform.txt"), *showform);
    MainWindow& main = testWindows().main();
    // Right after the main window is made, the user settings window does not exist yet, because
    // the start-up step has not run.
    QVERIFY(!testWindows().link.userSettings.isMade());

    QTRY_VERIFY(testWindows().link.userSettings.isMade()); // the step runs by itself
    QCOMPARE(testWindows().link.userSettings().isVisible(), shown);
    QCOMPARE(control<QCheckBox>(testWindows().link.userSettings(), "Check1")->isChecked(), shown);
    // Once the step has run, Timer9 is no longer active, so the step fires only once.
    QVERIFY(!control<platform::OneShotTimer>(main, "Timer9")->isActive());
}

void TestMainWindow::keyChord()
{
    FrameWorld world;
    MainWindow& main = testWindows().main();
    // The chord counts key releases, not presses: Ctrl, Alt and Shift released in turn, then P,
    // emit shellDetectRequested.
    QSignalSpy requested(&main, &MainWindow::shellDetectRequested);
    const QList<Qt::Key> chord = {Qt::Key_Control, Qt::Key_Alt, Qt::Key_Shift, Qt::Key_P};

    for (Qt::Key key : chord.mid(0, 3))
        QTest::keyRelease(&main, key);
    // Any other key's release between the modifiers and P breaks the chord, so the following P
    // emits nothing.
    QTest::keyRelease(&main, Qt::Key_A); // another key clears the flags
    QTest::keyRelease(&main, Qt::Key_P);
    QCOMPARE(requested.count(), 0);

    // Releasing A clears any leftover flags again, so the earlier partial chord cannot count
    // towards the full one.
    QTest::keyRelease(&main, Qt::Key_A);
    for (Qt::Key key : chord)
        QTest::keyRelease(&main, key);
    QCOMPARE(requested.count(), 1);
}

// "Connect" of the transmitter controls can be pressed exactly while the address box
// holds text, whether the user types it or the node click fills it.
void TestMainWindow::transmitterConnectFollowsTheAddressBox()
{
    FrameWorld world;
    MainWindow& main = testWindows().main();
    const QPushButton* connectButton = main.findChild<QPushButton*>(QStringLiteral("Command7"));
    QVERIFY(connectButton);
    QVERIFY(!connectButton->isEnabled());
    QLineEdit* addressBox = control<QLineEdit>(main, "txtRemoteIP");

    addressBox->setText(QStringLiteral("10.1.2.3"));
    QVERIFY(connectButton->isEnabled());
    addressBox->clear();
    QVERIFY(!connectButton->isEnabled());

    QTest::keyClick(addressBox, Qt::Key_1);
    QVERIFY(connectButton->isEnabled());
    QTest::keyClick(addressBox, Qt::Key_Backspace);
    QVERIFY(!connectButton->isEnabled());

    addressBox->setText(QStringLiteral(" ")); // blanks count as text
    QVERIFY(connectButton->isEnabled());
}

namespace {

// Sends a mouse event synchronously at local (5, 5), with its global point mapped from it. button
// is the button that changed, and held is the set still down after the event.
void sendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held)
{
    const QPointF at(5, 5);
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

// Moving over the transmitter frame or its list with the right button held opens the
// station help page once for the hold, not once for every move.
void TestMainWindow::stationHelpOpensOncePerRightButtonHold()
{
    FrameWorld world;
    MainWindow& main = testWindows().main();
    // pages refers to the launcher's own list, so its size reflects each page opened during the
    // loop.
    const QList<QUrl>& pages = world.folder().launcher().pages();
    // The list's mouse events go to its viewport, so the viewport is used rather than the list
    // widget.
    for (QWidget* over : QList<QWidget*>{main.findChild<QWidget*>(QStringLiteral("Frame1")),
                                         control<QListWidget>(main, "List1")->viewport()}) {
        const qsizetype before = pages.size();
        sendMouse(over, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton);
        for (int move = 0; move < 5; ++move)
            sendMouse(over, QEvent::MouseMove, Qt::NoButton, Qt::RightButton);
        QCOMPARE(pages.size(), before + 1);
        QVERIFY(pages.last().toString().endsWith(QStringLiteral("/help/StationR.htm")));
        // The right-button moves leave the toolbar's highlight as it was.
        QVERIFY(!testKit().toolbar.highlightCleared());

        sendMouse(over, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton);
        sendMouse(over, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
        // A move with only the left button held opens no page.
        sendMouse(over, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(pages.size(), before + 1); // no page without the right button alone

        sendMouse(over, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton);
        sendMouse(over, QEvent::MouseMove, Qt::NoButton, Qt::RightButton);
        QCOMPARE(pages.size(), before + 2); // a new hold opens it again
        sendMouse(over, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton);
    }
}

// QTEST_MAIN makes the QApplication that the widgets need and runs each private slot, feeding
// every _data slot's rows to the slot of the same name.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
