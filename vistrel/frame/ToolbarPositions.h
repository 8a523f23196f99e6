#pragma once
// The frame toolbar's 16 positions, numbered 1 to 16 from the left: 13 command buttons
// and separators at 4, 10 and 14. Each command button covers a fixed range of x, in
// twips from the toolbar's left edge (both ends included); the gaps between the
// ranges belong to no button. The buttons' commands, entries and help pages are the
// window kit's table (ui/ToolbarButtons.h).
#include "ui/ToolbarButtons.h"
#include "ui/ToolbarState.h"

#include <QByteArray>
#include <QString>

#include <optional>

inline constexpr int kToolbarPositions = 16;

struct ToolbarPosition {
    bool separator = false;
    QString caption;
    int fromTwips = 0;
    int toTwips = 0;
    // The name of the command the button runs (CommandRegistry.h); null for a separator.
    const char* command = nullptr;
    ui::ToolbarEntry activeFlag = ui::ToolbarEntry::Connect; // the button's entry of the toolbar state
    QByteArray helpPage;                                     // under "/help/" on the product web server
};

// The command buttons, by the position each holds.
using ToolbarButton = ui::ToolbarButton;

// Position 1 to 16.
const ToolbarPosition& toolbarPosition(int position);
inline const ToolbarPosition& toolbarPosition(ToolbarButton button)
{
    return toolbarPosition(int(button));
}

// The command button whose range holds x, or nothing (separator, gap, beyond the end).
std::optional<ToolbarButton> toolbarButtonAt(double xTwips);

// Whether the command button is the current one (ToolbarState.h).
bool isToolbarButtonActive(const ui::ToolbarState& state, const ToolbarPosition& button);
void setToolbarButtonActive(ui::ToolbarState& state, const ToolbarPosition& button, bool active);
