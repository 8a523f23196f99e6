#pragma once
// The link windows of the program: the status window, the user and server settings
// and the password change, each made on first use and kept for the whole run, handed
// the session they show and steer. The status window's log takes the lines about help
// pages that did not open (ui/RightClickHelp.h) while the owner lives. The owner is the
// context of the joins that reach its windows (the kit's, the session's): they end
// with it.
#include "linkwindows/PasswordChangeWindow.h"
#include "linkwindows/ServerSettingsWindow.h"
#include "linkwindows/StatusWindow.h"
#include "linkwindows/UserSettingsWindow.h"
#include "ui/WindowKit.h"
#include "ui/WindowSlot.h"

class ReflectorSession;

class LinkWindows : public QObject {
public:
    LinkWindows(ui::WindowKeeper& keeper, ui::WindowKit& kit, ReflectorSession& session);

    ui::WindowSlot<StatusWindow> status;
    ui::WindowSlot<UserSettingsWindow> userSettings;
    ui::WindowSlot<ServerSettingsWindow> serverSettings;
    ui::WindowSlot<PasswordChangeWindow> passwordChange;
};
