/*
 * Tests for a grid of byte texts with frozen row and column counts, a current cell, a tag and one
 * change observer. Each test builds a sheet with sheetFromRows, calls one kind of change and
 * compares the whole grid through rowsOf, the counts and the current cell. Refused calls are
 * checked by their SheetError message, which errorOf turns into text. Across the tests the same
 * rules come back: counts stay at least one, frozen counts stay below the counts, the current cell
 * stays inside and unfrozen, and the refusals tested leave the sheet as it was.
 */
#include "Sheet.h"
#include "SheetError.h"
#include "SheetHistory.h"
#include "SheetRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <string>
#include <vector>

using namespace std::string_view_literals;

namespace {

// Runs the action and returns the message of a SheetError it throws, or "(no error)" when it
// returns normally; any other exception passes through and fails the test.
std::string errorOf(auto&& action)
{
    try {
        action();
    } catch (const SheetError& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

TEST(Sheet, StartsAsOneEmptyCellWithNothingFrozen)
{
    Sheet sheet;
    EXPECT_EQ(rowsOf(sheet), (SheetRows{{""}}));
    EXPECT_EQ(sheet.fixedRows(), 0);
    EXPECT_EQ(sheet.fixedCols(), 0);
    EXPECT_EQ(sheet.tag(), 0);
    EXPECT_EQ(sheet.col(), 0);
    EXPECT_EQ(sheet.row(), 0);
}

// Trace: 2 x 3 grows to 3 x 4 with empty cells, then shrinks to 2 columns (dropping c and f), then
// to 1 row (dropping d, e and the blank row). Growing back to 3 columns and 2 rows must show empty
// cells, not the old ones.
TEST(Sheet, GrowingAddsEmptyCellsAndShrinkingDropsFromTheEnd)
{
    Sheet sheet = sheetFromRows({{"a", "b", "c"}, {"d", "e", "f"}});
    sheet.setColCount(4);
    sheet.setRowCount(3);
    EXPECT_EQ(rowsOf(sheet), (SheetRows{{"a", "b", "c", ""}, {"d", "e", "f", ""}, {"", "", "", ""}}));
    sheet.setColCount(2);
    EXPECT_EQ(rowsOf(sheet), (SheetRows{{"a", "b"}, {"d", "e"}, {"", ""}}));
    sheet.setRowCount(1);
    sheet.setColCount(3);
    sheet.setRowCount(2);
    // Dropped cells do not come back when the sheet grows again.
    EXPECT_EQ(rowsOf(sheet), (SheetRows{{"a", "b", ""}, {"", "", ""}}));
}

// A row count of 0 and a column count of -5 are both taken as 1, leaving only the top-left "a".
TEST(Sheet, CountsNeverDropBelowOne)
{
    Sheet sheet = sheetFromRows({{"a", "b"}, {"c", "d"}});
    sheet.setRowCount(0);
    sheet.setColCount(-5);
    EXPECT_EQ(rowsOf(sheet), (SheetRows{{"a"}}));
}

// On a 1 x 2 sheet, column 2 and row 1 are each one past the end and -1 is below it; reading and
// writing are both refused, and nothing is written.
TEST(Sheet, CellsOutsideTheSheetAreRefused)
{
    Sheet sheet = sheetFromRows({{"a", "b"}});
    EXPECT_EQ(errorOf([&] { sheet.cell(2, 0); }), "Grid index out of range");
    EXPECT_EQ(errorOf([&] { sheet.setCell(0, 1, "x"); }), "Grid index out of range");
    EXPECT_EQ(errorOf([&] { sheet.setCell(-1, 0, "x"); }), "Grid index out of range");
    EXPECT_EQ(rowsOf(sheet), (SheetRows{{"a", "b"}}));
}

// Builds the 253 byte values from 1 to 255 without CR and LF; all of them must come back
// unchanged.
TEST(Sheet, TextsAreBytesOfAnyValueButZeroAndLineBreaks)
{
    Sheet sheet;
    std::string all;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n') all.push_back(static_cast<char>(b));
    sheet.setCell(0, 0, all);
    EXPECT_EQ(sheet.cell(0, 0), all);
    // A cell set from another cell keeps its text when the source changes.
    sheet.setColCount(2);
    sheet.setCell(1, 0, sheet.cell(0, 0));
    sheet.setCell(0, 0, "other");
    EXPECT_EQ(sheet.cell(1, 0), all);
}

// A line break would cut the cell's row in two in the file, a NUL byte would
// end the file's text: every way text gets into a sheet refuses them, names
// the cell, and changes nothing.
TEST(Sheet, RefusesLineBreaksAndZeroBytesOnEveryWayIn)
{
    using namespace std::string_literals;
    // Every message names the column first, then the row, counted from 0 like the calls.
    const SheetRows before = {{" ", "a", "b"}, {"0", "x", "y"}};
    const std::string lineBreak = "holds a line break, which a 2DA cell cannot hold.";
    const std::string zero = "holds a zero character, which a 2DA cell cannot hold.";
    struct Way {
        const char* name;
        std::function<void(Sheet&)> put;
        std::string message;
    };
    const std::vector<Way> ways = {
        {"SetCellLf", [](Sheet& s) { s.setCell(2, 1, "line1\nline2"); }, "The text for the cell in column 2, row 1 " + lineBreak},
        {"SetCellCr", [](Sheet& s) { s.setCell(1, 0, "a\rb"); }, "The text for the cell in column 1, row 0 " + lineBreak},
        {"SetCellZero", [](Sheet& s) { s.setCell(0, 1, "a\0b"s); }, "The text for the cell in column 0, row 1 " + zero},
        {"AppendRow",
         [](Sheet& s) {
             // The bad text sits in column 2 of the row being appended, which will be row 2 of
             // this two-row sheet.
             const BytesView texts[] = {"1", "ok", "\n"};
             s.appendRow(texts);
         },
         "The text for the cell in column 2, row 2 " + lineBreak},
        {"InsertRow",
         [](Sheet& s) {
             // The CR of a CR LF pair is enough to refuse the text.
             const BytesView texts[] = {"1", "a\r\nb"};
             s.insertRow(1, texts);
         },
         "The text for the cell in column 1, row 1 " + lineBreak},
        {"InsertColumn",
         [](Sheet& s) {
             // "\0"sv keeps the zero byte; a plain literal would end before it.
             const BytesView texts[] = {"name", "\0"sv};
             s.insertColumn(1, texts);
         },
         "The text for the cell in column 1, row 1 " + zero},
        {"WriteBlock", [](Sheet& s) { writeBlock(s, 1, 0, {{"p", "q"}, {"r", "s\nt"}}); },
         "The text for the cell in column 2, row 1 " + lineBreak},
    };
    // Each way runs twice on the same sheet, once for the message and once for the exception type,
    // and the grid must still equal the start afterwards, so the valid texts of the same call
    // (such as p, q, r of the block) are not left behind.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Sheet sheet = sheetFromRows(before);
        EXPECT_EQ(errorOf([&] { way.put(sheet); }), way.message);
        EXPECT_THROW(way.put(sheet), CellTextError);
        EXPECT_EQ(rowsOf(sheet), before);
    }
}

// On 2 rows and 3 columns, freezing all 2 rows or all 3 columns is refused, and a negative count
// gets the range message instead; the frozen counts stay 0.
TEST(Sheet, FrozenCountsMustStayBelowTheCounts)
{
    Sheet sheet = sheetFromRows({{"a", "b", "c"}, {"d", "e", "f"}});
    EXPECT_EQ(errorOf([&] { sheet.setFixedRows(2); }), "Fixed row count must be less than row count");
    EXPECT_EQ(errorOf([&] { sheet.setFixedCols(3); }), "Fixed column count must be less than column count");
    EXPECT_EQ(errorOf([&] { sheet.setFixedRows(-1); }), "Grid index out of range");
    EXPECT_EQ(errorOf([&] { sheet.setFixedCols(-1); }), "Grid index out of range");
    EXPECT_EQ(sheet.fixedRows(), 0);
    EXPECT_EQ(sheet.fixedCols(), 0);

    // A one-cell sheet can freeze no row and no column at all.
    Sheet single;
    EXPECT_EQ(errorOf([&] { single.setFixedRows(1); }), "Fixed row count must be less than row count");
    EXPECT_EQ(errorOf([&] { single.setFixedCols(1); }), "Fixed column count must be less than column count");
}

// An accepted freeze puts the current cell at (fixedCols, fixedRows): with 2 frozen columns (3,2)
// goes to (2,0), and adding 1 frozen row gives (2,1). Lowering the count to 0 moves it too, to
// (2,0).
TEST(Sheet, AcceptedFreezeMovesTheCurrentCellToTheFirstUnfrozenCell)
{
    Sheet sheet = sheetFromRows({{"", "a", "b", "c"}, {"0", "1", "2", "3"}, {"1", "1", "2", "3"}});
    sheet.setCurrentCell(3, 2);
    sheet.setFixedCols(2);
    EXPECT_EQ(std::pair(sheet.col(), sheet.row()), std::pair(2, 0));
    sheet.setCurrentCell(3, 2);
    sheet.setFixedRows(1);
    EXPECT_EQ(std::pair(sheet.col(), sheet.row()), std::pair(2, 1));
    sheet.setCurrentCell(3, 2);
    sheet.setFixedRows(1); // the count it already has: nothing moves
    EXPECT_EQ(std::pair(sheet.col(), sheet.row()), std::pair(3, 2));
    sheet.setFixedRows(0);
    EXPECT_EQ(std::pair(sheet.col(), sheet.row()), std::pair(2, 0));
    // A refused request leaves the current cell alone too.
    sheet.setCurrentCell(3, 2);
    EXPECT_THROW(sheet.setFixedCols(4), SheetError);
    EXPECT_EQ(std::pair(sheet.col(), sheet.row()), std::pair(3, 2));
}

// (0,2) lies in the frozen column, (2,0) in the frozen row and (3,1) outside; each is refused and
// the current cell stays at (1,1), where the freezes put it.
TEST(Sheet, CurrentCellIsNeverFrozenNorOutside)
{
    Sheet sheet = sheetFromRows({{"", "a", "b"}, {"0", "1", "2"}, {"1", "1", "2"}});
    sheet.setFixedRows(1);
    sheet.setFixedCols(1);
    EXPECT_EQ(errorOf([&] { sheet.setCurrentCell(0, 2); }), "Grid index out of range");
    EXPECT_EQ(errorOf([&] { sheet.setCurrentCell(2, 0); }), "Grid index out of range");
    EXPECT_EQ(errorOf([&] { sheet.setCurrentCell(3, 1); }), "Grid index out of range");
    EXPECT_EQ(std::pair(sheet.col(), sheet.row()), std::pair(1, 1));
    sheet.setCurrentCell(2, 2);
    EXPECT_EQ(std::pair(sheet.col(), sheet.row()), std::pair(2, 2));
}

// Going from 4 to 3 rows takes the current row 3 to the new last row 2; going from 4 to 2 columns
// takes column 3 to 1. The frozen row count 1 is still below 3 and stays.
TEST(Sheet, ShrinkingBelowTheCurrentCellMovesItToTheLastRowOrColumn)
{
    Sheet sheet = sheetFromRows({{"", "a", "b", "c"}, {"0", "1", "2", "3"}, {"1", "1", "2", "3"}, {"2", "", "", ""}});
    sheet.setFixedRows(1);
    sheet.setCurrentCell(3, 3);
    sheet.setRowCount(3);
    EXPECT_EQ(std::pair(sheet.col(), sheet.row()), std::pair(3, 2));
    sheet.setColCount(2);
    EXPECT_EQ(std::pair(sheet.col(), sheet.row()), std::pair(1, 2));
    EXPECT_EQ(sheet.fixedRows(), 1);
}

// Cutting 3 rows to 1 reaches the frozen count 1, which drops to 0; the current cell goes to the
// first unfrozen cell (2,0). Cutting 4 columns to 2 likewise lowers 2 frozen columns to 1 and
// gives (1,0).
TEST(Sheet, ShrinkingToTheFrozenCountLowersItAndMovesTheCurrentCell)
{
    Sheet sheet = sheetFromRows({{"", "a", "b", "c"}, {"0", "1", "2", "3"}, {"1", "1", "2", "3"}});
    sheet.setFixedRows(1);
    sheet.setFixedCols(2);
    sheet.setCurrentCell(3, 2);
    sheet.setRowCount(1);
    EXPECT_EQ(sheet.fixedRows(), 0);
    EXPECT_EQ(std::pair(sheet.col(), sheet.row()), std::pair(2, 0));
    sheet.setColCount(2);
    EXPECT_EQ(sheet.fixedCols(), 1);
    EXPECT_EQ(std::pair(sheet.col(), sheet.row()), std::pair(1, 0));
}

// Two texts in a three-column sheet fill from column 0 and leave column 2 empty; four texts are
// too many, refused with the range message, and no row is added.
TEST(Sheet, AppendRowFillsFromTheLeftAndRefusesTooManyTexts)
{
    Sheet sheet = sheetFromRows({{" ", "a", "b"}});
    BytesView two[] = {"0", "x"};
    sheet.appendRow(two);
    BytesView four[] = {"1", "x", "y", "z"};
    EXPECT_EQ(errorOf([&] { sheet.appendRow(four); }), "Grid index out of range");
    EXPECT_EQ(rowsOf(sheet), (SheetRows{{" ", "a", "b"}, {"0", "x", ""}}));
}

// After 2000 writes the last index is 1999, and 1999 % 26 = 23, so the last texts are 100 of 'x'
// and 100 of 'X'. The tag set on the copy must not show on the original.
TEST(Sheet, CopiesAreIndependent)
{
    Sheet original = sheetFromRows({{"a", "b"}, {"c", "d"}});
    Sheet copy = original;
    copy.setCell(0, 0, "changed");
    original.setCell(1, 1, "also changed");
    copy.setTag(1);
    // Both go on storing texts without touching each other's.
    for (int i = 0; i < 2000; ++i) {
        original.setCell(0, 1, std::string(100, static_cast<char>('a' + i % 26)));
        copy.setCell(1, 0, std::string(100, static_cast<char>('A' + i % 26)));
    }
    EXPECT_EQ(rowsOf(original), (SheetRows{{"a", "b"}, {std::string(100, 'x'), "also changed"}}));
    EXPECT_EQ(rowsOf(copy), (SheetRows{{"changed", std::string(100, 'X')}, {"c", "d"}}));
    EXPECT_EQ(original.tag(), 0);
}

// The observer gets a set of flag bits per change. Freezing a row also moves the current cell from
// (2,2) to (0,1), so both bits come in one call; setting the same current cell or the same tag
// again tells nothing.
TEST(Sheet, TellsItsObserverWhatChangedAndABatchTellsOnce)
{
    Sheet sheet = sheetFromRows({{"", "a", "b"}, {"0", "x", "y"}, {"1", "z", "w"}});
    std::vector<unsigned> told;
    sheet.setObserver([&](unsigned changes) { told.push_back(changes); });

    sheet.setCell(1, 1, "q");
    sheet.setCurrentCell(2, 2);
    sheet.setCurrentCell(2, 2); // no move, nothing told
    sheet.setFixedRows(1);
    sheet.setTag(1);
    sheet.setTag(1);
    EXPECT_EQ(told, (std::vector<unsigned>{Sheet::CellsChanged, Sheet::CurrentChanged,
                                           Sheet::FixedChanged | Sheet::CurrentChanged, Sheet::TagChanged}));
    told.clear();
    {
        // Nested batches hold back all notices until the outermost one ends, then tell once with
        // every flag collected.
        Sheet::Batch batch(sheet);
        sheet.setCell(0, 1, "7");
        sheet.setCurrentCell(1, 2);
        {
            Sheet::Batch inner(sheet);
            sheet.setRowCount(2);
        }
        EXPECT_TRUE(told.empty());
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0] & (Sheet::CellsChanged | Sheet::CountsChanged | Sheet::CurrentChanged),
              Sheet::CellsChanged | Sheet::CountsChanged | Sheet::CurrentChanged);
    // A copy has no observer; assigning one to the sheet tells everything.
    told.clear();
    // The copy does not carry the observer, so its edit tells nothing; the observer stays with the
    // sheet that is assigned to and hears about the assignment once.
    Sheet copy = sheet;
    copy.setCell(0, 0, "c");
    EXPECT_TRUE(told.empty());
    sheet = std::move(copy);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(sheet.cell(0, 0), "c");
}

namespace {

const SheetRows kNine = {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}};

// One insertion or removal of a row or column, what it leaves and what it
// hands back.
struct ShapeCase {
    const char* name;
    SheetRows before;
    // Returns the texts the change took out, in order, or an empty list for insertions and count
    // changes.
    std::function<std::vector<BytesView>(Sheet&)> change;
    SheetRows after;
    std::vector<std::string> removed;
};

class SheetShape : public ::testing::TestWithParam<ShapeCase> {};

// Gives every lambda the same return type; the views point at the string literals.
std::vector<BytesView> views(std::initializer_list<BytesView> texts) { return texts; }

} // namespace

TEST_P(SheetShape, MovesTheOtherCellsAndHandsBackTheRemovedOnes)
{
    Sheet sheet = sheetFromRows(GetParam().before);
    // The removed texts are turned into strings while the sheet is still alive, since they are
    // views.
    std::vector<BytesView> removed = GetParam().change(sheet);
    EXPECT_EQ(rowsOf(sheet), GetParam().after);
    EXPECT_EQ(std::vector<std::string>(removed.begin(), removed.end()), GetParam().removed);
}

// An insertion index equal to the count appends, and fewer texts than cells are padded with empty
// ones. A removed row comes back in column order and a removed column in row order (a, d, g). The
// last two cases feed the removed texts straight back in and must give kNine again.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetShape,
    ::testing::Values(
        ShapeCase{"InsertRowFirst", kNine, [](Sheet& s) { s.insertRow(0, views({"x", "y"})); return views({}); },
                  {{"x", "y", ""}, {"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}}, {}},
        ShapeCase{"InsertRowBetween", kNine, [](Sheet& s) { s.insertRow(2, views({"x", "y", "z"})); return views({}); },
                  {{"a", "b", "c"}, {"d", "e", "f"}, {"x", "y", "z"}, {"g", "h", "i"}}, {}},
        ShapeCase{"InsertRowLast", kNine, [](Sheet& s) { s.insertRow(3, views({})); return views({}); },
                  {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}, {"", "", ""}}, {}},
        ShapeCase{"RemoveRowFirst", kNine, [](Sheet& s) { return s.removeRow(0); }, {{"d", "e", "f"}, {"g", "h", "i"}}, {"a", "b", "c"}},
        ShapeCase{"RemoveRowLast", kNine, [](Sheet& s) { return s.removeRow(2); }, {{"a", "b", "c"}, {"d", "e", "f"}}, {"g", "h", "i"}},
        // Exactly one cell follows the cells taken out, and it must move too.
        ShapeCase{"RemoveNextToLastRowOfOneColumn", {{"a"}, {"b"}, {"c"}}, [](Sheet& s) { return s.removeRow(1); },
                  {{"a"}, {"c"}}, {"b"}},
        ShapeCase{"InsertColumnFirst", kNine, [](Sheet& s) { s.insertColumn(0, views({"x", "y", "z"})); return views({}); },
                  {{"x", "a", "b", "c"}, {"y", "d", "e", "f"}, {"z", "g", "h", "i"}}, {}},
        ShapeCase{"InsertColumnBetween", kNine, [](Sheet& s) { s.insertColumn(2, views({"x"})); return views({}); },
                  {{"a", "b", "x", "c"}, {"d", "e", "", "f"}, {"g", "h", "", "i"}}, {}},
        ShapeCase{"InsertColumnLast", kNine, [](Sheet& s) { s.insertColumn(3, views({"x", "y", "z"})); return views({}); },
                  {{"a", "b", "c", "x"}, {"d", "e", "f", "y"}, {"g", "h", "i", "z"}}, {}},
        ShapeCase{"InsertColumnInOneRow", {{"a", "b"}}, [](Sheet& s) { s.insertColumn(1, views({"x"})); return views({}); },
                  {{"a", "x", "b"}}, {}},
        ShapeCase{"InsertColumnInOneColumn", {{"a"}, {"b"}}, [](Sheet& s) { s.insertColumn(0, views({"x", "y"})); return views({}); },
                  {{"x", "a"}, {"y", "b"}}, {}},
        ShapeCase{"RemoveColumnFirst", kNine, [](Sheet& s) { return s.removeColumn(0); },
                  {{"b", "c"}, {"e", "f"}, {"h", "i"}}, {"a", "d", "g"}},
        ShapeCase{"RemoveColumnBetween", kNine, [](Sheet& s) { return s.removeColumn(1); },
                  {{"a", "c"}, {"d", "f"}, {"g", "i"}}, {"b", "e", "h"}},
        ShapeCase{"RemoveColumnLast", kNine, [](Sheet& s) { return s.removeColumn(2); },
                  {{"a", "b"}, {"d", "e"}, {"g", "h"}}, {"c", "f", "i"}},
        ShapeCase{"RemoveColumnInOneRow", {{"a", "b", "c"}}, [](Sheet& s) { return s.removeColumn(1); }, {{"a", "c"}}, {"b"}},
        ShapeCase{"SeveralColumnsAdded", kNine, [](Sheet& s) { s.setColCount(5); return views({}); },
                  {{"a", "b", "c", "", ""}, {"d", "e", "f", "", ""}, {"g", "h", "i", "", ""}}, {}},
        ShapeCase{"SeveralColumnsDropped", {{"a", "b", "c", "d"}, {"e", "f", "g", "h"}, {"i", "j", "k", "l"}},
                  [](Sheet& s) { s.setColCount(1); return views({}); }, {{"a"}, {"e"}, {"i"}}, {}},
        ShapeCase{"RemovedRowGoesBackInPlace", kNine, [](Sheet& s) { s.insertRow(1, s.removeRow(1)); return views({}); }, kNine, {}},
        ShapeCase{"RemovedColumnGoesBackInPlace", kNine, [](Sheet& s) { s.insertColumn(1, s.removeColumn(1)); return views({}); }, kNine, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Inserting at count + 1, at -1 or with more texts than the other count, and removing at the count
// or at -1, are all refused with the range message and the grid is left as it was.
TEST(Sheet, ShapeChangesThatDoNotFitAreRefused)
{
    Sheet sheet = sheetFromRows({{"a", "b"}, {"c", "d"}});
    EXPECT_EQ(errorOf([&] { sheet.insertRow(3, views({})); }), "Grid index out of range");
    EXPECT_EQ(errorOf([&] { sheet.insertRow(-1, views({})); }), "Grid index out of range");
    EXPECT_EQ(errorOf([&] { sheet.insertRow(0, views({"x", "y", "z"})); }), "Grid index out of range");
    EXPECT_EQ(errorOf([&] { sheet.insertColumn(3, views({})); }), "Grid index out of range");
    EXPECT_EQ(errorOf([&] { sheet.insertColumn(0, views({"x", "y", "z"})); }), "Grid index out of range");
    EXPECT_EQ(errorOf([&] { sheet.removeRow(2); }), "Grid index out of range");
    EXPECT_EQ(errorOf([&] { sheet.removeColumn(-1); }), "Grid index out of range");
    EXPECT_EQ(rowsOf(sheet), (SheetRows{{"a", "b"}, {"c", "d"}}));

    // The counts never drop below 1.
    Sheet single = sheetFromRows({{"a", "b"}});
    EXPECT_EQ(errorOf([&] { single.removeRow(0); }), "Grid index out of range");
    Sheet narrow = sheetFromRows({{"a"}, {"b"}});
    EXPECT_EQ(errorOf([&] { narrow.removeColumn(0); }), "Grid index out of range");
    EXPECT_EQ(rowsOf(single), (SheetRows{{"a", "b"}}));
    EXPECT_EQ(rowsOf(narrow), (SheetRows{{"a"}, {"b"}}));
}

// Inserting before the frozen row and column keeps both counts at 1 and the current cell at (2,2),
// so it now shows what was at (1,1).
TEST(Sheet, InsertingKeepsTheFrozenCountsAndTheCurrentCellsNumbers)
{
    Sheet sheet = sheetFromRows(kNine);
    sheet.setFixedRows(1);
    sheet.setFixedCols(1);
    sheet.setCurrentCell(2, 2);
    sheet.insertRow(0, views({}));
    sheet.insertColumn(0, views({}));
    EXPECT_EQ(std::pair(sheet.fixedRows(), sheet.fixedCols()), std::pair(1, 1));
    EXPECT_EQ(std::pair(sheet.col(), sheet.row()), std::pair(2, 2));
}

// Removing row 0 of 3 leaves 2 rows, equal to the frozen count 2, so it drops to 1 and the current
// cell goes to (1,1). Removing column 1 of 3 leaves column 2 outside, so the current column
// becomes the last one, 1.
TEST(Sheet, RemovingFollowsTheRulesOfLoweringTheCount)
{
    Sheet sheet = sheetFromRows(kNine);
    sheet.setFixedRows(2);
    sheet.setFixedCols(1);
    sheet.setCurrentCell(2, 2);
    sheet.removeRow(0); // to the frozen count: it drops to count - 1, the first unfrozen cell is current
    EXPECT_EQ(sheet.fixedRows(), 1);
    EXPECT_EQ(std::pair(sheet.col(), sheet.row()), std::pair(1, 1));
    sheet.setCurrentCell(2, 1);
    sheet.removeColumn(1); // the current column falls outside: it moves to the last one
    EXPECT_EQ(sheet.fixedCols(), 1);
    EXPECT_EQ(std::pair(sheet.col(), sheet.row()), std::pair(1, 1));
}

// Over a million rows are asked for so that many number texts get made; the view taken for 5 first
// must still read "5" afterwards, and asking twice for the same number gives the same storage.
TEST(Sheet, NumberTextsAreDecimalAndStayValid)
{
    Sheet sheet;
    sheet.setRowCount(1048577);
    BytesView five = sheet.numberText(5);
    // Numbers of every width, and those far past the row count.
    for (int n : {0, 9, 10, 99, 100, 999, 1000, 1023, 1024, 12345, 99999, 100000, 1048576, 1048577, 2147483647})
        EXPECT_EQ(sheet.numberText(n), std::to_string(n));
    // Later numbers needed a larger block; what was handed out before still reads.
    EXPECT_EQ(five, "5");
    EXPECT_EQ(sheet.numberText(5).data(), sheet.numberText(5).data()) << "shared, not stored again";
    sheet.setCell(0, 0, sheet.numberText(42));
    // A cell set from a number text keeps its text in the copy after the original is replaced by a
    // new sheet.
    Sheet copy = sheet;
    sheet = Sheet();
    EXPECT_EQ(copy.cell(0, 0), "42");
    EXPECT_EQ(copy.numberText(42), "42");
}

TEST(Sheet, FrozenColumnsStepUpUntilTheColumnCount)
{
    // As the spin edit steps: every count below the column count is taken,
    // the next is refused and the last one stays.
    Sheet sheet = sheetFromRows({{" ", "A", "B", "C", "D"}, {"0", "1", "2", "3", "4"}});
    // With 5 columns, each frozen count from 0 to 4 is accepted and moves the current cell to
    // (k,0); 5 is refused and the count and current cell stay at 4.
    for (int k = 0; k < 5; ++k) {
        sheet.setFixedCols(k);
        EXPECT_EQ(sheet.fixedCols(), k);
        EXPECT_EQ(std::pair(sheet.col(), sheet.row()), std::pair(k, 0));
    }
    EXPECT_EQ(errorOf([&] { sheet.setFixedCols(5); }), "Fixed column count must be less than column count");
    EXPECT_EQ(sheet.fixedCols(), 4);
    EXPECT_EQ(std::pair(sheet.col(), sheet.row()), std::pair(4, 0));
}

TEST(Sheet, TextsOfAnyLengthComeBackWholeWhereverTheCellsMove)
{
    Sheet sheet = sheetFromRows({{"a", "b"}, {"c", "d"}});
    // Lengths of 65534, 65535 and 70000 bytes must all come back whole.
    const std::string longest(70000, 'x');
    const std::string edge(65535, 'y');
    const std::string below(65534, 'z');
    sheet.setCell(1, 1, longest);
    sheet.setCell(0, 1, edge);
    sheet.setCell(1, 0, below);
    // The inserted column and row shift every cell by one, so (1,1) moves to (2,2), (0,1) to (1,2)
    // and (1,0) to (2,1).
    sheet.insertColumn(0, std::vector<BytesView>{"n", "m"});
    sheet.insertRow(0, std::vector<BytesView>{"top"});
    EXPECT_EQ(sheet.cell(2, 2), longest);
    EXPECT_EQ(sheet.cell(1, 2), edge);
    EXPECT_EQ(sheet.cell(2, 1), below);
    Sheet copy = sheet;
    // Removing column 0 shifts the sheet back while the copy keeps its own layout and texts.
    sheet.removeColumn(0);
    EXPECT_EQ(sheet.cell(1, 2), longest);
    EXPECT_EQ(copy.cell(2, 2), longest);
}
