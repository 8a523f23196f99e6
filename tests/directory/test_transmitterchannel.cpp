// The transmitter control channel against the fake transmitter site on 127.0.0.1:
// the kept-open connection, the file list in its forms and pieces, the speed and file
// requests, the replies, Stop and its recovery, and the
// bounds of every wait when a site is off line, refuses or never answers.
#include "FakeTransmitter.h"
#include "RefusingPort.h"
#include "StallingPort.h"
#include "TempProgramFolder.h"
#include "Wait.h"
#include "directory/TransmitterChannel.h"
#include "directory/TransmitterReplies.h"
#include "platform/SocketControl.h"
#include "platform/TimeScale.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <utility>

using platform::SocketControl;
using Speed = TransmitterChannel::Speed;

namespace {

// The channel's limits shrink to a fiftieth: the connect limit to 200 ms.
constexpr double kTimeScale = 0.02;
// A test's own waits for the fake are scaled as well: 5 s of real time.
constexpr int kEventLimitMs = 250000;

const QString kOffLine = QStringLiteral("Transmitter is Off Line");

// Waits with the event loop running until the condition holds or kEventLimitMs runs out; 250000 at
// the 0.02 scale is the 5 s named above.
bool waitFor(const std::function<bool()>& condition)
{
    return waitUntil(condition, kEventLimitMs);
}

// Collects the first argument of each recorded emission as text, oldest first, so last() is the
// newest state text.
QStringList texts(const QSignalSpy& spy)
{
    QStringList result;
    for (const QList<QVariant>& arguments : spy)
        result.append(arguments.at(0).toString());
    return result;
}

// The list box of a window that shows only what the channel's signals report.
struct ShownList {
    // The names list changes only through these four signals, so comparing it with fileNames()
    // checks that the signals alone rebuild the list; lastFileNameChanged rewrites the final entry
    // in place and so needs a name already shown.
    explicit ShownList(TransmitterChannel& channel)
    {
        QObject::connect(&channel, &TransmitterChannel::fileListEmptied, [this] { names.clear(); });
        QObject::connect(&channel, &TransmitterChannel::fileListReplaced,
                         [this](const QList<QByteArray>& replaced) { names = replaced; });
        QObject::connect(&channel, &TransmitterChannel::fileNamesAdded,
                         [this](const QList<QByteArray>& added) { names += added; });
        QObject::connect(&channel, &TransmitterChannel::lastFileNameChanged,
                         [this](const QByteArray& name) { names.last() = name; });
    }
    // What the window would show; a test may seed it from fileNames() before the signals it
    // checks.
    QList<QByteArray> names;
};

} // namespace

// Each test gets a new folder, fake site, channel and state spy from init(), all torn down again
// by cleanup().
class TestTransmitterChannel : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> world;
    std::unique_ptr<FakeTransmitter> transmitter;
    std::unique_ptr<TransmitterChannel> channel;
    // Records every stateTextChanged from the channel's creation on, so texts() sees each state in
    // order.
    std::unique_ptr<QSignalSpy> stateTexts;

    // Texts of the message boxes the program folder's dialogs have recorded; empty when no box was
    // shown.
    QStringList boxes() const { return world->dialogs().messageTexts(); }

    // Connects to the fake and waits until the file list has come.
    bool connectAndWaitForList(const QList<QByteArray>& expected)
    {
        // The host is a literal address, so no name lookup state is expected on the way.
        channel->connectAndListFiles(QStringLiteral("127.0.0.1"), transmitter->port());
        // Exact match, order included; false if the list has not come within the limit.
        return waitFor([&] { return channel->fileNames() == expected; });
    }

private slots:
    // Shrinks the channel's own limits so a connect that never finishes ends in 200 ms rather than
    // 10 s.
    void initTestCase() { platform::setTimeScale(kTimeScale); }
    // Puts the normal scale back once the last test has run.
    void cleanupTestCase() { platform::setTimeScale(1); }

    // The fake must be listening before its port is read, and the spy is made right after the
    // channel so no state text is missed.
    void init()
    {
        world = std::make_unique<TempProgramFolder>();
        transmitter = std::make_unique<FakeTransmitter>();
        QVERIFY(transmitter->listen());
        transmitter->setFiles({"Countdown.avi", "Liftoff.avi"});
        channel = std::make_unique<TransmitterChannel>();
        stateTexts = std::make_unique<QSignalSpy>(channel.get(), &TransmitterChannel::stateTextChanged);
    }

    // Reverse order of creation: the spy goes before the channel it watches, and the channel
    // before the fake it is connected to.
    void cleanup()
    {
        stateTexts.reset();
        channel.reset();
        transmitter.reset();
        world.reset();
    }

    void connectShowsTheStatesAndListsTheFiles()
    {
        // Spy made before the connect, so it holds every addition the first list makes.
        QSignalSpy added(channel.get(), &TransmitterChannel::fileNamesAdded);
        ShownList shown(*channel);
        QVERIFY(connectAndWaitForList({"Countdown.avi", "Liftoff.avi"}));
        QCOMPARE(shown.names, channel->fileNames());
        QCOMPARE(texts(*stateTexts).last(), QStringLiteral("Current state = Connected"));
        // At least one state before Connected, since a connect passes through states of its own.
        QVERIFY(texts(*stateTexts).size() >= 2); // a state on the way first
        for (const QString& text : texts(*stateTexts))
            QVERIFY2(text.startsWith(QStringLiteral("Current state = ")), qPrintable(text));
        // A list that comes in one reply is added by a single signal carrying all its names.
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.at(0).at(0).value<QList<QByteArray>>(), QList<QByteArray>({"Countdown.avi", "Liftoff.avi"}));
        // Exactly one request on the new connection: the list request, with nothing before it.
        QCOMPARE(transmitter->requestTexts(), QList<QByteArray>{"/FileList/"});
        QVERIFY(boxes().isEmpty());
    }

    // Connect to the same site while connected keeps the connection and only asks for the list
    // again.
    void connectAgainReusesTheOpenConnectionAndAsksAgain()
    {
        QVERIFY(connectAndWaitForList({"Countdown.avi", "Liftoff.avi"}));
        transmitter->setFiles({"Booster Landing.avi"});
        ShownList shown(*channel);
        shown.names = channel->fileNames();
        stateTexts->clear();

        // The list is emptied before this call returns, which is why the next line needs no wait.
        channel->connectAndListFiles(QStringLiteral("127.0.0.1"), transmitter->port());
        QVERIFY(shown.names.isEmpty());
        // No connect, so no states on the way: the state read is shown.
        QCOMPARE(texts(*stateTexts), QStringList{"Current state = Connected"});
        QVERIFY(waitFor([&] { return channel->fileNames() == QList<QByteArray>{"Booster Landing.avi"}; }));
        QCOMPARE(shown.names, channel->fileNames());
        // Still the first connection: the second Connect opened none.
        QCOMPARE(transmitter->connections().size(), 1);
        QCOMPARE(transmitter->requestTexts(), QList<QByteArray>({"/FileList/", "/FileList/"}));
    }

    // A Connect that comes while the first is still connecting must start neither a second
    // connection nor a second list request.
    void connectWhileConnectingIsIgnored()
    {
        // A second press of Connect while the first one waits for its connection.
        bool pressedAgain = false;
        // The handler runs inside the first Connect's state change, so the second press lands
        // while that Connect is under way.
        connect(channel.get(), &TransmitterChannel::stateTextChanged, this, [&] {
            // std::exchange turns the flag on and returns its old value, so only the first state
            // change presses again.
            if (!std::exchange(pressedAgain, true))
                channel->connectAndListFiles(QStringLiteral("127.0.0.1"), transmitter->port());
        });
        QVERIFY(connectAndWaitForList({"Countdown.avi", "Liftoff.avi"}));
        // Time enough for a second list to come, were it asked for (the fake's gaps are real time).
        waitUntil([] { return false; }, int(4 * FakeTransmitter::kPieceGapMs / kTimeScale));
        // One list only, not a second one appended or replacing it.
        QCOMPARE(channel->fileNames(), QList<QByteArray>({"Countdown.avi", "Liftoff.avi"}));
        QCOMPARE(transmitter->connections().size(), 1);
        QCOMPARE(transmitter->requestTexts(), QList<QByteArray>{"/FileList/"});
    }

    // A connect by name shows the state the name's lookup leads to as well.
    void connectByNameShowsTheStatesOnTheWay()
    {
        // A name, not an address, so a lookup may come first.
        channel->connectAndListFiles(QStringLiteral("localhost"), transmitter->port());
        QVERIFY(waitFor([&] { return channel->fileNames() == QList<QByteArray>({"Countdown.avi", "Liftoff.avi"}); }));
        QStringList shown = texts(*stateTexts);
        // Removed when present, because a name already cached by the lookup gives no Resolving
        // Host state.
        shown.removeOne(QStringLiteral("Current state = Resolving Host")); // none for a name looked up already
        QCOMPARE(shown, QStringList({"Current state = Connecting", "Current state = Connected"}));
    }

    // A Connect to a different port is a different site: the old connection must be left and a new
    // one opened.
    void connectToAnotherSiteOpensANewConnection()
    {
        QVERIFY(connectAndWaitForList({"Countdown.avi", "Liftoff.avi"}));
        FakeTransmitter other;
        QVERIFY(other.listen());
        other.setFiles({"Other.avi"});
        channel->connectAndListFiles(QStringLiteral("127.0.0.1"), other.port());
        QVERIFY(waitFor([&] { return channel->fileNames() == QList<QByteArray>{"Other.avi"}; }));
        QCOMPARE(other.requestTexts(), QList<QByteArray>{"/FileList/"});
        // The first site sees its connection closed from the channel's side, not its own.
        QVERIFY(waitFor([&] { return transmitter->connections()[0].endedByClient; }));
    }

    // Each row is one reply to the list request and the names it must give: "/" ends a name, two
    // slashes give an empty name, text after the last slash is a name, and a reply with no slash
    // is one name.
    void fileListForms_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QList<QByteArray>>("names");
        QTest::newRow("each name ended") << QByteArray("a/b/") << QList<QByteArray>{"a", "b"};
        QTest::newRow("an empty name") << QByteArray("a//b/") << QList<QByteArray>{"a", "", "b"};
        QTest::newRow("text after the last slash") << QByteArray("a/b/rest") << QList<QByteArray>{"a", "b", "rest"};
        QTest::newRow("no slash") << QByteArray("abc") << QList<QByteArray>{"abc"};
    }

    void fileListForms()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QList<QByteArray>, names);
        // Replaces the fake's answer to the list request with the row's raw bytes.
        transmitter->script("/FileList/", FakeTransmitter::Reply::text(reply));
        QVERIFY(connectAndWaitForList(names));
    }

    // Rows where one list reply arrives as several pieces, cut between names or inside them.
    void fileListInPiecesIsJoined_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QList<QByteArray>>("names");
        QTest::newRow("cut between names") << QList<QByteArray>{"a/b/", "c/"} << QList<QByteArray>{"a", "b", "c"};
        // "Count" + "down.avi/" must give one name, and "Lift" + "off.avi/" another.
        QTest::newRow("cut inside a name") << QList<QByteArray>{"Count", "down.avi/Lift", "off.avi/"}
                                           << QList<QByteArray>{"Countdown.avi", "Liftoff.avi"};
    }

    // The pieces must join to the same list a single reply would give, and the window must show it
    // through additions alone.
    void fileListInPiecesIsJoined()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QList<QByteArray>, names);
        transmitter->script("/FileList/", FakeTransmitter::Reply::inPieces(pieces));
        ShownList shown(*channel);
        // A replacement would mean the channel took a later piece for a new list.
        QSignalSpy replaced(channel.get(), &TransmitterChannel::fileListReplaced);
        QVERIFY(connectAndWaitForList(names));
        QCOMPARE(shown.names, names);
        // A piece changes the list only at its end, never the names already shown.
        QCOMPARE(replaced.size(), 0);
    }

    // A site that sends an endless list: the list stops at the first of its bounds, one
    // log line says so, and the channel goes on taking replies.
    void anEndlessListIsBounded_data()
    {
        QTest::addColumn<QByteArray>("piece");
        QTest::addColumn<QList<QByteArray>>("names");
        QTest::addColumn<QByteArray>("logLine");

        // 650 names of 100 bytes and their "/" a piece: the bytes bound falls inside a name.
        const QByteArray name = QByteArray(96, 'n') + ".avi";
        // One piece of 650 names, 101 bytes each with its slash: 65650 bytes.
        QByteArray names;
        for (int i = 0; i < 650; ++i)
            names += name + '/';
        // With the 262144-byte bound the log line names, 262144 / 101 gives 2595 whole names
        // (262095 bytes) and 262144 % 101 leaves 49 bytes, the first 49 bytes of name 2596.
        const qsizetype whole = TransmitterFileList::kMaxListBytes / 101;
        QTest::newRow("bytes") << names
                               << QList<QByteArray>(whole, name)
                + QList{name.first(TransmitterFileList::kMaxListBytes % 101)}
                               << QByteArray("Transmitter file list longer than 262144 bytes: the rest is dropped");
        // 64 KiB of slashes is 65536 empty names per piece, so the names bound is met in the first
        // piece and leaves kMaxNames empty names.
        QTest::newRow("names") << QByteArray(64 * 1024, '/') << QList<QByteArray>(TransmitterFileList::kMaxNames)
                               << QByteArray("Transmitter file list longer than 10000 names: the rest is dropped");
        // 64 KiB of 'n' with no slash never ends its name, so the one name is cut at kMaxNameBytes
        // and nothing more is taken.
        QTest::newRow("one name") << QByteArray(64 * 1024, 'n')
                                  << QList<QByteArray>{QByteArray(TransmitterFileList::kMaxNameBytes, 'n')}
                                  << QByteArray("Transmitter file name longer than 1024 bytes: the rest of the list "
                                                "is dropped");
    }

    // The first list is taken in full; only the endless one sent after it is bounded.
    void anEndlessListIsBounded()
    {
        QFETCH(QByteArray, piece);
        QFETCH(QList<QByteArray>, names);
        QFETCH(QByteArray, logLine);
        QVERIFY(connectAndWaitForList({"Countdown.avi", "Liftoff.avi"}));
        // Without the emptying, the unsolicited pieces would be joined to the list already held.
        channel->emptyFileList(); // the pieces that follow make one new list
        ShownList shown(*channel);
        QList<QByteArray> logged;
        connect(channel.get(), &TransmitterChannel::logLine, this, [&](const QByteArray& line) { logged << line; });
        // Forty pieces go far past each bound: forty times 65650 bytes in the bytes row.
        for (int i = 0; i < 40; ++i)
            QVERIFY(transmitter->sendUnsolicited(0, piece));
        // The log line means a bound has been met.
        QVERIFY(waitFor([&] { return !logged.isEmpty(); }));
        // A reply after the endless list: it must still be read as a reply once the list is cut.
        QVERIFY(transmitter->sendUnsolicited(0, "/StopTransmitter/"));
        // The stop reply follows all forty pieces, so once it shows, every piece has been read and
        // the list is final.
        QVERIFY(waitFor([&] { return texts(*stateTexts).contains("Stop command was successful"); }));

        QCOMPARE(channel->fileNames(), names);
        QCOMPARE(shown.names, names);
        // One log line in all, though pieces keep coming after the bound.
        QCOMPARE(logged, QList<QByteArray>{logLine});
    }

    // A list that answers some other request replaces the list held rather than adding to it.
    void listAfterAnotherRequestReplacesTheList()
    {
        QVERIFY(connectAndWaitForList({"Countdown.avi", "Liftoff.avi"}));
        ShownList shown(*channel);
        shown.names = channel->fileNames();
        // The fake answers Stop with a list text.
        transmitter->script("/Stop/", FakeTransmitter::Reply::text("Other.avi/"));
        channel->stopTransmission();
        QVERIFY(waitFor([&] { return channel->fileNames() == QList<QByteArray>{"Other.avi"}; }));
        // The window shows the replacement too, the two old names gone.
        QCOMPARE(shown.names, QList<QByteArray>{"Other.avi"});
    }

    void speedAndFileGoOutInOrder_data()
    {
        QTest::addColumn<Speed>("speed");
        QTest::addColumn<QByteArray>("speedRequest");
        QTest::newRow("modem") << Speed::Modem << QByteArray("/Modem/");
        QTest::newRow("cable") << Speed::Cable << QByteArray("/Cable/");
    }

    // Each chooseFile sends the speed first and then "/VF/" with the name, and two choices asked
    // back to back go out whole and in order.
    void speedAndFileGoOutInOrder()
    {
        QFETCH(Speed, speed);
        QFETCH(QByteArray, speedRequest);
        QVERIFY(connectAndWaitForList({"Countdown.avi", "Liftoff.avi"}));
        channel->chooseFile("Liftoff.avi", speed);
        channel->chooseFile("Countdown.avi", speed);
        // Five requests: the list, then a speed and a file for each choice.
        QVERIFY(waitFor([&] { return transmitter->requestTexts().size() == 5; }));
        QCOMPARE(transmitter->requestTexts(),
                 QList<QByteArray>({"/FileList/", speedRequest, "/VF/Liftoff.avi", speedRequest, "/VF/Countdown.avi"}));
        // All five on the connection the list was asked on.
        QCOMPARE(transmitter->connections().size(), 1);
    }

    void repliesShowTheirState_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("stateText");
        QTest::newRow("encoding") << QByteArray("/Encoding/") << QStringLiteral("Transmitting Video");
        QTest::newRow("failed encoding") << QByteArray("/Failed Encoding/")
                                         << QStringLiteral("Transmitter Failed to Start");
        QTest::newRow("stop confirmed") << QByteArray("/StopTransmitter/")
                                        << QStringLiteral("Stop command was successful");
    }

    // A reply to a file request sets the state text and leaves the list alone.
    void repliesShowTheirState()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, stateText);
        QVERIFY(connectAndWaitForList({"Countdown.avi", "Liftoff.avi"}));
        // Every request starting "/VF/" gets the row's reply.
        transmitter->script("/VF/", FakeTransmitter::Reply::text(reply));
        channel->chooseFile("Liftoff.avi", Speed::Cable);
        // Compared with the newest state text, so an earlier state does not satisfy the wait.
        QVERIFY(waitFor([&] { return texts(*stateTexts).last() == stateText; }));
        // The reply's slashes are not taken as file names.
        QCOMPARE(channel->fileNames(), QList<QByteArray>({"Countdown.avi", "Liftoff.avi"}));
    }

    // Requests asked while another one waits for its bytes go out in the order they were
    // asked; a Connect asked while one waits its turn is ignored.
    void requestsAskedMeanwhileGoOutInTheirOrder()
    {
        // From here four requests are asked at once, before any has gone out.
        QVERIFY(connectAndWaitForList({"Countdown.avi", "Liftoff.avi"}));
        channel->chooseFile("Liftoff.avi", Speed::Cable);
        // Connected, so this one asks for the list again on the open connection.
        channel->connectAndListFiles(QStringLiteral("127.0.0.1"), transmitter->port());
        // Asked while the one above waits its turn, so it adds no request.
        channel->connectAndListFiles(QStringLiteral("127.0.0.1"), transmitter->port());
        channel->stopTransmission();
        QVERIFY(waitFor([&] { return transmitter->requestTexts().last() == "/Stop/"; }));
        QCOMPARE(transmitter->requestTexts(),
                 QList<QByteArray>({"/FileList/", "/Cable/", "/VF/Liftoff.avi", "/FileList/", "/Stop/"}));
        // Nothing asked here opened a connection.
        QCOMPARE(transmitter->connections().size(), 1);
    }

    // A request asked while a Connect waits runs once the Connect has failed.
    void requestBehindAFailedConnectStillRuns()
    {
        // A port that refuses connections, so the Connect fails soon.
        RefusingPort refusing;
        channel->connectAndListFiles(QStringLiteral("127.0.0.1"), refusing.port());
        // Asked before the Connect has failed, so it waits behind it.
        channel->stopTransmission();
        // QTRY_VERIFY polls within Qt's default 5 s timeout.
        QTRY_VERIFY(texts(*stateTexts).contains(QStringLiteral("Stop Command failed.")));
        // The Stop runs only after the Connect's error: the error state comes just before the
        // Stop's failure.
        QCOMPARE(texts(*stateTexts).mid(texts(*stateTexts).size() - 2),
                 QStringList({"Current state = Error", "Stop Command failed."}));
        // One box, from the refused Connect; the failed Stop shows none.
        QCOMPARE(boxes(), QStringList{kOffLine});
    }

    // Stop goes out on the open connection and its reply sets the state text.
    void stopIsSentOnTheOpenConnection()
    {
        QVERIFY(connectAndWaitForList({"Countdown.avi", "Liftoff.avi"}));
        channel->stopTransmission();
        QVERIFY(waitFor([&] { return texts(*stateTexts).last() == QStringLiteral("Stop command was successful"); }));
        QCOMPARE(transmitter->requestTexts(), QList<QByteArray>({"/FileList/", "/Stop/"}));
    }

    void stopWhileOffLineConnectsAgain()
    {
        QVERIFY(connectAndWaitForList({"Countdown.avi", "Liftoff.avi"}));
        // The fake closes its end; the channel sees the peer closing.
        transmitter->closeConnection(0);
        QVERIFY(waitFor([&] { return channel->connectionState() == SocketControl::State::PeerClosing; }));

        // Stop while the peer is closing reports its failure before this call returns and opens a
        // new connection.
        channel->stopTransmission();
        QCOMPARE(texts(*stateTexts).last(), QStringLiteral("Stop Command failed."));
        QVERIFY(waitFor([&] { return channel->connectionState() == SocketControl::State::Connected; }));
        // The second connection is the one Stop opened.
        QCOMPARE(transmitter->connections().size(), 2);
        // The stop request is not sent again; the new connection serves the next Connect.
        QCOMPARE(transmitter->requestTexts(), QList<QByteArray>{"/FileList/"});
        // The new connection serves this Connect: no third connection below.
        QVERIFY(connectAndWaitForList({"Countdown.avi", "Liftoff.avi"}));
        QCOMPARE(transmitter->connections().size(), 2);
        QVERIFY(boxes().isEmpty());
    }

    // With no connection and no site known, Stop reports its failure and starts nothing.
    void stopBeforeAnyConnectOnlyReportsTheFailure()
    {
        channel->stopTransmission();
        // That one text only, with no connect states before it.
        QCOMPARE(texts(*stateTexts), QStringList{QStringLiteral("Stop Command failed.")});
        QCOMPARE(channel->connectionState(), SocketControl::State::Closed);
        QVERIFY(boxes().isEmpty());
    }

    void refusedConnectIsOffLine()
    {
        // Nothing listens behind this port, so the channel gets a refusal.
        RefusingPort refusing; // held, so that no program beside this one can listen there
        channel->connectAndListFiles(QStringLiteral("127.0.0.1"), refusing.port());
        QTRY_COMPARE(boxes(), QStringList{kOffLine});
        // The last state is the error, and no list came.
        QCOMPARE(texts(*stateTexts).last(), QStringLiteral("Current state = Error"));
        QVERIFY(channel->fileNames().isEmpty());
    }

    // The site never completes the connect; the channel's own connect limit, 200 ms at this scale,
    // must end it.
    void connectThatNeverFinishesEndsAtItsLimit()
    {
        StallingPort stalling;
        // Zero would mean the stalling port could not be set up.
        QVERIFY(stalling.port() != 0);
        channel->connectAndListFiles(QStringLiteral("127.0.0.1"), stalling.port());
        QTRY_COMPARE(boxes(), QStringList{kOffLine});
        // After the limit the socket is closed, not left connecting.
        QCOMPARE(channel->connectionState(), SocketControl::State::Closed);
    }

    // A site that takes requests but never replies: each request still goes out in turn.
    void siteThatNeverAnswersLeavesTheListEmpty()
    {
        transmitter->setSilent(true);
        channel->connectAndListFiles(QStringLiteral("127.0.0.1"), transmitter->port());
        channel->chooseFile("Liftoff.avi", Speed::Modem);
        channel->stopTransmission();
        // Four requests: the list, the speed, the file and the stop, in the order asked.
        QVERIFY(waitFor([&] { return transmitter->requestTexts().size() == 4; }));
        QCOMPARE(transmitter->requestTexts(),
                 QList<QByteArray>({"/FileList/", "/Modem/", "/VF/Liftoff.avi", "/Stop/"}));
        QVERIFY(channel->fileNames().isEmpty());
        QVERIFY(boxes().isEmpty()); // every request went out; only the answers are missing
    }

    // Hosts the channel must refuse before any connect: empty, starting with "-", or holding a
    // blank, tab, line break or DEL.
    void refusedHostIsNeverPassedOn_data()
    {
        QTest::addColumn<QString>("host");
        QTest::newRow("empty") << QString();
        QTest::newRow("option") << QStringLiteral("-oProxyCommand=x");
        QTest::newRow("blank") << QStringLiteral("127.0.0.1 x");
        QTest::newRow("tab") << QStringLiteral("127.0.0.1\t");
        QTest::newRow("line break") << QStringLiteral("127.0.0.1\nx");
        QTest::newRow("delete") << QStringLiteral("127.0.0.1\x7f");
    }

    // The refusal happens within the call: no wait comes before the checks.
    void refusedHostIsNeverPassedOn()
    {
        QFETCH(QString, host);
        QSignalSpy emptied(channel.get(), &TransmitterChannel::fileListEmptied);
        channel->connectAndListFiles(host, transmitter->port());
        QCOMPARE(boxes(), QStringList{kOffLine});
        // The old list is still emptied once, as for any Connect.
        QCOMPARE(emptied.size(), 1);
        QVERIFY(stateTexts->isEmpty()); // no connect was started
        // No connection was opened; the fake never saw one.
        QCOMPARE(channel->connectionState(), SocketControl::State::Closed);
        QVERIFY(transmitter->connections().isEmpty());
    }
};

// Builds a main() that runs the private slots above in order, each between init() and cleanup().
QTEST_MAIN(TestTransmitterChannel)
#include "test_transmitterchannel.moc"
