/*
 * Keeps the commands in a hash by name and the shared actions, created on demand, in a map.
 * Registering a command enables its action if that action already exists, and an action created
 * later takes its enabled state from whether the command exists.
 */
#include "ui/CommandRegistry.h"

#include <QAction>

#include <utility>

namespace ui {

CommandRegistry::CommandRegistry() = default;
CommandRegistry::~CommandRegistry() = default;

void CommandRegistry::add(const QByteArray& name, std::function<void()> command)
{
    commands_.insert(name, std::move(command));
    if (const auto shared = actions_.find(name); shared != actions_.end())
        shared->second->setEnabled(true);
}

bool CommandRegistry::has(const QByteArray& name) const
{
    return commands_.contains(name);
}

bool CommandRegistry::run(const QByteArray& name) const
{
    const auto found = commands_.constFind(name);
    if (found == commands_.constEnd())
        return false;
    // A copy: the command may register commands itself.
    const std::function<void()> command = *found;
    command();
    return true;
}

QAction* CommandRegistry::action(const QByteArray& name)
{
    std::unique_ptr<QAction>& shared = actions_[name];
    if (!shared) {
        shared = std::make_unique<QAction>();
        shared->setEnabled(has(name));
        // The slot captures the name, not the command, so it runs whichever registration is
        // current when the action is triggered.
        QObject::connect(shared.get(), &QAction::triggered, [this, name] { run(name); });
    }
    return shared.get();
}

} // namespace ui
