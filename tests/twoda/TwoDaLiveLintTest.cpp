// The lint of a sheet kept up to date while it is edited, a block of rows at
// a time: once it has caught up, it says what the whole lint says.

#include "CodePage.h"
#include "Sheet.h"
#include "SheetBlockEdits.h"
#include "SheetCommands.h"
#include "SheetLineEdits.h"
#include "SheetRows.h"
#include "SheetSort.h"
#include "TwoDaLiveLint.h"
#include "TwoDaReadNotes.h"
#include "TwoDaReader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Rows with labels off their numbers, short rows, and duplicate names.
Sheet troubled(int rows)
{
    SheetRows cells{{" ", "Name", "name", "Value"}};
    for (int r = 0; r < rows; ++r) {
        std::vector<std::string> row{r % 7 == 3 ? "x" : std::to_string(r), "n" + std::to_string(r % 5)};
        if (r % 11 != 4) row.insert(row.end(), {"v", std::to_string(r % 13)});
        cells.push_back(row);
    }
    return sheetFromRows(cells);
}

// The live lint of a sheet, told of every change, advanced a few rows at a
// time until it has caught up.
struct Watched {
    explicit Watched(Sheet& s, const TwoDaReadNotes* notes = nullptr, TwoDaLintOptions options = {})
        : sheet(s), lint(s, notes, options)
    {
        subscription = sheet.changes().subscribe([this](const DocumentChange& change) { lint.changed(change); });
    }
    ~Watched() { sheet.changes().unsubscribe(subscription); }
    // The blocks it took.
    int catchUp(int rows)
    {
        int blocks = 0;
        while (!lint.complete()) {
            lint.advance(rows);
            ++blocks;
        }
        return blocks;
    }
    Sheet& sheet;
    TwoDaLiveLint lint;
    int subscription;
};

TEST(TwoDaLiveLint, CaughtUpAfterRandomEditsItFindsWhatTheWholeLintFinds)
{
    std::mt19937 random(5);
    TwoDaLintOptions options;
    options.strRefColumns = {"Value"};
    for (int round = 0; round < 20; ++round) {
        Sheet sheet = troubled(40);
        Watched watched(sheet, nullptr, options);
        for (int move = 0; move < 30; ++move) {
            auto pick = [&](int n) { return int(random() % unsigned(n)); };
            const CellRect area{pick(sheet.colCount()), pick(sheet.rowCount()), pick(sheet.colCount()),
                                pick(sheet.rowCount())};
            switch (pick(7)) {
            case 0: sheet.setCell(pick(sheet.colCount()), pick(sheet.rowCount()), pick(2) ? "Value" : ""); break;
            case 1: insertRowBeside(sheet, pick(sheet.rowCount()), InsertSide::After); break;
            case 2: deleteRows(sheet, area); break;
            case 3: fillDown(sheet, area); break;
            case 4: sortRows(sheet, pick(sheet.colCount()), SortOrder::Descending, CodePage::cp1251()); break;
            case 5: runSheetCommand(sheet, SheetCommand::DeleteColumn, pick(sheet.colCount()), 0); break;
            default: runSheetCommand(sheet, SheetCommand::AppendColumn, 0, 0); break;
            }
            // Now and then the lint catches up between changes, now and then not.
            if (pick(3) == 0) watched.catchUp(1 + pick(9));
            if (pick(4) == 0) {
                watched.catchUp(1 + pick(9));
                ASSERT_EQ(watched.lint.problems(), lintTwoDa(sheet, nullptr, options)) << round << " " << move;
            }
        }
        watched.catchUp(7);
        ASSERT_EQ(watched.lint.problems(), lintTwoDa(sheet, nullptr, options)) << round;
    }
}

// A change of one cell has its row checked again, not the rows below it nor
// those from the top; a change of the counts or of the header row has every
// row checked again.
TEST(TwoDaLiveLint, ChecksAgainOnlyTheRowsAChangeTouched)
{
    Sheet sheet = troubled(100);
    Watched watched(sheet);
    EXPECT_EQ(watched.catchUp(10), 10);
    sheet.setCell(1, 75, "changed");
    EXPECT_EQ(watched.catchUp(10), 1);
    EXPECT_EQ(watched.lint.problems(), lintTwoDa(sheet, nullptr, {}));
    sheet.setCell(0, 20, "x");
    sheet.setCell(0, 30, "30");
    EXPECT_EQ(watched.catchUp(10), 1);
    EXPECT_EQ(watched.lint.problems(), lintTwoDa(sheet, nullptr, {}));
    sheet.setCell(2, 0, "Other");
    EXPECT_EQ(watched.catchUp(10), 10);
    insertRowBeside(sheet, 90, InsertSide::After);
    EXPECT_EQ(watched.catchUp(10), 11);
    EXPECT_EQ(watched.lint.problems(), lintTwoDa(sheet, nullptr, {}));
}

TEST(TwoDaLiveLint, TheColumnNamesAreCheckedAtOnce)
{
    Sheet sheet = troubled(3);
    Watched watched(sheet);
    watched.catchUp(10);
    auto duplicates = [&] {
        int n = 0;
        for (const TwoDaProblem& p : watched.lint.problems()) n += p.kind == TwoDaProblemKind::DuplicateColumnName;
        return n;
    };
    EXPECT_EQ(duplicates(), 1);
    sheet.setCell(3, 0, "NAME");
    EXPECT_EQ(duplicates(), 2) << "the new duplicate, before any row is checked again";
}

TEST(TwoDaLiveLint, TheReadsProblemsComeFirstAndGoWithTheirNotes)
{
    Sheet sheet;
    TwoDaReadNotes notes;
    read2daFromMemory("2DA V2.0\n\n\tA\tB\n0 a b c\n7 a\n1 a b", sheet, {}, &notes);
    Watched watched(sheet, &notes);
    watched.catchUp(10);
    const std::vector<TwoDaProblem> all = lintTwoDa(sheet, &notes, {});
    EXPECT_EQ(watched.lint.problems(), all);
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[0].kind, TwoDaProblemKind::TabSeparators);
    EXPECT_EQ(all[1].kind, TwoDaProblemKind::LineLeftOut);
    EXPECT_EQ(all[2].kind, TwoDaProblemKind::UnendedLastLine);
    watched.lint.setNotes(nullptr);
    EXPECT_EQ(watched.lint.problems(), lintTwoDa(sheet, nullptr, {}));
}

TEST(TwoDaReadNotes, ALineLeftOutIsFoundAtTheRowAboveIt)
{
    Sheet sheet;
    TwoDaReadNotes notes;
    // Line 3 the header, line 4 left out (too many cells), lines 5 and 7 rows,
    // line 6 blank.
    read2daFromMemory("2DA V2.0\n\n A\n0 a b\n1 a\n\n2 b\n", sheet, {}, &notes);
    ASSERT_EQ(sheet.rowCount(), 3);
    EXPECT_EQ(notes.rowAtLine(1), -1);
    EXPECT_EQ(notes.rowAtLine(3), 0);
    EXPECT_EQ(notes.rowAtLine(4), 0);
    EXPECT_EQ(notes.rowAtLine(5), 1);
    EXPECT_EQ(notes.rowAtLine(6), 1);
    EXPECT_EQ(notes.rowAtLine(7), 2);
    EXPECT_EQ(notes.rowAtLine(8), 3) << "past the last line: one row on, for the caller to keep inside";
}

} // namespace
