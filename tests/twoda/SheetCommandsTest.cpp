/*
 * Tests runSheetCommand, which applies a SheetCommand at a given column and row and returns a
 * SheetStep whose undo puts the sheet back, together with sheetCommandQuestion and the command
 * texts. Sheets come from sheetOf or sheetFromRows and are compared with expectState or rowsOf.
 * Each command case runs forward, then is undone and run again. A position outside the sheet
 * throws SheetError and leaves the rows as they were, and only deleting row 0 or column 0 asks a
 * question.
 */
#include "Sheet.h"
#include "SheetCommands.h"
#include "SheetError.h"
#include "SheetRows.h"
#include "SheetState.h"
#include "TwoDaTexts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

using namespace twoda::text;

namespace {

using Cell = SheetState::Cell;

// Four rows by three columns: a header with corner " " and names A and B, then data rows labelled
// 0 to 2. Valid places are therefore columns 0 to 2 and rows 0 to 3.
const SheetRows kThreeRows = {{" ", "A", "B"}, {"0", "a0", "b0"}, {"1", "a1", "b1"}, {"2", "a2", "b2"}};

// A command run at the sheet's current cell, as the window runs it.
struct CommandCase {
    const char* name;
    SheetState before;
    SheetCommand command;
    SheetState after;
};

class SheetCommandRun : public ::testing::TestWithParam<CommandCase> {};

TEST_P(SheetCommandRun, ChangesTheSheetAsTheCommandSays)
{
    Sheet sheet = sheetOf(GetParam().before);
    // The command runs at the current cell that the before state sets up.
    runSheetCommand(sheet, GetParam().command, sheet.col(), sheet.row());
    expectState(sheet, GetParam().after);
}

TEST_P(SheetCommandRun, WhatItReportsTakesItBack)
{
    Sheet sheet = sheetOf(GetParam().before);
    // Every case here expects a step back, because the pointer is used without a check.
    std::unique_ptr<SheetStep> step = runSheetCommand(sheet, GetParam().command, sheet.col(), sheet.row());
    step->undo(sheet);
    expectState(sheet, GetParam().before);
    // Running it again after taking it back gives the same sheet.
    runSheetCommand(sheet, GetParam().command, sheet.col(), sheet.row());
    expectState(sheet, GetParam().after);
}

// Worked cases: a sheet labelled "x","17" has three rows, so the appended label is "2". Deleting
// row 2 of x,y,z,w keeps "x" and relabels every later row as its new row minus one, giving
// "1","2". Deleting row 0 also removes the first data row, and the header becomes empty cells.
// Deleting the last row or column moves the current cell up or left by one. An empty new sheet
// still gets label "0" or a "****" column.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetCommandRun,
    ::testing::Values(
        CommandCase{"AppendRowIsLabelledWithTheNextNumber", {kThreeRows, 1, 1, {1, 1}}, SheetCommand::AppendRow,
                    {{{" ", "A", "B"}, {"0", "a0", "b0"}, {"1", "a1", "b1"}, {"2", "a2", "b2"}, {"3", "****", "****"}}, 1, 1, {1, 1}}},
        CommandCase{"AppendRowLabelFollowsTheRowCountNotTheLabels", {{{" ", "A"}, {"x", "1"}, {"17", "2"}}}, SheetCommand::AppendRow,
                    {{{" ", "A"}, {"x", "1"}, {"17", "2"}, {"2", "****"}}}},
        CommandCase{"AppendRowOnANewSheet", {{{""}}}, SheetCommand::AppendRow, {{{""}, {"0"}}}},
        CommandCase{"AppendColumnNamesItWithThePlaceholder", {kThreeRows, 1, 2, {2, 3}}, SheetCommand::AppendColumn,
                    {{{" ", "A", "B", "****"}, {"0", "a0", "b0", "****"}, {"1", "a1", "b1", "****"}, {"2", "a2", "b2", "****"}}, 1, 2, {2, 3}}},
        CommandCase{"AppendColumnOnANewSheet", {{{""}}}, SheetCommand::AppendColumn, {{{"", "****"}}}},
        CommandCase{"BlankCell", {kThreeRows, 0, 0, {2, 2}}, SheetCommand::BlankCell,
                    {{{" ", "A", "B"}, {"0", "a0", "b0"}, {"1", "a1", "****"}, {"2", "a2", "b2"}}, 0, 0, {2, 2}}},
        CommandCase{"BlankCellOnTheCorner", {kThreeRows}, SheetCommand::BlankCell,
                    {{{"****", "A", "B"}, {"0", "a0", "b0"}, {"1", "a1", "b1"}, {"2", "a2", "b2"}}}},
        CommandCase{"BlankCellOnALabel", {kThreeRows, 0, 0, {0, 3}}, SheetCommand::BlankCell,
                    {{{" ", "A", "B"}, {"0", "a0", "b0"}, {"1", "a1", "b1"}, {"****", "a2", "b2"}}, 0, 0, {0, 3}}},
        CommandCase{"BlankRowKeepsTheLabel", {kThreeRows, 0, 0, {1, 2}}, SheetCommand::BlankRow,
                    {{{" ", "A", "B"}, {"0", "a0", "b0"}, {"1", "****", "****"}, {"2", "a2", "b2"}}, 0, 0, {1, 2}}},
        CommandCase{"BlankRowOnTheHeaderOverwritesTheNames", {kThreeRows, 0, 0, {2, 0}}, SheetCommand::BlankRow,
                    {{{" ", "****", "****"}, {"0", "a0", "b0"}, {"1", "a1", "b1"}, {"2", "a2", "b2"}}, 0, 0, {2, 0}}},
        CommandCase{"BlankRowOnOneColumnChangesNothing", {{{" "}, {"0"}}, 0, 0, {0, 1}}, SheetCommand::BlankRow,
                    {{{" "}, {"0"}}, 0, 0, {0, 1}}},
        CommandCase{"BlankColumnKeepsTheName", {kThreeRows, 1, 0, {2, 1}}, SheetCommand::BlankColumn,
                    {{{" ", "A", "B"}, {"0", "a0", "****"}, {"1", "a1", "****"}, {"2", "a2", "****"}}, 1, 0, {2, 1}}},
        CommandCase{"BlankColumnOnTheLabelsOverwritesThem", {kThreeRows, 0, 0, {0, 1}}, SheetCommand::BlankColumn,
                    {{{" ", "A", "B"}, {"****", "a0", "b0"}, {"****", "a1", "b1"}, {"****", "a2", "b2"}}, 0, 0, {0, 1}}},
        CommandCase{"BlankColumnOnOneRowChangesNothing", {{{" ", "A", "B"}}, 0, 0, {1, 0}}, SheetCommand::BlankColumn,
                    {{{" ", "A", "B"}}, 0, 0, {1, 0}}},
        CommandCase{"DeleteRowMovesTheRowsBelowUpAndRenumbers",
                    {{{" ", "A"}, {"0", "a"}, {"1", "b"}, {"2", "c"}, {"3", "d"}, {"4", "e"}}, 1, 0, {1, 3}}, SheetCommand::DeleteRow,
                    {{{" ", "A"}, {"0", "a"}, {"1", "b"}, {"2", "d"}, {"3", "e"}}, 1, 0, {1, 3}}},
        CommandCase{"DeleteRowRenumbersFromTheDeletedRowOnly",
                    {{{" ", "A"}, {"x", "a"}, {"y", "b"}, {"z", "c"}, {"w", "d"}}, 1, 1, {1, 2}}, SheetCommand::DeleteRow,
                    {{{" ", "A"}, {"x", "a"}, {"1", "c"}, {"2", "d"}}, 1, 1, {1, 2}}},
        CommandCase{"DeleteLastRowMovesTheCurrentCellUp", {kThreeRows, 1, 0, {2, 3}}, SheetCommand::DeleteRow,
                    {{{" ", "A", "B"}, {"0", "a0", "b0"}, {"1", "a1", "b1"}}, 1, 0, {2, 2}}},
        CommandCase{"DeleteRowZeroTakesTheFirstDataRowWithIt", {{{" ", "A", "B"}, {"x", "a0", "b0"}, {"y", "a1", "b1"}, {"z", "a2", "b2"}}, 0, 0, {1, 0}},
                    SheetCommand::DeleteRow, {{{"", "", ""}, {"0", "a1", "b1"}, {"1", "a2", "b2"}}, 0, 0, {1, 0}}},
        CommandCase{"DeleteTheOnlyRowEmptiesIt", {{{" ", "A", "B"}}, 0, 1, {2, 0}}, SheetCommand::DeleteRow,
                    {{{"", "", ""}}, 0, 1, {2, 0}}},
        CommandCase{"DeleteTheLastDataRowUnderAFrozenHeaderUnfreezesIt", {{{" ", "A", "B"}, {"0", "a", "b"}}, 1, 1, {2, 1}},
                    SheetCommand::DeleteRow, {{{" ", "A", "B"}}, 0, 1, {1, 0}}},
        CommandCase{"DeleteColumnMovesTheColumnsRightOfItLeftWithTheirNames",
                    {{{" ", "A", "B", "C"}, {"x", "a", "b", "c"}, {"y", "d", "e", "f"}}, 1, 0, {2, 2}}, SheetCommand::DeleteColumn,
                    {{{" ", "A", "C"}, {"x", "a", "c"}, {"y", "d", "f"}}, 1, 0, {2, 2}}},
        CommandCase{"DeleteLastColumnMovesTheCurrentCellLeft", {kThreeRows, 1, 0, {2, 2}}, SheetCommand::DeleteColumn,
                    {{{" ", "A"}, {"0", "a0"}, {"1", "a1"}, {"2", "a2"}}, 1, 0, {1, 2}}},
        CommandCase{"DeleteColumnZeroTakesTheFirstDataColumnWithIt", {kThreeRows, 1, 0, {0, 2}}, SheetCommand::DeleteColumn,
                    {{{"", "B"}, {"", "b0"}, {"", "b1"}, {"", "b2"}}, 1, 0, {0, 2}}},
        CommandCase{"DeleteTheOnlyColumnEmptiesIt", {{{" "}, {"0"}, {"1"}}, 1, 0, {0, 1}}, SheetCommand::DeleteColumn,
                    {{{""}, {""}, {""}}, 1, 0, {0, 1}}},
        CommandCase{"DeleteAColumnDownToTheFrozenCountLowersIt",
                    {{{" ", "A", "B"}, {"0", "a", "b"}, {"1", "c", "d"}}, 1, 2, {2, 2}}, SheetCommand::DeleteColumn,
                    {{{" ", "A"}, {"0", "a"}, {"1", "c"}}, 1, 1, {1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Positions the CLI may name that are not in the sheet at that moment.
struct OutsideCase {
    const char* name;
    SheetCommand command;
    Cell at;
};

class SheetCommandOutside : public ::testing::TestWithParam<OutsideCase> {};

// Whether or not it throws, the rows have to equal kThreeRows afterwards.
TEST_P(SheetCommandOutside, IsRefusedAndChangesNothing)
{
    Sheet sheet = sheetFromRows(kThreeRows);
    try {
        runSheetCommand(sheet, GetParam().command, GetParam().at.first, GetParam().at.second);
        ADD_FAILURE() << "no error";
    } catch (const SheetError& e) {
        EXPECT_STREQ(e.what(), "Grid index out of range");
    }
    EXPECT_EQ(rowsOf(sheet), kThreeRows);
}

// Column 3 and row 4 lie one past the sheet's last column and row, and -1 lies before the first.
INSTANTIATE_TEST_SUITE_P(Cases, SheetCommandOutside,
                         ::testing::Values(OutsideCase{"BlankCellRight", SheetCommand::BlankCell, {3, 0}},
                                           OutsideCase{"BlankCellBelow", SheetCommand::BlankCell, {0, 4}},
                                           OutsideCase{"BlankCellLeft", SheetCommand::BlankCell, {-1, 1}},
                                           OutsideCase{"BlankRowAbove", SheetCommand::BlankRow, {0, -1}},
                                           OutsideCase{"BlankRowBelow", SheetCommand::BlankRow, {0, 4}},
                                           OutsideCase{"BlankColumnRight", SheetCommand::BlankColumn, {3, 0}},
                                           OutsideCase{"DeleteRowBelow", SheetCommand::DeleteRow, {0, 4}},
                                           OutsideCase{"DeleteColumnRight", SheetCommand::DeleteColumn, {3, 0}},
                                           OutsideCase{"DeleteColumnLeft", SheetCommand::DeleteColumn, {-1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SheetCommand, RowCommandsLookOnlyAtTheRowAndColumnCommandsOnlyAtTheColumn)
{
    Sheet sheet = sheetFromRows(kThreeRows);
    // The column 99 is ignored here: data row 1 (label "0") is blanked. Row -7 is ignored for
    // BlankColumn, and AppendRow uses neither place, so it adds a row labelled "3".
    runSheetCommand(sheet, SheetCommand::BlankRow, 99, 1);
    runSheetCommand(sheet, SheetCommand::BlankColumn, 2, -7);
    runSheetCommand(sheet, SheetCommand::AppendRow, -1, -1);
    EXPECT_EQ(rowsOf(sheet), (SheetRows{{" ", "A", "B"}, {"0", "****", "****"}, {"1", "a1", "****"}, {"2", "a2", "****"}, {"3", "****", "****"}}));
}

TEST(SheetCommand, RepeatedDeletesKeepTheLabelsInStepWithTheRows)
{
    SheetRows rows = {{" ", "A"}};
    // 2000 data rows labelled "old0" and on, each holding its own index.
    for (int r = 0; r < 2000; ++r) rows.push_back({"old" + std::to_string(r), std::to_string(r)});
    Sheet sheet = sheetFromRows(rows);
    // Deleting row 1, then 2, then 3 and so on removes data 0, 2, 4 and so on, because each
    // deletion moves the next item up into the row just passed. The first deletion already
    // relabels every row from row 1 down.
    for (int i = 0; i < 500; ++i) runSheetCommand(sheet, SheetCommand::DeleteRow, 0, 1 + i);
    ASSERT_EQ(sheet.rowCount(), 1501);
    for (int r = 1; r < sheet.rowCount(); ++r) {
        // Every other row went: data rows 1, 3, 5, ... up to 999 stay, then all the rest.
        int original = r <= 500 ? 2 * r - 1 : r + 499;
        // After that first deletion, every label is its row minus one; for example row 501 holds
        // data 1000 under label "500".
        ASSERT_EQ(sheet.cell(0, r), std::to_string(r - 1)) << r;
        ASSERT_EQ(sheet.cell(1, r), std::to_string(original)) << r;
    }
}

struct QuestionCase {
    const char* name;
    SheetCommand command;
    Cell at;
    // nullopt means the command runs without asking.
    std::optional<std::string_view> question;
};

class SheetCommandQuestion : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(SheetCommandQuestion, IsAskedOnlyBeforeDeletingTheHeaderRowOrTheLabelColumn)
{
    EXPECT_EQ(sheetCommandQuestion(GetParam().command, GetParam().at.first, GetParam().at.second), GetParam().question);
}

// Only the position decides: DeleteColumn at column 0 asks even at row 3, DeleteRow at row 0 asks
// at any column, and blanking or appending at the corner never asks.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetCommandQuestion,
    ::testing::Values(QuestionCase{"DeleteHeaderRow", SheetCommand::DeleteRow, {2, 0}, kDeleteHeaderRowQuestion},
                      QuestionCase{"DeleteDataRow", SheetCommand::DeleteRow, {0, 1}, std::nullopt},
                      QuestionCase{"DeleteLabelColumn", SheetCommand::DeleteColumn, {0, 3}, kDeleteLabelColumnQuestion},
                      QuestionCase{"DeleteDataColumn", SheetCommand::DeleteColumn, {1, 0}, std::nullopt},
                      QuestionCase{"BlankHeaderRow", SheetCommand::BlankRow, {0, 0}, std::nullopt},
                      QuestionCase{"BlankLabelColumn", SheetCommand::BlankColumn, {0, 0}, std::nullopt},
                      QuestionCase{"AppendRowAtTheCorner", SheetCommand::AppendRow, {0, 0}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SheetCommand, FrozenHeaderOrColumnsMeanTheDeletesNeverAsk)
{
    // The current cell is never frozen, so the window never has row 0 or
    // column 0 to ask about.
    Sheet sheet = sheetFromRows(kThreeRows);
    sheet.setFixedRows(1);
    sheet.setFixedCols(1);
    // setCurrentCell throws SheetError for a frozen cell, and those places are skipped, so only
    // cells the window can hold as current are asked about.
    for (int c = 0; c < sheet.colCount(); ++c)
        for (int r = 0; r < sheet.rowCount(); ++r) {
            try {
                sheet.setCurrentCell(c, r);
            } catch (const SheetError&) {
                continue;
            }
            EXPECT_EQ(sheetCommandQuestion(SheetCommand::DeleteRow, sheet.col(), sheet.row()), std::nullopt);
            EXPECT_EQ(sheetCommandQuestion(SheetCommand::DeleteColumn, sheet.col(), sheet.row()), std::nullopt);
        }
}

TEST(SheetCommand, ItemTextsFollowTheCommandNumbers)
{
    // The text table has one entry per command and is indexed by the command's enum value.
    ASSERT_EQ(std::size(kSheetCommandTexts), static_cast<std::size_t>(kSheetCommandCount));
    EXPECT_EQ(kSheetCommandTexts[static_cast<int>(SheetCommand::AppendRow)], "Append row");
    EXPECT_EQ(kSheetCommandTexts[static_cast<int>(SheetCommand::BlankColumn)], "Blank entire column");
    EXPECT_EQ(kSheetCommandTexts[static_cast<int>(SheetCommand::DeleteColumn)], "Delete column (dangerous)");
}

} // namespace
