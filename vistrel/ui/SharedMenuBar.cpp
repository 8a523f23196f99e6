/*
 * Builds the File, View, Tools and Help menu bars from one static table and takes each item's
 * QAction from the command registry, so that every bar shares it. createMenuBar leaves
 * main-window-only items off secondary bars, swaps in the secondary command where the table names
 * one, then a window's own Connect or Disconnect, and sets each action's caption and object name.
 * menuAction finds an item again by that object name.
 */
#include "ui/SharedMenuBar.h"

#include "ui/CommandRegistry.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>

namespace ui {

namespace {

struct MenuItem {
    const char* caption;
    const char* name;
    const char* command;
    // What a secondary window's own item runs instead; null: the same command.
    const char* onSecondaryWindow = nullptr;
    // True: the item appears only on the main window's bar.
    bool mainWindowOnly = false;
};

struct Menu {
    const char* caption;
    const char* name;
    QList<MenuItem> items;
};

const QList<Menu>& menus()
{
    namespace c = ui::command;
    constexpr bool mainOnly = true;
    // Built once on first call; a function-local static has thread-safe initialization.
    static const QList<Menu> table = {
        {"File",
         "mnuFile",
         {{"Connect", "mnuConnect", c::kConnect, c::kConnectFromSecondaryWindow},
          {"Disconnect", "mnuDisconnect", c::kDisconnect, c::kDisconnectFromSecondaryWindow},
          {"Exit", "mnuExit", c::kExit, c::kExitWithoutWaiting}}},
        {"View",
         "mnuView",
         {{"Cam Locator", "mnuSummary", c::kShowLocator},
          {"System Status", "mnuSystem", c::kShowSystemStatus},
          {"Vistrel", "mnuWebCam", c::kShowSnapshotWindow},
          {"Media Player", "mnuMediaPlayer", c::kStartMediaPlayer},
          {"Real Player", "mnuRealPlayer", c::kStartRealPlayer},
          {"Search", "mnusearch", c::kShowPlayerSearch}}},
        {"Tools",
         "mnuPO",
         {{"Add New Webcams", "mnuAddWebCams", c::kAddNewWebcams, nullptr, mainOnly},
          {"Options", "mnuOptions", c::kShowOptions},
          {"Server Settings", "mnuServerSettings", c::kShowServerSettings},
          {"User Settings", "mnuSettings", c::kShowUserSettings}}},
        {"Help",
         "mnuHelp",
         {{"About Vistrel", "mnuAbout", c::kShowAbout},
          {"Quick Start", "mnuQuickStart", c::kShowQuickStart, nullptr, mainOnly},
          {"Support Chat", "mnuSupport", c::kShowSupportChat, nullptr, mainOnly},
          {"Updates", "mnuUpdates", c::kShowUpdateCheck}}},
    };
    return table;
}

QMenuBar* createMenuBar(CommandRegistry& commands, QWidget* window, bool ofMainWindow, OwnFileCommands own = {})
{
    namespace c = ui::command;
    auto* bar = new QMenuBar(window);
    for (const Menu& menu : menus()) {
        QMenu* shown = bar->addMenu(QString::fromLatin1(menu.caption));
        shown->setObjectName(QString::fromLatin1(menu.name));
        for (const MenuItem& item : menu.items) {
            if (item.mainWindowOnly && !ofMainWindow)
                continue;
            // For example, Exit on a secondary bar runs kExitWithoutWaiting; on the main bar, or
            // where onSecondaryWindow is null, the item's own command runs.
            const char* command = !ofMainWindow && item.onSecondaryWindow ? item.onSecondaryWindow : item.command;
            // The pointers are compared, not the text, and only the secondary variants are
            // replaced, which the main bar never picks.
            if (own.connect && command == c::kConnectFromSecondaryWindow)
                command = own.connect;
            if (own.disconnect && command == c::kDisconnectFromSecondaryWindow)
                command = own.disconnect;
            QAction* action = commands.action(command);
            // Every bar that takes the shared action renames it, and because the table is shared,
            // each bar sets the same values.
            action->setText(QString::fromLatin1(item.caption));
            action->setObjectName(QString::fromLatin1(item.name));
            shown->addAction(action);
        }
    }
    return bar;
}

} // namespace

QMenuBar* createSharedMenuBar(CommandRegistry& commands, QWidget* window, OwnFileCommands own)
{
    return createMenuBar(commands, window, false, own);
}

QMenuBar* createMainMenuBar(CommandRegistry& commands, QWidget* mainWindow)
{
    return createMenuBar(commands, mainWindow, true);
}

QAction* menuAction(const QMenuBar& bar, const QString& name)
{
    // The search goes through the bar's menus because the actions are not children of the bar; the
    // first match wins.
    for (const QMenu* menu : bar.findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            if (action->objectName() == name)
                return action;
        }
    }
    return nullptr;
}

} // namespace ui
