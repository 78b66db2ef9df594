/*
 * Builds one history step for each insertion, deletion or rename of a row or column, through a
 * SheetRecorder that records every operation and hands back the step. Inserts place the new line
 * with insertPlace and move the current cell onto it; row inserts and deletes end by renumbering
 * the labels below.
 */
#include "SheetLineEdits.h"

#include "Placeholder.h"
#include "Sheet.h"
#include "SheetError.h"
#include "SheetLabels.h"
#include "TwoDaTexts.h"

#include <algorithm>
#include <numeric>
#include <vector>

using namespace twoda::text;

namespace {

// Built once as a std::string for every SheetError thrown here.
const std::string kIndexOutOfRange(kIndexOutOfRangeText);

// Where the new line stands: beside at, never before line 0.
int insertPlace(int at, int count, InsertSide side)
{
    // at must name an existing line; a place at the end is refused even for After.
    if (at < 0 || at >= count) throw SheetError(kIndexOutOfRange);
    // Before row 0 gives 1, so the new line is the first data line; After row 3 gives 4.
    return std::max(side == InsertSide::Before ? at : at + 1, 1);
}

// The current cell moves onto the new line where it may stand; the step
// keeps where it was and where it went.
void goTo(Sheet& sheet, int col, int row)
{
    if (col >= sheet.fixedCols() && row >= sheet.fixedRows()) sheet.setCurrentCell(col, row);
}

} // namespace

std::unique_ptr<SheetStep> insertRowBeside(Sheet& sheet, int row, InsertSide side)
{
    const int at = insertPlace(row, sheet.rowCount(), side);
    SheetRecorder rec(sheet, kInsertRowStepName);
    std::vector<BytesView> cells(std::size_t(sheet.colCount()), kPlaceholder);
    // A row put in at 4 is labelled as number 3, just as renumbering would label it.
    cells[0] = rec.numberText(at - 1);
    rec.insertRow(at, cells);
    // The new row already has its label, so renumbering starts below it.
    renumberLabels(rec, at + 1, RowsWere::Shifted);
    goTo(sheet, sheet.col(), at);
    return rec.finish();
}

std::unique_ptr<SheetStep> insertColumnBeside(Sheet& sheet, int col, InsertSide side)
{
    const int at = insertPlace(col, sheet.colCount(), side);
    SheetRecorder rec(sheet, kInsertColumnStepName);
    const std::vector<BytesView> cells(std::size_t(sheet.rowCount()), kPlaceholder);
    rec.insertColumn(at, cells);
    goTo(sheet, at, sheet.row());
    return rec.finish();
}

std::unique_ptr<SheetStep> deleteRows(Sheet& sheet, CellRect block)
{
    const std::optional<CellRect> data = dataCellsIn(sheet, block);
    if (!data) return nullptr;
    SheetRecorder rec(sheet, kDeleteRowsStepName);
    const int first = data->top;
    const int count = data->bottom - data->top + 1;
    // In a 10-row sheet with data rows 3 to 5 selected, count is 3 and below is 4. The order
    // 3,4,5,6,0,1,2 from row 3 brings rows 6 to 9 up to rows 3 to 6 and sends the block to rows 7
    // to 9.
    const int below = sheet.rowCount() - 1 - data->bottom;
    if (below > 0) {
        // The rows below the block come up to its place, the block goes last.
        std::vector<std::uint32_t> order(std::size_t(count + below));
        std::iota(order.begin(), order.begin() + below, std::uint32_t(count));
        std::iota(order.begin() + below, order.end(), 0u);
        rec.orderRows(first, std::move(order));
    }
    // Always the last row, so no remaining row moves.
    for (int k = 0; k < count; ++k) rec.removeRow(sheet.rowCount() - 1);
    renumberLabels(rec, first, RowsWere::Shifted);
    return rec.finish();
}

std::unique_ptr<SheetStep> deleteColumns(Sheet& sheet, CellRect block)
{
    const std::optional<CellRect> data = dataCellsIn(sheet, block);
    if (!data) return nullptr;
    SheetRecorder rec(sheet, kDeleteColumnsStepName);
    // Right to left, so the block's remaining columns keep their indices.
    for (int c = data->right; c >= data->left; --c) rec.removeColumn(c);
    return rec.finish();
}

std::unique_ptr<SheetStep> renameColumn(Sheet& sheet, int col, BytesView name)
{
    // Column 0 holds the labels and has no name.
    if (col < 1 || col >= sheet.colCount()) throw SheetError(kIndexOutOfRange);
    SheetRecorder rec(sheet, kRenameColumnStepName);
    rec.changeCell(col, 0, name);
    return rec.finishOrNothing();
}

std::string_view cellEditStepName(int col, int row)
{
    // The corner cell (0,0) counts as a plain cell edit.
    return row == 0 && col > 0 ? kRenameColumnStepName : kEditCellStepName;
}
