// The everyday table work on the sheet: inserting beside the current cell,
// the commands on a selected block, the sort and renaming a column, each one
// step that takes the sheet back exactly and makes it again exactly.

#include "CellText.h"
#include "CodePage.h"
#include "Sheet.h"
#include "SheetBlockEdits.h"
#include "SheetError.h"
#include "SheetLabels.h"
#include "SheetLineEdits.h"
#include "SheetRows.h"
#include "SheetSort.h"
#include "SheetState.h"
#include "TwoDaTexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

using namespace twoda::text;

namespace {

using Operation = std::function<std::unique_ptr<SheetStep>(Sheet&)>;

// Row 0 is the header with a blank corner, and column 0 holds the labels. That leaves three data
// rows and two data columns.
const SheetRows kThreeRows = {{" ", "A", "B"}, {"0", "a0", "b0"}, {"1", "a1", "b1"}, {"2", "a2", "b2"}};
// Four data rows, three data columns.
const SheetRows kFourByThree = {{" ", "A", "B", "C"},
                                {"0", "a0", "b0", "c0"},
                                {"1", "a1", "b1", "c1"},
                                {"2", "a2", "b2", "c2"},
                                {"3", "a3", "b3", "c3"}};

// The block between two corners, as the grid's selection gives it.
CellRect block(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

Operation insertRow(InsertSide side)
{
    // The row is read from the sheet when the operation runs, so each case's before state sets
    // where the new row goes.
    return [side](Sheet& s) { return insertRowBeside(s, s.row(), side); };
}
Operation insertColumn(InsertSide side)
{
    return [side](Sheet& s) { return insertColumnBeside(s, s.col(), side); };
}
Operation sortBy(int col, SortOrder order)
{
    // Every sort here compares with the cp1251 code page.
    return [col, order](Sheet& s) { return sortRows(s, col, order, CodePage::cp1251()); };
}

// One column of keys under the header, labelled in order, for the sorts.
SheetRows keyColumn(const std::vector<std::string>& keys)
{
    // Labels run 0, 1, 2 and so on, and the Row column records r plus the original position, so a
    // sorted state shows where each row came from.
    SheetRows rows{{" ", "Key", "Row"}};
    for (std::size_t i = 0; i < keys.size(); ++i)
        rows.push_back({std::to_string(i), keys[i], "r" + std::to_string(i)});
    return rows;
}

// The keys of a key column after a sort, with the row each came from.
SheetRows sortedColumn(const std::vector<std::pair<std::string, int>>& keys)
{
    // Labels are renumbered in the new order, while the Row column keeps each key's original
    // index. For example, {"b", 0} means b came from the first data row.
    SheetRows rows{{" ", "Key", "Row"}};
    for (std::size_t i = 0; i < keys.size(); ++i)
        rows.push_back({std::to_string(i), keys[i].first, "r" + std::to_string(keys[i].second)});
    return rows;
}

// The rows, the number pair and the current cell of one state before the operation and the one
// expected after it.
struct EditCase {
    const char* name;
    SheetState before;
    Operation operation;
    SheetState after;
};

// Lets gtest print a failing case by its name.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class SheetEditRun : public ::testing::TestWithParam<EditCase> {};

// Each edit must notify subscribers exactly once. Undo must give back the before state exactly,
// and redo the after state.
TEST_P(SheetEditRun, ChangesTheSheetAndItsStepTakesItBackAndMakesItAgainExactly)
{
    const EditCase& c = GetParam();
    Sheet sheet = sheetOf(c.before);
    int told = 0;
    // The lambda counts into told by reference, so told must outlive every notification sent
    // during the test.
    sheet.changes().subscribe([&](const DocumentChange&) { ++told; });
    const std::unique_ptr<SheetStep> step = c.operation(sheet);
    ASSERT_TRUE(step);
    EXPECT_EQ(told, 1) << "one notification";
    expectState(sheet, c.after);
    step->undo(sheet);
    expectState(sheet, c.before);
    step->redo(sheet);
    expectState(sheet, c.after);
}

// The last pair of each state is the current cell as column and row: in InsertRowBelowInTheMiddle
// the cell {1, 2} moves to {1, 3}, the new row 3 gets **** cells, and a2 is relabelled 3. Inserts
// aimed at the header row or the label column land just past them. Only labels from the insert or
// delete point onward are renumbered, so x keeps its label. Ascending sorts put numbers by value
// (-2.5, +3., 9, 10), then texts, then **** and empty cells; descending reverses the first two
// groups only, and equal keys such as x and X keep their order.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetEditRun,
    ::testing::Values(
        // Inserting rows.
        EditCase{"InsertRowBelowInTheMiddleRenumbersTheRowsBelow", {kThreeRows, 1, 0, {1, 2}}, insertRow(InsertSide::After),
                 {{{" ", "A", "B"}, {"0", "a0", "b0"}, {"1", "a1", "b1"}, {"2", "****", "****"}, {"3", "a2", "b2"}}, 1, 0, {1, 3}}},
        EditCase{"InsertRowAboveTheFirstDataRow", {kThreeRows, 1, 1, {2, 1}}, insertRow(InsertSide::Before),
                 {{{" ", "A", "B"}, {"0", "****", "****"}, {"1", "a0", "b0"}, {"2", "a1", "b1"}, {"3", "a2", "b2"}}, 1, 1, {2, 1}}},
        EditCase{"InsertRowBelowTheLastRow", {kThreeRows, 1, 0, {2, 3}}, insertRow(InsertSide::After),
                 {{{" ", "A", "B"}, {"0", "a0", "b0"}, {"1", "a1", "b1"}, {"2", "a2", "b2"}, {"3", "****", "****"}}, 1, 0, {2, 4}}},
        EditCase{"InsertRowAboveTheHeaderRowGoesBelowIt", {kThreeRows, 0, 0, {1, 0}}, insertRow(InsertSide::Before),
                 {{{" ", "A", "B"}, {"0", "****", "****"}, {"1", "a0", "b0"}, {"2", "a1", "b1"}, {"3", "a2", "b2"}}, 0, 0, {1, 1}}},
        EditCase{"InsertRowIntoASheetOfTheHeaderAlone", {{{" ", "A"}}, 0, 0, {1, 0}}, insertRow(InsertSide::After),
                 {{{" ", "A"}, {"0", "****"}}, 0, 0, {1, 1}}},
        EditCase{"InsertRowRenumbersTheLabelsBelowItOnly", {{{" ", "A"}, {"x", "a"}, {"y", "b"}, {"z", "c"}}, 1, 0, {1, 1}},
                 insertRow(InsertSide::After), {{{" ", "A"}, {"x", "a"}, {"1", "****"}, {"2", "b"}, {"3", "c"}}, 1, 0, {1, 2}}},
        // Inserting columns.
        EditCase{"InsertColumnRightInTheMiddle", {kThreeRows, 1, 0, {1, 2}}, insertColumn(InsertSide::After),
                 {{{" ", "A", "****", "B"}, {"0", "a0", "****", "b0"}, {"1", "a1", "****", "b1"}, {"2", "a2", "****", "b2"}}, 1, 0, {2, 2}}},
        EditCase{"InsertColumnLeftOfTheFirstDataColumn", {kThreeRows, 1, 1, {1, 3}}, insertColumn(InsertSide::Before),
                 {{{" ", "****", "A", "B"}, {"0", "****", "a0", "b0"}, {"1", "****", "a1", "b1"}, {"2", "****", "a2", "b2"}}, 1, 1, {1, 3}}},
        EditCase{"InsertColumnLeftOfTheLabelsGoesRightOfThem", {kThreeRows, 1, 0, {0, 1}}, insertColumn(InsertSide::Before),
                 {{{" ", "****", "A", "B"}, {"0", "****", "a0", "b0"}, {"1", "****", "a1", "b1"}, {"2", "****", "a2", "b2"}}, 1, 0, {1, 1}}},
        EditCase{"InsertColumnRightOfTheLast", {kThreeRows, 0, 2, {2, 0}}, insertColumn(InsertSide::After),
                 {{{" ", "A", "B", "****"}, {"0", "a0", "b0", "****"}, {"1", "a1", "b1", "****"}, {"2", "a2", "b2", "****"}}, 0, 2, {3, 0}}},
        EditCase{"InsertColumnIntoASheetOfOneRow", {{{" ", "A"}}, 0, 0, {1, 0}}, insertColumn(InsertSide::After),
                 {{{" ", "A", "****"}}, 0, 0, {2, 0}}},
        // Deleting the rows and columns of a block.
        EditCase{"DeleteRowsOfABlockInTheMiddle", {kFourByThree, 1, 0, {2, 3}}, [](Sheet& s) { return deleteRows(s, block(1, 2, 2, 3)); },
                 {{{" ", "A", "B", "C"}, {"0", "a0", "b0", "c0"}, {"1", "a3", "b3", "c3"}}, 1, 0, {2, 2}}},
        EditCase{"DeleteRowsOfABlockReachingIntoTheHeaderRowKeepsIt", {kFourByThree, 0, 0, {1, 0}},
                 [](Sheet& s) { return deleteRows(s, block(1, 0, 1, 1)); },
                 {{{" ", "A", "B", "C"}, {"0", "a1", "b1", "c1"}, {"1", "a2", "b2", "c2"}, {"2", "a3", "b3", "c3"}}, 0, 0, {1, 0}}},
        EditCase{"DeleteRowsDownToTheLastRowMovesTheCurrentCellUp", {kFourByThree, 1, 0, {3, 4}},
                 [](Sheet& s) { return deleteRows(s, block(3, 4, 3, 3)); },
                 {{{" ", "A", "B", "C"}, {"0", "a0", "b0", "c0"}, {"1", "a1", "b1", "c1"}}, 1, 0, {3, 2}}},
        EditCase{"DeleteEveryDataRowUnderAFrozenHeaderUnfreezesIt", {kThreeRows, 1, 1, {1, 1}},
                 [](Sheet& s) { return deleteRows(s, block(1, 1, 2, 3)); }, {{{" ", "A", "B"}}, 0, 1, {1, 0}}},
        EditCase{"DeleteRowsRenumbersFromTheFirstDeletedRowOnly", {{{" ", "A"}, {"x", "a"}, {"y", "b"}, {"z", "c"}, {"w", "d"}}, 1, 0, {1, 2}},
                 [](Sheet& s) { return deleteRows(s, block(1, 2, 1, 2)); }, {{{" ", "A"}, {"x", "a"}, {"1", "c"}, {"2", "d"}}, 1, 0, {1, 2}}},
        EditCase{"DeleteColumnsOfABlock", {kFourByThree, 1, 0, {1, 1}}, [](Sheet& s) { return deleteColumns(s, block(1, 1, 2, 2)); },
                 {{{" ", "C"}, {"0", "c0"}, {"1", "c1"}, {"2", "c2"}, {"3", "c3"}}, 1, 0, {1, 1}}},
        EditCase{"DeleteColumnsOfABlockTouchingTheLabelsKeepsThem", {kThreeRows, 0, 0, {0, 1}},
                 [](Sheet& s) { return deleteColumns(s, block(0, 1, 1, 1)); }, {{{" ", "B"}, {"0", "b0"}, {"1", "b1"}, {"2", "b2"}}, 0, 0, {0, 1}}},
        EditCase{"DeleteTheLastColumnsMovesTheCurrentCellLeft", {kFourByThree, 1, 1, {3, 2}},
                 [](Sheet& s) { return deleteColumns(s, block(2, 2, 3, 2)); },
                 {{{" ", "A"}, {"0", "a0"}, {"1", "a1"}, {"2", "a2"}, {"3", "a3"}}, 1, 1, {1, 2}}},
        // Blanking and filling a block.
        EditCase{"BlankABlock", {kFourByThree, 1, 1, {2, 2}}, [](Sheet& s) { return blankCells(s, block(2, 2, 3, 3), kBlankCellsStepName); },
                 {{{" ", "A", "B", "C"}, {"0", "a0", "b0", "c0"}, {"1", "a1", "****", "****"}, {"2", "a2", "****", "****"}, {"3", "a3", "b3", "c3"}}, 1, 1, {2, 2}}},
        EditCase{"BlankABlockTouchingTheHeaderAndTheLabelsBlanksDataCellsOnly", {kThreeRows, 0, 0, {0, 0}},
                 [](Sheet& s) { return blankCells(s, block(0, 0, 1, 3), kBlankCellsStepName); },
                 {{{" ", "A", "B"}, {"0", "****", "b0"}, {"1", "****", "b1"}, {"2", "****", "b2"}}, 0, 0, {0, 0}}},
        EditCase{"FillCellsPutsOneTextIntoEachDataCell", {kThreeRows, 0, 0, {1, 1}},
                 [](Sheet& s) { return fillCells(s, block(0, 1, 2, 2), "x y"); },
                 {{{" ", "A", "B"}, {"0", "x y", "x y"}, {"1", "x y", "x y"}, {"2", "a2", "b2"}}, 0, 0, {1, 1}}},
        EditCase{"FillCellsOnTheLastCell", {kThreeRows, 1, 1, {2, 3}}, [](Sheet& s) { return fillCells(s, block(2, 3, 2, 3), "z"); },
                 {{{" ", "A", "B"}, {"0", "a0", "b0"}, {"1", "a1", "b1"}, {"2", "a2", "z"}}, 1, 1, {2, 3}}},
        EditCase{"FillDownCopiesEachColumnsTopCell", {kFourByThree, 1, 0, {1, 2}}, [](Sheet& s) { return fillDown(s, block(1, 2, 2, 4)); },
                 {{{" ", "A", "B", "C"}, {"0", "a0", "b0", "c0"}, {"1", "a1", "b1", "c1"}, {"2", "a1", "b1", "c2"}, {"3", "a1", "b1", "c3"}}, 1, 0, {1, 2}}},
        EditCase{"FillDownFromTheHeaderRowStartsAtTheFirstDataRow", {kThreeRows, 0, 0, {1, 0}},
                 [](Sheet& s) { return fillDown(s, block(1, 0, 1, 3)); },
                 {{{" ", "A", "B"}, {"0", "a0", "b0"}, {"1", "a0", "b1"}, {"2", "a0", "b2"}}, 0, 0, {1, 0}}},
        EditCase{"FillRightCopiesEachRowsLeftCell", {kFourByThree, 1, 0, {1, 1}}, [](Sheet& s) { return fillRight(s, block(1, 1, 3, 2)); },
                 {{{" ", "A", "B", "C"}, {"0", "a0", "a0", "a0"}, {"1", "a1", "a1", "a1"}, {"2", "a2", "b2", "c2"}, {"3", "a3", "b3", "c3"}}, 1, 0, {1, 1}}},
        EditCase{"FillRightFromTheLabelsStartsAtTheFirstDataColumn", {kThreeRows, 0, 0, {0, 3}},
                 [](Sheet& s) { return fillRight(s, block(0, 3, 2, 3)); },
                 {{{" ", "A", "B"}, {"0", "a0", "b0"}, {"1", "a1", "b1"}, {"2", "a2", "a2"}}, 0, 0, {0, 3}}},
        // Sorting.
        EditCase{"SortAscendingPutsNumbersByValueThenTextsThenPlaceholders",
                 {keyColumn({"b", "****", "10", "-2.5", "A", "9", "", "+3."}), 1, 0, {1, 1}}, sortBy(1, SortOrder::Ascending),
                 {sortedColumn({{"-2.5", 3}, {"+3.", 7}, {"9", 5}, {"10", 2}, {"A", 4}, {"b", 0}, {"****", 1}, {"", 6}}), 1, 0, {1, 1}}},
        EditCase{"SortDescendingPutsTextsThenNumbersAndPlaceholdersStillLast",
                 {keyColumn({"b", "****", "10", "-2.5", "A", "9", "", "+3."}), 1, 0, {2, 3}}, sortBy(1, SortOrder::Descending),
                 {sortedColumn({{"b", 0}, {"A", 4}, {"10", 2}, {"9", 5}, {"+3.", 7}, {"-2.5", 3}, {"****", 1}, {"", 6}}), 1, 0, {2, 3}}},
        EditCase{"SortKeepsTheOrderOfEqualKeysBothWays",
                 {keyColumn({"x", "1", "X", "1.0", "x", "01"}), 1, 0, {1, 1}}, sortBy(1, SortOrder::Descending),
                 {sortedColumn({{"x", 0}, {"X", 2}, {"x", 4}, {"1", 1}, {"1.0", 3}, {"01", 5}}), 1, 0, {1, 1}}},
        EditCase{"SortTextsByTheCodePagesLetters",
                 // cp1251: "Б" (0xC1) comes before "а" (0xE0) as bytes, after it as letters.
                 {keyColumn({"\xC1", "\xE0", "\xC0\xE1", "0x10", "1e3"}), 1, 0, {1, 1}}, sortBy(1, SortOrder::Ascending),
                 {sortedColumn({{"0x10", 3}, {"1e3", 4}, {"\xE0", 1}, {"\xC0\xE1", 2}, {"\xC1", 0}}), 1, 0, {1, 1}}},
        EditCase{"SortRenumbersTheLabelsThatWereOff",
                 {{{" ", "K"}, {"7", "b"}, {"x", "a"}, {"2", "c"}}, 1, 0, {1, 2}}, sortBy(1, SortOrder::Ascending),
                 {{{" ", "K"}, {"0", "a"}, {"1", "b"}, {"2", "c"}}, 1, 0, {1, 2}}},
        EditCase{"SortByTheLabelColumn", {{{" ", "K"}, {"10", "b"}, {"9", "a"}}, 0, 0, {1, 2}}, sortBy(0, SortOrder::Ascending),
                 {{{" ", "K"}, {"0", "a"}, {"1", "b"}}, 0, 0, {1, 2}}},
        EditCase{"SortASheetOfTheLabelsAloneRenumbersThem", {{{" "}, {"5"}, {"3"}}, 0, 0, {0, 1}}, sortBy(0, SortOrder::Ascending),
                 {{{" "}, {"0"}, {"1"}}, 0, 0, {0, 1}}},
        // Renaming a column.
        EditCase{"RenameColumnWithABlank", {kThreeRows, 1, 0, {2, 2}}, [](Sheet& s) { return renameColumn(s, 2, "Hit points"); },
                 {{{" ", "A", "Hit points"}, {"0", "a0", "b0"}, {"1", "a1", "b1"}, {"2", "a2", "b2"}}, 1, 0, {2, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Operations that find nothing to change make no step and tell no one.
struct NothingCase {
    // A state whose block or sort leaves nothing to change.
    const char* name;
    SheetState state;
    Operation operation;
};

void PrintTo(const NothingCase& c, std::ostream* os) { *os << c.name; }

class SheetEditWithNothingToDo : public ::testing::TestWithParam<NothingCase> {};

// The operation must return no step, send no notification and leave the state as given.
TEST_P(SheetEditWithNothingToDo, MakesNoStep)
{
    Sheet sheet = sheetOf(GetParam().state);
    int told = 0;
    sheet.changes().subscribe([&](const DocumentChange&) { ++told; });
    EXPECT_EQ(GetParam().operation(sheet), nullptr);
    EXPECT_EQ(told, 0);
    expectState(sheet, GetParam().state);
}

// These blocks cover only the header row or the label column, or they have no cell below or right
// of their first row or column to copy into. The sorted sheet already has its labels in order.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetEditWithNothingToDo,
    ::testing::Values(
        NothingCase{"BlankTheHeaderRowAlone", {kThreeRows}, [](Sheet& s) { return blankCells(s, block(0, 0, 2, 0), kBlankCellsStepName); }},
        NothingCase{"BlankTheLabelsAlone", {kThreeRows}, [](Sheet& s) { return blankCells(s, block(0, 0, 0, 3), kBlankCellsStepName); }},
        NothingCase{"BlankCellsBlankAlready", {{{" ", "A"}, {"0", "****"}}},
                    [](Sheet& s) { return blankCells(s, block(1, 1, 1, 1), kBlankCellsStepName); }},
        NothingCase{"FillDownOneRow", {kThreeRows}, [](Sheet& s) { return fillDown(s, block(1, 2, 2, 2)); }},
        NothingCase{"FillRightOneColumn", {kThreeRows}, [](Sheet& s) { return fillRight(s, block(2, 1, 2, 3)); }},
        NothingCase{"DeleteRowsOfTheHeaderRow", {kThreeRows}, [](Sheet& s) { return deleteRows(s, block(1, 0, 2, 0)); }},
        NothingCase{"DeleteColumnsOfTheLabels", {kThreeRows}, [](Sheet& s) { return deleteColumns(s, block(0, 1, 0, 3)); }},
        NothingCase{"SortASortedSheet", {kThreeRows}, sortBy(1, SortOrder::Ascending)},
        NothingCase{"SortTheHeaderRowAlone", {{{" ", "B", "A"}}}, sortBy(1, SortOrder::Descending)},
        NothingCase{"RenameToTheSameName", {kThreeRows}, [](Sheet& s) { return renameColumn(s, 1, "A"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Places outside the sheet and texts no cell may hold are refused before
// anything changes.
struct RefusedCase {
    const char* name;
    Operation operation;
    // A true value expects CellTextError; false expects SheetError.
    bool cellText; // refused for its text, else for its place
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class SheetEditRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(SheetEditRefused, ChangesNothing)
{
    // Each refusal must throw before any cell changes, so the rows must still equal kThreeRows
    // afterward.
    Sheet sheet = sheetFromRows(kThreeRows);
    if (GetParam().cellText)
        EXPECT_THROW(GetParam().operation(sheet), CellTextError);
    else
        EXPECT_THROW(GetParam().operation(sheet), SheetError);
    EXPECT_EQ(rowsOf(sheet), kThreeRows);
}

// kThreeRows has rows 0 to 3 and columns 0 to 2, so row 4, row -1 and column 3 lie outside it.
// Column 0 holds the labels and has no name to rename. Line breaks and a NUL byte are refused as
// cell text.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetEditRefused,
    ::testing::Values(
        RefusedCase{"InsertRowBelowTheSheet", [](Sheet& s) { return insertRowBeside(s, 4, InsertSide::Before); }, false},
        RefusedCase{"InsertRowAboveTheSheet", [](Sheet& s) { return insertRowBeside(s, -1, InsertSide::After); }, false},
        RefusedCase{"InsertColumnRightOfTheSheet", [](Sheet& s) { return insertColumnBeside(s, 3, InsertSide::Before); }, false},
        RefusedCase{"SortByAColumnOutside", sortBy(3, SortOrder::Ascending), false},
        RefusedCase{"RenameTheLabelColumn", [](Sheet& s) { return renameColumn(s, 0, "L"); }, false},
        RefusedCase{"RenameAColumnOutside", [](Sheet& s) { return renameColumn(s, 3, "L"); }, false},
        RefusedCase{"RenameToALineBreak", [](Sheet& s) { return renameColumn(s, 1, "a\nb"); }, true},
        RefusedCase{"FillWithALineBreak", [](Sheet& s) { return fillCells(s, block(1, 1, 2, 3), "a\r"); }, true},
        RefusedCase{"FillWithANulByte", [](Sheet& s) { return fillCells(s, block(1, 1, 2, 3), std::string("a\0b", 3)); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SheetEdit, TheFillRefusalNamesTheFirstDataCell)
{
    Sheet sheet = sheetFromRows(kThreeRows);
    try {
        // The block starts at the corner, yet the error names cell (1, 1). The header and labels
        // are skipped before the text is checked.
        fillCells(sheet, block(0, 0, 2, 3), "a\nb");
        FAIL() << "no error";
    } catch (const CellTextError& e) {
        // The same message comes from the problem found in a lone line break, so the text around
        // the break does not change it.
        EXPECT_EQ(std::string(e.what()), cellRefusalText(1, 1, *cellTextProblem("\n")));
    }
}

TEST(SheetEdit, AnEditOfAColumnNameIsARename)
{
    // A row-0 cell right of the labels is a column name, so editing it is a rename. The corner and
    // data cells are plain edits.
    EXPECT_EQ(cellEditStepName(2, 0), kRenameColumnStepName);
    EXPECT_EQ(cellEditStepName(0, 0), kEditCellStepName);
    EXPECT_EQ(cellEditStepName(2, 1), kEditCellStepName);
}

// A large sheet labelled as the writer labels it: the sort's step is its
// order alone, four bytes a row, and the labels stay right.
TEST(SheetSort, TheStepKeepsTheOrderNotTheRows)
{
    constexpr int kRows = 20000;
    SheetRows rows{{" ", "N", "T"}};
    // 7919 and 20000 share no factor, so the N column holds each value from 0 to 19999 exactly
    // once.
    for (int r = 0; r < kRows; ++r)
        rows.push_back({std::to_string(r), std::to_string((r * 7919) % kRows), "t" + std::to_string(r % 97)});
    Sheet sheet = sheetFromRows(rows);
    const std::unique_ptr<SheetStep> step = sortRows(sheet, 1, SortOrder::Ascending, CodePage::cp1251());
    ASSERT_TRUE(step);
    // An undo that kept copies of the rows would take far more than eight bytes a row, so this
    // bound shows only the order is stored.
    EXPECT_LE(step->bytes(), std::size_t(kRows) * 8);
    for (int r = 1; r <= kRows; ++r) {
        // After the ascending sort, data row r holds N = r-1, and its label is also r-1.
        ASSERT_EQ(sheet.cell(0, r), std::to_string(r - 1));
        ASSERT_EQ(sheet.cell(1, r), std::to_string(r - 1));
    }
    step->undo(sheet);
    // Undo must restore every row and its original label from the stored order alone.
    EXPECT_EQ(rowsOf(sheet), rows);
}

TEST(SheetLabels, ARowIsFoundByItsLabelAmongTheDataRows)
{
    // Row 0 is the header, so its 7 is in the corner. The two x labels test which match is
    // returned.
    const Sheet sheet = sheetFromRows({{"7", "A"}, {"0", "a"}, {"x", "b"}, {"x", "c"}});
    EXPECT_EQ(rowLabelled(sheet, "0"), 1);
    // With two rows labelled x, the first one down is returned.
    EXPECT_EQ(rowLabelled(sheet, "x"), 2);
    EXPECT_EQ(rowLabelled(sheet, "7"), std::nullopt); // the corner cell is no label
    EXPECT_EQ(rowLabelled(sheet, "1"), std::nullopt);
}

} // namespace
