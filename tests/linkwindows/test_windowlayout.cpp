// The three link windows at their fixed sizes: every caption, label and box fits
// inside its window at its full size, and no two controls overlap, so the text the
// user must read is never cut off or covered.
//
// With VISTREL_SCREENSHOT_DIR set, each window is also saved there as a PNG picture,
// as the display shows it (tests/screenshots/link-windows.sh runs this under Xvfb).
#include "Control.h"
#include "FakeWebServer.h"
#include "FolderWithWindows.h"
#include "OpenForm.h"
#include "TestWindows.h"
#include "Wait.h"
#include "WindowScreenshot.h"
#include "linkwindows/ServerSettingsWindow.h"
#include "linkwindows/StatusWindow.h"
#include "linkwindows/UserSettingsWindow.h"
#include "platform/Services.h"
#include "ui/TrafficMarker.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <optional>

namespace {

// The controls whose text or content the user reads, outside the status diagram.
QList<QWidget*> readableControls(QWidget& window, const QWidget* diagram)
{
    QList<QWidget*> controls;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        // isVisibleTo counts a control as shown when it would be visible with the window, so a
        // control hidden by its own or a parent's hide() drops out; the diagram and every widget
        // inside it are left out, so only controls outside it are judged.
        if (!child->isVisibleTo(&window) || (diagram && (child == diagram || diagram->isAncestorOf(child))))
            continue;
        // Only labels, buttons, single-line boxes and plain-text boxes are listed; container
        // widgets such as group boxes are not, though the listed controls may sit inside them.
        if (qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child) || qobject_cast<QLineEdit*>(child)
            || qobject_cast<QPlainTextEdit*>(child))
            controls << child;
    }
    return controls;
}

QRect inWindow(QWidget* control, QWidget& window)
{
    // Mapping the top-left corner through every parent up to the window puts controls in different
    // containers into the same coordinates, so they can be compared with each other and with
    // window.rect().
    return QRect(control->mapTo(&window, QPoint(0, 0)), control->size());
}

void checkEveryControlIsReadable(QWidget& window, const QWidget* diagram = nullptr)
{
    const QList<QWidget*> controls = readableControls(window, diagram);
    // An empty list fails at once, so a window where nothing readable was found cannot pass
    // without any check.
    QVERIFY(!controls.isEmpty());
    for (QWidget* control : controls) {
        // The class name and the text property identify the control in failure messages; a control
        // without a text property shows an empty string between the quotes.
        const QString name =
            QString("%1 \"%2\"").arg(control->metaObject()->className(), control->property("text").toString());
        const QRect area = inWindow(control, window);
        QVERIFY2(window.rect().contains(area), qPrintable(name + " lies outside the window"));
        // minimumSizeHint is the smallest size at which the control's content still shows whole,
        // so a label 80 pixels wide whose hint is 95 fails as "cut: 80x… of 95x…".
        const QSize needed = control->minimumSizeHint();
        QVERIFY2(control->width() >= needed.width() && control->height() >= needed.height(),
                 qPrintable(QString("%1 is cut: %2x%3 of %4x%5")
                                .arg(name)
                                .arg(control->width())
                                .arg(control->height())
                                .arg(needed.width())
                                .arg(needed.height())));
        for (QWidget* other : controls) {
            // A control and its own ancestor or descendant share area by nesting, so only
            // unrelated pairs must not intersect; each pair is checked from both sides.
            if (other != control && !control->isAncestorOf(other) && !other->isAncestorOf(control))
                QVERIFY2(!area.intersects(inWindow(other, window)), qPrintable(name + " overlaps another control"));
        }
    }
}

// Shows the window as its menu command does and waits until the display has it.
template <typename Window>
void open(ui::WindowSlot<Window>& slot)
{
    Window& window = openForm(slot);
    window.activateWindow();
    // Waiting for the window system to report the window exposed means the geometry is measured,
    // and the screenshot taken, from the window as it is shown.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

} // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT

private:
    // Held in an optional so init builds a fresh folder before each test and cleanup destroys it
    // after, running its destructor between tests.
    std::optional<FolderWithWindows> folder;

private slots:
    void init() { folder.emplace(); }
    void cleanup() { folder.reset(); }

    void serverSettings()
    {
        // The boxes are filled before the window opens, so its layout is measured with the long
        // address texts already in place.
        ServerSettingsWindow& window = testWindows().link.serverSettings();
        control<QLineEdit>(window, "txtIPAddress")->setText("reflector.example.net");
        control<QLineEdit>(window, "txtIPAddressBackUp")->setText("192.168.100.200");
        open(testWindows().link.serverSettings);
        checkEveryControlIsReadable(window);
        saveScreenshot(window, "ServerSettingsWindow");
    }

    void userSettings()
    {
        UserSettingsWindow& window = testWindows().link.userSettings();
        // Fifteen copies of W, a wide letter, give the widest text this box has to show.
        control<QLineEdit>(window, "txtUserName")->setText("WWWWWWWWWWWWWWW"); // the longest name that can be typed
        control<QLineEdit>(window, "txtUserID")->setText("4711");
        control<QLineEdit>(window, "txtPassword")->setText("0123456789");
        // The warning and the retry button are shown explicitly so that they are part of the
        // check; hidden controls would be skipped by readableControls.
        control<QLabel>(window, "lblWarning")->show();
        control<QPushButton>(window, "cmdRetry")->show();
        open(testWindows().link.userSettings);
        checkEveryControlIsReadable(window);
        saveScreenshot(window, "UserSettingsWindow");
    }

    void systemStatus()
    {
        folder->copyShippedFolder("icons");
        FakeWebServer web;
        web.serve("/support.php", 200, "Server is up");
        // Pointing the web server base at the fake server makes the fetch on activation ask this
        // server's /support.php.
        platform::services().webServerBase = web.url("");

        StatusWindow& window = testWindows().link.status();
        window.showLamp(1, StatusWindow::Lamp::Green);
        window.showLamp(2, StatusWindow::Lamp::Red);
        control<ui::TrafficMarker>(window, "imgSegment1SendData")->show();
        control<ui::TrafficMarker>(window, "imgSegment2SendData")->show();
        control<QLabel>(window, "lblReflectorAddr")->setText("reflector.example.net");
        control<QLabel>(window, "lblReflectorPort")->setText("80");
        window.appendLogLine("Connecting to reflector.example.net ...");
        window.appendLogLine("Connected OK ...");
        window.appendLogLine("Login Successful ...");
        open(testWindows().link.status); // the activation fetches the server's state
        // Waits up to 5000 ms until Label8 has text and no refresh is running, so the checks see
        // the window after the fetched state is shown.
        QVERIFY(waitUntil([&] { return !control<QLabel>(window, "Label8")->text().isEmpty() && !window.refreshing(); },
                          5000));
        // The window shows its own message, not the served body "Server is up", and the exact text
        // is compared.
        QCOMPARE(control<QLabel>(window, "Label8")->text(), QString("Server is Up.."));
        // Image2's parent is the diagram, so it and everything inside it are excluded from the
        // checks.
        checkEveryControlIsReadable(window, control<QLabel>(window, "Image2")->parentWidget());
        saveScreenshot(window, "StatusWindow");
    }
};

// QTEST_MAIN creates a full application object, which widgets need to be shown.
QTEST_MAIN(WindowLayoutTest)
#include "test_windowlayout.moc"
