// The toolbar: hit-testing by the fixed twip ranges, the left press that runs a
// command and marks it current, the right press that opens the help page, the picture
// reset, the give-back of closing windows and captions that fit their buttons.
#include "Control.h"
#include "FrameWorld.h"
#include "RefusingPort.h"
#include "TestWindows.h"
#include "ToolbarEntries.h"
#include "frame/AboutBox.h"
#include "frame/FrameWindow.h"
#include "frame/ToolbarControl.h"
#include "frame/ToolbarPositions.h"
#include "linkwindows/ServerSettingsWindow.h"
#include "linkwindows/StatusWindow.h"
#include "linkwindows/UserSettingsWindow.h"
#include "platform/Services.h"
#include "platform/Timer.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

namespace {

// Positions 4, 10 and 14 are absent because hitTest_data treats them as gaps. The order matters:
// pictures(), giveBack and the helpPages list pair the i-th entry with the i-th button. The static
// local is built once, so the returned reference stays valid for the whole run.
const QList<int>& commandButtons()
{
    static const QList<int> buttons = {1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 13, 15, 16};
    return buttons;
}

// Converts the twip x to pixels by dividing by kTwipsPerPixel and aims at the toolbar's vertical
// middle. `held` is the button state after this event, so a release passes what is still down.
// sendEvent delivers at once rather than queuing.
void sendMouse(ToolbarControl& toolbar, QEvent::Type type, double xTwips, Qt::MouseButton button, Qt::MouseButtons held)
{
    const QPointF at(xTwips / platform::kTwipsPerPixel, toolbar.height() / 2.0);
    QMouseEvent event(type, at, toolbar.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&toolbar, &event);
}

// One image index per command button, in commandButtons() order, so commandButtons().indexOf(n)
// finds button n's entry.
QList<int> pictures(const ToolbarControl& toolbar)
{
    QList<int> shown;
    for (int button : commandButtons())
        shown << toolbar.buttonImage(button);
    return shown;
}

} // namespace

// Each slot builds its own FrameWorld or bare ToolbarControl, so the rows do not depend on one
// another.
class TestToolbar : public QObject {
    Q_OBJECT
private slots:
    void hitTest_data();
    void hitTest();
    void onlyALeftOrRightPressOnAButtonIsReported();
    void leftPressMarksOnlyThePressedCommand();
    void disabledButtonRunsNothing();
    void rightPressOpensHelpForEveryCommand();
    void pictureResetKeepsWorking();
    void giveBack_data();
    void giveBack();
    void everyCaptionFitsItsButton();
    void commandBoxIsRaisedAfterThePress();
};

void TestToolbar::hitTest_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("position"); // 0: nothing
    // Pairs of x in twips and the expected position, taken on both sides of each boundary. For
    // example, 855 is still Connect (1) while 856 is the gap. 11850.5 past the last end shows that
    // a range's upper end is inclusive only up to the whole twip.
    const QList<std::pair<double, int>> edges = {
        {-1, 0},    {0, 1},     {855, 1},  {856, 0},    {884, 0},    {885, 2},    {1740, 2},   {1741, 0},    {1770, 3},
        {2640, 3},  {2641, 0},  {2799, 0}, {2800, 5},   {3630, 5},   {3660, 6},   {4515, 6},   {4545, 7},    {5400, 7},
        {5415, 8},  {6285, 8},  {6315, 9}, {7185, 9},   {7186, 0},   {7335, 11},  {8175, 11},  {8220, 12},   {9060, 12},
        {9090, 13}, {9945, 13}, {9946, 0}, {10110, 15}, {10950, 15}, {10980, 16}, {11850, 16}, {11850.5, 0}, {11851, 0},
    };
    for (const auto& [x, position] : edges)
        QTest::addRow("x=%g", x) << x << position;
}

// The right press is run here on the button hit, since it changes nothing but the
// pages opened.
void TestToolbar::hitTest()
{
    QFETCH(double, x);
    QFETCH(int, position);
    // A gap or an x off the ends gives no button, which the comparison maps to 0.
    const std::optional<ToolbarButton> hit = toolbarButtonAt(x);
    QCOMPARE(hit ? int(*hit) : 0, position);

    FrameWorld world;
    FrameWindow& frame = testWindows().frames.frame();
    // Nothing is pressed in a gap, so that row must open no page at all.
    if (hit)
        frame.pressToolbar(*hit, Qt::RightButton);
    const QList<QUrl>& pages = world.folder().launcher().pages();
    QCOMPARE(pages.size(), position == 0 ? 0 : 1);
    if (position != 0)
        QVERIFY(pages[0].path().endsWith(QString::fromLatin1(toolbarPosition(position).helpPage)));
}

// The toolbar reports a press once every mouse button is up: a gap, or both buttons
// at once, report nothing.
void TestToolbar::onlyALeftOrRightPressOnAButtonIsReported()
{
    ToolbarControl toolbar;
    // The toolbar gets its natural width so that every twip x used below lands inside the widget.
    toolbar.resize(toolbar.sizeHint());
    QList<std::pair<ToolbarButton, Qt::MouseButton>> reported;
    connect(&toolbar, &ToolbarControl::buttonPressed, this,
            [&reported](ToolbarButton button, Qt::MouseButton mouseButton) {
                reported.append({button, mouseButton});
            });
    // A plain single-button click: press with the button held, then release with nothing held.
    const auto click = [&toolbar](double xTwips, Qt::MouseButton button) {
        sendMouse(toolbar, QEvent::MouseButtonPress, xTwips, button, button);
        sendMouse(toolbar, QEvent::MouseButtonRelease, xTwips, button, Qt::NoButton);
    };

    click(8250, Qt::LeftButton);  // Serv Set
    click(870, Qt::LeftButton);   // the gap after Connect
    click(3700, Qt::RightButton); // Status
    // A two-button chord on Status: left down, right down while left is held, left up, right up.
    // Per the comment above, this must report nothing.
    sendMouse(toolbar, QEvent::MouseButtonPress, 3700, Qt::LeftButton, Qt::LeftButton);
    sendMouse(toolbar, QEvent::MouseButtonPress, 3700, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    sendMouse(toolbar, QEvent::MouseButtonRelease, 3700, Qt::LeftButton, Qt::RightButton);
    sendMouse(toolbar, QEvent::MouseButtonRelease, 3700, Qt::RightButton, Qt::NoButton);
    QVERIFY(reported.isEmpty()); // from the event loop only
    // The wait lets the event loop deliver the queued reports that the check above showed had not
    // arrived yet.
    QTest::qWait(50);

    // Only the Serv Set left press and the Status right press survive. The gap click and the chord
    // report nothing.
    const QList<std::pair<ToolbarButton, Qt::MouseButton>> expected = {{ToolbarButton::ServerSettings, Qt::LeftButton},
                                                                       {ToolbarButton::Status, Qt::RightButton}};
    QCOMPARE(reported, expected);
}

void TestToolbar::leftPressMarksOnlyThePressedCommand()
{
    FrameWorld world;
    FrameWindow& frame = testWindows().frames.frame();
    // Every command entry starts active, so the press must clear all of them but its own.
    setCommandToolbarEntries(testKit().toolbar, true);
    testKit().toolbar.setActive(ui::ToolbarEntry::Update, true);

    frame.pressToolbar(ToolbarButton::ServerSettings, Qt::LeftButton);

    QVERIFY(testWindows().link.serverSettings().isVisible());
    // No button sets or clears NoButton: it stays as it was.
    for (ui::ToolbarEntry entry : commandToolbarEntries())
        QCOMPARE(testKit().toolbar.isActive(entry),
                 entry == ui::ToolbarEntry::ServerSettings || entry == ui::ToolbarEntry::NoButton);
    // Update was switched on separately above; the press clears it like the rest.
    QVERIFY(!testKit().toolbar.isActive(ui::ToolbarEntry::Update));
    // Button 12 is Server Settings, the same pairing giveBack_data uses, so it alone shows the
    // active picture.
    QList<int> expected(commandButtons().size(), ToolbarControl::PictureNormal);
    expected[commandButtons().indexOf(12)] = ToolbarControl::PictureActive;
    QCOMPARE(pictures(*control<ToolbarControl>(frame, "Toolbar1")), expected);

    // About runs its command and takes over as the current one.
    frame.pressToolbar(ToolbarButton::About, Qt::LeftButton);
    QVERIFY(testWindows().frames.about().isVisible());
    QVERIFY(testKit().toolbar.isActive(ui::ToolbarEntry::About));
    QVERIFY(!testKit().toolbar.isActive(ui::ToolbarEntry::ServerSettings));
    // Button 15 is About, the twelfth command button, whose help page is About.htm. The active
    // picture moves from 12 to 15.
    expected[commandButtons().indexOf(12)] = ToolbarControl::PictureNormal;
    expected[commandButtons().indexOf(15)] = ToolbarControl::PictureActive;
    QCOMPARE(pictures(*control<ToolbarControl>(frame, "Toolbar1")), expected);
}

void TestToolbar::disabledButtonRunsNothing()
{
    FrameWorld world;
    FrameWindow& frame = testWindows().frames.frame();
    // Button 6 is Status. With it disabled, a left press must not make the window, mark the entry
    // or change the picture.
    control<ToolbarControl>(frame, "Toolbar1")->setButtonEnabled(6, false);
    frame.pressToolbar(ToolbarButton::Status, Qt::LeftButton);
    QVERIFY(!testWindows().link.status.isMade());
    QVERIFY(!testKit().toolbar.isActive(ui::ToolbarEntry::Status));
    QCOMPARE(control<ToolbarControl>(frame, "Toolbar1")->buttonImage(6), int(ToolbarControl::PictureNormal));
}

void TestToolbar::rightPressOpensHelpForEveryCommand()
{
    FrameWorld world;
    FrameWindow& frame = testWindows().frames.frame();
    // Listed in the same order as commandButtons(). For example, index 2 is button 3 with
    // ExitButt.htm, which is why the end-process check below confirms the right press did not run
    // Exit.
    const QList<QByteArray> helpPages = {"Connect.htm",  "Disconne.htm", "ExitButt.htm", "Locator.htm", "Status.htm",
                                         "MediaPla.htm", "RealPlay.htm", "Searchme.htm", "Options.htm", "ServerSe.htm",
                                         "UserSett.htm", "About.htm",    "Update.htm"};
    QStringList expected;
    for (int i = 0; i < commandButtons().size(); ++i) {
        frame.pressToolbar(ToolbarButton(commandButtons()[i]), Qt::RightButton);
        // Each help URL is the service's web server base, then "/help/", then the page name.
        expected << platform::services().webServerBase + QStringLiteral("/help/") + QString::fromLatin1(helpPages[i]);
    }
    QStringList opened;
    for (const QUrl& page : world.folder().launcher().pages())
        opened << page.toString();
    QCOMPARE(opened, expected);
    QVERIFY(world.folder().endProcessCalls().isEmpty()); // Exit did not run
    QVERIFY(!testWindows().link.serverSettings.isMade());
    QVERIFY(!testWindows().link.status.isMade());
    const QList<ui::ToolbarEntry> entries = commandToolbarEntries();
    // Right presses never make any command current.
    QCOMPARE(
        std::count_if(entries.begin(), entries.end(), [](ui::ToolbarEntry e) { return testKit().toolbar.isActive(e); }),
        0);
}

void TestToolbar::pictureResetKeepsWorking()
{
    FrameWorld world;
    FrameWindow& frame = testWindows().frames.frame();
    ToolbarControl& toolbar = *control<ToolbarControl>(frame, "Toolbar1");
    // Button 11 is Options, so after each reset it keeps the active picture while the others
    // return to normal.
    testKit().toolbar.setActive(ui::ToolbarEntry::Options, true); // Options is current
    // Repeating the set-up and reset ten times shows the reset still works after earlier resets
    // have run.
    for (int round = 0; round < 10; ++round) {
        for (int button : commandButtons())
            toolbar.setButtonImage(button,
                                   button == 11 ? ToolbarControl::PictureActive : ToolbarControl::PictureHighlighted);
        // A pending reset is simulated: highlight not cleared and the reset timer running. The
        // reset is then called directly. It must clear the highlight flag and stop the timer.
        testKit().toolbar.setHighlightCleared(false);
        control<platform::Timer>(frame, "toolbarPictureReset")->start(100);
        frame.resetToolbarPictures();
        QVERIFY(testKit().toolbar.highlightCleared());
        QVERIFY(!control<platform::Timer>(frame, "toolbarPictureReset")->isActive());
        for (int button : commandButtons())
            QCOMPARE(toolbar.buttonImage(button),
                     int(button == 11 ? ToolbarControl::PictureActive : ToolbarControl::PictureNormal));
    }
    // Without a pending reset a tick changes nothing.
    toolbar.setButtonImage(1, ToolbarControl::PictureHighlighted);
    frame.resetToolbarPictures();
    QCOMPARE(toolbar.buttonImage(1), int(ToolbarControl::PictureHighlighted));
}

void TestToolbar::giveBack_data()
{
    // `window` chooses which window to close. `button` and `entry` name what the close must give
    // back.
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("entry");
    QTest::newRow("status") << 0 << 6 << int(ui::ToolbarEntry::Status);
    QTest::newRow("server settings") << 1 << 12 << int(ui::ToolbarEntry::ServerSettings);
    QTest::newRow("user settings") << 2 << 13 << int(ui::ToolbarEntry::UserSettings);
}

void TestToolbar::giveBack()
{
    QFETCH(int, window);
    QFETCH(int, button);
    QFETCH(int, entry);
    FrameWorld world;
    FrameWindow& frame = testWindows().frames.frame();
    QWidget* closing = nullptr;
    switch (window) {
    case 0: closing = &testWindows().link.status(); break;
    case 1: closing = &testWindows().link.serverSettings(); break;
    default: closing = &testWindows().link.userSettings(); break;
    }
    closing->show();
    // Every entry and every picture starts active. The close must then return only its own entry
    // and button.
    setCommandToolbarEntries(testKit().toolbar, true);
    for (int b : commandButtons())
        control<ToolbarControl>(frame, "Toolbar1")->setButtonImage(b, ToolbarControl::PictureActive);

    // Closing the window must clear only its own entry and reset only its own button to the normal
    // picture.
    closing->close();

    for (ui::ToolbarEntry e : commandToolbarEntries())
        QCOMPARE(testKit().toolbar.isActive(e), e != ui::ToolbarEntry(entry));
    for (int b : commandButtons())
        QCOMPARE(control<ToolbarControl>(frame, "Toolbar1")->buttonImage(b),
                 int(b == button ? ToolbarControl::PictureNormal : ToolbarControl::PictureActive));
}

// A box that the toolbar's command raises while the press is still being handled
// opens under the toolbar's mouse grab: it is never shown, and every click goes to
// the toolbar. The command runs once the press has been handled, as a menu item's does.
void TestToolbar::commandBoxIsRaisedAfterThePress()
{
    FrameWorld world;
    FrameWindow& frame = testWindows().frames.frame();
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // Both addresses point at the loopback port that refuses connections, so the Connect command's
    // login fails and raises the box checked below.
    RefusingPort refusing;
    QVERIFY(refusing.port() != 0);
    ServerSettingsWindow& settings = testWindows().link.serverSettings();
    control<QLineEdit>(settings, "txtIPAddress")->setText("127.0.0.1");
    control<QLineEdit>(settings, "txtIPAddressBackUp")->setText("127.0.0.1");
    control<QLineEdit>(settings, "txtPort")->setText(QString::number(refusing.port()));

    // Records the box's text, the mouse grabber and the mouse buttons held at the moment the box
    // is open.
    struct Shown {
        QString text;
        QWidget* grabber = nullptr;
        Qt::MouseButtons buttons;
    };
    QList<Shown> shown;
    // The press reaches the toolbar as a user's does.
    bool pressed = false;
    // 400 twips lies inside Connect's range of 0 to 855 twips.
    const QPoint connectButton(platform::twips(400), control<ToolbarControl>(frame, "Toolbar1")->height() / 2);
    // The filter only records that a press arrived. Returning false lets the press go on to the
    // toolbar.
    struct PressWatch : QObject {
        bool* pressed;
        explicit PressWatch(bool* flag) : pressed(flag) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonPress)
                *pressed = true;
            return false;
        }
    } watch(&pressed);
    control<ToolbarControl>(frame, "Toolbar1")->installEventFilter(&watch);
    world.folder().dialogs().whileOpen([&](const platform::MessageBoxRequest& box) {
        shown << Shown{box.text, QWidget::mouseGrabber(), QApplication::mouseButtons()};
    });

    QTest::mouseClick(control<ToolbarControl>(frame, "Toolbar1"), Qt::LeftButton, {}, connectButton);
    QVERIFY(pressed);

    // The login's box: neither reflector address answers.
    QTRY_COMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QStringLiteral("Can't connect to DB Server or BackUp Server"));
    // No grabber and no buttons held show that the box opened only after the press had been
    // handled.
    QCOMPARE(shown[0].grabber, nullptr);
    QCOMPARE(shown[0].buttons, Qt::NoButton);
    // The press still counts as the toolbar's: Connect is the current command.
    QTRY_VERIFY(testKit().toolbar.isActive(ui::ToolbarEntry::Connect));
    QCOMPARE(control<ToolbarControl>(frame, "Toolbar1")->buttonImage(1), int(ToolbarControl::PictureActive));
}

// Generates main(), which runs each private slot in declaration order.
QTEST_MAIN(TestToolbar)
// In the installed fonts: a caption wider than its button is drawn cut at both ends
// ("Disconnect" came out as "isconnec").
void TestToolbar::everyCaptionFitsItsButton()
{
    // Two pixels per side, so the caption must fit in the button width minus four pixels.
    constexpr int kMarginPixels = 2; // clear of the button's rounded border on each side
    ToolbarControl toolbar;
    const QFontMetrics metrics(toolbar.font());
    // Requires a caption font at least ten pixels high, so that a very small font cannot pass the
    // width checks.
    QVERIFY2(metrics.height() >= 10, qPrintable(QString("caption font %1 px high").arg(metrics.height())));
    for (int button : commandButtons()) {
        const ToolbarPosition& position = toolbarPosition(button);
        // Both ends are converted from twips and the count is inclusive. For Connect, from 0 to
        // 855 twips, the width is twips(855) - twips(0) + 1 pixels.
        const int buttonWidth = platform::twips(position.toTwips) - platform::twips(position.fromTwips) + 1;
        const int captionWidth = metrics.horizontalAdvance(position.caption);
        QVERIFY2(captionWidth + 2 * kMarginPixels <= buttonWidth,
                 qPrintable(QString("\"%1\": %2 px in a %3 px button (%4)")
                                .arg(position.caption)
                                .arg(captionWidth)
                                .arg(buttonWidth)
                                .arg(toolbar.font().toString())));
    }
}

#include "test_toolbar.moc"
