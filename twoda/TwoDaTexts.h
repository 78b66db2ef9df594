#pragma once

#include <string_view>

namespace twoda::text {

// The 2DA format's messages to the user, in UTF-8; the window shows them as
// they are.

// Put before the description of why a data line could not be added.
inline constexpr std::string_view kAddRowFailedText =
    "Ошибка добавления строки в таблицу. Возможно неформатный 2да файл, строка будет пропущена. "
    "Сообщение системы:\n";
// The description for a data line with more cells than the sheet has columns.
inline constexpr std::string_view kTooManyCellsText = "List index out of bounds (-1)";
// What a reader's report says of a line with more cells than columns.
inline constexpr std::string_view kTooManyCellsReason = "it has more cells than the header line has columns";
// A 0x00 byte ends a file's text; %1 the bytes before it, %2 its line.
inline constexpr std::string_view kTextAfterNulText =
    "the text after byte %1 (line %2) was not read: it follows a NUL byte";
// The file to write cannot be created (or, followed by a line with the
// system's description, cannot be written to the end).
inline constexpr std::string_view kWriteOpenFailedText = "Ошибка при открытии файла для записи.";

// The sheet container's wrong index, in DeleteGrid and in GetGrid (the two
// differ by the full stop).
inline constexpr std::string_view kDeleteGridIndexText = "Выход за границы массива.";
inline constexpr std::string_view kGetGridIndexText = "Выход за границы массива";

// The 2DA editor window.
inline constexpr std::string_view kQuestionCaption = "Вопрос";
inline constexpr std::string_view kWindowCaption = "2da edit window";
inline constexpr std::string_view kNewHint = "Новый файл";
inline constexpr std::string_view kOpenHint = "Открыть 2da-файл";
inline constexpr std::string_view kSaveHint = "Сохранить";
inline constexpr std::string_view kSaveAsHint = "Сохранить как...";
inline constexpr std::string_view kCloseTabCaption = "X";
inline constexpr std::string_view kCloseTabHint = "Закрыть";
inline constexpr std::string_view kCommandListHint = "Действие для выполнения";
inline constexpr std::string_view kDoItCaption = "Do it!";
inline constexpr std::string_view kDoItHint = "Выполнить";
inline constexpr std::string_view kFixateHeaderCaption = "Fixate Header";
inline constexpr std::string_view kFixateLabel = "Fixate";
inline constexpr std::string_view kLeftColumnsLabel = "left columns";
inline constexpr std::string_view kOpenDialogTitle = "Select *.2da files to open...";
inline constexpr std::string_view kSaveDialogTitle = "Save As...";
inline constexpr std::string_view kTwoDaFilter = "2da files (*.2da)|*.2da|All files (*.*)|*.*";
inline constexpr std::string_view kTwoDaDefaultExt = "2da";
inline constexpr std::string_view kNewSheetName = "new.2da";
// Closing a modified tab: this, '"', the file name, '"', then the second part.
inline constexpr std::string_view kCloseQuestionStart = "Файл ";
inline constexpr std::string_view kCloseQuestionEnd = " был изменен, сохранить изменения?";
// Freezing the header failed; the sheet's own reason follows.
inline constexpr std::string_view kFixateHeaderFailedText =
    "Ошибка фиксирования заголовка в таблице. Возможно, кроме заголовка, в файле больше нет данных."
    "Фиксирование отменено. Сообщение системы:\n";

// Beyond the format's own texts: what the window says where it goes further.
// The details of a box about a line left out: the file, then the line.
inline constexpr std::string_view kLineDetailsFile = "Файл: ";
inline constexpr std::string_view kLineDetailsLine = "Строка: ";
// A file with many lines left out shows this many boxes, then one summary.
inline constexpr int kLineBoxesPerFile = 20;
// The summary: the count follows; the numbers stand in the details.
inline constexpr std::string_view kMoreLinesLeftOutText =
    "Ещё строк файла пропущено, без отдельного сообщения: ";
inline constexpr std::string_view kMoreLinesDetails = "Номера пропущенных строк: ";
// Asked before the first save over a file whose reading left a part of it
// out: %1 the file's name, %2 what was left out (the texts below).
inline constexpr std::string_view kPartNotReadQuestion =
    "Part of \"%1\" was not read when it was opened (%2); saving will remove it from the file. Save anyway?";
inline constexpr std::string_view kOneLineText = "%1 line";
inline constexpr std::string_view kLinesText = "%1 lines";
inline constexpr std::string_view kAndText = " and ";
inline constexpr std::string_view kTextAfterNulByteText = "the text after a NUL byte";
// Files named on the command line or dropped that could not be opened; one
// line per file follows, with the reason.
inline constexpr std::string_view kFilesNotOpenedText = "These files could not be opened:";
// New or Open with the container full; the files not opened stand in the details.
inline constexpr std::string_view kTooManyTabsText = "Одновременно можно открыть не более 1024 файлов.";
inline constexpr std::string_view kFilesNotOpenedDetails = "Не открыты:";
// What no cell may hold, said of a text given for one.
inline constexpr std::string_view kLineBreakInCellText = "holds a line break, which a 2DA cell cannot hold";
inline constexpr std::string_view kZeroInCellText = "holds a zero character, which a 2DA cell cannot hold";
// Text refused for a cell: %1 its column, %2 its row (the header row is row
// 0, the labels column 0), %3 what the text holds.
inline constexpr std::string_view kCellRefusedText = "The text for the cell in column %1, row %2 %3.";
// A sheet of the label column alone: its header line would be blanks only.
inline constexpr std::string_view kLabelsOnlyText =
    "The table has no column besides the row labels: written to a file, its first row would read back as the "
    "column names. Add a column before saving.";
// A character typed into a cell that the code page cannot hold: the
// character, its code, the code page.
inline constexpr std::string_view kCharacterRefusedText =
    "The character \"%1\" (U+%2) cannot be stored in a 2DA file of code page %3; the cell keeps its text.";


// The editing commands, in the order of the window's command list (the
// order of SheetCommand).
inline constexpr std::string_view kSheetCommandTexts[] = {
    "Append row",
    "Append column",
    "Blank cell",
    "Blank entire row",
    "Blank entire column",
    "Delete row (dangerous)",
    "Delete column (dangerous)",
};
// Asked before Delete row on the header row, and before Delete column on the
// label column.
inline constexpr std::string_view kDeleteHeaderRowQuestion = "Вы хотите удалить строку с заголовками. Продолжить?";
inline constexpr std::string_view kDeleteLabelColumnQuestion = "Вы хотите удалить колонку с идентификаторами. Продолжить?";

// Beyond the format and the window: the names of the changes undo and redo
// take back and make again, and the paste's refusals.
inline constexpr std::string_view kEditCellStepName = "Edit cell";
inline constexpr std::string_view kPasteStepName = "Paste";
inline constexpr std::string_view kSheetCommandStepNames[] = {
    "Append row", "Append column", "Blank cell", "Blank entire row", "Blank entire column", "Delete row",
    "Delete column",
};
// The everyday table work: inserting where the user is, the commands on a
// selected block, the sort, renaming a column.
inline constexpr std::string_view kInsertRowStepName = "Insert row";
inline constexpr std::string_view kInsertColumnStepName = "Insert column";
inline constexpr std::string_view kDeleteRowsStepName = "Delete rows";
inline constexpr std::string_view kDeleteColumnsStepName = "Delete columns";
inline constexpr std::string_view kRenameColumnStepName = "Rename column";
inline constexpr std::string_view kBlankCellsStepName = "Blank cells";
inline constexpr std::string_view kCutStepName = "Cut";
inline constexpr std::string_view kFillCellsStepName = "Fill cells";
inline constexpr std::string_view kFillDownStepName = "Fill down";
inline constexpr std::string_view kFillRightStepName = "Fill right";
inline constexpr std::string_view kSortAscendingStepName = "Sort ascending";
inline constexpr std::string_view kSortDescendingStepName = "Sort descending";
// The grid menu's entries for them (each shows its key, if it has one).
inline constexpr std::string_view kInsertRowAboveCaption = "Insert row above";
inline constexpr std::string_view kInsertRowBelowCaption = "Insert row below";
inline constexpr std::string_view kInsertColumnLeftCaption = "Insert column left";
inline constexpr std::string_view kInsertColumnRightCaption = "Insert column right";
inline constexpr std::string_view kBlankCellsCaption = "Blank selected cells";
inline constexpr std::string_view kCutCaption = "Cut";
inline constexpr std::string_view kFillCellsCaption = "Put the typed text into the selected cells";
inline constexpr std::string_view kFillDownCaption = "Fill down";
inline constexpr std::string_view kFillRightCaption = "Fill right";
inline constexpr std::string_view kDeleteRowsCaption = "Delete selected rows";
inline constexpr std::string_view kDeleteColumnsCaption = "Delete selected columns";
inline constexpr std::string_view kSelectAllCaption = "Select all cells";
inline constexpr std::string_view kGoToRowCaption = "Go to row…";
inline constexpr std::string_view kSortAscendingCaption = "Sort ascending by this column";
inline constexpr std::string_view kSortDescendingCaption = "Sort descending by this column";
inline constexpr std::string_view kRenameColumnCaption = "Rename column";
inline constexpr std::string_view kProblemsPanelCaption = "Problems panel";
// Asked before a sort (caption kQuestionCaption, Yes and No).
inline constexpr std::string_view kSortQuestion =
    "Rows are numbered by position; other tables that refer to these rows by number will then point elsewhere. "
    "Sort anyway?";
// The box for a row's label in the tab strip, and the status line's word
// when no row has the label typed (%1).
inline constexpr std::string_view kGoToRowLabel = "Go to row:";
inline constexpr std::string_view kGoToRowHint = "A row's label; Enter makes that row current";
inline constexpr std::string_view kRowNotFoundText = "No row is labelled \"%1\".";
// The problems panel under the grid: its title with the count of the current
// tab's problems (%1), its columns, and its button that hides it.
inline constexpr std::string_view kProblemsTitle = "Problems (%1)";
inline constexpr std::string_view kProblemColumnCaption = "Problem";
inline constexpr std::string_view kProblemDetailsCaption = "Where and what";
inline constexpr std::string_view kHideProblemsHint = "Hide the problems panel";
inline constexpr std::string_view kHideProblemsCaption = "×";
// %1, %2: the block's rows and columns; %3, %4: the room there is.
inline constexpr std::string_view kPasteTooLargeText =
    "The block of %1 x %2 cells does not fit here: from the current cell there is room for %3 x %4 cells. "
    "Nothing was pasted.";
inline constexpr std::string_view kPasteIntoFrozenText =
    "The block of %1 x %2 cells would be written into frozen cells. Nothing was pasted.";
// A character in the clipboard's block the code page cannot hold: the
// character, its code, the code page.
inline constexpr std::string_view kPasteCharacterRefusedText =
    "The character \"%1\" (U+%2) cannot be stored in a 2DA file of code page %3. Nothing was pasted.";

// The grid's own texts for requests it refuses, shown after the window's
// sentences.
inline constexpr std::string_view kIndexOutOfRangeText = "Grid index out of range";
inline constexpr std::string_view kFixedRowsTooBigText = "Fixed row count must be less than row count";
inline constexpr std::string_view kFixedColsTooBigText = "Fixed column count must be less than column count";
// A sheet or a header line larger than memory can address.
inline constexpr std::string_view kTooManyCellsInSheetText = "The table has more cells than this program can hold.";
// A line left out, as a one-line report says it: %1 the line, %2 why.
inline constexpr std::string_view kLineLeftOutText = "line %1 is left out: %2";

// Find and replace in a sheet.

// A search stopped at a cell: %1 its column, %2 its row (the header row is
// row 0, the labels column 0), %3 why.
inline constexpr std::string_view kSearchStoppedAtCellText = "The search stopped at the cell in column %1, row %2: %3.";

// Comparing a tab with a file.
inline constexpr std::string_view kCompareWithFileCaption = "Compare with file…";
inline constexpr std::string_view kCompareDialogTitle = "Select the *.2da file to compare with...";
// %1 the file's name, %2 what its reading would leave out.
inline constexpr std::string_view kCompareNotWholeText =
    "\"%1\" cannot be compared: %2. A comparison never works on part of a file.";
// The status line: %1 the other file's name, %2 the number of differences.
inline constexpr std::string_view kComparedSummaryText =
    "Compared with %1: %2 differences. F8 goes to the next, Shift+F8 to the previous.";
inline constexpr std::string_view kComparedSameText = "Compared with %1: the tables are the same.";
// Follows the summary: %1 the other file's name, %2 the columns' names.
inline constexpr std::string_view kComparedDeletedColumnsText = " Columns only in %1: %2.";
inline constexpr std::string_view kComparisonEndedText = "The comparison with %1 ended with the first edit.";
inline constexpr std::string_view kComparisonDroppedText = "The comparison with %1 is dropped.";
inline constexpr std::string_view kNoComparisonText =
    "No comparison is shown: choose \"Compare with file…\" in the grid's menu first.";
inline constexpr std::string_view kNoDifferenceText = "No difference from %1.";
inline constexpr std::string_view kDifferencesFromStartText = "The last difference was passed: on from the first.";
inline constexpr std::string_view kDifferencesFromEndText = "The first difference was passed: on from the last.";
// Tool tips of the cells: %1 the other file's name, %2 its text.
inline constexpr std::string_view kComparedCellText = "In %1: %2";
inline constexpr std::string_view kComparedNameText = "In %1 this column is named %2";
inline constexpr std::string_view kComparedInsertedRowText = "Not in %1: an inserted row";
inline constexpr std::string_view kComparedInsertedColumnText = "Not in %1: an inserted column";
// %1 the row's label in the other file, %2 its name.
inline constexpr std::string_view kComparedMovedText = "Moved: row %1 in %2";
// Rows below this one that only the other file has; their cells follow.
inline constexpr std::string_view kComparedDeletedRowsText = "Only in %1, below this row:";
inline constexpr std::string_view kComparedMoreDeletedText = "and %1 more rows";

// Columns that hold StrRefs (numbers of talk table entries), and the links
// from their cells to the talk table open in the talk table editor.

// The column name's right-click item (a tick) and the cell's.
inline constexpr std::string_view kColumnHoldsStrRefsCaption = "Column holds StrRefs";
inline constexpr std::string_view kGoToStringCaption = "Go to string";
// A cell's entry: %1 the StrRef, %2 its text (the first 500 characters), %3
// its sound reference, %4 its duration (each kNoneText when it has none).
inline constexpr std::string_view kStrRefEntryTip = "StrRef %1:\n%2\n\nSound: %3\nDuration: %4";
inline constexpr std::string_view kStrRefEntryStatus = "StrRef %1: %2";
inline constexpr std::string_view kNoneText = "(none)";
// Put after a text cut at 500 characters.
inline constexpr std::string_view kTextCutMark = "…";
// %1 the StrRef, %2 the talk table's entry count.
inline constexpr std::string_view kStrRefPastEndText = "StrRef %1 is past the last entry of the talk table (%2 entries).";
inline constexpr std::string_view kStrRefBlankText = "StrRef %1: the entry is blank (no text, sound or duration).";
inline constexpr std::string_view kNoTalkTableText =
    "No talk table is open: open one in the talk table editor to see the texts of StrRefs.";
inline constexpr std::string_view kTalkTableBusyText =
    "The talk table editor is busy; go to the string once it has finished.";
// Go to string on a cell that leads nowhere: %1 the column's name.
inline constexpr std::string_view kNotStrRefColumnText =
    "Column \"%1\" is not marked as holding StrRefs (right-click its name to mark it).";
inline constexpr std::string_view kNoStrRefInCellText =
    "The cell holds no StrRef: a StrRef is a whole number in decimal digits.";

} // namespace twoda::text
