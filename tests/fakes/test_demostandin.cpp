// The demo's stand-in player and browser say what they were asked to play or open.
#include "DemoStandInWindow.h"

#include <QLabel>
#include <QTest>

class TestDemoStandIn : public QObject {
    Q_OBJECT
private slots:
    void windowNamesWhatItWasAskedFor_data();
    void windowNamesWhatItWasAskedFor();
};

void TestDemoStandIn::windowNamesWhatItWasAskedFor_data()
{
    QTest::addColumn<bool>("browser");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    QTest::newRow("player, a stream") << false << QStringList{"http://127.0.0.1:4002/"} << "Demo Player"
                                      << "Playing http://127.0.0.1:4002/";
    // An argument that holds a space stays one argument, and the label shows it with its space
    // unchanged.
    QTest::newRow("player, a stream with blanks")
        << false << QStringList{"mms://cams.example/key west.asx"} << "Demo Player"
        << "Playing mms://cams.example/key west.asx";
    // With no arguments the label shows the nothingAsked text, not the asked text with an empty
    // %1.
    QTest::newRow("player, nothing") << false << QStringList{} << "Demo Player"
                                     << "Started without a stream to play.";
    QTest::newRow("browser, a page") << true << QStringList{"http://127.0.0.1:4001/help/StationR.htm"} << "Demo Browser"
                                     << "Opening http://127.0.0.1:4001/help/StationR.htm";
    QTest::newRow("browser, nothing") << true << QStringList{} << "Demo Browser"
                                      << "Started without a page to open.";
}

void TestDemoStandIn::windowNamesWhatItWasAskedFor()
{
    QFETCH(bool, browser);
    QFETCH(QStringList, arguments);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    // The window gets the arguments directly, without a program name, in the same form runStandIn
    // passes after mid(1).
    DemoStandInWindow window(browser ? demoBrowser() : demoPlayer(), arguments);
    window.show();
    // Waits until the window is exposed on screen, so the later visibility check is meaningful;
    // the row fails if the window never appears.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), title);
    // The label is found by the object name the window gives it; QVERIFY ends the row if it is
    // missing.
    auto* asked = window.findChild<QLabel*>("askedLabel");
    QVERIFY(asked);
    QCOMPARE(asked->text(), shown);
    QVERIFY(asked->isVisible());
}

// QTEST_MAIN creates the application object the widgets need and runs each private slot. The moc
// include supplies Q_OBJECT's code for a class declared in a .cpp file.
QTEST_MAIN(TestDemoStandIn)
#include "test_demostandin.moc"
