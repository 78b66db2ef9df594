#include "SheetCommands.h"

#include "Placeholder.h"
#include "Sheet.h"
#include "SheetError.h"
#include "TwoDaTexts.h"

#include <algorithm>
#include <limits>
#include <vector>

using namespace twoda::text;

namespace {

const std::string kIndexOutOfRange(kIndexOutOfRangeText);

void checkRow(const Sheet& sheet, int row)
{
    if (row < 0 || row >= sheet.rowCount()) throw SheetError(kIndexOutOfRange);
}

void checkCol(const Sheet& sheet, int col)
{
    if (col < 0 || col >= sheet.colCount()) throw SheetError(kIndexOutOfRange);
}

// Sets count cells from (col, row), going down or right, to text, recording
// what they held.
void overwrite(SheetChange& change, Sheet& sheet, int col, int row, bool down, int count, BytesView text)
{
    recordOverwrite(change, sheet, col, row, down, count);
    for (int i = 0; i < count; ++i) {
        if (down)
            sheet.setCell(col, row + i, text);
        else
            sheet.setCell(col + i, row, text);
    }
}

void appendRow(SheetChange& change, Sheet& sheet)
{
    int rows = sheet.rowCount();
    if (rows == std::numeric_limits<int>::max()) throw SheetError(kIndexOutOfRange);
    std::vector<BytesView> cells(static_cast<std::size_t>(sheet.colCount()), kPlaceholder);
    cells[0] = sheet.numberText(rows - 1);
    sheet.insertRow(rows, cells);
    change.shape = SheetChange::Shape::RowInserted;
    change.index = rows;
}

void appendColumn(SheetChange& change, Sheet& sheet)
{
    int cols = sheet.colCount();
    if (cols == std::numeric_limits<int>::max()) throw SheetError(kIndexOutOfRange);
    std::vector<BytesView> cells(static_cast<std::size_t>(sheet.rowCount()), kPlaceholder);
    sheet.insertColumn(cols, cells);
    change.shape = SheetChange::Shape::ColumnInserted;
    change.index = cols;
}

// Takes out a row (or a column) with what moves into its place. Row 0 (or
// column 0) is then left empty instead, and the only row (or column) is
// emptied, since the count stays at least 1.
void deleteLine(SheetChange& change, Sheet& sheet, bool isRow, int at)
{
    int count = isRow ? sheet.rowCount() : sheet.colCount();
    if (count > 1) {
        change.removed = isRow ? sheet.removeRow(at) : sheet.removeColumn(at);
        change.shape = isRow ? SheetChange::Shape::RowRemoved : SheetChange::Shape::ColumnRemoved;
        change.index = at;
    }
    if (count == 1 || at == 0) overwrite(change, sheet, 0, 0, !isRow, isRow ? sheet.colCount() : sheet.rowCount(), {});
}

void deleteRow(SheetChange& change, Sheet& sheet, int row)
{
    deleteLine(change, sheet, true, row);
    // Every label from the deleted row's place down is its row number less
    // one, whatever it held; the labels above keep their texts.
    int first = std::max(row, 1);
    int rows = sheet.rowCount();
    recordOverwrite(change, sheet, 0, first, true, rows - first);
    for (int r = first; r < rows; ++r) sheet.setCell(0, r, sheet.numberText(r - 1));
}

} // namespace

SheetChange runSheetCommand(Sheet& sheet, SheetCommand command, int col, int row)
{
    Sheet::Batch batch(sheet);
    SheetChange change = startSheetChange(sheet);
    switch (command) {
    case SheetCommand::AppendRow: appendRow(change, sheet); break;
    case SheetCommand::AppendColumn: appendColumn(change, sheet); break;
    case SheetCommand::BlankCell:
        checkCol(sheet, col);
        checkRow(sheet, row);
        overwrite(change, sheet, col, row, false, 1, kPlaceholder);
        break;
    case SheetCommand::BlankRow:
        checkRow(sheet, row);
        overwrite(change, sheet, 1, row, false, sheet.colCount() - 1, kPlaceholder);
        break;
    case SheetCommand::BlankColumn:
        checkCol(sheet, col);
        overwrite(change, sheet, col, 1, true, sheet.rowCount() - 1, kPlaceholder);
        break;
    case SheetCommand::DeleteRow:
        checkRow(sheet, row);
        deleteRow(change, sheet, row);
        break;
    case SheetCommand::DeleteColumn:
        checkCol(sheet, col);
        deleteLine(change, sheet, false, col);
        break;
    }
    return change;
}

std::optional<std::string_view> sheetCommandQuestion(SheetCommand command, int col, int row)
{
    if (command == SheetCommand::DeleteRow && row == 0) return kDeleteHeaderRowQuestion;
    if (command == SheetCommand::DeleteColumn && col == 0) return kDeleteLabelColumnQuestion;
    return std::nullopt;
}
