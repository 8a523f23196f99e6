#pragma once
// The program's commands by name, so that a window can run another window's command
// (a menu item, a toolbar button) without including that window. The owner of a
// command registers it once; running a name that nobody registered does nothing.
//
// Every command has one QAction, which every menu bar shares: its enabled state is
// the command's, in one place. A command that nobody registered yet still has its
// action, disabled until the command is registered. The registry owns the actions,
// so it must outlive the menus that show them (the window kit, WindowKit.h, holds the
// program's one registry).
#include "common/CommandNames.h"

#include <QByteArray>
#include <QHash>

#include <functional>
#include <map>
#include <memory>

class QAction;

namespace ui {

class CommandRegistry {
public:
    CommandRegistry();
    ~CommandRegistry();
    CommandRegistry(const CommandRegistry&) = delete;
    CommandRegistry& operator=(const CommandRegistry&) = delete;

    // A later registration of the same name replaces the earlier one.
    void add(const QByteArray& name, std::function<void()> command);
    bool has(const QByteArray& name) const;
    // Runs the command whether or not its action is enabled (a remote command, a
    // retry); false when no command has the name.
    bool run(const QByteArray& name) const;
    // The command's action, created on first use (the application must exist by then)
    // and owned by the registry; triggering it runs the command.
    QAction* action(const QByteArray& name);

private:
    QHash<QByteArray, std::function<void()>> commands_;
    // Last, so that the actions, whose slots run the commands, go first.
    std::map<QByteArray, std::unique_ptr<QAction>> actions_;
};

} // namespace ui
