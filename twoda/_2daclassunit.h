#pragma once

#include "GridSlots.h"

#include <cstdint>

class CodePageChoice;
class Dialogs;
class QWidget;
class SheetGrid;
class TwoDaDocument;

// The sheet container: the grids of the 2DA editor's tabs, in tab order, at
// most 1024. It makes each grid with the settings every sheet grid has and
// destroys a grid when its tab closes; a wrong index is reported in a
// message box of its own.
class T2da {
public:
    T2da(Dialogs& dialogs, const CodePageChoice& codePage);

    std::uint32_t Count() const { return Grids.count(); }
    bool full() const { return Grids.full(); }
    // Appends a hidden grid showing document, child of panel, at index
    // Count() - 1. With the container full no grid is made: nullptr.
    SheetGrid* AddGrid(QWidget* panel, TwoDaDocument& document);
    // The grid at index; out of range: the message and nullptr.
    SheetGrid* GetGrid(std::uint32_t index);
    // Destroys the grid at index and moves the later ones down; out of
    // range: the message and no change.
    void DeleteGrid(std::uint32_t index);

    GridSlots<SheetGrid*> Grids;

private:
    Dialogs& dialogs_;
    const CodePageChoice& codePage_;
};
