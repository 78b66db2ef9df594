#pragma once

#include <QList>
#include <QPointer>

#include <map>
#include <vector>

class QAction;

// Sets of an editor's actions that a long loop locks: while a Scope lives,
// the actions of its set are disabled, and when it goes each gets back the
// state it had, so that a lock inside another (a search during a save)
// undoes only itself.
class CommandLock {
public:
    // Names a set; a later definition of the same id replaces it.
    void define(int set, QList<QAction*> actions);

    class Scope {
    public:
        Scope(CommandLock& lock, int set);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::vector<std::pair<QPointer<QAction>, bool>> was_;
    };

private:
    std::map<int, QList<QAction*>> sets_;
};
