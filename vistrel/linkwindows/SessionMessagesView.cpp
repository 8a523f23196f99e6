#include "linkwindows/SessionMessagesView.h"

#include "link/ReflectorSession.h"
#include "platform/Dialogs.h"
#include "ui/CommandRegistry.h"
#include "ui/WindowKit.h"

using S = ReflectorSession;

namespace {

// A message of the session is not shown a second time while it is up.
void showSessionMessage(const QString& text)
{
    platform::dialogs().showMessage(QStringLiteral("session message: ") + text, platform::messageRequest(text));
}

// Once the user has read it, the Exit that does not wait runs: Disconnect sends the
// logout, and the program ends once the logout has ended.
void showSecondLogin(ui::CommandRegistry& commands)
{
    const platform::MessageBoxRequest box =
        platform::messageRequest(QStringLiteral("The same User is Logged in from Different Locations....\r\n"
                                                "Disconnecting from the Server...\r\n"
                                                "System Shutdown..."));
    platform::dialogs().showMessage(QStringLiteral("second login"), box, [&commands](platform::MessageAnswer) {
        commands.run(ui::command::kExitWithoutWaiting);
    });
}

// Yes opens the locator. No-data replies that come while the hint is up bring no other.
void offerLocator(ui::CommandRegistry& commands)
{
    const platform::MessageBoxRequest hint = platform::messageRequest(
        QStringLiteral("Please use Cam Locator to help you find Webcams. Click the YES button to use Cam Locator."),
        platform::MessageButtons::YesNoCancel, platform::MessageIcon::None, QStringLiteral("Helpful Hint"));
    platform::dialogs().showMessage(hint.title, hint, [&commands](platform::MessageAnswer answer) {
        if (answer == platform::MessageAnswer::Yes)
            commands.run(ui::command::kShowLocator);
    });
}

} // namespace

void showSessionMessages(ReflectorSession& session, ui::WindowKit& kit)
{
    ui::CommandRegistry& commands = kit.commands;
    QObject::connect(&session, &S::messageDue, &kit, &showSessionMessage);
    QObject::connect(&session, &S::secondLoginReported, &kit, [&commands] { showSecondLogin(commands); });
    QObject::connect(&session, &S::noDataInARow, &kit, [&commands] { offerLocator(commands); });
}
