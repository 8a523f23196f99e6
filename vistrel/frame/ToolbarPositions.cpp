/*
 * Holds the toolbar's layout as one table, built on first use and kept for the program's run.
 * Captions and twips ranges are given here, while commands, entries and help pages come from the
 * window kit's role of each button. Lookups go by position number or by x, and the active-state
 * helpers pass a position's entry on to the toolbar state.
 */
#include "frame/ToolbarPositions.h"

#include "ui/ToolbarButtons.h"

#include <array>

namespace {

ToolbarPosition separator()
{
    // A separator has an empty caption, a zero range and a null command; toolbarButtonAt skips it
    // by the flag, not by its range.
    ToolbarPosition position;
    position.separator = true;
    return position;
}

// A command button's place and caption; the rest is the window kit's row of it.
ToolbarPosition commandButton(ToolbarButton button, const QString& caption, int fromTwips, int toTwips)
{
    const ui::ToolbarButtonRole& role = ui::toolbarButtonRole(button);
    return {false, caption, fromTwips, toTwips, role.command, role.flag, QByteArray(role.helpPage)};
}

const std::array<ToolbarPosition, kToolbarPositions>& positions()
{
    using B = ToolbarButton;
    // Entries must stay in position order: toolbarPosition(n) reads entry n - 1, and
    // toolbarButtonAt returns the position number as the button.
    static const std::array<ToolbarPosition, kToolbarPositions> table = {{
        commandButton(B::Connect, QStringLiteral("Connect"), 0, 855),
        commandButton(B::Disconnect, QStringLiteral("Disconnect"), 885, 1740),
        commandButton(B::Exit, QStringLiteral("Exit"), 1770, 2640),
        separator(),
        commandButton(B::Locator, QStringLiteral("Locator"), 2800, 3630),
        commandButton(B::Status, QStringLiteral("Status"), 3660, 4515),
        commandButton(B::MediaPlayer, QStringLiteral("Media"), 4545, 5400),
        commandButton(B::RealPlayer, QStringLiteral("Real"), 5415, 6285),
        commandButton(B::PlayerSearch, QStringLiteral("Players"), 6315, 7185),
        separator(),
        commandButton(B::Options, QStringLiteral("Options"), 7335, 8175),
        commandButton(B::ServerSettings, QStringLiteral("Serv Set"), 8220, 9060),
        commandButton(B::UserSettings, QStringLiteral("User Set"), 9090, 9945),
        separator(),
        commandButton(B::About, QStringLiteral("About"), 10110, 10950),
        commandButton(B::Update, QStringLiteral("Update"), 10980, 11850),
    }};
    return table;
}

} // namespace

const ToolbarPosition& toolbarPosition(int position)
{
    return positions().at(position - 1);
}

std::optional<ToolbarButton> toolbarButtonAt(double xTwips)
{
    for (int position = 1; position <= kToolbarPositions; ++position) {
        const ToolbarPosition& button = toolbarPosition(position);
        // Both ends count: x = 1770 is Exit, while x = 870 lies in the gap between Connect's 855
        // and Disconnect's 885 and gives nothing.
        if (!button.separator && xTwips >= button.fromTwips && xTwips <= button.toTwips)
            return ToolbarButton(position);
    }
    return std::nullopt;
}

bool isToolbarButtonActive(const ui::ToolbarState& state, const ToolbarPosition& button)
{
    return state.isActive(button.activeFlag);
}

void setToolbarButtonActive(ui::ToolbarState& state, const ToolbarPosition& button, bool active)
{
    state.setActive(button.activeFlag, active);
}
