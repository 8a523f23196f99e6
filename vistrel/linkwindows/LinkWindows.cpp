#include "linkwindows/LinkWindows.h"

#include "ui/RightClickHelp.h"

LinkWindows::LinkWindows(ui::WindowKeeper& keeper)
    : status(keeper), userSettings(keeper,
                                   [this] {
                                       auto* window = new UserSettingsWindow();
                                       QObject::connect(window, &UserSettingsWindow::passwordChangeRequested, window,
                                                        [this] { passwordChange().open(); });
                                       return window;
                                   }),
      serverSettings(keeper), passwordChange(keeper, [this] { return new PasswordChangeWindow(userSettings()); })
{
    ui::setHelpLog([this](const QByteArray& line) { status().appendLogLine(line); });
}

LinkWindows::~LinkWindows()
{
    ui::setHelpLog({});
}
