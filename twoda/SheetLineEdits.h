#pragma once

#include "Bytes.h"
#include "SheetScope.h"
#include "SheetStep.h"

#include <memory>
#include <string_view>

class Sheet;

// Rows and columns put in and taken out where the user works, each one step
// of the history. Places are counted as the sheet counts them (row 0 the
// header row, column 0 the labels). Each returns the step it made, or
// nullptr when it changed nothing; the sheet's observers hear of it once.

// Which side of the current row or column a new one goes.
enum class InsertSide { Before, After };

// A data row above (Before) or below (After) row, labelled with its number,
// its other cells "****"; the labels below it are renumbered as Delete row
// renumbers them. A row never goes above the header row: there it becomes the
// first data row. The new row becomes current, in the current column. Throws
// SheetError "Grid index out of range" for a row outside the sheet, changing
// nothing.
std::unique_ptr<SheetStep> insertRowBeside(Sheet& sheet, int row, InsertSide side);
// A column of "****" (its name too) left (Before) or right (After) of col; a
// column never goes left of the labels: there it becomes the first data
// column. The new column becomes current, in the current row.
std::unique_ptr<SheetStep> insertColumnBeside(Sheet& sheet, int col, InsertSide side);

// Takes out every data row of the block in one step (the header row stays
// whatever the block holds) and renumbers the labels below them. The rows
// leave by way of one reordering that puts them last, then from the bottom,
// so that none of the rows below them is moved once per row deleted.
std::unique_ptr<SheetStep> deleteRows(Sheet& sheet, CellRect block);
// Takes out every data column of the block in one step (the labels stay).
std::unique_ptr<SheetStep> deleteColumns(Sheet& sheet, CellRect block);

// Gives column col (1 and up: the labels have no name) a new name. A name
// with a blank is written quoted, as any cell is. Throws SheetError for a
// column outside the sheet or the label column, CellTextError for a text no
// cell may hold, changing nothing.
std::unique_ptr<SheetStep> renameColumn(Sheet& sheet, int col, BytesView name);
// The name of the step an in-place edit of cell (col, row) makes: renaming
// the column for a column name, editing a cell for the others.
std::string_view cellEditStepName(int col, int row);
