#include "SheetStep.h"

#include "CodePage.h"
#include "Sheet.h"
#include "SheetBlockEdits.h"
#include "SheetCommands.h"
#include "SheetLineEdits.h"
#include "SheetPaste.h"
#include "SheetSort.h"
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

using SheetHistory = EditSession<Sheet>;

// An edit of one cell, as the window records it when its editor closes.
std::unique_ptr<SheetStep> typed(Sheet& sheet, int col, int row, BytesView text)
{
    const Sheet::TextHandle before = sheet.handle(col, row);
    sheet.setCell(col, row, text);
    return SheetStep::cellEdit(sheet, col, row, before, "Edit cell");
}

TEST(SheetHistory, EachKindOfStepGivesBackTheSheetBeforeAndAfter)
{
    Sheet sheet = sample();
    sheet.setCurrentCell(2, 2);
    SheetHistory history;
    std::vector<State> states{stateOf(sheet)};
    auto done = [&](std::unique_ptr<SheetStep> step) {
        history.record(std::move(step));
        states.push_back(stateOf(sheet));
    };
    done(typed(sheet, 2, 2, "typed"));
    for (SheetCommand command : {SheetCommand::AppendRow, SheetCommand::AppendColumn, SheetCommand::BlankCell,
                                 SheetCommand::BlankRow, SheetCommand::BlankColumn, SheetCommand::DeleteRow,
                                 SheetCommand::DeleteColumn}) {
        const int col = sheet.col(), row = sheet.row();
        done(runSheetCommand(sheet, command, col, row));
    }
    // A paste at the current cell, wherever the commands left it.
    const CellBlock block{{"p"}, {"r"}};
    const int col = sheet.col(), row = sheet.row();
    ASSERT_FALSE(pasteRefusal(sheet, col, row, 2, 1));
    done(writeBlock(sheet, col, row, block));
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
    history.record(typed(sheet, 1, 2, "typed"));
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
    EXPECT_EQ(runSheetCommand(sheet, SheetCommand::DeleteRow, 1, 1)->name(), "Delete row");
    EXPECT_EQ(writeBlock(sheet, 1, 1, {{"p"}})->name(), "Paste");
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

// One of the everyday commands at a random place: inserting beside the
// current cell, a command on a random block, a sort, a rename. nullptr when
// it changed nothing.
std::unique_ptr<SheetStep> everydayEdit(Sheet& sheet, std::mt19937& random, int move)
{
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const CellRect area{pick(sheet.colCount()), pick(sheet.rowCount()), pick(sheet.colCount()), pick(sheet.rowCount())};
    const auto side = pick(2) ? InsertSide::Before : InsertSide::After;
    switch (pick(10)) {
    case 0: return insertRowBeside(sheet, sheet.row(), side);
    case 1: return insertColumnBeside(sheet, sheet.col(), side);
    case 2: return blankCells(sheet, area, "Blank cells");
    case 3: return fillCells(sheet, area, "f" + std::to_string(move));
    case 4: return fillDown(sheet, area);
    case 5: return fillRight(sheet, area);
    case 6: return deleteRows(sheet, area);
    case 7: return deleteColumns(sheet, area);
    case 8:
        return sortRows(sheet, pick(sheet.colCount()), pick(2) ? SortOrder::Ascending : SortOrder::Descending,
                        CodePage::cp1251());
    default:
        if (sheet.colCount() < 2) return nullptr;
        return renameColumn(sheet, 1 + pick(sheet.colCount() - 1), "n" + std::to_string(move));
    }
}

// Random edits, commands, pastes, the everyday commands, undos and redos on
// small sheets, checked against the states the test keeps.
TEST(SheetHistory, RandomSequencesMatchTheStatesKept)
{
    std::mt19937 random(11);
    for (int round = 0; round < 100; ++round) {
        Sheet sheet = sample();
        if (round % 2) sheet.setFixedCols(1);
        SheetHistory history;
        std::vector<State> states{stateOf(sheet)};
        std::size_t at = 0;
        for (int move = 0; move < 40; ++move) {
            const unsigned what = random() % 14;
            if (what == 12 && history.canUndo()) {
                history.undo(sheet);
                --at;
            } else if (what == 13 && history.canRedo()) {
                history.redo(sheet);
                ++at;
            } else if (what < 12) {
                // A current cell somewhere unfrozen.
                if (sheet.fixedCols() >= sheet.colCount() || sheet.fixedRows() >= sheet.rowCount()) continue;
                const int col = sheet.fixedCols() + int(random() % unsigned(sheet.colCount() - sheet.fixedCols()));
                const int row = sheet.fixedRows() + int(random() % unsigned(sheet.rowCount() - sheet.fixedRows()));
                sheet.setCurrentCell(col, row);
                std::unique_ptr<SheetStep> step;
                if (what < 5) {
                    const auto command = SheetCommand(random() % kSheetCommandCount);
                    step = runSheetCommand(sheet, command, col, row);
                } else if (what < 7) {
                    step = typed(sheet, col, row, "e" + std::to_string(move));
                } else if (what < 8) {
                    const std::size_t rows = 1 + random() % 2, cols = 1 + random() % 2;
                    if (pasteRefusal(sheet, col, row, rows, cols)) continue;
                    CellBlock block(rows, std::vector<Bytes>(cols, "p" + std::to_string(move)));
                    step = writeBlock(sheet, col, row, block);
                } else {
                    step = everydayEdit(sheet, random, move);
                }
                if (!step) continue;
                history.record(std::move(step));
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
    sheet.changes().subscribe([&](const DocumentChange&) { ++told; });
    runSheetCommand(sheet, SheetCommand::DeleteRow, 1, 1);
    EXPECT_EQ(told, 1);
    writeBlock(sheet, 1, 1, CellBlock{{"p", "q"}, {"r", "s"}});
    EXPECT_EQ(told, 2);
    Sheet copy = sample();
    copy.changes().subscribe([&](const DocumentChange&) { ++told; });
    const std::unique_ptr<SheetStep> step = runSheetCommand(copy, SheetCommand::DeleteColumn, 1, 1);
    told = 0;
    step->undo(copy);
    EXPECT_EQ(told, 1);
}

} // namespace
