/*
 * Checks, writes and replays sheet changes for the history. pasteRefusal decides whether a block
 * fits, and writeBlock writes it and returns what it overwrote. An edit step keeps its texts from
 * before and after; command and paste steps keep a SheetChange. Undo writes the old text back or
 * reverts the change. Redo writes the new text, runs the command again or writes the pasted texts
 * again. Each replay runs in one Sheet::Batch.
 */
#include "SheetHistory.h"

#include "CellText.h"
#include "Sheet.h"
#include "TextFormat.h"
#include "SheetError.h"
#include "TwoDaTexts.h"

using namespace twoda::text;

namespace {

// The current cell goes back to where the change happened, unless that
// cell has been frozen since.
void goTo(Sheet& sheet, int col, int row)
{
    // A cell that is now frozen or outside the sheet, after lines were removed or the frozen
    // counts grew, leaves the current cell where it is.
    if (col < sheet.fixedCols() || row < sheet.fixedRows() || col >= sheet.colCount() || row >= sheet.rowCount())
        return;
    sheet.setCurrentCell(col, row);
}

} // namespace

std::optional<std::string> pasteRefusal(const Sheet& sheet, int col, int row, std::size_t rows, std::size_t cols)
{
    // Room is 0 when the corner lies past the edge, which avoids a negative size. With 10 rows and
    // a corner at row 7 the room is 3, so a block of 4 rows is refused.
    const std::size_t roomRows = row < sheet.rowCount() ? std::size_t(sheet.rowCount() - row) : 0;
    const std::size_t roomCols = col < sheet.colCount() ? std::size_t(sheet.colCount() - col) : 0;
    const bool frozen = col < sheet.fixedCols() || row < sheet.fixedRows();
    // An empty block, with 0 rows or 0 columns, is refused too.
    if (!frozen && rows <= roomRows && cols <= roomCols && rows > 0 && cols > 0) return std::nullopt;
    // A frozen corner takes precedence over size. The four numbers fill the message's blanks in
    // this order.
    return fillIn(frozen ? kPasteIntoFrozenText : kPasteTooLargeText,
                  {std::to_string(rows), std::to_string(cols), std::to_string(roomRows), std::to_string(roomCols)});
}

SheetChange writeBlock(Sheet& sheet, int col, int row, const CellBlock& block)
{
    // Every text is looked at before the first is written: a block is
    // pasted whole or not at all.
    for (std::size_t r = 0; r < block.size(); ++r)
        for (std::size_t c = 0; c < block[r].size(); ++c)
            if (std::optional<std::string_view> problem = cellTextProblem(block[r][c]))
                throw CellTextError(cellRefusalText(col + int(c), row + int(r), *problem));
    // The batch and change start only after every text has passed, so a refused block leaves no
    // trace.
    Sheet::Batch batch(sheet);
    SheetChange change = startSheetChange(sheet);
    for (std::size_t r = 0; r < block.size(); ++r) {
        const int at = row + int(r);
        // Recorded before the row is written, so the change keeps the old texts across the block's
        // width.
        recordOverwrite(change, sheet, col, at, false, int(block[r].size()));
        for (std::size_t c = 0; c < block[r].size(); ++c) sheet.setCell(col + int(c), at, block[r][c]);
    }
    return change;
}

SheetStep SheetStep::editCell(int col, int row, BytesView before, BytesView after)
{
    SheetStep step;
    step.kind_ = Kind::EditCell;
    step.col_ = col;
    step.row_ = row;
    step.before_ = before;
    step.after_ = after;
    return step;
}

SheetStep SheetStep::command(SheetCommand command, int col, int row, SheetChange change)
{
    SheetStep step;
    step.kind_ = Kind::Command;
    step.command_ = command;
    step.col_ = col;
    step.row_ = row;
    // Command and paste steps hold their change behind a shared pointer, so copies of a step share
    // it.
    step.detail_ = std::make_shared<Detail>(Detail{std::move(change), {}, 0});
    return step;
}

SheetStep SheetStep::paste(const Sheet& sheet, int col, int row, std::size_t rows, std::size_t cols,
                           SheetChange change)
{
    SheetStep step;
    step.kind_ = Kind::Paste;
    step.col_ = col;
    step.row_ = row;
    auto detail = std::make_shared<Detail>(Detail{std::move(change), {}, cols});
    detail->pasted.reserve(rows * cols);
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < cols; ++c) detail->pasted.push_back(sheet.cell(col + int(c), row + int(r)));
    step.detail_ = std::move(detail);
    return step;
}

void SheetStep::undo(Sheet& sheet) const
{
    Sheet::Batch batch(sheet);
    if (kind_ == Kind::EditCell) {
        sheet.setCell(col_, row_, before_);
        goTo(sheet, col_, row_);
        return;
    }
    // Command and paste steps are both undone by reverting their change; the current cell is left
    // where revertSheetChange leaves it.
    revertSheetChange(sheet, detail_->change);
}

void SheetStep::redo(Sheet& sheet) const
{
    Sheet::Batch batch(sheet);
    switch (kind_) {
    case Kind::EditCell:
        sheet.setCell(col_, row_, after_);
        break;
    case Kind::Command:
        runSheetCommand(sheet, command_, col_, row_);
        return; // the command leaves the current cell where it leaves it
    case Kind::Paste:
        for (std::size_t i = 0; i < detail_->pasted.size(); ++i)
            sheet.setCell(col_ + int(i % detail_->cols), row_ + int(i / detail_->cols), detail_->pasted[i]);
        break;
    }
    goTo(sheet, col_, row_);
}

std::string_view SheetStep::name() const
{
    switch (kind_) {
    case Kind::EditCell: return kEditCellStepName;
    case Kind::Paste: return kPasteStepName;
    case Kind::Command: break;
    }
    // Indexed by the command's enum value, so the table must follow SheetCommand's order.
    return kSheetCommandStepNames[int(command_)];
}
