// What the link windows show of the session's link events: the status diagram's lamp,
// the traffic markers, and the windows kept out of the way, one row per event.
#include "Control.h"
#include "FakeWebServer.h"
#include "FolderWithWindows.h"
#include "TestWindows.h"
#include "link/ReflectorSession.h"
#include "linkwindows/StatusWindow.h"
#include "platform/Services.h"
#include "ui/LampPiece.h"
#include "ui/TrafficMarker.h"

#include <QLabel>
#include <QSet>
#include <QTest>

#include <optional>

namespace {

using Event = ReflectorSession::LinkEvent;
using Lamp = StatusWindow::Lamp;

// One row's expected lamp: which segment the event lights and in which colour. With segment 0 the
// test asks the window to light nothing, and the colour is ignored.
struct SegmentLamp {
    int segment = 0; // 0: the event lights no lamp
    Lamp colour = Lamp::Blue;
};

// Object names of the six traffic markers. markersWhere returns names in this order, so every
// marker list in the data table must follow it, for example 4a before 4b.
const QStringList kMarkers = {"imgSegment1SendData",  "imgSegment2SendData",  "imgSegment4aSendData",
                              "imgSegment4bSendData", "imgSegment5aSendData", "imgSegment5bSendData"};

// Collects every LampPiece under the window whose own hidden flag is clear. isHidden, unlike
// isVisible, ignores the window itself, so this works while the status window is not shown.
QSet<ui::LampPiece*> shownLamps(StatusWindow& window)
{
    QSet<ui::LampPiece*> shown;
    for (ui::LampPiece* lamp : window.findChildren<ui::LampPiece*>()) {
        if (!lamp->isHidden())
            shown << lamp;
    }
    return shown;
}

// Sets each lamp's own flag, giving every lamp the same start before an event is emitted.
void setAllLamps(StatusWindow& window, bool visible)
{
    for (ui::LampPiece* lamp : window.findChildren<ui::LampPiece*>())
        lamp->setVisible(visible);
}

// Finds each marker by object name, with the name passed to control as a Latin-1 C string, and
// gives all six the same start.
void setAllMarkers(StatusWindow& window, bool visible)
{
    for (const QString& name : kMarkers)
        control<ui::TrafficMarker>(window, name.toLatin1().constData())->setVisible(visible);
}

// Returns the markers whose own visibility equals visible, in kMarkers order. With visible true it
// lists the shown ones, and with false the hidden ones.
QStringList markersWhere(StatusWindow& window, bool visible)
{
    QStringList markers;
    for (const QString& name : kMarkers) {
        if (control<ui::TrafficMarker>(window, name.toLatin1().constData())->isHidden() != visible)
            markers << name;
    }
    return markers;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the struct in the data table.
Q_DECLARE_METATYPE(SegmentLamp)

class LinkWindowsViewTest : public QObject {
    Q_OBJECT

private slots:
    // Each test function gets a fresh folder and fake web server. The platform's web server base
    // is pointed at the fake server's root, so nothing the windows fetch leaves the test.
    void init()
    {
        folder_.emplace();
        web_.emplace();
        platform::services().webServerBase = web_->url("");
    }
    // Drops both so that no window, file or server state reaches the next test function.
    void cleanup()
    {
        folder_.reset();
        web_.reset();
    }

    void eachLinkEventShowsItsLampMarkersAndHiddenWindows_data()
    {
        QTest::addColumn<Event>("event");
        QTest::addColumn<SegmentLamp>("lamp");
        QTest::addColumn<QStringList>("markersShown");
        QTest::addColumn<QStringList>("markersHidden");
        // The hidden list is built from the windows list in this same order, so each row must name
        // them in it.
        QTest::addColumn<QStringList>("windowsHidden"); // of "status", "user" and "server", in that order
        const SegmentLamp none;
        const QStringList nothing;
        const QStringList sendMarkers = {"imgSegment5aSendData", "imgSegment5bSendData"};
        const QStringList status = {"status"};
        const QStringList server = {"server"};
        const QStringList user = {"user"};
        QTest::newRow("connected") << Event::Connected << SegmentLamp{1, Lamp::Green} << nothing << nothing << nothing;
        QTest::newRow("closed by the reflector")
            << Event::ClosedByPeer << SegmentLamp{1, Lamp::Red} << nothing << nothing << nothing;
        // A row with none lights no lamp. Only the hidden windows and markers tell such events
        // apart.
        QTest::newRow("a chunk arrived") << Event::DataArrived << none << nothing << nothing << user;
        QTest::newRow("a look at the primary's connect")
            << Event::PrimaryChecked << none << nothing << nothing << nothing;
        QTest::newRow("a look at the backup's connect") << Event::BackupChecked << none << nothing << nothing << status;
        // Several windows can be hidden by one event. Here both the status and the server window
        // go, listed in the fixed order.
        QTest::newRow("primary connected")
            << Event::PrimaryConnected << none << nothing << nothing << QStringList{"status", "server"};
        QTest::newRow("backup connected") << Event::BackupConnected << none << nothing << nothing << status;
        QTest::newRow("primary failed") << Event::PrimaryFailed << SegmentLamp{1, Lamp::Red} << nothing << nothing
                                        << QStringList{"status", "server"};
        QTest::newRow("backup failed") << Event::BackupFailed << SegmentLamp{1, Lamp::Red} << nothing << nothing
                                       << status;
        QTest::newRow("the login goes out")
            << Event::LoginSending << SegmentLamp{1, Lamp::Green} << nothing << nothing << user;
        QTest::newRow("the login holds") << Event::LoginHeld << none << QStringList{"imgSegment1SendData"} << nothing
                                         << QStringList{"status", "user"};
        QTest::newRow("the logout's connect failed")
            << Event::LogoutConnectFailed << SegmentLamp{5, Lamp::Red} << nothing << nothing << nothing;
        QTest::newRow("a request started") << Event::RequestStarted << none << nothing << nothing << server;
        QTest::newRow("a request connected")
            << Event::RequestConnected << SegmentLamp{5, Lamp::Green} << nothing << nothing << nothing;
        // Sending hides the two segment-5 send markers, seen only in the pass that starts with all
        // markers shown. Starting from all hidden, nothing appears.
        QTest::newRow("a request is sending") << Event::RequestSending << none << nothing << sendMarkers << nothing;
        QTest::newRow("a request was sent") << Event::RequestSent << none << nothing << sendMarkers << server;
        QTest::newRow("a request failed")
            << Event::RequestFailed << SegmentLamp{5, Lamp::Red} << nothing << nothing << nothing;
        QTest::newRow("the reflector answered") << Event::ReflectorAnswered << SegmentLamp{2, Lamp::Green}
                                                << QStringList{"imgSegment2SendData"} << nothing << nothing;
        QTest::newRow("node data") << Event::NodeDataArrived << none << nothing
                                   << QStringList{"imgSegment4aSendData", "imgSegment4bSendData"} << nothing;
        QTest::newRow("node data ended") << Event::NodeDataEnded << none << nothing << nothing << nothing;
        QTest::newRow("no data") << Event::NoDataFound << none << nothing << nothing << nothing;
        QTest::newRow("new reflector addresses")
            << Event::ReflectorAddressesTaken << none << nothing << nothing << server;
    }

    // From every lamp and marker shown, and from every one hidden, an event changes
    // exactly its own; of the three windows shown, it hides exactly its own.
    void eachLinkEventShowsItsLampMarkersAndHiddenWindows()
    {
        QFETCH(Event, event);
        QFETCH(SegmentLamp, lamp);
        QFETCH(QStringList, markersShown);
        QFETCH(QStringList, markersHidden);
        QFETCH(QStringList, windowsHidden);
        StatusWindow& window = testWindows().link.status();

        // Two passes, all lamps and markers shown first, then all hidden. An event that touches
        // only its own elements yields the same changes from either start.
        for (const bool startShown : {true, false}) {
            setAllLamps(window, startShown);
            // The expected lamp set comes from the window itself lighting the row's lamp from the
            // same start. The test therefore never needs to know which LampPiece belongs to which
            // segment.
            if (lamp.segment != 0)
                window.showLamp(lamp.segment, lamp.colour);
            const QSet<ui::LampPiece*> expected = shownLamps(window);
            // Restores the start state after computing expected, so only the event's own effect is
            // measured.
            setAllLamps(window, startShown);
            setAllMarkers(window, startShown);

            emit testSession().linkEvent(event);

            QVERIFY(shownLamps(window) == expected);
            // From all shown, the markers now hidden must be markersHidden. From all hidden, the
            // ones now shown must be markersShown. Example: the reflector's answer from all hidden
            // shows just imgSegment2SendData.
            QCOMPARE(markersWhere(window, !startShown), startShown ? markersHidden : markersShown);
        }

        // The order here fixes the order of the hidden list compared against windowsHidden.
        const QList<std::pair<QString, QWidget*>> windows = {{"status", &testWindows().link.status()},
                                                             {"user", &testWindows().link.userSettings()},
                                                             {"server", &testWindows().link.serverSettings()}};
        // All three are shown first, so a window found not visible was hidden by the event.
        for (const auto& [name, shown] : windows)
            shown->show();
        emit testSession().linkEvent(event);
        QStringList hidden;
        for (const auto& [name, shown] : windows) {
            if (!shown->isVisible())
                hidden << name;
        }
        QCOMPARE(hidden, windowsHidden);
    }

    // Every attempt of the login shows its address and port, and keeps the status window hidden.
    void anAttemptShowsItsAddressAndPort()
    {
        StatusWindow& window = testWindows().link.status();
        window.show();
        // The status window is shown before each signal so each one's hiding is checked on its
        // own.
        emit testSession().attemptStarted(QStringLiteral("reflector.example.net"));
        QVERIFY(!window.isVisible());
        window.show();
        emit testSession().attemptPortChosen(QStringLiteral("8001"));
        QVERIFY(!window.isVisible());
        // Both labels keep the text of their own signal; the port does not overwrite the address.
        QCOMPARE(control<QLabel>(window, "lblReflectorAddr")->text(), QStringLiteral("reflector.example.net"));
        QCOMPARE(control<QLabel>(window, "lblReflectorPort")->text(), QStringLiteral("8001"));
    }

private:
    // Held in optionals so init and cleanup can build and destroy them per test function.
    std::optional<FolderWithWindows> folder_;
    std::optional<FakeWebServer> web_;
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class lives in this
// .cpp.
QTEST_MAIN(LinkWindowsViewTest)
#include "test_linkwindowsview.moc"
