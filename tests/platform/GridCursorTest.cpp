/*
 * Tests GridCursor, which holds the current cell, an anchor and a selection over a grid whose
 * first rows and columns are frozen. Every call takes the Counts, so results follow the sizes
 * given at that moment. navigate only computes a step: a cell, how it moves, scroll amounts and
 * whether it moves. The caller applies the step with moveTo. An owner can hold the current cell
 * and refuse moves. fit carries the cursor over to new counts.
 */
#include "GridCursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Counts = GridCursor::Counts;
using Key = GridCursor::Key;
using Move = GridCursor::Move;

// 1 frozen row and column around 5 columns x 10 rows of cells.
const Counts kCounts{11, 6, 1, 1};

// A model's current cell, which may refuse a move.
struct Owner : CurrentCellOwner {
    // Starts on the first unfrozen cell.
    int col = 1;
    int row = 1;
    // When set, moveCurrentCell returns false and leaves the cell as it was.
    bool refuse = false;
    int currentCol() const override { return col; }
    int currentRow() const override { return row; }
    bool moveCurrentCell(int c, int r) override
    {
        if (refuse) return false;
        col = c;
        row = r;
        return true;
    }
};

// target returns nothing for a frozen or out-of-range cell. Then the cursor stays where reset put
// it.
GridCursor cursorAt(int col, int row, GridCursor::Rules rules = {})
{
    GridCursor cursor;
    cursor.setRules(rules, kCounts);
    cursor.reset(kCounts);
    if (auto cell = cursor.target(col, row, kCounts)) cursor.moveTo(*cell, Move::Program, kCounts);
    return cursor;
}

// Page size is 4 rows. PageDown from row 8 gives 12, clamped to the last row 10, with a scroll of
// 4. PageUp gives row 4 and a scroll of -4. Tab past column 5 wraps to column 1 of the next row,
// and from (5, 10) to (1, 1). Backtab from column 1 goes to column 5 of the row above.
TEST(GridCursor, KeysTakeTheCurrentCellWithinTheUnfrozenCells)
{
    struct Case {
        std::string what;
        int col, row;
        Key key;
        bool ctrl, shift, rowSelect;
        int toCol, toRow;
        int scrollRows = 0;
        int scrollCols = 0;
    };
    const std::vector<Case> cases = {
        {"up stops at the first unfrozen row", 2, 1, Key::Up, false, false, false, 2, 1},
        {"down stops at the last row", 2, 10, Key::Down, false, false, false, 2, 10},
        {"left stops at the first unfrozen column", 1, 3, Key::Left, false, false, false, 1, 3},
        {"right", 2, 3, Key::Right, false, false, false, 3, 3},
        {"home goes to the row's first cell", 4, 5, Key::Home, false, false, false, 1, 5},
        {"ctrl+end goes to the last cell", 2, 5, Key::End, true, false, false, 5, 10},
        {"end with whole rows goes to the last row", 2, 5, Key::End, false, false, true, 1, 10},
        {"page down moves the view too, clamped", 2, 8, Key::PageDown, false, false, false, 2, 10, 4},
        {"page up", 2, 8, Key::PageUp, false, false, false, 2, 4, -4},
        {"tab wraps to the next row", 5, 3, Key::Tab, false, false, false, 1, 4},
        {"tab from the last cell wraps to the first", 5, 10, Key::Tab, false, false, false, 1, 1},
        {"backtab wraps to the row above", 1, 3, Key::Backtab, false, true, false, 5, 2},
        {"left with whole rows scrolls instead", 1, 3, Key::Left, false, false, true, 1, 3, 0, -1},
    };
    for (const Case& c : cases) {
        GridCursor::Rules rules;
        rules.rowSelect = c.rowSelect;
        rules.tabs = true;
        const GridCursor cursor = cursorAt(c.col, c.row, rules);
        const auto step = cursor.navigate(c.key, c.ctrl, c.shift, kCounts, 4);
        ASSERT_TRUE(step) << c.what;
        EXPECT_EQ(step->cell.col, c.toCol) << c.what;
        EXPECT_EQ(step->cell.row, c.toRow) << c.what;
        EXPECT_EQ(step->scrollRows, c.scrollRows) << c.what;
        EXPECT_EQ(step->scrollCols, c.scrollCols) << c.what;
        // A step moves the cell exactly when it scrolls no columns. Of these cases, only Left with
        // whole rows scrolls instead.
        EXPECT_EQ(step->moves, c.scrollCols == 0) << c.what;
    }
    // Without rules.tabs, Tab gives no step at all.
    EXPECT_FALSE(cursorAt(2, 2).navigate(Key::Tab, false, false, kCounts, 4)) << "tab without the tab rule";
}

// With rangeSelect, shift marks the step UserExtend, and the selection spans from the anchor (2,
// 2) to the current cell (4, 3). Without rangeSelect, an extending move still leaves only the
// current cell selected.
TEST(GridCursor, ShiftExtendsARangeFromTheAnchorOnlyWithRangeSelection)
{
    GridCursor::Rules rules;
    rules.rangeSelect = true;
    GridCursor cursor = cursorAt(2, 2, rules);
    const auto step = cursor.navigate(Key::Down, false, true, kCounts, 4);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->how, Move::UserExtend);
    cursor.moveTo(step->cell, step->how, kCounts);
    cursor.moveTo({4, 3}, Move::UserExtend, kCounts);
    EXPECT_EQ(cursor.selection(kCounts), (GridRect{2, 2, 4, 3}));

    GridCursor single = cursorAt(2, 2);
    single.moveTo({4, 3}, Move::UserExtend, kCounts);
    EXPECT_EQ(single.selection(kCounts), (GridRect{4, 3, 4, 3}));
}

// With an owner, col and row are read from the owner on each call, so setting owner.col shows at
// once. A refused move returns false and keeps the selection on the anchored (3, 7). An accepted
// plain User move puts the owner at (1, 2) and collapses the selection there.
TEST(GridCursor, AnOwnedCurrentCellIsTheOwnersAndARefusedMoveChangesNothing)
{
    Owner owner;
    GridCursor::Rules rules;
    rules.rangeSelect = true;
    GridCursor cursor;
    cursor.setOwner(&owner);
    cursor.setRules(rules, kCounts);
    cursor.reset(kCounts);
    owner.col = 3;
    owner.row = 7;
    EXPECT_EQ(cursor.col(kCounts), 3);
    EXPECT_EQ(cursor.row(kCounts), 7);
    cursor.anchorAtCurrent(kCounts);

    owner.refuse = true;
    EXPECT_FALSE(cursor.moveTo({1, 1}, Move::User, kCounts));
    EXPECT_EQ(cursor.selection(kCounts), (GridRect{3, 7, 3, 7}));
    owner.refuse = false;
    EXPECT_TRUE(cursor.moveTo({1, 2}, Move::User, kCounts));
    EXPECT_EQ(owner.col, 1);
    EXPECT_EQ(owner.row, 2);
    EXPECT_EQ(cursor.selection(kCounts), (GridRect{1, 2, 1, 2}));

    // One row, and it is frozen: there is no unfrozen row.
    const Counts none{1, 6, 1, 1};
    EXPECT_EQ(cursor.col(none), -1) << "no unfrozen row: no current cell";
}

// Column 0 and row 0 are frozen; column 6 and row 11 lie past the counts. With whole rows, a
// frozen column still names its row and maps to column 1, and the selection covers columns 1 to 5
// of the current row.
TEST(GridCursor, TargetsAreUnfrozenCellsAndWholeRowsUseTheFirstColumn)
{
    const GridCursor cursor = cursorAt(1, 1);
    EXPECT_FALSE(cursor.target(0, 3, kCounts));
    EXPECT_FALSE(cursor.target(2, 0, kCounts));
    EXPECT_FALSE(cursor.target(6, 3, kCounts));
    EXPECT_FALSE(cursor.target(2, 11, kCounts));
    EXPECT_TRUE(cursor.target(5, 10, kCounts));

    GridCursor::Rules rows;
    rows.rowSelect = true;
    const GridCursor rowCursor = cursorAt(1, 1, rows);
    const auto cell = rowCursor.target(0, 4, kCounts);
    ASSERT_TRUE(cell) << "a frozen column still names the row";
    EXPECT_EQ(cell->col, 1);
    EXPECT_EQ(rowCursor.selection(kCounts), (GridRect{1, 1, 5, 1}));
}

// From (5, 10), the 4 columns and 6 rows of fewer clamp the cell to (3, 5), and fit returns false.
// A changed frozen count puts the cursor on the first unfrozen cell (1, 2) and returns true.
// Counts with no unfrozen row also return true, with row -1 and an empty selection.
TEST(GridCursor, FittingNewCountsClampsOrStartsOverAtTheFirstCell)
{
    GridCursor::Rules rules;
    rules.rangeSelect = true;
    GridCursor cursor = cursorAt(5, 10, rules);
    const Counts fewer{6, 4, 1, 1};
    EXPECT_FALSE(cursor.fit(kCounts, fewer, false, false));
    EXPECT_EQ(cursor.col(fewer), 3);
    EXPECT_EQ(cursor.row(fewer), 5);
    EXPECT_EQ(cursor.selection(fewer), (GridRect{3, 5, 3, 5}));

    const Counts refrozen{6, 4, 2, 1};
    EXPECT_TRUE(cursor.fit(fewer, refrozen, false, false)) << "a new frozen count starts over";
    EXPECT_EQ(cursor.col(refrozen), 1);
    EXPECT_EQ(cursor.row(refrozen), 2);

    const Counts empty{1, 4, 1, 1};
    EXPECT_TRUE(cursor.fit(refrozen, empty, false, false));
    EXPECT_EQ(cursor.row(empty), -1);
    EXPECT_TRUE(cursor.selection(empty).isEmpty());
}

} // namespace
