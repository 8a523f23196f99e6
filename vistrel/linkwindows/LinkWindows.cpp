/*
 * Sets up the four link window slots, each with a factory that builds its window on first use from
 * the kit and, where needed, the session or the user settings window.
 */
#include "linkwindows/LinkWindows.h"

LinkWindows::LinkWindows(ui::WindowKeeper& keeper, ui::WindowKit& kit, ReflectorSession& session)
    : status(keeper, [&kit, &session] { return new StatusWindow(kit, session); }),
      userSettings(keeper,
                   [this, &kit] {
                       auto* window = new UserSettingsWindow(kit);
                       // The password change opens through its slot, so it is made only when asked
                       // for.
                       QObject::connect(window, &UserSettingsWindow::passwordChangeRequested, window,
                                        [this] { passwordChange().open(); });
                       return window;
                   }),
      serverSettings(keeper, [&kit] { return new ServerSettingsWindow(kit); }),
      passwordChange(keeper, [this, &kit, &session] { return new PasswordChangeWindow(kit, userSettings(), session); })
{
    connect(&kit, &ui::WindowKit::helpLogLine, this, [this](const QByteArray& line) { status().appendLogLine(line); });
}
