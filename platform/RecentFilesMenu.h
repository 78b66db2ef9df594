#pragma once

#include <QList>
#include <QString>

#include <functional>

class Dialogs;
class QMenu;

// One file of a recent-files menu: what choosing it does, and what takes it
// off the list when it is gone.
struct RecentFile {
    QString path;
    std::function<void()> open;
    std::function<void()> forget;
};

// Fills menu with the files, newest first: those that no longer exist are
// greyed, and choosing one says so and takes it off the list instead of
// opening it. An empty list shows one item that does nothing.
void fillRecentFilesMenu(QMenu& menu, const QList<RecentFile>& files, Dialogs& dialogs);
