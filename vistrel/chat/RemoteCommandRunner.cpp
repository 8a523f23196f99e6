/*
 * Reads one chunk into a RemoteCommand and switches on its action. Transcript text, pictures,
 * showing, hiding, height and toolbar pictures are applied at once. The clip player, connect,
 * disconnect and named commands go to the window's step queue and run later from the event loop.
 * Lambdas for queued steps copy the byte arguments they need and hold the kit and the locator slot
 * by reference.
 */
#include "chat/RemoteCommandRunner.h"

#include "chat/ChatLines.h"
#include "chat/PicturePanel.h"
#include "chat/SupportChatWindow.h"
#include "chatprotocol/RemoteCommands.h"
#include "platform/Codec.h"
#include "platform/Launcher.h"
#include "platform/ListInputReader.h"
#include "platform/ProgramFolder.h"
#include "tools/LocatorWindow.h"
#include "ui/CommandRegistry.h"

#include <QComboBox>

namespace chat {

namespace {

void playClip(const QByteArray& field)
{
    // The player's path is the first list-input value of MediaPlay.txt in the program folder; a
    // missing file, an empty value or an empty clip argument launches nothing.
    std::optional<platform::ListInputReader> pathFile =
        platform::ListInputReader::fromFile(platform::programFile(QStringLiteral("MediaPlay.txt")));
    const QByteArray player = pathFile ? pathFile->next() : QByteArray();
    const QByteArray clip = chat::clipArgument(field);
    if (player.isEmpty() || clip.isEmpty())
        return;
    // The support side's command: a player that cannot start is not the user's to hear
    // of, as with the toolbar's players.
    platform::launcher().startProgram(platform::fromCp1252(player), {platform::fromCp1252(clip)}).ignoreFailure();
}

void showLowerPicture(SupportChatWindow& window, const QByteArray& address)
{
    window.lowerPicture().load(address);
    // The window grows once to bring the lower panel into view.
    if (!window.enlarged()) {
        // The flag is set before growing, so a later ShowPicture2 does not grow the window a
        // second time; changeHeight clamps the growth to what the screen allows.
        window.setEnlarged(true);
        window.changeHeight(SupportChatWindow::kEnlargeTwips);
    }
    window.show();
}

void changeHeight(SupportChatWindow& window, int change)
{
    // A zero change leaves the enlarged flag as it was but still calls changeHeight, which then
    // only clamps the current height again.
    if (change > 0)
        window.setEnlarged(true);
    else if (change < 0)
        window.setEnlarged(false);
    window.changeHeight(change);
}

void clickConnect(LocatorWindow& locator, ui::CommandRegistry& commands)
{
    locator.hide();
    locator.enableTopics();
    commands.run(ui::command::kConnect);
}

void clickDisconnect(LocatorWindow& locator, ui::CommandRegistry& commands)
{
    commands.run(ui::command::kDisconnect);
    locator.clearTopics();
}

} // namespace

void runRemoteCommand(SupportChatWindow& window, ui::WindowKit& kit, ui::WindowSlot<LocatorWindow>& locator,
                      const QByteArray& chunk)
{
    const RemoteCommand command = chat::readRemoteCommand(chunk);
    switch (command.action) {
    case RemoteAction::ChatText: window.appendToTranscript(chat::supportLine(window.supportName(), chunk)); break;
    // The clip argument is copied into the step because command is a local of this call and is
    // gone when the step runs.
    case RemoteAction::ShowClip: window.runProgramStepLater([clip = command.argument1] { playClip(clip); }); break;
    case RemoteAction::ShowPicture1:
        window.upperPicture().load(command.argument1);
        window.show();
        break;
    case RemoteAction::ShowPicture2: showLowerPicture(window, command.argument1); break;
    case RemoteAction::Show: window.show(); break;
    case RemoteAction::Hide: window.hide(); break;
    case RemoteAction::ChangeHeight: changeHeight(window, command.heightChange); break;
    case RemoteAction::Identify:
        window.setSupportName(command.argument1);
        window.upperPicture().load(command.argument2);
        window.show();
        break;
    case RemoteAction::Highlight:
    case RemoteAction::Unhighlight:
        // A Highlight or Unhighlight without a recognised toolbar button does nothing.
        if (command.toolbarButton)
            kit.changeToolbarPicture(*command.toolbarButton,
                                     command.action == RemoteAction::Highlight ? ui::ToolbarPicture::Highlighted
                                                                               : ui::ToolbarPicture::Normal);
        break;
    case RemoteAction::Connect:
        window.runProgramStepLater([&locator, &kit] { clickConnect(locator(), kit.commands); });
        break;
    case RemoteAction::Disconnect:
        window.runProgramStepLater([&locator, &kit] { clickDisconnect(locator(), kit.commands); });
        break;
    case RemoteAction::RunCommand:
        window.runProgramStepLater([&kit, name = command.commandName] { kit.commands.run(name); });
        break;
    }
}

} // namespace chat
