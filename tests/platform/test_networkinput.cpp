// A handler of network input that starts a wait or a modal box is reported; a box
// shown without waiting is not.
#include "ScriptedDialogs.h"
#include "TempProgramFolder.h"
#include "Wait.h"
#include "platform/Dialogs.h"
#include "platform/NetworkInput.h"
#include "platform/SocketControl.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <functional>

using namespace platform;

namespace {

// Collects each nested-loop report made during a case; init empties it so a case sees only its own
// reports.
QStringList reports;

// Installed as the nested-loop report hook, so a report is kept as text for the case to compare
// instead of acting on it.
void recordReport(const char* what)
{
    reports << QString::fromLatin1(what);
}

} // namespace

class NetworkInputTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        reports.clear();
        // setNestedLoopReport returns the hook it replaces; keeping it in previous_ lets cleanup
        // put it back.
        previous_ = setNestedLoopReport(recordReport);
    }

    // The test programs' own report ends them; it comes back after each case.
    void cleanup() { setNestedLoopReport(previous_); }

    // Each row gives an index into the actions array of the test and the report it should make; an
    // empty report means none is expected.
    void nestedLoopsInsideASocketEvent_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("report");
        QTest::newRow("a wait") << 0 << "A wait";
        QTest::newRow("a message box") << 1 << "A message box";
        QTest::newRow("an input box") << 2 << "An input box";
        QTest::newRow("a file dialog") << 3 << "A file dialog";
        QTest::newRow("a box without waiting") << 4 << "";
    }

    void nestedLoopsInsideASocketEvent()
    {
        QFETCH(int, action);
        QFETCH(QString, report);
        TempProgramFolder world;
        // The order must match the action numbers in the data rows: 0 is the wait, 4 the box shown
        // without waiting.
        const std::function<void()> actions[] = {
            [] { waitUntil([] { return true; }); },
            [] { dialogs().messageBox("Error Saving settings.. =  75"); },
            [] { dialogs().inputBox("Password"); },
            [] { dialogs().saveFileName("Save As", "All Files (*.jpg)"); },
            [] { dialogs().showMessage("save", messageRequest("Error Saving settings.. =  75")); },
        };

        QTcpServer peer;
        QVERIFY(peer.listen(QHostAddress::LocalHost));
        // The peer writes one byte as soon as the socket connects, so dataArrival fires and the
        // handler below runs inside network input.
        connect(&peer, &QTcpServer::newConnection, this, [&peer] { peer.nextPendingConnection()->write("x"); });
        SocketControl socket;
        bool handled = false;
        // The handler reads the byte, checks that network input is being handled, and only then
        // runs the row's action, so the action is the one that may be reported.
        connect(&socket, &SocketControl::dataArrival, this, [&] {
            socket.readAll();
            QVERIFY(handlingNetworkInput());
            actions[action]();
            handled = true;
        });
        QVERIFY(socket.connectToHost("127.0.0.1", peer.serverPort()).ok());
        // QTRY_VERIFY keeps the event loop running until the handler has finished or the wait
        // times out.
        QTRY_VERIFY(handled);

        QCOMPARE(reports, report.isEmpty() ? QStringList() : QStringList{report});
        QVERIFY(!handlingNetworkInput());
        // Outside the handler the same wait is no fault.
        waitUntil([] { return true; });
        // The count is unchanged, so the wait after the handler added no report.
        QCOMPARE(reports.size(), report.isEmpty() ? 0 : 1);
    }

private:
    NestedLoopReport previous_ = nullptr;
};

QTEST_MAIN(NetworkInputTest)
#include "test_networkinput.moc"
