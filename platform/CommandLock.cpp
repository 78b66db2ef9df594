/*
 * Saves each action's enabled state, disables it, and restores it on scope exit.
 */
#include "CommandLock.h"

#include <QAction>

void CommandLock::define(int set, QList<QAction*> actions)
{
    sets_[set] = std::move(actions);
}

CommandLock::Scope::Scope(CommandLock& lock, int set)
{
    for (QAction* action : lock.sets_[set]) {
        was_.emplace_back(action, action->isEnabled());
        action->setEnabled(false);
    }
}

CommandLock::Scope::~Scope()
{
    // Restores in reverse order, so an action listed twice ends with the state it had first;
    // QPointer skips deleted actions.
    for (auto it = was_.rbegin(); it != was_.rend(); ++it)
        if (it->first) it->first->setEnabled(it->second);
}
