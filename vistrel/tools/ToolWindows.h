#pragma once
// The tools windows of the program: the locator, the player search, the update check
// and the options, each made on first use and kept for the whole run, handed the
// session they use. The owner is the context of the session's joins that reach its
// windows: they end with it.
#include "tools/LocatorWindow.h"
#include "tools/OptionsWindow.h"
#include "tools/PlayerSearchWindow.h"
#include "tools/UpdateWindow.h"
#include "ui/WindowKit.h"
#include "ui/WindowSlot.h"

class ToolWindows : public QObject {
public:
    ToolWindows(ui::WindowKeeper& keeper, ui::WindowKit& kit, ReflectorSession& session)
        : locator(keeper, [&kit, &session] { return new LocatorWindow(kit, session); }),
          playerSearch(keeper, [&kit] { return new PlayerSearchWindow(kit); }),
          update(keeper, [&kit, &session] { return new UpdateWindow(kit, session); }),
          options(keeper, [&kit, &session] { return new OptionsWindow(kit, session); })
    {
    }

    ui::WindowSlot<LocatorWindow> locator;
    ui::WindowSlot<PlayerSearchWindow> playerSearch;
    ui::WindowSlot<UpdateWindow> update;
    ui::WindowSlot<OptionsWindow> options;
};
