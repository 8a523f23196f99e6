/*
 * Tests the link status window: its lamps, the server status fetch, the log, the log level switch
 * and the right-click help. Lamps are the window's LampPiece children, gathered by colour and
 * named by colour letter and "index" property, so whole sets of shown lamps can be compared. The
 * fetch goes to a fake web server that init puts in the services' web server base; the answer sets
 * a label and a picture read from the folder's "icons". Each test gets a fresh folder and server,
 * and the time scale is set back to 1 so no test inherits a shortened limit.
 */
#include "Control.h"
#include "FakeWebServer.h"
#include "FolderWithWindows.h"
#include "OpenForm.h"
#include "TestWindows.h"
#include "Wait.h"
#include "link/ReflectorSession.h"
#include "linkwindows/StatusWindow.h"
#include "platform/HttpTransfer.h"
#include "platform/Services.h"
#include "platform/TimeScale.h"
#include "ui/LampPiece.h"
#include "ui/ToolbarState.h"
#include "ui/TrafficMarker.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <functional>
#include <optional>

namespace {

using Lamp = StatusWindow::Lamp;

using LampSet = QSet<QString>;

// Every lamp of the window by name: "B0" is blue lamp 0, "G3" green lamp 3, "R11" red lamp 11.
QList<std::pair<QString, ui::LampPiece*>> allLamps(StatusWindow& window)
{
    // The result is only ever turned into sets or looped over, so its order does not matter.
    QList<std::pair<QString, ui::LampPiece*>> lamps;
    // All lamps of one colour share one object name; findChildren by that name gives the whole
    // array, and each lamp's "index" property gives its place. For example, the green lamp with
    // index 3 becomes "G3".
    const auto add = [&](QChar colour, const char* arrayName) {
        for (ui::LampPiece* lamp : window.findChildren<ui::LampPiece*>(QString::fromLatin1(arrayName)))
            lamps.append({QString("%1%2").arg(colour).arg(lamp->property("index").toInt()), lamp});
    };
    add('B', "ImgBlue1");
    add('G', "ImgGreen3");
    add('R', "ImgRed2");
    return lamps;
}

// isHidden looks at the lamp's own flag, not at its parents, so lamps count as shown on a window
// that was only loaded and never shown; isVisible would be false for all of them there.
LampSet shownLamps(StatusWindow& window)
{
    LampSet shown;
    for (const auto& [name, lamp] : allLamps(window)) {
        if (!lamp->isHidden())
            shown << name;
    }
    return shown;
}

// Sets each lamp's own flag, giving the known start that the setter table needs.
void setAllLamps(StatusWindow& window, bool visible)
{
    for (const auto& [name, lamp] : allLamps(window))
        lamp->setVisible(visible);
}

// SkipEmptyParts makes "" the empty set, as the segment 4 and 5 rows need for what they show; "B2
// B3 B4" gives three names.
LampSet lampNames(const QString& names)
{
    const QStringList list = names.split(' ', Qt::SkipEmptyParts);
    return LampSet(list.begin(), list.end());
}

} // namespace

class SystemStatusTest : public QObject {
    Q_OBJECT

private:
    // Optional so that init and cleanup build and drop them around each test function.
    std::optional<FolderWithWindows> folder;
    std::optional<FakeWebServer> web;

    // Runs one refresh to its end.
    void refresh(StatusWindow& window)
    {
        // refresh() must start the fetch at once; a refresh that never started fails here instead
        // of passing the wait below at once.
        window.refresh();
        QVERIFY(window.refreshing());
        QVERIFY(waitUntil([&] { return !window.refreshing(); }, 5000));
    }

    // Each matching request adds one, since the bool converts to 0 or 1.
    int requestsFor(const QByteArray& path) const
    {
        int count = 0;
        for (const FakeWebServer::Request& request : web->requests())
            count += request.path == path;
        return count;
    }

private slots:
    void init()
    {
        folder.emplace();
        web.emplace();
        // Status fetches and help pages both go to the fake server, so every request can be
        // counted and every page URL predicted.
        platform::services().webServerBase = web->url("");
        // oneFetchAtATimeWithinTheTimeLimit changes the time scale, so each test starts at the
        // real one.
        platform::setTimeScale(1);
    }
    void cleanup()
    {
        // The folder goes first and the server after it.
        folder.reset();
        web.reset();
    }

    // A freshly loaded window stays hidden and shows only the five blue lamps, which the table
    // below puts in segments 1 to 3. All markers are hidden, and the log and status label are
    // empty.
    void afterLoadOnlySegments1To3ShowBlue()
    {
        StatusWindow& window = testWindows().link.status();
        QVERIFY(!window.isVisible());
        QCOMPARE(shownLamps(window), lampNames("B0 B1 B2 B3 B4"));
        for (ui::TrafficMarker* marker : {control<ui::TrafficMarker>(window, "imgSegment1SendData"),
                                          control<ui::TrafficMarker>(window, "imgSegment2SendData"),
                                          control<ui::TrafficMarker>(window, "imgSegment4aSendData"),
                                          control<ui::TrafficMarker>(window, "imgSegment4bSendData"),
                                          control<ui::TrafficMarker>(window, "imgSegment5aSendData"),
                                          control<ui::TrafficMarker>(window, "imgSegment5bSendData")})
            QVERIFY(marker->isHidden());
        QVERIFY(control<QPlainTextEdit>(window, "txtStatus")->toPlainText().isEmpty());
        QVERIFY(control<QLabel>(window, "Label8")->text().isEmpty());
        QVERIFY(!control<QCheckBox>(window, "Check1")->isChecked());
        QCOMPARE(control<QCheckBox>(window, "Check1")->text(), QString("Log Level = High "));
        QVERIFY(control<QLabel>(window, "lblDBServerIPAddr")->isHidden());
        // Only refresh fetches; loading alone must leave the server untouched.
        QVERIFY(web->requests().isEmpty()); // loading fetches nothing
    }

    // Each segment and colour against the lamps it shows and hides, from all lamps shown and from
    // all lamps hidden, so that a lamp left alone or touched by mistake shows up.
    void everySetterShowsAndHidesItsLamps()
    {
        // One row is one showLamp call: the lamps it must show and the lamps it must hide, as
        // blank-separated names.
        struct Row {
            const char* name;
            int segment;
            Lamp colour;
            const char* shows;
            const char* hides;
        };
        // Every colour of segments 4 and 5 hides the same nine lamps and shows none, so each of
        // those rows shares one string.
        const char* segment4 = "R2 R3 R4 G6 G7 G8 B8 B9 B10";
        const char* segment5 = "R0 R1 R11 G5 G9 G10 B6 B7 B10";
        const QList<Row> table{
            {"blue 1", 1, Lamp::Blue, "B0", "R8 G1"},
            {"blue 2", 2, Lamp::Blue, "B1", "R9 G0"},
            {"blue 3", 3, Lamp::Blue, "B2 B3 B4", "R5 R6 R7 G2 G3 G4"},
            {"blue 4", 4, Lamp::Blue, "", segment4},
            {"blue 5", 5, Lamp::Blue, "", segment5},
            {"green 1", 1, Lamp::Green, "G1", "R8 B0"},
            {"green 2", 2, Lamp::Green, "G0", "R9 B1"},
            {"green 3", 3, Lamp::Green, "G2 G3 G4", "R5 R6 R7 B2 B3 B4"},
            {"green 4", 4, Lamp::Green, "", segment4},
            {"green 5", 5, Lamp::Green, "", segment5},
            {"red 1", 1, Lamp::Red, "R8", "G1 B0"},
            {"red 2", 2, Lamp::Red, "R9", "G0 B1"},
            {"red 3", 3, Lamp::Red, "R5 R6 R7", "G2 G3 G4 B2 B3 B4"},
            {"red 4", 4, Lamp::Red, "", segment4},
            {"red 5", 5, Lamp::Red, "", segment5},
        };
        StatusWindow& window = testWindows().link.status();
        LampSet every;
        for (const auto& [name, lamp] : allLamps(window))
            every << name;
        // The total must match, so a lamp that goes missing from the arrays fails here instead of
        // passing unseen in the table.
        QCOMPARE(every.size(), 10 + 11 + 11); // blue 5 and red 10 belong to no segment

        for (const Row& row : table) {
            const LampSet shows = lampNames(row.shows);
            const LampSet hides = lampNames(row.hides);

            // From all shown, the result must be every lamp but the hidden ones, which catches a
            // lamp hidden by mistake. For "red 1" that is all 32 but G1 and B0.
            setAllLamps(window, true);
            window.showLamp(row.segment, row.colour);
            QVERIFY2(shownLamps(window) == (every - hides), row.name);

            // From all hidden, exactly the shown lamps must come back, which catches a lamp shown
            // by mistake. For "red 1" that is R8 alone.
            setAllLamps(window, false);
            window.showLamp(row.segment, row.colour);
            QVERIFY2(shownLamps(window) == shows, row.name);
        }
    }

    // A setter touches only its own segment. Green 1 shows G1 and hides B0; red 1 then shows R8
    // and hides G1. B1 to B4 of segments 2 and 3 stay shown throughout.
    void segment1EndsInTheLastColourSet()
    {
        StatusWindow& window = testWindows().link.status();
        window.showLamp(1, StatusWindow::Lamp::Green);
        QCOMPARE(shownLamps(window), lampNames("G1 B1 B2 B3 B4"));
        window.showLamp(1, StatusWindow::Lamp::Red);
        QCOMPARE(shownLamps(window), lampNames("R8 B1 B2 B3 B4"));
        // The setters of segment 5 change nothing on a freshly loaded window.
        window.showLamp(5, StatusWindow::Lamp::Green);
        // Segment 5's setters only hide, and none of their lamps is shown here.
        window.showLamp(5, StatusWindow::Lamp::Red);
        QCOMPARE(shownLamps(window), lampNames("R8 B1 B2 B3 B4"));
    }

    // Reaching the window first through a setter loads it, but does not show it.
    void firstReferenceFromASetterLoadsTheWindowHidden()
    {
        testWindows().link.status().showLamp(5, StatusWindow::Lamp::Red);
        QVERIFY(testWindows().link.status.isMade());
        QVERIFY(!testWindows().link.status().isVisible());
    }

    // The pictures come from the program folder's "icons" folder, as shipped; the web
    // server is asked for the status page only.
    void serverStatusPage_data()
    {
        // The match is case-sensitive and may sit inside other text. "Server is up" inside HTML
        // counts as up, while "server is up", another answer or an empty page all count as down.
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("otherPicture");
        const QString up("icons/ServerUp.gif");
        const QString down("icons/ServerDown.gif");
        QTest::newRow("up") << QByteArray("<html><b>Server is up</b></html>") << "Server is Up.." << up << down;
        QTest::newRow("lower case counts as down") << QByteArray("server is up") << "Server is Down.." << down << up;
        QTest::newRow("other answer") << QByteArray("Server is down for maintenance") << "Server is Down.." << down
                                      << up;
        QTest::newRow("empty page") << QByteArray() << "Server is Down.." << down << up;
    }
    void serverStatusPage()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, label);
        QFETCH(QString, picture);
        QFETCH(QString, otherPicture);
        // The pictures are read from the program folder, so the shipped icons are copied into it
        // first.
        folder->copyShippedFolder("icons");
        web->serve("/support.php", 200, page);
        StatusWindow& window = testWindows().link.status();

        refresh(window);

        QCOMPARE(control<QLabel>(window, "Label8")->text(), label);
        // One request in all, and it is the status page, so the pictures cannot have come from the
        // server.
        QCOMPARE(web->requests().size(), 1);
        QCOMPARE(requestsFor("/support.php"), 1);
        QVERIFY(control<QLabel>(window, "AniGIF1")->movie() != nullptr);
        // Both images are converted to one format so they compare pixel by pixel. The check
        // against the other picture below shows the two files differ, so the match is not
        // trivially true.
        const QImage shown =
            control<QLabel>(window, "AniGIF1")->movie()->currentImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown, QImage(folder->filePath(picture)).convertToFormat(QImage::Format_ARGB32));
        QVERIFY(shown != QImage(folder->filePath(otherPicture)).convertToFormat(QImage::Format_ARGB32));
    }

    void failedFetchChangesNothing()
    {
        folder->copyShippedFolder("icons");
        web->serve("/support.php", 200, "Server is up");
        StatusWindow& window = testWindows().link.status();
        refresh(window);
        QCOMPARE(control<QLabel>(window, "Label8")->text(), QString("Server is Up.."));

        // A failed fetch, here status 500, keeps the label and picture from the last successful
        // fetch and shows no message.
        web->serve("/support.php", 500, "Server is down");
        refresh(window);
        QCOMPARE(control<QLabel>(window, "Label8")->text(), QString("Server is Up.."));
        QVERIFY(control<QLabel>(window, "AniGIF1")->movie() != nullptr);
        QVERIFY(folder->dialogs().messageBoxes().isEmpty());
    }

    // Each refresh reads the picture again: one that went missing or is damaged
    // leaves the place empty, without a box.
    void pictureMissingOrDamagedLeavesThePlaceEmpty()
    {
        folder->copyShippedFolder("icons");
        web->serve("/support.php", 200, "Server is up");
        StatusWindow& window = testWindows().link.status();
        refresh(window);
        QVERIFY(control<QLabel>(window, "AniGIF1")->movie() != nullptr);

        // With the down picture deleted, the label still changes, but the picture place is left
        // with no movie.
        QVERIFY(QFile::remove(folder->filePath("icons/ServerDown.gif")));
        web->serve("/support.php", 200, "down");
        refresh(window);
        QCOMPARE(control<QLabel>(window, "Label8")->text(), QString("Server is Down.."));
        QCOMPARE(control<QLabel>(window, "AniGIF1")->movie(), nullptr);

        // The up picture is overwritten with text, so it exists but cannot be decoded.
        QFile damaged(folder->filePath("icons/ServerUp.gif"));
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("not a picture");
        damaged.close();
        web->serve("/support.php", 200, "Server is up");
        refresh(window);
        QCOMPARE(control<QLabel>(window, "Label8")->text(), QString("Server is Up.."));
        QCOMPARE(control<QLabel>(window, "AniGIF1")->movie(), nullptr);
        QVERIFY(folder->dialogs().messageBoxes().isEmpty());
    }

    void oneFetchAtATimeWithinTheTimeLimit()
    {
        // At this scale, waitUntil's 250000 below is 5 s of real time.
        platform::setTimeScale(0.02); // the 10 s limit becomes 200 ms
        // The server takes the request but never answers, so the fetch can end only by the time
        // limit.
        web->serveSilently("/support.php");
        StatusWindow& window = testWindows().link.status();
        control<QLabel>(window, "Label8")->setText("before");

        // The second and third calls come while the first fetch is running, and they make no
        // request of their own.
        window.refresh();
        window.refresh();
        window.refresh();
        QVERIFY(waitUntil([&] { return !window.refreshing(); }, 250000)); // 5 s
        QCOMPARE(requestsFor("/support.php"), 1);
        // A fetch that ran out of time leaves the label as it was.
        QCOMPARE(control<QLabel>(window, "Label8")->text(), QString("before"));

        // After the time limit a new refresh can start.
        platform::setTimeScale(1);
        web->serve("/support.php", 200, "Server is up");
        refresh(window);
        QCOMPARE(control<QLabel>(window, "Label8")->text(), QString("Server is Up.."));
    }

    // Showing and activating the window starts a fetch without any call to refresh().
    void everyActivationRefreshes()
    {
        web->serve("/support.php", 200, "Server is up");
        StatusWindow& window = openForm(testWindows().link.status);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(waitUntil([&] { return requestsFor("/support.php") == 1 && !window.refreshing(); }, 5000));
        QCOMPARE(control<QLabel>(window, "Label8")->text(), QString("Server is Up.."));

        // Moving the focus to another window and back counts as a new activation and makes a
        // second request.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(waitUntil([&] { return requestsFor("/support.php") == 2; }, 5000));
    }

    // Check1 drives the session state's detailedLog both ways, and a setChecked from code does the
    // same as a click.
    void logLevelSwitch()
    {
        StatusWindow& window = openForm(testWindows().link.status);
        QTest::mouseClick(control<QCheckBox>(window, "Check1"), Qt::LeftButton);
        QCOMPARE(testSession().state().detailedLog, true);
        QTest::mouseClick(control<QCheckBox>(window, "Check1"), Qt::LeftButton);
        QCOMPARE(testSession().state().detailedLog, false);
        control<QCheckBox>(window, "Check1")->setChecked(true);
        QCOMPARE(testSession().state().detailedLog, true);
    }

    // close is refused and the window is only hidden, so the same object comes back with its log,
    // labels, lamps and markers. Closing also turns the toolbar entry off.
    void logSurvivesClosingAndReopening()
    {
        testKit().toolbar.setActive(ui::ToolbarEntry::Status, true);
        StatusWindow& window = openForm(testWindows().link.status);
        window.appendLogLine("Connecting to reflector.example.net");
        // A line with bytes above 127, and then an empty line, each added as given.
        window.appendLogLine(QByteArray("caf\xe9 \x80"));
        window.appendLogLine("");
        control<QLabel>(window, "lblReflectorAddr")->setText("reflector.example.net");
        window.showLamp(1, StatusWindow::Lamp::Green);
        control<ui::TrafficMarker>(window, "imgSegment1SendData")->show();

        QVERIFY(!window.close());
        QVERIFY(!window.isVisible());
        QVERIFY(!testKit().toolbar.isActive(ui::ToolbarEntry::Status));

        StatusWindow& again = openForm(testWindows().link.status);
        QCOMPARE(&again, &window);
        // The log holds the raw bytes, with "\r\n" after each line, the empty one included.
        QCOMPARE(again.logText(), QByteArray("Connecting to reflector.example.net\r\ncaf\xe9 \x80\r\n\r\n"));
        // The view shows the bytes decoded into characters, one block per line. Its text joins the
        // three blocks, so the empty last line shows up only as the final "\n".
        QCOMPARE(control<QPlainTextEdit>(again, "txtStatus")->toPlainText(),
                 QString::fromUtf8("Connecting to reflector.example.net\ncaf\u00e9 \u20ac\n"));
        QCOMPARE(control<QLabel>(again, "lblReflectorAddr")->text(), QString("reflector.example.net"));
        QVERIFY(!control<ui::LampPiece>(again, "ImgGreen3", 1)->isHidden());
        QVERIFY(!control<ui::TrafficMarker>(again, "imgSegment1SendData")->isHidden());
    }

    // 1600 lines of 1000 bytes, each stored with "\r\n", make 1002 bytes per line and 1,603,200
    // bytes in all, more than the cap.
    void logKeepsItsMostRecentMegabyte()
    {
        StatusWindow& window = testWindows().link.status();
        const int lineLength = 1000;
        const int lines = 1600;
        for (int i = 0; i < lines; ++i) {
            QByteArray line = QByteArray::number(i).rightJustified(6, '0') + ' ';
            window.appendLogLine(line.leftJustified(lineLength, 'x'));
        }
        const QByteArray& log = window.logText();
        // Only whole lines are dropped, oldest first, so the kept size lies within one stored line
        // below the cap.
        QVERIFY(log.size() <= StatusWindow::kLogCapacityBytes);
        QVERIFY(log.size() > StatusWindow::kLogCapacityBytes - (lineLength + 2));
        // With N lines kept, the first kept line is number 1600 − N, written as six digits.
        QVERIFY(log.startsWith(QByteArray::number(lines - log.size() / (lineLength + 2)).rightJustified(6, '0')));
        QVERIFY(log.endsWith(QByteArray("001599 ").leftJustified(lineLength, 'x') + "\r\n"));
        // The view shows exactly the kept lines.
        QCOMPARE(control<QPlainTextEdit>(window, "txtStatus")->document()->blockCount(),
                 int(log.size() / (lineLength + 2)));
        // The view's text plus the trailing "\n" equals the log with every "\r\n" turned into
        // "\n".
        QCOMPARE(control<QPlainTextEdit>(window, "txtStatus")->toPlainText() + "\n",
                 QString::fromLatin1(log).replace("\r\n", "\n"));

        // A single line longer than the whole log keeps its end.
        QByteArray huge(StatusWindow::kLogCapacityBytes + 10, 'y');
        // A single line longer than the cap keeps only its last bytes, so that the line and its
        // "\r\n" fill the log exactly.
        huge.append("END");
        window.appendLogLine(huge);
        QCOMPARE(window.logText().size(), StatusWindow::kLogCapacityBytes);
        QVERIFY(window.logText().endsWith("yEND\r\n"));
        QCOMPARE(control<QPlainTextEdit>(window, "txtStatus")->document()->blockCount(), 1);
    }

    // A right click on each of these opens the status window's help page on the web server. A left
    // click opens nothing, so the list holds one page per widget.
    void rightClickOpensTheHelpPage()
    {
        StatusWindow& window = openForm(testWindows().link.status);
        window.showLamp(1, StatusWindow::Lamp::Green);
        // Markers start hidden, so they are shown first so that they can be clicked.
        control<ui::TrafficMarker>(window, "imgSegment2SendData")->show();
        control<ui::TrafficMarker>(window, "imgSegment5aSendData")->show();
        control<ui::TrafficMarker>(window, "imgSegment5bSendData")->show();
        const QUrl help(web->url("/help/StatusWi.htm"));

        QList<QWidget*> withHelp{control<QLabel>(window, "Image2"),
                                 control<QLabel>(window, "Image3"),
                                 control<ui::LampPiece>(window, "ImgGreen3", 1),
                                 control<ui::TrafficMarker>(window, "imgSegment2SendData"),
                                 control<ui::TrafficMarker>(window, "imgSegment5aSendData"),
                                 control<ui::TrafficMarker>(window, "imgSegment5bSendData"),
                                 control<QLabel>(window, "Image2")->parentWidget() /* the diagram's background */};
        for (QWidget* target : withHelp) {
            QTest::mouseClick(target, Qt::LeftButton);
            QTest::mouseClick(target, Qt::RightButton);
        }
        QCOMPARE(folder->launcher().pages(), QList<QUrl>(withHelp.size(), help));

        // Other lamps, the reflector picture and the other markers have no help.
        control<ui::TrafficMarker>(window, "imgSegment1SendData")->show();
        for (QWidget* target :
             QList<QWidget*>{control<ui::LampPiece>(window, "ImgBlue1", 1), control<QLabel>(window, "Image1"),
                             control<ui::TrafficMarker>(window, "imgSegment1SendData")})
            QTest::mouseClick(target, Qt::RightButton);
        // None of these right clicks adds a page.
        QCOMPARE(folder->launcher().pages().size(), withHelp.size());
    }
};

QTEST_MAIN(SystemStatusTest)
#include "test_statuswindow.moc"
