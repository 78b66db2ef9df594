#pragma once

#include "SheetStep.h"

#include <memory>

#include <optional>
#include <string_view>

class Sheet;

// The structural edits of the 2DA editor, numbered as the window's command
// list shows them (kSheetCommandTexts).
enum class SheetCommand {
    AppendRow = 0,
    AppendColumn = 1,
    BlankCell = 2,
    BlankRow = 3,
    BlankColumn = 4,
    DeleteRow = 5,
    DeleteColumn = 6,
};
inline constexpr int kSheetCommandCount = 7;

// Runs a command at the cell (col, row), which the window takes from the
// sheet's current cell:
//  - Append row: a last row labelled with the number of the rows before it
//    less one, its other cells "****". Append column: a last column of
//    "****", its name included.
//  - Blank cell: the cell becomes "****". Blank entire row: the row's cells
//    but the label. Blank entire column: the column's cells but the name.
//  - Delete row: the rows below move up and every label from row on becomes
//    its row number less one; deleting row 0 leaves row 0 empty, so that the
//    first data row goes with the header. Delete column: the columns to the
//    right move left; deleting column 0 leaves column 0 empty, so that the
//    first data column goes with the labels. On the only row or column, the
//    row or column is emptied.
// Fewer rows or columns lower a frozen count that no longer fits to count - 1
// and bring the current cell inside, as setRowCount and setColCount do.
// Append commands ignore the cell; the others look only at the row or the
// column they act on. Throws SheetError "Grid index out of range", changing
// nothing, when that row or column is outside the sheet. Asks nothing: the
// window asks sheetCommandQuestion first. Returns the step it made; the
// sheet's observers hear of it once.
std::unique_ptr<SheetStep> runSheetCommand(Sheet& sheet, SheetCommand command, int col, int row);

// The question the window asks (caption "Вопрос", Yes and No) before running
// the command at (col, row), or nothing when it asks none: deleting the
// header row or the label column.
std::optional<std::string_view> sheetCommandQuestion(SheetCommand command, int col, int row);
