#pragma once

#include "GridSlots.h"

#include <cstdint>

class CodePage;
class Dialogs;
class QWidget;
class SheetGrid;

// The sheet container: the grids of the 2DA editor's tabs, in tab order, at
// most 1024. It makes each grid with the settings every sheet grid has and
// destroys a grid when its tab closes; a wrong index is reported in a
// message box of its own.
class T2da {
public:
    T2da(Dialogs& dialogs, const CodePage& codePage);

    std::uint32_t Count() const { return Grids.count(); }
    bool full() const { return Grids.full(); }
    // Appends a hidden grid, child of panel, at index Count() - 1. With the
    // container full no grid is made: nullptr.
    SheetGrid* AddGrid(QWidget* panel);
    // The grid at index; out of range: the message and nullptr.
    SheetGrid* GetGrid(std::uint32_t index);
    // Destroys the grid at index and moves the later ones down; out of
    // range: the message and no change.
    void DeleteGrid(std::uint32_t index);

    // The code page new grids show their bytes in.
    void setCodePage(const CodePage& codePage) { codePage_ = &codePage; }

    GridSlots<SheetGrid*> Grids;

private:
    Dialogs& dialogs_;
    const CodePage* codePage_;
};
