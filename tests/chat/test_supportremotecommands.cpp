// Every remote command driven by the fake support side through the chat's real
// listener: pictures (fetched from a fake web server, and refused off the web),
// showing, hiding and the window's height, the media clip, the toolbar highlights,
// and the program's commands by name, in order through a bounded queue, also while a
// command's box is up, down to the exit after the logout.
#include "Control.h"
#include "FakeWebServer.h"
#include "RealTimeWait.h"
#include "SessionStateForTests.h"
#include "SupportChatWorld.h"
#include "TestWindows.h"

#include "chat/PicturePanel.h"
#include "chat/ProgramStepQueue.h"
#include "chat/SupportChatWindow.h"
#include "link/ReflectorSession.h"
#include "linkwindows/ServerSettingsWindow.h"
#include "linkwindows/StatusWindow.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "tools/LocatorWindow.h"
#include "ui/CommandRegistry.h"
#include "ui/WindowKit.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int kLimitMs = SupportChatWorld::kLimitMs;

QByteArray pngPicture()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Records the toolbar picture changes the chat asks for.
struct ToolbarRecorder {
    QList<std::pair<int, int>> changes;
    QObject joins; // ends the join with the recorder
    ToolbarRecorder()
    {
        QObject::connect(&testKit(), &ui::WindowKit::toolbarPictureChangeAsked, &joins,
                         [this](int button, ui::ToolbarPicture picture) {
                             changes.append({button, int(picture)});
                         });
    }
};

} // namespace

class TestSupportRemoteCommands : public QObject {
    Q_OBJECT

private slots:
    void picturesComeFromTheWebOnly()
    {
        FakeWebServer web;
        web.serve("/a.png", 200, pngPicture());
        SupportChatWorld chat;
        chat::SupportChatWindow& window = chat.window();
        QVERIFY(chat.connectSupport());

        QSignalSpy loaded(&window.upperPicture(), &chat::PicturePanel::loadFinished);
        const QByteArray address = web.url("/a.png").toLatin1();
        QVERIFY(chat.sendChunk("/Display1/," + address));
        QVERIFY(window.isVisible());
        QCOMPARE(window.upperPicture().tag(), address);
        QVERIFY(loaded.wait(kLimitMs));
        QVERIFY(window.upperPicture().showsPicture());
        QVERIFY(window.transcriptText().isEmpty());

        // A click opens the picture's site.
        window.upperPicture().clicked();
        QCOMPARE(chat.world.folder().launcher().pages(),
                 QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:%1").arg(web.port()))});

        // Off the web: the tag is kept, nothing is fetched, the panel is empty.
        window.hide();
        QVERIFY(chat.sendChunk("/IDENT/,Alice,file:///etc/passwd"));
        QVERIFY(window.isVisible());
        QCOMPARE(window.supportName(), QByteArray("Alice"));
        QCOMPARE(window.upperPicture().tag(), QByteArray("file:///etc/passwd"));
        QVERIFY(!window.upperPicture().showsPicture());
        QCOMPARE(web.requests().size(), 1);

        // A picture that is not there fails in silence.
        QSignalSpy lower(&window.lowerPicture(), &chat::PicturePanel::loadFinished);
        QVERIFY(chat.sendChunk("/Display2/," + web.url("/missing.gif").toLatin1()));
        QVERIFY(lower.wait(kLimitMs));
        QCOMPARE(lower.first().first().toBool(), false);
        QVERIFY(chat.world.folder().dialogs().messageBoxes().isEmpty());
    }

    void showHideAndHeight()
    {
        SupportChatWorld chat;
        chat::SupportChatWindow& window = chat.window();
        QVERIFY(chat.connectSupport());
        const int designed = chat::SupportChatWindow::kClientHeightTwips;
        const int screenTwips = window.screen()->availableGeometry().height() * platform::kTwipsPerPixel;
        const int enlarged =
            std::min(designed + chat::SupportChatWindow::kEnlargeTwips, std::max(designed, screenTwips));

        QVERIFY(chat.sendChunk("/HEIGHT/,0"));
        QCOMPARE(window.heightTwips(), designed);
        QVERIFY(!window.enlarged());
        QVERIFY(!window.isVisible()); // the height alone does not show the window

        QVERIFY(chat.sendChunk("/Display2/"));
        QVERIFY(window.isVisible() && window.enlarged());
        QCOMPARE(window.heightTwips(), enlarged);
        QVERIFY(chat.sendChunk("/Display2/"));
        QCOMPARE(window.heightTwips(), enlarged); // once only

        QVERIFY(chat.sendChunk("/HIDE/"));
        QVERIFY(!window.isVisible());
        QVERIFY(chat.sendChunk("/HEIGHT/,-3000"));
        QVERIFY(!window.enlarged());
        QCOMPARE(window.heightTwips(), designed);
        QVERIFY(chat.sendChunk("/HEIGHT/,-99999"));
        QCOMPARE(window.heightTwips(), designed); // never below its design height
        QVERIFY(chat.sendChunk("/HEIGHT/,999999999"));
        QVERIFY(window.enlarged());
        QCOMPARE(window.heightTwips(), std::max(designed, screenTwips)); // nor above the screen
        QVERIFY(chat.sendChunk("/Display2/"));
        QCOMPARE(window.heightTwips(), std::max(designed, screenTwips));

        QVERIFY(chat.sendChunk("/HIDE/ and /SHOW/"));
        QVERIFY(window.isVisible());
    }

    void clipPlaysInTheMediaPlayer()
    {
        SupportChatWorld chat;
        QVERIFY(chat.connectSupport());
        QVERIFY(chat.sendChunk("/SHOWCLIP/,http://h/clip.asf\r\n")); // no player path yet
        chat.world.writeProgramFile(QStringLiteral("MediaPlay.txt"), "/opt/media player/play\r\n");
        QVERIFY(chat.sendChunk("/SHOWCLIP/,http://h/clip.asf\r\n"));
        QVERIFY(chat.sendChunk("/SHOWCLIP/,--version"));
        QVERIFY(chat.sendChunk("/SHOWCLIP/,:sout=#file{dst=/tmp/clip}"));
        QVERIFY(chat.sendChunk("/SHOWCLIP/,http://h/a\r\n-x"));
        const QList<RecordingLauncher::Start>& starts = chat.world.folder().launcher().starts();
        QCOMPARE(starts.size(), 1);
        QCOMPARE(starts[0].program, QStringLiteral("/opt/media player/play"));
        QCOMPARE(starts[0].arguments, QStringList{"http://h/clip.asf"});
    }

    void flashesToolbarButtons()
    {
        SupportChatWorld chat;
        ToolbarRecorder toolbar;
        QVERIFY(chat.connectSupport());
        for (const char* chunk : {"/FLASH/,7\r\n", "/FLASH/,17", "/FLASH/,0", "/FLASH/,a", "/FLASHOFF/,7\r\n"})
            QVERIFY(chat.sendChunk(chunk));
        QCOMPARE(toolbar.changes, (QList<std::pair<int, int>>{{7, 2}, {7, 1}}));
    }

    void programCommandsRunByName()
    {
        SupportChatWorld chat;
        QList<QByteArray> run;
        namespace c = ui::command;
        for (const char* name :
             {c::kConnect, c::kDisconnect, c::kShowLocator, c::kShowSystemStatus, c::kShowSnapshotWindow,
              c::kStartMediaPlayer, c::kStartRealPlayer, c::kShowPlayerSearch, c::kShowOptions, c::kShowServerSettings,
              c::kShowUserSettings, c::kShowAbout, c::kShowUpdateCheck})
            testKit().commands.add(name, [&run, name] { run.append(name); });
        // Disconnect logs the session out, as the program's command does.
        testKit().commands.add(c::kDisconnect, [&run] {
            run.append(c::kDisconnect);
            testSession().logOut(ReflectorSession::StepErrors::Skipped);
        });
        QVERIFY(chat.connectSupport());

        LocatorWindow& locator = testWindows().tools.locator();
        locator.show();
        QVERIFY(chat.sendChunk("/CLICK_CONNECT/"));
        QVERIFY(!locator.isVisible());
        QVERIFY(control<QComboBox>(locator, "cmbTopics")->isEnabled());

        setLoggedIn(testSession(), true);
        control<QComboBox>(locator, "cmbTopics")->addItem(QStringLiteral("Animals"));
        QVERIFY(chat.sendChunk("/CLICK_DISCONNECT/"));
        QVERIFY(!testSession().loggedIn());
        QCOMPARE(control<QComboBox>(locator, "cmbTopics")->count(), 0);
        QVERIFY(!control<QComboBox>(locator, "cmbTopics")->isEnabled());

        for (const char* tag :
             {"/CLICK_LOCATOR/", "/CLICK_STATUS/", "/CLICK_VISTREL/", "/CLICK_MEDIA/", "/CLICK_REAL/", "/CLICK_SEARCH/",
              "/CLICK_OPTIONS/", "/CLICK_SERVSET/", "/CLICK_USERSET/", "/CLICK_ABOUT/", "/CLICK_UPDATE/"})
            QVERIFY(chat.sendChunk(tag));
        QCOMPARE(run,
                 (QList<QByteArray>{c::kConnect, c::kDisconnect, c::kShowLocator, c::kShowSystemStatus,
                                    c::kShowSnapshotWindow, c::kStartMediaPlayer, c::kStartRealPlayer,
                                    c::kShowPlayerSearch, c::kShowOptions, c::kShowServerSettings, c::kShowUserSettings,
                                    c::kShowAbout, c::kShowUpdateCheck}));
        QVERIFY(chat.window().transcriptText().isEmpty());
    }

    // Program commands run after the chunk's handling, never inside it, one after the
    // other in the order they came.
    void programCommandsRunInOrderAfterTheChunk()
    {
        SupportChatWorld chat;
        QList<QByteArray> run;
        namespace c = ui::command;
        for (const char* name : {c::kShowSystemStatus, c::kShowAbout, c::kShowServerSettings})
            testKit().commands.add(name, [&run, name] { run.append(name); });
        for (const char* chunk : {"/CLICK_STATUS/", "/CLICK_ABOUT/", "/CLICK_SERVSET/"})
            chat.window().handleSupportChunk(chunk);
        QVERIFY(run.isEmpty());
        QTRY_COMPARE(run, (QList<QByteArray>{c::kShowSystemStatus, c::kShowAbout, c::kShowServerSettings}));
        QVERIFY(!testWindows().link.status().logText().contains("Support command dropped"));
    }

    // At most kLimit commands wait to run; each one beyond is dropped with a log line.
    void programCommandsBeyondTheQueuesBoundAreDropped()
    {
        SupportChatWorld chat;
        int run = 0;
        testKit().commands.add(ui::command::kShowAbout, [&run] { ++run; });
        constexpr int kLimit = chat::ProgramStepQueue::kLimit;
        for (int chunk = 0; chunk < kLimit + 2; ++chunk)
            chat.window().handleSupportChunk("/CLICK_ABOUT/");
        QTRY_COMPARE(run, kLimit);
        const QByteArray dropped =
            "Support command dropped: " + QByteArray::number(kLimit) + " commands before it are still waiting";
        QCOMPARE(testWindows().link.status().logText().count(dropped), 2);
        // Once those have run, the queue takes the next.
        chat.window().handleSupportChunk("/CLICK_ABOUT/");
        QTRY_COMPARE(run, kLimit + 1);
    }

    // A command whose box runs a loop of its own (as a user's command may) holds the
    // next one back until it returns: no command starts inside another's box.
    void noCommandRunsInsideTheBoxOfAnother()
    {
        SupportChatWorld chat;
        QList<QByteArray> run;
        namespace c = ui::command;
        testKit().commands.add(c::kShowAbout, [&run] {
            run.append("box opens");
            platform::dialogs().messageBox(QStringLiteral("About"));
            run.append("box closed");
        });
        testKit().commands.add(c::kShowSystemStatus, [&run] { run.append(c::kShowSystemStatus); });
        chat.world.folder().dialogs().whileOpen([&chat](const platform::MessageBoxRequest&) {
            chat.window().handleSupportChunk("/CLICK_STATUS/");
            for (int turn = 0; turn < 3; ++turn)
                QCoreApplication::processEvents();
        });
        chat.window().handleSupportChunk("/CLICK_ABOUT/");
        QTRY_COMPARE(run, (QList<QByteArray>{"box opens", "box closed", c::kShowSystemStatus}));
    }

    // A Connect that fails at once (the port is no number) shows its box without
    // waiting for the user: the command the support side sends while the box is up
    // runs, the box still up.
    void aCommandRunsWhileTheFailedConnectsBoxIsUp()
    {
        SupportChatWorld chat;
        QVERIFY(chat.connectSupport());
        control<QLineEdit>(testWindows().link.serverSettings(), "txtPort")->setText(QStringLiteral("port"));
        ScriptedDialogs& dialogs = chat.world.folder().dialogs();
        dialogs.holdBoxesOpen(true);
        const QString failed = QStringLiteral("Failed to connect to the Larkspire Server...");
        bool sentMeanwhile = false;
        dialogs.whileOpen([&](const platform::MessageBoxRequest& box) {
            if (box.text == failed && !sentMeanwhile)
                sentMeanwhile = chat.sendChunk("/CLICK_SERVSET/");
        });

        chat.window().handleSupportChunk("/CLICK_CONNECT/");
        QTRY_VERIFY(sentMeanwhile);
        QTRY_VERIFY(testWindows().link.serverSettings().isVisible());
        QCOMPARE(dialogs.messageTexts().count(failed), 1);
        QVERIFY(dialogs.heldBoxCount() > 0);
        QVERIFY(!testWindows().link.status().logText().contains("Support command dropped"));
    }

    void exitEndsTheProgram()
    {
        SupportChatWorld chat;
        QVERIFY(chat.connectSupport());
        QVERIFY(chat.support.sendToProgram("/CLICK_EXIT/\r\n"));
        QVERIFY(waitRealTime([&] { return !chat.world.folder().endProcessCalls().isEmpty(); }, 4 * kLimitMs));
    }
};

QTEST_MAIN(TestSupportRemoteCommands)
#include "test_supportremotecommands.moc"
