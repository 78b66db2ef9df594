#include "SheetHistory.h"

#include "Sheet.h"
#include "SheetRows.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>

namespace {

// Everything a step may change: cells, counts, frozen counts, current cell.
struct State {
    SheetRows rows;
    int fixedRows, fixedCols, col, row;
    bool operator==(const State&) const = default;
};

State stateOf(const Sheet& s) { return {rowsOf(s), s.fixedRows(), s.fixedCols(), s.col(), s.row()}; }

Sheet sample()
{
    Sheet sheet = sheetFromRows({{"", "A", "B", "C"}, {"0", "a0", "b0", "c0"}, {"1", "a1", "b1", "c1"},
                                 {"2", "a2", "b2", "c2"}});
    sheet.setFixedRows(1);
    return sheet;
}

TEST(SheetHistory, EachKindOfStepGivesBackTheSheetBeforeAndAfter)
{
    Sheet sheet = sample();
    sheet.setCurrentCell(2, 2);
    SheetHistory history;
    std::vector<State> states{stateOf(sheet)};
    auto done = [&](SheetStep step) {
        history.push(std::move(step));
        states.push_back(stateOf(sheet));
    };
    // An edit of one cell, as the window records it.
    const BytesView before = sheet.cell(2, 2);
    sheet.setCell(2, 2, "typed");
    done(SheetStep::editCell(2, 2, before, sheet.cell(2, 2)));
    for (SheetCommand command : {SheetCommand::AppendRow, SheetCommand::AppendColumn, SheetCommand::BlankCell,
                                 SheetCommand::BlankRow, SheetCommand::BlankColumn, SheetCommand::DeleteRow,
                                 SheetCommand::DeleteColumn}) {
        const int col = sheet.col(), row = sheet.row();
        done(SheetStep::command(command, col, row, runSheetCommand(sheet, command, col, row)));
    }
    // A paste at the current cell, wherever the commands left it.
    const CellBlock block{{"p"}, {"r"}};
    const int col = sheet.col(), row = sheet.row();
    ASSERT_FALSE(pasteRefusal(sheet, col, row, 2, 1));
    done(SheetStep::paste(sheet, col, row, 2, 1, writeBlock(sheet, col, row, block)));
    EXPECT_EQ(sheet.cell(col, row + 1), "r");

    for (std::size_t k = states.size() - 1; k > 0; --k) {
        history.undo(sheet);
        EXPECT_EQ(stateOf(sheet), states[k - 1]) << "undo to " << k - 1;
    }
    for (std::size_t k = 1; k < states.size(); ++k) {
        history.redo(sheet);
        EXPECT_EQ(stateOf(sheet), states[k]) << "redo to " << k;
    }
}

// The cell of an edit may be frozen by the time the edit is taken back: the
// text comes back, the current cell stays where it may be, and the history
// moves on (a step that failed would be undone again by the next Ctrl+Z).
TEST(SheetHistory, UndoOfAnEditInACellFrozenSinceKeepsTheCurrentCellOutOfIt)
{
    Sheet sheet = sample();
    sheet.setCurrentCell(1, 2);
    SheetHistory history;
    const BytesView before = sheet.cell(1, 2);
    sheet.setCell(1, 2, "typed");
    history.push(SheetStep::editCell(1, 2, before, sheet.cell(1, 2)));
    sheet.setFixedCols(2);
    ASSERT_NO_THROW(history.undo(sheet));
    EXPECT_EQ(sheet.cell(1, 2), "a1");
    EXPECT_GE(sheet.col(), 2);
    EXPECT_FALSE(history.canUndo());
    EXPECT_TRUE(history.canRedo());
    ASSERT_NO_THROW(history.redo(sheet));
    EXPECT_EQ(sheet.cell(1, 2), "typed");
}

TEST(SheetHistory, StepsAreNamedAsTheMenuShowsThem)
{
    Sheet sheet = sample();
    EXPECT_EQ(SheetStep::command(SheetCommand::DeleteRow, 1, 1, runSheetCommand(sheet, SheetCommand::DeleteRow, 1, 1))
                  .name(),
              "Delete row");
    EXPECT_EQ(SheetStep::editCell(1, 1, "a", "b").name(), "Edit cell");
}

struct PasteCase {
    int col, row;
    std::size_t rows, cols;
    bool fits;
};

class PasteRoom : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PasteRoom, ABlockMustFitInsideAndOutsideTheFrozenCells)
{
    Sheet sheet = sample(); // 4 x 4, the header frozen
    const PasteCase& c = GetParam();
    const auto refusal = pasteRefusal(sheet, c.col, c.row, c.rows, c.cols);
    EXPECT_EQ(!refusal, c.fits);
    if (refusal && c.row >= 1) {
        EXPECT_NE(refusal->find(std::to_string(c.rows) + " x " + std::to_string(c.cols)), std::string::npos) << *refusal;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PasteRoom,
                         ::testing::Values(PasteCase{1, 1, 3, 3, true}, PasteCase{1, 1, 4, 3, false},
                                           PasteCase{1, 1, 3, 4, false}, PasteCase{3, 3, 1, 1, true},
                                           PasteCase{0, 1, 3, 4, true}, PasteCase{1, 0, 1, 1, false},
                                           PasteCase{1, 1, 0, 0, false}));

TEST(SheetHistory, TheRefusalSaysTheRoomThereIs)
{
    Sheet sheet = sample();
    EXPECT_EQ(*pasteRefusal(sheet, 2, 2, 5, 3),
              "The block of 5 x 3 cells does not fit here: from the current cell there is room for 2 x 2 cells. "
              "Nothing was pasted.");
}

// Random edits, commands, pastes, undos and redos on small sheets, checked
// against the states the test keeps.
TEST(SheetHistory, RandomSequencesMatchTheStatesKept)
{
    std::mt19937 random(11);
    for (int round = 0; round < 60; ++round) {
        Sheet sheet = sample();
        if (round % 2) sheet.setFixedCols(1);
        SheetHistory history;
        std::vector<State> states{stateOf(sheet)};
        std::size_t at = 0;
        for (int move = 0; move < 40; ++move) {
            const unsigned what = random() % 10;
            if (what == 8 && history.canUndo()) {
                history.undo(sheet);
                --at;
            } else if (what == 9 && history.canRedo()) {
                history.redo(sheet);
                ++at;
            } else {
                // A current cell somewhere unfrozen.
                const int col = sheet.fixedCols() + int(random() % unsigned(sheet.colCount() - sheet.fixedCols()));
                const int row = sheet.fixedRows() + int(random() % unsigned(sheet.rowCount() - sheet.fixedRows()));
                sheet.setCurrentCell(col, row);
                if (what < 5) {
                    const auto command = SheetCommand(random() % kSheetCommandCount);
                    history.push(SheetStep::command(command, col, row, runSheetCommand(sheet, command, col, row)));
                } else if (what < 7) {
                    const BytesView before = sheet.cell(col, row);
                    sheet.setCell(col, row, "e" + std::to_string(move));
                    history.push(SheetStep::editCell(col, row, before, sheet.cell(col, row)));
                } else {
                    const std::size_t rows = 1 + random() % 2, cols = 1 + random() % 2;
                    if (pasteRefusal(sheet, col, row, rows, cols)) continue;
                    CellBlock block(rows, std::vector<Bytes>(cols, "p" + std::to_string(move)));
                    history.push(SheetStep::paste(sheet, col, row, rows, cols, writeBlock(sheet, col, row, block)));
                }
                states.resize(++at);
                states.push_back(stateOf(sheet));
            }
            // The current cell is no part of the comparison: moving it is no
            // step, so a redo cannot know where it went afterwards.
            State now = stateOf(sheet), kept = states[at];
            now.col = now.row = kept.col = kept.row = 0;
            ASSERT_EQ(now, kept) << "round " << round << " move " << move;
        }
    }
}

} // namespace

namespace {

// A command, a paste and an undo each reach whoever shows the sheet as one
// notification, however many cells they write.
TEST(SheetHistory, EachChangeIsToldOnce)
{
    Sheet sheet = sample();
    int told = 0;
    sheet.setObserver([&](unsigned) { ++told; });
    runSheetCommand(sheet, SheetCommand::DeleteRow, 1, 1);
    EXPECT_EQ(told, 1);
    writeBlock(sheet, 1, 1, CellBlock{{"p", "q"}, {"r", "s"}});
    EXPECT_EQ(told, 2);
    sheet.setObserver({});
    Sheet copy = sample();
    copy.setObserver([&](unsigned) { ++told; });
    const SheetChange change = runSheetCommand(copy, SheetCommand::DeleteColumn, 1, 1);
    told = 0;
    revertSheetChange(copy, change);
    EXPECT_EQ(told, 1);
}

} // namespace
