#pragma once

#include "Bytes.h"
#include "SheetScope.h"
#include "SheetStep.h"

#include <memory>
#include <string_view>

class Sheet;

// The commands on a selected block of cells, each one step of the history.
// They act on the block's data cells alone (see dataCellsIn): the header row
// and the labels are never blanked or filled by them. Cells that hold their
// new text already are left out of the step. Each returns the step, or
// nullptr when no cell changed; the sheet's observers hear of it once.

// Whether a fill reads each cell to leave out of the step those that hold
// the text already.
enum class SameText {
    LeftOut,
    // Not read: a cell is left out only when it holds the very text stored
    // (reading down a column of 100,000 cells costs a miss of the processor's
    // cache per cell, a third of blanking it).
    Recorded,
};
// Records every cell of the block (data cells or not) set to text. The text
// is checked and stored once: from the second cell on it is the first
// cell's own. Throws CellTextError for a text no cell may hold, naming the
// block's first cell, changing nothing.
void fillBlock(SheetRecorder& rec, const CellRect& block, BytesView text, SameText same = SameText::LeftOut);

// Every data cell of the block becomes "****". The step takes the name given
// (Cut blanks as Delete does, under its own name).
std::unique_ptr<SheetStep> blankCells(Sheet& sheet, CellRect block, std::string_view stepName);
// Every data cell of the block gets text. Throws CellTextError for a text no
// cell may hold, naming the block's first data cell, changing nothing.
std::unique_ptr<SheetStep> fillCells(Sheet& sheet, CellRect block, BytesView text);
// Each column's top data cell of the block is copied into the cells below it.
std::unique_ptr<SheetStep> fillDown(Sheet& sheet, CellRect block);
// Each row's leftmost data cell of the block is copied into the cells right of it.
std::unique_ptr<SheetStep> fillRight(Sheet& sheet, CellRect block);
