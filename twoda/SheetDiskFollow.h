#pragma once

#include "DiskChangeBar.h"
#include "DiskWatch.h"

#include <cstdint>

class SheetGrid;
class TEdit2daForm;

// What the 2DA editor does about its tabs' files on disk: watches them,
// reloads a tab whose file another program changed while the tab held no
// changes (keeping its current cell, its scroll position and its frozen
// counts where they still fit), and offers the bar above the grid when it
// held some.
class SheetDiskFollow {
public:
    explicit SheetDiskFollow(TEdit2daForm& form);

    DiskChangeBar* bar() const { return bar_; }
    DiskWatch& watch() { return *watch_; }
    // Reads the tab's file again in place of its sheet; a file that cannot
    // be read is said, and the tab stays as it was.
    void reload(SheetGrid& grid);

private:
    TEdit2daForm& form_;
    DiskChangeBar* bar_;
    DiskWatch* watch_;
};
