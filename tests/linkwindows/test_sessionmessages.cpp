// The boxes the session asks for, as the link windows show them: each without waiting,
// one of a kind at a time, with the answer taken from the event loop.
#include "FolderWithWindows.h"
#include "TestWindows.h"

#include "link/ReflectorSession.h"
#include "ui/CommandRegistry.h"

#include <QTest>

#include <memory>
#include <optional>

using platform::MessageAnswer;
using platform::MessageBoxRequest;
using platform::MessageButtons;
using platform::MessageIcon;

Q_DECLARE_METATYPE(MessageAnswer)

class SessionMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { world_.emplace(); }
    void cleanup() { world_.reset(); }

    // A message is a plain box under the program's title. The same message again while
    // it is up brings no second box; another message does.
    void aMessageIsAPlainBoxOnceWhileUp()
    {
        ScriptedDialogs& dialogs = world_->dialogs();
        dialogs.holdBoxesOpen(true);
        ReflectorSession& session = testSession();

        emit session.messageDue(QStringLiteral("Connection failed"));
        emit session.messageDue(QStringLiteral("Connection failed"));
        emit session.messageDue(QStringLiteral("Could not connect to DBServer"));

        QCOMPARE(dialogs.messageTexts(),
                 QStringList({QStringLiteral("Connection failed"), QStringLiteral("Could not connect to DBServer")}));
        const MessageBoxRequest& box = dialogs.messageBoxes().first();
        QCOMPARE(box.title, QStringView(platform::kDefaultDialogTitle).toString());
        QCOMPARE(box.buttons, MessageButtons::Ok);
        QCOMPARE(box.icon, MessageIcon::None);
        QVERIFY(!box.defaultButton);

        dialogs.answerHeldBox(MessageAnswer::Ok);
        emit session.messageDue(QStringLiteral("Connection failed"));
        QCOMPARE(dialogs.messageTexts().size(), 3);
    }

    // Only Yes of the hint runs the command that opens the locator, and only once the
    // box is answered.
    void theHintOpensTheLocatorOnYes_data()
    {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<int>("opened");
        QTest::newRow("Yes") << MessageAnswer::Yes << 1;
        QTest::newRow("No") << MessageAnswer::No << 0;
        QTest::newRow("Cancel") << MessageAnswer::Cancel << 0;
    }

    void theHintOpensTheLocatorOnYes()
    {
        QFETCH(MessageAnswer, answer);
        QFETCH(int, opened);
        ScriptedDialogs& dialogs = world_->dialogs();
        dialogs.holdBoxesOpen(true);
        ReflectorSession& session = testSession();
        const auto locatorOpen = std::make_shared<int>(0);
        testKit().commands.add(ui::command::kShowLocator, [locatorOpen] { ++*locatorOpen; });

        emit session.noDataInARow();
        QCOMPARE(dialogs.heldBoxCount(), 1);
        const MessageBoxRequest& box = dialogs.messageBoxes().first();
        QCOMPARE(box.title, QStringLiteral("Helpful Hint"));
        QCOMPARE(box.buttons, MessageButtons::YesNoCancel);
        QCOMPARE(box.icon, MessageIcon::None);
        QCOMPARE(*locatorOpen, 0);

        dialogs.answerHeldBox(answer);
        QCOMPARE(*locatorOpen, opened);
    }

    // The second login's box is read first; then the Exit that does not wait runs (the
    // logout, then the end once it has ended: tests/directory/test_connect.cpp runs it),
    // and nothing ends the program before it.
    void theSecondLoginRunsTheExitOnceRead()
    {
        ScriptedDialogs& dialogs = world_->dialogs();
        dialogs.holdBoxesOpen(true);
        ReflectorSession& session = testSession();
        const auto exits = std::make_shared<int>(0);
        testKit().commands.add(ui::command::kExitWithoutWaiting, [exits] { ++*exits; });

        emit session.secondLoginReported();
        QCOMPARE(dialogs.heldBoxCount(), 1);
        QCOMPARE(dialogs.messageBoxes().first().buttons, MessageButtons::Ok);
        QCOMPARE(*exits, 0);

        dialogs.answerHeldBox(MessageAnswer::Ok);
        QCOMPARE(*exits, 1);
        QVERIFY(world_->endProcessCalls().isEmpty());
    }

private:
    std::optional<FolderWithWindows> world_;
};

QTEST_MAIN(SessionMessagesTest)
#include "test_sessionmessages.moc"
