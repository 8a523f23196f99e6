#include "linkwindows/LinkWindows.h"

#include "ui/RightClickHelp.h"

LinkWindows::LinkWindows(ui::WindowKeeper& keeper, ReflectorSession& session)
    : status(keeper, [&session] { return new StatusWindow(session); }),
      userSettings(keeper,
                   [this] {
                       auto* window = new UserSettingsWindow();
                       QObject::connect(window, &UserSettingsWindow::passwordChangeRequested, window,
                                        [this] { passwordChange().open(); });
                       return window;
                   }),
      serverSettings(keeper),
      passwordChange(keeper, [this, &session] { return new PasswordChangeWindow(userSettings(), session); })
{
    ui::setHelpLog([this](const QByteArray& line) { status().appendLogLine(line); });
}

LinkWindows::~LinkWindows()
{
    ui::setHelpLog({});
}
