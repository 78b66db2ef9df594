#pragma once

#include "DiskChangeBar.h"
#include "DiskWatch.h"

class TTlkEditForm;

// What the talk table editor does about its table's file on disk: watches
// it, reloads the table when another program changed the file while the
// table held no changes (keeping the current row and the scroll position
// where they still fit), and offers the bar above the grid when it held
// some.
class TlkDiskFollow {
public:
    explicit TlkDiskFollow(TTlkEditForm& form);

    DiskChangeBar* bar() const { return bar_; }
    DiskWatch& watch() { return *watch_; }
    // Reads the table's file again; a file that cannot be read is said, and
    // the table is then the fresh one, as after a failed open.
    void reload();

private:
    TTlkEditForm& form_;
    DiskChangeBar* bar_;
    DiskWatch* watch_;
};
