/*
 * Checks whether a rectangular block of cell texts fits at a place, then writes it as one recorded
 * undo step; pasteRefusal is meant to be asked before writeBlock.
 */
#include "SheetPaste.h"

#include "CellText.h"
#include "Sheet.h"
#include "SheetError.h"
#include "TextFormat.h"
#include "TwoDaTexts.h"

using namespace twoda::text;

std::optional<std::string> pasteRefusal(const Sheet& sheet, int col, int row, std::size_t rows, std::size_t cols)
{
    // Example: a sheet of 10 rows and row 8 gives room for 2 rows, so a 3-row block is refused.
    const std::size_t roomRows = row < sheet.rowCount() ? std::size_t(sheet.rowCount() - row) : 0;
    const std::size_t roomCols = col < sheet.colCount() ? std::size_t(sheet.colCount() - col) : 0;
    const bool frozen = col < sheet.fixedCols() || row < sheet.fixedRows();
    // An empty block is refused too, with the too-large wording.
    if (!frozen && rows <= roomRows && cols <= roomCols && rows > 0 && cols > 0) return std::nullopt;
    return fillIn(frozen ? kPasteIntoFrozenText : kPasteTooLargeText,
                  {std::to_string(rows), std::to_string(cols), std::to_string(roomRows), std::to_string(roomCols)});
}

std::unique_ptr<SheetStep> writeBlock(Sheet& sheet, int col, int row, const CellBlock& block)
{
    // Every text is looked at before the first is written: a block is
    // pasted whole or not at all.
    for (std::size_t r = 0; r < block.size(); ++r)
        for (std::size_t c = 0; c < block[r].size(); ++c)
            if (std::optional<std::string_view> problem = cellTextProblem(block[r][c]))
                throw CellTextError(cellRefusalText(col + int(c), row + int(r), *problem));
    // The recorder gathers every setCell into the single step that finish returns.
    SheetRecorder rec(sheet, kPasteStepName);
    for (std::size_t r = 0; r < block.size(); ++r)
        for (std::size_t c = 0; c < block[r].size(); ++c) rec.setCell(col + int(c), row + int(r), block[r][c]);
    return rec.finish();
}
