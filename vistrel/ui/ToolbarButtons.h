#pragma once
// The frame toolbar's command buttons, each named once: the position it holds (1 to 16
// from the left; 4, 10 and 14 are separators), the command it runs, its entry of the
// toolbar state and its help page. A window that a button opens names it by
// ToolbarButton; the frame lays the buttons out from here (frame/ToolbarPositions.h).
// A button shows one of three pictures.
#include "ui/ToolbarState.h"

namespace ui {

// The command buttons, by the position each holds.
enum class ToolbarButton {
    Connect = 1,
    Disconnect = 2,
    Exit = 3,
    Locator = 5,
    Status = 6,
    MediaPlayer = 7,
    RealPlayer = 8,
    PlayerSearch = 9,
    Options = 11,
    ServerSettings = 12,
    UserSettings = 13,
    About = 15,
    Update = 16,
};

// A button's pictures, by their number in the toolbar's picture list.
enum class ToolbarPicture {
    Normal = 1,
    Highlighted = 2,
    Active = 3,
};

struct ToolbarButtonRole {
    ToolbarButton button;
    const char* command;  // the command's name (CommandNames.h)
    ToolbarEntry flag;    // the button's entry of the toolbar state
    const char* helpPage; // under "/help/" on the product web server
};

inline constexpr int toolbarPositionOf(ToolbarButton button)
{
    return static_cast<int>(button);
}

// The button's row of the table.
const ToolbarButtonRole& toolbarButtonRole(ToolbarButton button);

} // namespace ui
