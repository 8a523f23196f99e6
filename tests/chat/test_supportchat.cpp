// The support chat window against the fake support side on 127.0.0.1: the listener
// (one support host at a time, refused addresses, also while the support host's name
// is looked up, a failed listen, closing the window), the chat lines both ways, the
// channels and the offline message byte for byte, the connects' lamp rows (off line,
// the limit, a pick during another's connect), overlong lines, the ports from a
// hand-written settings file, and the sender details file.
#include "Control.h"
#include "FileContent.h"
#include "FileSizeLimit.h"
#include "RealTimeWait.h"
#include "StallingPort.h"
#include "SupportChatWorld.h"
#include "TestWindows.h"

#include "chat/ChatLines.h"
#include "chat/ConnectLamps.h"
#include "chat/PicturePanel.h"
#include "chat/SupportChatWindow.h"
#include "common/SettingsKeys.h"
#include "directory/MainWindow.h"
#include "linkwindows/StatusWindow.h"
#include "platform/Services.h"
#include "platform/SocketControl.h"
#include "supportlink/ConnectWait.h"
#include "supportlink/SupportHostAddresses.h"
#include "supportlink/SupportLink.h"

#include "ui/SharedMenuBar.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTcpServer>

#include <QMenuBar>
#include <QTest>

using chat::ConnectLamps;
using chat::SupportLink;
using platform::SocketControl;
using SupportState = FakeSupportPeer::SupportState;

namespace {

// Waits here use the same limit as SupportChatWorld, so a test's patience matches the world it
// builds.
constexpr int kLimitMs = SupportChatWorld::kLimitMs;

// A lamp is a QLabel whose colour is the Window role of its palette. The tests compare that colour
// with the ConnectLamps colours to read which state a lamp shows.
QColor lampColour(const QLabel* lamp)
{
    return lamp->palette().color(QPalette::Window);
}

// True only while the support connection is in the Listening state, as it is between support hosts
// and after a listen that worked.
bool listening(chat::SupportChatWindow& window)
{
    return window.supportLink().supportConnectionState() == SocketControl::State::Listening;
}

bool listening(SupportChatWorld& chat)
{
    return listening(chat.window());
}

// The program ended or refused the stranger's connection from 127.0.0.2, listens again
// and logged the refusal.
bool strangerWasRefused(FakeSupportPeer& stranger, SupportChatWorld& chat)
{
    // Both end states count, because the program may refuse the stranger outright or end a
    // connection it had briefly accepted. The three waits run in turn, each with its own limit,
    // and any one that times out makes the whole check false.
    return waitRealTime(
               [&] {
                   return stranger.supportState() == SupportState::EndedByProgram
                       || stranger.supportState() == SupportState::Refused;
               },
               kLimitMs)
        && waitRealTime([&] { return listening(chat); }, kLimitMs)
        && testWindows().link.status().logText().contains("Support chat refused a connection from 127.0.0.2");
}

// Follows a connect that is to fail; handled() waits until its wait has ended and the
// socket's error event, the last event the failed socket raises, has been handled (the
// link reports off line at the end of it).
struct FailingConnect {
    // The link whose connect is followed; only its const queries and its signal are used.
    const SupportLink& link;
    // A const query of the link, such as channelConnecting, that is true while the connect's wait
    // runs.
    bool (SupportLink::*connecting)() const;
    // The spy is made in the constructor. The FailingConnect must therefore exist before the
    // connect starts, or an early off-line signal is missed.
    QSignalSpy offLine;

    FailingConnect(const SupportLink& supportLink, bool (SupportLink::*connectWaiting)() const,
                   void (SupportLink::*offLineSignal)())
        : link(supportLink), connecting(connectWaiting), offLine(&supportLink, offLineSignal)
    {
    }

    bool handled()
    {
        // Both conditions must hold together. The off-line signal alone could come while the wait
        // still reports connecting. The end of the wait alone could come before the socket's error
        // has been handled.
        return waitRealTime([this] { return !(link.*connecting)() && !offLine.isEmpty(); }, kLimitMs);
    }
};

// The chat with channel 1 on a port where a connect neither succeeds nor fails, and
// channel 2 on the fake support side.
struct StalledChannelWorld {
    StallingPort stalling;
    FrameWorld world;
    FakeSupportPeer support;

    // The settings are written before start(), so the link reads them as it starts. ListenPort 0
    // lets the system choose the listen port, and only channels 1 and 2 get ports here.
    StalledChannelWorld()
    {
        // The fake support side must listen before its channel 2 port can be read into the
        // settings.
        support.listen();
        addSupportChatSection(world.folder().settings().filePath(),
                              {{kListenPortKey, "0"},
                               {channelPortKey(1), QByteArray::number(stalling.port())},
                               {channelPortKey(2), QByteArray::number(support.port(FakeSupportPeer::Channel2))}});
        testWindows().chat.supportLink().start();
        control<QLineEdit>(window(), "txtChatIP")->setText(QStringLiteral("127.0.0.1"));
    }

    chat::SupportChatWindow& window() { return testWindows().chat.supportChat(); }
};

// Longer than a connect's limit at the tests' time scale.
constexpr int kPastTheConnectLimitMs = int(2 * chat::ConnectWait::kLimitMs * FrameWorld::kTimeScale);

// A lookup of the support host's name that answers only when the test says so.
struct HeldLookup {
    // Each name looked up, in the order asked.
    QStringList names;
    // Answers held back until answer() is called.
    QList<chat::HostAnswer> pending;

    chat::HostLookup function()
    {
        // The lookup captures this, so the HeldLookup must outlive every lookup the window starts
        // with it.
        return [this](const QString& name, QObject*, chat::HostAnswer answer) {
            names.append(name);
            pending.append(std::move(answer));
        };
    }
    void answer(const QList<QHostAddress>& addresses)
    {
        // pending is emptied before any answer runs. A lookup started from inside an answer is
        // therefore held for a later call rather than answered here.
        for (const chat::HostAnswer& held : std::exchange(pending, {}))
            held(addresses);
    }
};

} // namespace

class TestSupportChat : public QObject {
    Q_OBJECT

private slots:
    // The support host holds the listener. A second peer is refused while it is connected, and
    // once it leaves, the listener takes peers again on the same port.
    void oneSupportHostAtATime()
    {
        SupportChatWorld chat;
        QVERIFY(chat.connectSupport());
        const quint16 port = chat.listenPort();

        FakeSupportPeer second;
        second.connectToProgram(port);
        QVERIFY(!second.waitForSupportConnection());
        QCOMPARE(second.supportState(), SupportState::Refused);

        chat.support.disconnectFromProgram();
        QVERIFY(waitRealTime([&] { return listening(chat); }, kLimitMs));
        // The listener comes back on the port it had, so a support side that knows the port can
        // reconnect.
        QCOMPARE(chat.listenPort(), port);
        second.connectToProgram(port);
        QVERIFY(second.waitForSupportConnection());
        QVERIFY(second.sendToProgram("/SHOW/"));
        QVERIFY(waitRealTime([&] { return chat.window().isVisible(); }, kLimitMs));
    }

    void peerFromAnotherAddressIsRefused()
    {
        SupportChatWorld chat;
        FakeSupportPeer stranger;
        stranger.connectToProgram(chat.listenPort(), QHostAddress(QStringLiteral("127.0.0.2")));
        QVERIFY(strangerWasRefused(stranger, chat));
        // Whatever it managed to send was not taken.
        stranger.sendToProgram("/SHOW/");
        QVERIFY(chat.connectSupport()); // the listener is still there for the support side
        // Had the stranger's /SHOW/ been acted on, the window would now be visible.
        QVERIFY(!chat.window().isVisible());
    }

    void theSupportHostItselfIsAccepted()
    {
        SupportChatWorld chat;
        control<QLineEdit>(chat.window(), "txtChatIP")->setText(QStringLiteral("127.0.0.2"));
        FakeSupportPeer host;
        host.connectToProgram(chat.listenPort(), QHostAddress(QStringLiteral("127.0.0.2")));
        QVERIFY(host.waitForSupportConnection());
        QVERIFY(host.sendToProgram("/SHOW/"));
        QVERIFY(waitRealTime([&] { return chat.window().isVisible(); }, kLimitMs));
    }

    void everyTextOfTheWindowIsShownWhole()
    {
        // Another server holds the listen port, so the failed listen's caption is among the texts
        // checked.
        QTcpServer taken;
        QVERIFY(taken.listen(QHostAddress::Any));
        SupportChatWorld chat(QByteArray::number(taken.serverPort()));
        chat::SupportChatWindow& window = chat.window();
        const QList<QWidget*> texts = window.findChildren<QWidget*>();
        int checked = 0;
        for (QWidget* widget : texts) {
            QString text;
            if (auto* label = qobject_cast<QLabel*>(widget))
                text = label->text();
            else if (auto* button = qobject_cast<QRadioButton*>(widget))
                text = button->text();
            if (text.isEmpty())
                continue;
            ++checked;
            // A width below the size hint would clip the text.
            QVERIFY2(widget->width() >= widget->sizeHint().width(),
                     qPrintable(widget->objectName() + QStringLiteral(": ") + text));
            // Nothing of the window lies over it.
            for (QWidget* other : texts) {
                // Only siblings are compared for overlap, since each geometry is relative to its
                // parent widget. Hidden widgets cannot cover anything.
                if (other != widget && other->parentWidget() == widget->parentWidget() && other->isVisibleTo(&window))
                    QVERIFY2(!other->geometry().intersects(widget->geometry()),
                             qPrintable(widget->objectName() + QStringLiteral(" under ") + other->objectName()));
            }
        }
        QVERIFY(checked >= 10); // the marks, the options and the failed listen's caption
    }

    void theFramesTextsStandOutFromTheirColour()
    {
        SupportChatWorld chat;
        chat::SupportChatWindow& window = chat.window();
        window.show(); // the window's painting picks text colours for its gradient
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // repaint() runs the painting now, so the colours are set before they are read.
        window.repaint();
        // Contrast is the difference of qGray values, from 0 to 255. Text on a frame needs at
        // least 100 from the frame's background; a lamp caption needs at least half that from the
        // lamp.
        constexpr int kLeastContrast = 100;
        for (QGroupBox* frame : window.findChildren<QGroupBox*>()) {
            const int background = qGray(frame->palette().color(QPalette::Window).rgb());
            QVERIFY(std::abs(qGray(frame->palette().color(QPalette::WindowText).rgb()) - background) >= kLeastContrast);
            for (QWidget* text : frame->findChildren<QWidget*>()) {
                // A label that fills its own background paints on its own colour, not the frame's.
                // So only see-through labels with text, and radio buttons, are held to the frame's
                // background.
                const bool onTheFrame = (qobject_cast<QLabel*>(text) && !qobject_cast<QLabel*>(text)->text().isEmpty()
                                         && !text->autoFillBackground())
                    || qobject_cast<QRadioButton*>(text);
                if (onTheFrame)
                    QVERIFY2(std::abs(qGray(text->palette().color(QPalette::WindowText).rgb()) - background)
                                 >= kLeastContrast,
                             qPrintable(text->objectName()));
            }
        }
        // A caption on a lamp stands out from the lamp's colour.
        for (const QColor& colour : {ConnectLamps::kConnectedColour, ConnectLamps::kOffLineColour,
                                     ConnectLamps::kClosedColour, ConnectLamps::kMessageSentColour}) {
            // Each lamp colour is set on the state caption in turn, and the caption's text colour
            // must follow it.
            chat::setLampColour(*control<QLabel>(window, "lblConnectionState"), colour);
            const QPalette colours = control<QLabel>(window, "lblConnectionState")->palette();
            QVERIFY(std::abs(qGray(colours.color(QPalette::WindowText).rgb()) - qGray(colour.rgb()))
                    >= kLeastContrast / 2);
        }
    }

    void failedListenIsLoggedAndShown()
    {
        QTcpServer taken;
        QVERIFY(taken.listen(QHostAddress::Any));
        // A server holding the port on every address makes the program's listen fail. The caption
        // and the status log both carry the same message with the port number.
        SupportChatWorld chat(QByteArray::number(taken.serverPort()));
        const QString expected = QStringLiteral("Support chat cannot listen on port %1").arg(taken.serverPort());
        QVERIFY2(control<QLabel>(chat.window(), "lblConnectionState")->text().startsWith(expected),
                 qPrintable(control<QLabel>(chat.window(), "lblConnectionState")->text()));
        QVERIFY(testWindows().link.status().logText().contains(expected.toLatin1()));
        // Closing the window tries again.
        taken.close();
        // Closing the window is what retries the listen, after the port has been freed.
        chat.window().close();
        // Checked without waiting: the listen must be back by the time close() returns.
        QVERIFY(listening(chat));
    }

    void closingTheWindowHidesItAndEndsTheSupportConnection()
    {
        // Closing hides the window, ends the support host's connection from the program's side and
        // leaves the listener ready for the next host.
        SupportChatWorld chat;
        chat.window().show();
        QVERIFY(chat.connectSupport());
        chat.window().close();
        QVERIFY(!chat.window().isVisible());
        QVERIFY(listening(chat));
        QVERIFY(waitRealTime([&] { return chat.support.supportState() == SupportState::EndedByProgram; }, kLimitMs));
        QVERIFY(chat.connectSupport());
    }

    void chatLinesOnTheSupportConnection()
    {
        SupportChatWorld chat;
        chat::SupportChatWindow& window = chat.window();
        QVERIFY(chat.connectSupport());

        // An incoming line is shown as the support name followed by " Says > ". Before any /IDENT/
        // the name is empty, and the /IDENT/ chunk itself adds nothing to the transcript.
        QVERIFY(chat.sendChunk("Hello there\r\n"));
        QVERIFY(chat.sendChunk("/IDENT/,Alice"));
        QVERIFY(chat.sendChunk("How can I help?"));
        // The third chunk has no line end and is shown just as it came.
        QCOMPARE(window.transcriptText(), QByteArray(" Says > Hello there\r\nAlice Says > How can I help?"));
        QCOMPARE(window.supportName(), QByteArray("Alice"));

        control<QLineEdit>(window, "txtSendData")->setText(QStringLiteral("hi"));
        control<QPushButton>(window, "Command1")->click();
        // What goes out carries the sender name and " Says > " and ends with CRLF. The transcript
        // shows " You Say > " for the same line.
        QVERIFY(waitRealTime([&] { return chat.support.receivedFromProgram() == "ann Says > hi\r\n"; }, kLimitMs));
        QVERIFY(window.transcriptText().endsWith(" You Say > hi\r\n"));
        QVERIFY(control<QLineEdit>(window, "txtSendData")->text().isEmpty());
        // An empty line is still sent.
        window.sendLine();
        QVERIFY(waitRealTime([&] { return chat.support.receivedFromProgram().endsWith("hi\r\nann Says > \r\n"); },
                             kLimitMs));
    }

    void sendingWithNobodyConnectedOnlyEchoes()
    {
        // With no support host connected, the line is only echoed into the transcript, and the box
        // is still emptied.
        SupportChatWorld chat;
        chat::SupportChatWindow& window = chat.window();
        control<QLineEdit>(window, "txtSendData")->setText(QStringLiteral("anyone?"));
        window.sendLine();
        QCOMPARE(window.transcriptText(), QByteArray(" You Say > anyone?\r\n"));
        QVERIFY(control<QLineEdit>(window, "txtSendData")->text().isEmpty());
    }

    void pickingAChannelClosesTheOthers()
    {
        SupportChatWorld chat;
        chat::SupportChatWindow& window = chat.window();
        // Option1 starts a connect on channel 1; the lamp Label1 and the state caption report the
        // result.
        control<QRadioButton>(window, "Option1")->click();
        QTRY_COMPARE(control<QLabel>(window, "lblConnectionState")->text(), QStringLiteral("Connection complete..."));
        QCOMPARE(lampColour(control<QLabel>(window, "Label1")), ConnectLamps::kConnectedColour);
        QVERIFY(
            waitRealTime([&] { return chat.support.connectionsTo(FakeSupportPeer::Channel1).size() == 1; }, kLimitMs));

        window.pickChannel(3);
        // Picking channel 3 closes channel 1 at once, which is checked without waiting, while
        // channel 3's connect is waited for.
        QCOMPARE(window.supportLink().channelState(1), SocketControl::State::Closed);
        QTRY_COMPARE(window.supportLink().channelState(3), SocketControl::State::Connected);
        QVERIFY(control<QRadioButton>(window, "Option3")->isChecked()
                && !control<QRadioButton>(window, "Option1")->isChecked());
        // Channel 1's connection, the first one the fake support side saw, was ended by the
        // program.
        QVERIFY(waitRealTime([&] { return chat.support.connections()[0].endedByProgram; }, kLimitMs));

        // "Send" on a channel keeps the text; Enter empties the box.
        control<QLineEdit>(window, "txtSendData")->setText(QStringLiteral("hello"));
        control<QPushButton>(window, "Command1")->click();
        QCOMPARE(control<QLineEdit>(window, "txtSendData")->text(), QStringLiteral("hello"));
        QTest::keyClick(control<QLineEdit>(window, "txtSendData"), Qt::Key_Return);
        QVERIFY(control<QLineEdit>(window, "txtSendData")->text().isEmpty());
        // Both the button and Enter send, so channel 3 receives the line twice.
        QVERIFY(waitRealTime(
            [&] {
                return chat.support.receivedOn(FakeSupportPeer::Channel3) == "ann Says > hello\r\nann Says > hello\r\n";
            },
            kLimitMs));
        QVERIFY(chat.support.receivedOn(FakeSupportPeer::Channel1).isEmpty());

        // What the channel sends runs on in the transcript as it comes.
        const int channel3 = chat.support.connectionsTo(FakeSupportPeer::Channel3).first();
        // Channel text is appended raw, with no name prefix, so a line split over two sends joins
        // up in the transcript.
        chat.support.send(channel3, "Support: hel");
        QVERIFY(waitRealTime([&] { return window.transcriptText().endsWith("Support: hel"); }, kLimitMs));
        chat.support.send(channel3, "lo\r\n");
        QVERIFY(waitRealTime([&] { return window.transcriptText().endsWith("Support: hello\r\n"); }, kLimitMs));

        // A close from the support side shows "Connection Closed" and turns the lamp to the closed
        // colour.
        chat.support.closeConnection(channel3);
        QVERIFY(waitRealTime(
            [&] {
                return control<QLabel>(window, "lblConnectionState")->text() == QStringLiteral("Connection Closed");
            },
            kLimitMs));
        QCOMPARE(lampColour(control<QLabel>(window, "Label1")), ConnectLamps::kClosedColour);
    }

    void aChannelThatIsNotThereIsOffLine()
    {
        SupportChatWorld chat;
        // Channel 2's port refuses connects. The FailingConnect is made before the pick so the
        // off-line signal cannot be missed, and both lamps must turn to the off-line colour.
        chat.support.stopListening(FakeSupportPeer::Channel2);
        chat::SupportChatWindow& window = chat.window();
        FailingConnect failing(window.supportLink(), &SupportLink::channelConnecting, &SupportLink::channelOffLine);
        window.pickChannel(2);
        QVERIFY(failing.handled());
        QCOMPARE(control<QLabel>(window, "lblConnectionState")->text(), QStringLiteral("Support is off line..."));
        QCOMPARE(lampColour(control<QLabel>(window, "Label1")), ConnectLamps::kOffLineColour);
        QCOMPARE(lampColour(control<QLabel>(window, "lblConnectionState")), ConnectLamps::kOffLineColour);
    }

    // A connect that never ends is off line at the limit; its socket is closed, so a
    // late connect is not taken.
    void aChannelThatNeverAnswersIsOffLineAtTheLimit()
    {
        // Channel 1 goes to the stalling port, so its connect can end only at the connect limit.
        StalledChannelWorld chat;
        QVERIFY(chat.stalling.port() != 0);
        chat::SupportChatWindow& window = chat.window();
        window.pickChannel(1);
        // Right after the pick, before any result, the caption reads "Connecting...".
        QCOMPARE(control<QLabel>(window, "lblConnectionState")->text(), QStringLiteral("Connecting..."));
        QTRY_VERIFY(!window.supportLink().channelConnecting());
        QCOMPARE(control<QLabel>(window, "lblConnectionState")->text(), QStringLiteral("Support is off line..."));
        QCOMPARE(lampColour(control<QLabel>(window, "Label1")), ConnectLamps::kOffLineColour);
        QCOMPARE(lampColour(control<QLabel>(window, "lblConnectionState")), ConnectLamps::kOffLineColour);
        QCOMPARE(window.supportLink().channelState(1), SocketControl::State::Closed);
    }

    // A pick while another channel still connects closes that connect: the new pick
    // has the lamp row, and the earlier pick's limit passes without a word.
    void aPickWhileAnotherConnectsTakesTheLampRowOver()
    {
        // Channel 1 stalls while channel 2 connects at once.
        StalledChannelWorld chat;
        QVERIFY(chat.stalling.port() != 0 && chat.support.port(FakeSupportPeer::Channel2) != 0);
        chat::SupportChatWindow& window = chat.window();
        window.pickChannel(1);
        window.pickChannel(2);
        QTRY_COMPARE(control<QLabel>(window, "lblConnectionState")->text(), QStringLiteral("Connection complete..."));
        // Waiting past channel 1's connect limit shows that its time-out leaves the lamp row, now
        // owned by channel 2, untouched.
        QTest::qWait(kPastTheConnectLimitMs);
        QCOMPARE(control<QLabel>(window, "lblConnectionState")->text(), QStringLiteral("Connection complete..."));
        QCOMPARE(lampColour(control<QLabel>(window, "Label1")), ConnectLamps::kConnectedColour);
        QCOMPARE(window.supportLink().channelState(1), SocketControl::State::Closed);
        QCOMPARE(window.supportLink().channelState(2), SocketControl::State::Connected);
    }

    void offlineMessageBytesExactly()
    {
        // The four fields go out as typed, without trimming, joined by // and ended with CRLF. A
        // name of two blanks and the ID "42 " therefore appear as they are. A name of two blanks
        // also passes the sender check.
        SupportChatWorld chat;
        chat::SupportChatWindow& window = chat.window();
        control<QLineEdit>(window, "txtName")->setText(QStringLiteral("  "));
        control<QLineEdit>(window, "txtID")->setText(QStringLiteral("42 "));
        control<QLineEdit>(window, "txtEMail")->setText(QStringLiteral("bob@example.com"));
        control<QPlainTextEdit>(window, "txtMessage")->setPlainText(QStringLiteral("Hi"));
        control<QPushButton>(window, "Command3")->click();
        QVERIFY(waitRealTime(
            [&] { return control<QLabel>(window, "lblMessage")->text() == QStringLiteral("Message Received ... "); },
            kLimitMs));
        // Label11 turns to the message-sent colour once the program reports the message received.
        QCOMPARE(lampColour(control<QLabel>(window, "Label11")), ConnectLamps::kMessageSentColour);
        QVERIFY(waitRealTime(
            [&] {
                return chat.support.receivedOn(FakeSupportPeer::OfflineMessage) == "  //42 //bob@example.com//Hi\r\n";
            },
            kLimitMs));
        // The support host's answer shows in the message box.
        chat.support.send(chat.support.connectionsTo(FakeSupportPeer::OfflineMessage).first(), "Thanks");
        // The support host's answer reaches both the window's offline message text and the end of
        // the message box.
        QVERIFY(waitRealTime([&] { return window.offlineMessageText() == "Thanks"; }, kLimitMs));
        QVERIFY(control<QPlainTextEdit>(window, "txtMessage")->toPlainText().endsWith(QStringLiteral("Thanks")));
    }

    void offlineMessageNeedsTheSenderDetails_data()
    {
        // The details are checked in the order name, user ID, address, and only the first empty
        // one is named. The no-user-ID row has no address either, but gets just the user ID
        // message.
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << QStringList{"", "42", "b@e"} << "Please put your Name into the Name Text Box.";
        QTest::newRow("no user ID") << QStringList{"Bob", "", ""}
                                    << "Please put your User ID into the User ID Text Box.";
        QTest::newRow("no address") << QStringList{"Bob", "42", ""}
                                    << "Please put your EMail Address into the EMail Address Text Box.";
    }

    void offlineMessageNeedsTheSenderDetails()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QString, message);
        SupportChatWorld chat;
        chat::SupportChatWindow& window = chat.window();
        control<QLineEdit>(window, "txtName")->setText(boxes[0]);
        control<QLineEdit>(window, "txtID")->setText(boxes[1]);
        control<QLineEdit>(window, "txtEMail")->setText(boxes[2]);
        window.sendOfflineMessage();
        // Exactly one message is shown, and no connection is opened, as the closed state confirms.
        QCOMPARE(chat.world.folder().dialogs().messageTexts(), QStringList{message});
        QCOMPARE(window.supportLink().offlineMessageState(), SocketControl::State::Closed);
    }

    void offlineMessageToNobodyIsOffLine()
    {
        SupportChatWorld chat;
        // The offline message port is kept before the fake stops listening, so the same port can
        // be opened again for the second send.
        const quint16 port = chat.support.port(FakeSupportPeer::OfflineMessage);
        chat.support.stopListening(FakeSupportPeer::OfflineMessage);
        chat::SupportChatWindow& window = chat.window();
        control<QLineEdit>(window, "txtName")->setText(QStringLiteral("Bob"));
        control<QLineEdit>(window, "txtID")->setText(QStringLiteral("42"));
        control<QLineEdit>(window, "txtEMail")->setText(QStringLiteral("b@e"));
        // Made before the send, so the off-line signal of the failed connect is caught.
        FailingConnect failing(window.supportLink(), &SupportLink::offlineMessageConnecting,
                               &SupportLink::offlineMessageOffLine);
        window.sendOfflineMessage();
        QVERIFY(failing.handled());
        QCOMPARE(control<QLabel>(window, "lblMessage")->text(), QStringLiteral("Support is off line..."));
        QCOMPARE(lampColour(control<QLabel>(window, "Label11")), ConnectLamps::kOffLineColour);
        QCOMPARE(lampColour(control<QLabel>(window, "lblMessage")), ConnectLamps::kOffLineColour);
        // The next one waits for its own connection and goes.
        QVERIFY(chat.support.listen(FakeSupportPeer::OfflineMessage, port));
        // The second send opens a connection of its own. Its empty message leaves nothing after
        // the last //.
        window.sendOfflineMessage();
        QVERIFY(waitRealTime(
            [&] { return chat.support.receivedOn(FakeSupportPeer::OfflineMessage) == "Bob//42//b@e//\r\n"; },
            kLimitMs));
    }

    // Saving trims the name's outer blanks and writes three CRLF lines. Reading back shifts the
    // fields along by one: the name box gets Smith, the ID box gets Bob with its leading blank
    // gone, and the address box gets 42.
    void senderDetailsAreSavedTrimmedAndReadBack()
    {
        {
            SupportChatWorld chat;
            chat::SupportChatWindow& window = chat.window();
            control<QLineEdit>(window, "txtName")->setText(QStringLiteral(" Smith, Bob "));
            control<QLineEdit>(window, "txtID")->setText(QStringLiteral("42"));
            control<QLineEdit>(window, "txtEMail")->setText(QStringLiteral("bob@example.com"));
            control<QPushButton>(window, "Command4")->click();
            QCOMPARE(chat.world.folder().dialogs().messageTexts(), QStringList{"Settings Saved..."});
            QCOMPARE(fileContent(chat.world.folder().filePath("EMessageSettings.txt")),
                     QByteArray("Smith, Bob\r\n42\r\nbob@example.com\r\n"));
            // A fresh window reads them back; the comma splits the name.
            currentTestWindows().startAnew();
            chat::SupportChatWindow& again = testWindows().chat.supportChat();
            QCOMPARE(control<QLineEdit>(again, "txtName")->text(), QStringLiteral("Smith"));
            QCOMPARE(control<QLineEdit>(again, "txtID")->text(), QStringLiteral("Bob"));
            QCOMPARE(control<QLineEdit>(again, "txtEMail")->text(), QStringLiteral("42"));
        }
    }

    void aSaveThatFailsIsSaidNamingTheFile_data()
    {
        // The two ways a save can fail, and the error kind each must name.
        QTest::addColumn<bool>("aFolderInTheWay");
        QTest::addColumn<QString>("kind");
        QTest::newRow("EMessageSettings.txt is a folder") << true << QStringLiteral("Path/File access error");
        QTest::newRow("a write cut short") << false << QStringLiteral("Device I/O error");
    }

    // A save that fails shows the failure, naming the file, and not "Settings Saved...";
    // what was there stays as it was.
    void aSaveThatFailsIsSaidNamingTheFile()
    {
        QFETCH(bool, aFolderInTheWay);
        QFETCH(QString, kind);
        SupportChatWorld chat;
        const QString path = chat.world.folder().filePath("EMessageSettings.txt");
        // A folder at the file's path makes opening it fail. Otherwise a file with earlier content
        // stands there, and the size limit cuts the write short.
        if (aFolderInTheWay)
            QVERIFY(QDir().mkdir(path));
        else
            chat.world.writeProgramFile("EMessageSettings.txt", "Old\r\n1\r\no@e\r\n");
        chat::SupportChatWindow& window = chat.window();
        control<QLineEdit>(window, "txtName")->setText(QStringLiteral("Bob"));
        {
            // The three-byte size limit holds only around the click, so the checks below read the
            // file without it.
            FileSizeLimit limit(3);
            control<QPushButton>(window, "Command4")->click();
        }
        // The one message is the error kind, a colon and the file's full path.
        QCOMPARE(chat.world.folder().dialogs().messageTexts(), QStringList{kind + ": " + path});
        if (aFolderInTheWay)
            QVERIFY(QFileInfo(path).isDir());
        else
            QCOMPARE(fileContent(path), QByteArray("Old\r\n1\r\no@e\r\n"));
    }

    void theMainWindowsMenuShowsTheChat()
    {
        SupportChatWorld chat;
        // The main window's mnuSupport action must be enabled, and triggering it shows the hidden
        // chat window.
        auto* item = ui::menuAction(*testWindows().main().findChild<QMenuBar*>(), QStringLiteral("mnuSupport"));
        QVERIFY(item && item->isEnabled());
        QVERIFY(!chat.window().isVisible());
        item->trigger();
        QVERIFY(chat.window().isVisible());
    }

    void rightClickOpensTheHelpPageOnce()
    {
        SupportChatWorld chat;
        chat::SupportChatWindow& window = chat.window();
        window.show();
        // The state caption and the upper picture each open the chat help page on a right click,
        // so the launcher records two openings in all.
        QTest::mouseClick(control<QLabel>(window, "lblConnectionState"), Qt::RightButton);
        QTest::mouseClick(&window.upperPicture(), Qt::RightButton);
        QTest::mouseClick(control<QLineEdit>(window, "txtSendData"), Qt::RightButton); // no help on a text box
        const QUrl help(platform::webServerPage(QStringLiteral("/help/Chat.htm")));
        QCOMPARE(chat.world.folder().launcher().pages(), (QList<QUrl>{help, help}));
    }

    void whatAPeerSendsStaysBounded()
    {
        SupportChatWorld chat;
        QVERIFY(chat.connectSupport());
        // Read in pieces of at most the unread limit, each kept as chat text.
        const int pieces = 1024 * 1024 / int(SupportLink::kUnreadLimitBytes);
        QVERIFY(chat.support.sendToProgram(QByteArray(pieces * SupportLink::kUnreadLimitBytes, 'x')));
        // Each piece is counted as it is read, so at least pieces reads must take place. The wait
        // is long because the whole megabyte goes through the chat.
        QVERIFY(waitRealTime([&] { return chat.chunksRead >= pieces; }, 200 * kLimitMs));
        // The transcript stays within its capacity, yet still ends with the latest bytes.
        QVERIFY(chat.window().transcriptText().size() <= chat::AppendedText::kCapacity);
        QVERIFY(chat.window().transcriptText().endsWith("xxx"));
    }

    void aStrangerIsRefusedWhileTheSupportHostIsLookedUp()
    {
        SupportChatWorld chat;
        // The player file gives the program something to launch, so an empty list of starts shows
        // that the stranger's /SHOWCLIP/ was not acted on.
        chat.world.writeProgramFile(QStringLiteral("MediaPlay.txt"), "/opt/player/play\r\n");
        HeldLookup lookup;
        // The held lookup replaces the real one, so the support host's address stays unknown until
        // answer() is called.
        chat.window().setSupportHostLookup(lookup.function());
        control<QLineEdit>(chat.window(), "txtChatIP")->setText(QStringLiteral("support.example"));
        // Typing the name starts exactly one lookup.
        QCOMPARE(lookup.names, QStringList{"support.example"});

        // It sends at once, while the program does not know the support host's address.
        FakeSupportPeer stranger;
        stranger.connectToProgram(chat.listenPort(), QHostAddress(QStringLiteral("127.0.0.2")),
                                  "/SHOWCLIP/,http://attacker.example/clip.asf");
        QVERIFY(strangerWasRefused(stranger, chat));
        QVERIFY(chat.world.folder().launcher().starts().isEmpty());
        QVERIFY(chat.window().transcriptText().isEmpty());

        // Once the name has its address, that host is the support side.
        lookup.answer({QHostAddress(QStringLiteral("127.0.0.2"))});
        // After the answer, the same address is the support host. Its /SHOWCLIP/ starts the player
        // with the clip's address as the only argument.
        stranger.connectToProgram(chat.listenPort(), QHostAddress(QStringLiteral("127.0.0.2")),
                                  "/SHOWCLIP/,http://support.example/clip.asf");
        QVERIFY(stranger.waitForSupportConnection());
        QVERIFY(waitRealTime([&] { return !chat.world.folder().launcher().starts().isEmpty(); }, kLimitMs));
        QCOMPARE(chat.world.folder().launcher().starts().first().arguments,
                 QStringList{"http://support.example/clip.asf"});
    }

    void aVeryLongLineIsCutAndTheChatGoesOn()
    {
        SupportChatWorld chat;
        chat::SupportChatWindow& window = chat.window();
        QVERIFY(chat.connectSupport());
        constexpr qsizetype kLongest = chat::AppendedText::kLongestLine;
        // An 8 MiB line is sent in one go, and the test waits for its CRLF to reach the
        // transcript.
        const QByteArray longLine = "start" + QByteArray(8 * 1024 * 1024, 'x') + "end\r\n";
        QVERIFY(chat.support.sendToProgram(longLine));
        QVERIFY(waitRealTime([&] { return window.transcriptText().endsWith("\r\n"); }, 20 * kLimitMs));

        // The line kept its start, up to the longest line the transcript takes.
        const QByteArray& shown = window.transcriptText();
        QVERIFY(shown.startsWith(" Says > start"));
        // The first CR stands at kLongest, so the kept line, prefix included, is exactly kLongest
        // bytes long and still ends with its CRLF.
        QCOMPARE(shown.indexOf('\r'), kLongest);
        QVERIFY(!shown.contains("end"));
        QVERIFY(shown.size() <= chat::AppendedText::kCapacity);
        QVERIFY(testWindows().link.status().logText().contains("Support chat dropped the rest of a line longer than "
                                                               + QByteArray::number(kLongest)
                                                               + " bytes in the transcript"));

        // The program goes on: a command works, the next line is shown whole, and the
        // user's answer goes out.
        QVERIFY(chat.sendChunk("/SHOW/"));
        QVERIFY(window.isVisible());
        QVERIFY(chat.sendChunk("Still there?\r\n"));
        // The next line starts fresh, so the cut applied only to the overlong line.
        QVERIFY(window.transcriptText().endsWith("\r\n Says > Still there?\r\n"));
        control<QLineEdit>(window, "txtSendData")->setText(QStringLiteral("yes"));
        window.sendLine();
        QVERIFY(waitRealTime([&] { return chat.support.receivedFromProgram() == "ann Says > yes\r\n"; }, kLimitMs));
    }

    void aLongLineIsCutOnceAcrossPieces()
    {
        SupportChatWorld chat;
        chat::SupportChatWindow& window = chat.window();
        constexpr qsizetype kLongest = chat::AppendedText::kLongestLine;
        // The limit is counted across appended pieces. kLongest - 2 a's plus "bc" fill the line,
        // so "d" and "ef" are dropped up to the newline. A CR also ends a line, so "next" stands
        // alone, and all kLongest g's fit before "h" is dropped. The log has one entry per cut
        // line, not one per piece.
        window.appendToTranscript(QByteArray(kLongest - 2, 'a'));
        window.appendToTranscript("bcd");
        window.appendToTranscript("ef\nnext\r");
        window.appendToTranscript(QByteArray(kLongest, 'g') + "h\n");
        QCOMPARE(window.transcriptText(),
                 QByteArray(kLongest - 2, 'a') + "bc\nnext\r" + QByteArray(kLongest, 'g') + "\n");
        QCOMPARE(testWindows().link.status().logText().count("Support chat dropped the rest of a line"), 2);
    }

    void portsFromTheSettingsFileAsAUserWritesThem()
    {
        FrameWorld world;
        FakeSupportPeer support;
        QVERIFY(support.listen());
        const auto port = [&support](FakeSupportPeer::Service service) {
            return QByteArray::number(support.port(service));
        };
        // The whole file, written by hand.
        QFile file(world.folder().settings().filePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[SupportChat]\nListenPort=0\nChannel1Port=" + port(FakeSupportPeer::Channel1) + "\nChannel2Port="
                   + port(FakeSupportPeer::Channel2) + "\nChannel3Port=" + port(FakeSupportPeer::Channel3)
                   + "\nChannel4Port=" + port(FakeSupportPeer::Channel4)
                   + "\nEMessagePort=" + port(FakeSupportPeer::OfflineMessage) + "\n");
        file.close();

        // The link starts after the file is written, so it reads these ports.
        testWindows().chat.supportLink().start();
        chat::SupportChatWindow& window = testWindows().chat.supportChat();
        control<QLineEdit>(window, "txtChatIP")->setText(QStringLiteral("127.0.0.1"));
        QVERIFY(listening(window));
        // A port the system chose, not the usual one, and the box shows it.
        QVERIFY(window.supportLink().listenPort() > 0 && window.supportLink().listenPort() != 1001);
        // The port box shows the port actually in use, not the 0 from the file.
        QCOMPARE(control<QLineEdit>(window, "txtPort")->text(), QString::number(window.supportLink().listenPort()));

        // Channel 4's port comes only from the hand-written file, so a completed connect there
        // shows the file was read.
        window.pickChannel(4);
        QTRY_COMPARE(control<QLabel>(window, "lblConnectionState")->text(), QStringLiteral("Connection complete..."));
        QVERIFY(waitRealTime([&] { return support.connectionsTo(FakeSupportPeer::Channel4).size() == 1; }, kLimitMs));
        control<QLineEdit>(window, "txtName")->setText(QStringLiteral("Bob"));
        control<QLineEdit>(window, "txtID")->setText(QStringLiteral("42"));
        control<QLineEdit>(window, "txtEMail")->setText(QStringLiteral("b@e"));
        window.sendOfflineMessage();
        QVERIFY(waitRealTime(
            [&] { return support.receivedOn(FakeSupportPeer::OfflineMessage) == "Bob//42//b@e//\r\n"; }, kLimitMs));
    }
};

QTEST_MAIN(TestSupportChat)
#include "test_supportchat.moc"
