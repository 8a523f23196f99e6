/*
 * Maps each toolbar button to its command name, its toolbar entry and its help page through a
 * fixed table of 13 rows that is looked up by button.
 */
#include "ui/ToolbarButtons.h"

#include "common/CommandNames.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace ui {

namespace {

namespace c = command;
using B = ToolbarButton;
using E = ToolbarEntry;

// The lookup scans this table in order, so the order of the rows matters only if a button is
// listed twice, in which case its first row wins.
constexpr std::array<ToolbarButtonRole, 13> kButtons = {{
    {B::Connect, c::kConnect, E::Connect, "Connect.htm"},
    {B::Disconnect, c::kDisconnect, E::Disconnect, "Disconne.htm"},
    {B::Exit, c::kExit, E::Exit, "ExitButt.htm"},
    {B::Locator, c::kShowLocator, E::Locator, "Locator.htm"},
    {B::Status, c::kShowSystemStatus, E::Status, "Status.htm"},
    {B::MediaPlayer, c::kStartMediaPlayer, E::MediaPlayer, "MediaPla.htm"},
    {B::RealPlayer, c::kStartRealPlayer, E::RealPlayer, "RealPlay.htm"},
    {B::PlayerSearch, c::kShowPlayerSearch, E::PlayerSearch, "Searchme.htm"},
    {B::Options, c::kShowOptions, E::Options, "Options.htm"},
    {B::ServerSettings, c::kShowServerSettings, E::ServerSettings, "ServerSe.htm"},
    {B::UserSettings, c::kShowUserSettings, E::UserSettings, "UserSett.htm"},
    {B::About, c::kShowAbout, E::About, "About.htm"},
    {B::Update, c::kShowUpdateCheck, E::Update, "Update.htm"},
}};

} // namespace

const ToolbarButtonRole& toolbarButtonRole(ToolbarButton button)
{
    const auto found = std::find_if(kButtons.begin(), kButtons.end(),
                                    [button](const ToolbarButtonRole& row) { return row.button == button; });
    // An enum value with no row throws std::out_of_range instead of returning a default role.
    if (found == kButtons.end())
        throw std::out_of_range("no such toolbar button");
    return *found;
}

} // namespace ui
