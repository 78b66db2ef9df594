/*
 * Takes an edit back without copying the sheet. startSheetChange notes the frozen counts and
 * current cell, recordOverwrite keeps the views of cells about to be overwritten, and
 * revertSheetChange replays them newest first under one batch. The kept views stay valid as long
 * as the sheet.
 */
#include "SheetChange.h"

#include "Sheet.h"

SheetChange startSheetChange(const Sheet& sheet)
{
    SheetChange change;
    change.fixedRows = sheet.fixedRows();
    change.fixedCols = sheet.fixedCols();
    change.col = sheet.col();
    change.row = sheet.row();
    return change;
}

void recordOverwrite(SheetChange& change, const Sheet& sheet, int col, int row, bool down, int count)
{
    // A count of zero or less adds no run, so no run is empty.
    if (count <= 0) return;
    SheetChange::Run run{col, row, down, {}};
    run.before.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) run.before.push_back(down ? sheet.cell(col, row + i) : sheet.cell(col + i, row));
    change.overwritten.push_back(std::move(run));
}

void revertSheetChange(Sheet& sheet, const SheetChange& change)
{
    // One batch, so the observers hear of the whole undo once.
    Sheet::Batch batch(sheet);
    // Newest run first: a cell written twice ends with the text it held before the first write.
    for (auto run = change.overwritten.rbegin(); run != change.overwritten.rend(); ++run)
        for (std::size_t i = 0; i < run->before.size(); ++i) {
            int step = static_cast<int>(i);
            if (run->down)
                sheet.setCell(run->col, run->row + step, run->before[i]);
            else
                sheet.setCell(run->col + step, run->row, run->before[i]);
        }
    // The row or column change is undone after the runs, which were recorded after it was made.
    switch (change.shape) {
    case SheetChange::Shape::CellsOnly: break;
    case SheetChange::Shape::RowInserted: sheet.removeRow(change.index); break;
    case SheetChange::Shape::ColumnInserted: sheet.removeColumn(change.index); break;
    case SheetChange::Shape::RowRemoved: sheet.insertRow(change.index, change.removed); break;
    case SheetChange::Shape::ColumnRemoved: sheet.insertColumn(change.index, change.removed); break;
    }
    // The counts are back, so the frozen counts fit again; setting them moves
    // the current cell, which is therefore set last.
    sheet.setFixedRows(change.fixedRows);
    sheet.setFixedCols(change.fixedCols);
    sheet.setCurrentCell(change.col, change.row);
}
