#pragma once

#include "Bytes.h"

#include <vector>

class Sheet;

// What one edit did to a sheet, enough to take it back without a copy of the
// sheet: the row or column it added or took out, the earlier texts of the
// cells it overwrote after that, and the frozen counts and current cell
// before it ran. An edit history keeps these as its steps.
struct SheetChange {
    enum class Shape { CellsOnly, RowInserted, ColumnInserted, RowRemoved, ColumnRemoved };
    // Cells in a line from (col, row), going down or right, with the texts
    // they held.
    struct Run {
        int col = 0;
        int row = 0;
        bool down = false;
        std::vector<BytesView> before;
    };

    Shape shape = Shape::CellsOnly;
    int index = 0;                  // the row or column inserted or removed
    std::vector<BytesView> removed; // the cells of the row or column removed
    std::vector<Run> overwritten;   // in the order they were written
    int fixedRows = 0;
    int fixedCols = 0;
    int col = 0;
    int row = 0;
};

// Starts the record of an edit about to run: the frozen counts and current cell.
SheetChange startSheetChange(const Sheet& sheet);

// Records the texts of count cells from (col, row), going down or right, that
// are about to be overwritten.
void recordOverwrite(SheetChange& change, const Sheet& sheet, int col, int row, bool down, int count);

// Puts the sheet back as it stood before the change, which must be the last
// one made to it (or the changes after it taken back first).
void revertSheetChange(Sheet& sheet, const SheetChange& change);
