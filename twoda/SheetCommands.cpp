#include "SheetCommands.h"

#include "Placeholder.h"
#include "Sheet.h"
#include "SheetBlockEdits.h"
#include "SheetError.h"
#include "SheetLabels.h"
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

// Sets count cells from (col, row), going down or right, to text. The step
// is made whatever the cells held, so they are not read to compare.
void fill(SheetRecorder& rec, int col, int row, bool down, int count, BytesView text)
{
    if (count > 0)
        fillBlock(rec, {col, row, down ? col : col + count - 1, down ? row + count - 1 : row}, text, SameText::Recorded);
}

void appendRow(SheetRecorder& rec)
{
    const int rows = rec.sheet().rowCount();
    if (rows == std::numeric_limits<int>::max()) throw SheetError(kIndexOutOfRange);
    std::vector<BytesView> cells(static_cast<std::size_t>(rec.sheet().colCount()), kPlaceholder);
    cells[0] = rec.numberText(rows - 1);
    rec.insertRow(rows, cells);
}

void appendColumn(SheetRecorder& rec)
{
    const int cols = rec.sheet().colCount();
    if (cols == std::numeric_limits<int>::max()) throw SheetError(kIndexOutOfRange);
    std::vector<BytesView> cells(static_cast<std::size_t>(rec.sheet().rowCount()), kPlaceholder);
    rec.insertColumn(cols, cells);
}

// Takes out a row (or a column) with what moves into its place. Row 0 (or
// column 0) is then left empty instead, and the only row (or column) is
// emptied, since the count stays at least 1.
void deleteLine(SheetRecorder& rec, bool isRow, int at)
{
    const int count = isRow ? rec.sheet().rowCount() : rec.sheet().colCount();
    if (count > 1) {
        if (isRow)
            rec.removeRow(at);
        else
            rec.removeColumn(at);
    }
    if (count == 1 || at == 0)
        fill(rec, 0, 0, !isRow, isRow ? rec.sheet().colCount() : rec.sheet().rowCount(), {});
}

void deleteRow(SheetRecorder& rec, int row)
{
    deleteLine(rec, true, row);
    // Every label from the deleted row's place down is its row number less
    // one, whatever it held; the labels above keep their texts.
    renumberLabels(rec, row, RowsWere::Shifted);
}

} // namespace

std::unique_ptr<SheetStep> runSheetCommand(Sheet& sheet, SheetCommand command, int col, int row)
{
    switch (command) {
    case SheetCommand::AppendRow:
    case SheetCommand::AppendColumn: break;
    case SheetCommand::BlankCell:
        checkCol(sheet, col);
        checkRow(sheet, row);
        break;
    case SheetCommand::BlankRow:
    case SheetCommand::DeleteRow: checkRow(sheet, row); break;
    case SheetCommand::BlankColumn:
    case SheetCommand::DeleteColumn: checkCol(sheet, col); break;
    }
    SheetRecorder rec(sheet, kSheetCommandStepNames[int(command)]);
    switch (command) {
    case SheetCommand::AppendRow: appendRow(rec); break;
    case SheetCommand::AppendColumn: appendColumn(rec); break;
    case SheetCommand::BlankCell: rec.setCell(col, row, kPlaceholder); break;
    case SheetCommand::BlankRow: fill(rec, 1, row, false, sheet.colCount() - 1, kPlaceholder); break;
    case SheetCommand::BlankColumn: fill(rec, col, 1, true, sheet.rowCount() - 1, kPlaceholder); break;
    case SheetCommand::DeleteRow: deleteRow(rec, row); break;
    case SheetCommand::DeleteColumn: deleteLine(rec, false, col); break;
    }
    return rec.finish();
}

std::optional<std::string_view> sheetCommandQuestion(SheetCommand command, int col, int row)
{
    if (command == SheetCommand::DeleteRow && row == 0) return kDeleteHeaderRowQuestion;
    if (command == SheetCommand::DeleteColumn && col == 0) return kDeleteLabelColumnQuestion;
    return std::nullopt;
}
