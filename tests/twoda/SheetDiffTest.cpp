/*
 * Checks diffSheets and its SheetDiff result on sheets built by the table helper or parsed from
 * 2DA text. A table of named cases compares describe's lines with the expected ones, and same()
 * must hold exactly when no line is expected. A random test rebuilds the edited sheet from the
 * first sheet plus the diff and checks that each first-sheet row is accounted for once. A large
 * sheet with every other row changed checks that each row still pairs with itself.
 */
#include "DiffTables.h"
#include "SheetDiff.h"
#include "TwoDaReader.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// One parameter of the table: two sheets given as column names and data rows, and the lines
// describe must give. An empty expected list means the sheets count as the same.
struct DiffCase {
    const char* name;
    Names namesA;
    Cells rowsA;
    Names namesB;
    Cells rowsB;
    std::vector<std::string> expected;
};

const Names kNames{"Name", "Cost", "Icon"};
const Cells kRows{{"fire", "10", "i_fire"}, {"ice", "12", "i_ice"}, {"wind", "8", "i_wind"}, {"rock", "15", "i_rock"}};

// In the expected lines, a and b name the first and second sheet and data rows count from 1, as
// DeletedFirstRow shows when fire gives -row a1. The two neighbour cases mark a threshold: a row
// beside an inserted row that keeps two of its four cells is changed, while one that keeps only
// one is deleted and inserted again.
const DiffCase kDiffCases[] = {
    {"Same", kNames, kRows, kNames, kRows, {}},
    {"EmptyCellIsThePlaceholder",
     kNames, {{"fire", "", "i_fire"}},
     kNames, {{"fire", "****", "i_fire"}}, {}},
    {"ChangedCell",
     kNames, kRows,
     kNames, {{"fire", "10", "i_fire"}, {"ice", "14", "i_ice"}, {"wind", "8", "i_wind"}, {"rock", "15", "i_rock"}},
     {"cell a2/b2 Cost: 12->14"}},
    {"InsertedRowInTheMiddleIsOneRow",
     kNames, kRows,
     kNames, {{"fire", "10", "i_fire"}, {"ice", "12", "i_ice"}, {"mud", "3", "i_mud"}, {"wind", "8", "i_wind"}, {"rock", "15", "i_rock"}},
     {"+row b3", "renumber a3 +1"}},
    {"DeletedFirstRow",
     kNames, kRows,
     kNames, {{"ice", "12", "i_ice"}, {"wind", "8", "i_wind"}, {"rock", "15", "i_rock"}},
     {"-row a1", "renumber a2 -1"}},
    {"AppendedRowRenumbersNothing",
     kNames, kRows,
     kNames, {{"fire", "10", "i_fire"}, {"ice", "12", "i_ice"}, {"wind", "8", "i_wind"}, {"rock", "15", "i_rock"}, {"mud", "3", "i_mud"}},
     {"+row b5"}},
    {"MovedRow",
     kNames, kRows,
     kNames, {{"ice", "12", "i_ice"}, {"wind", "8", "i_wind"}, {"fire", "10", "i_fire"}, {"rock", "15", "i_rock"}},
     {"move a1->b3", "renumber a2 -1", "renumber a4 +0"}},
    {"ChangedAndInsertedNextToEachOther",
     kNames, kRows,
     kNames, {{"fire", "10", "i_fire"}, {"mud", "3", "i_mud"}, {"ice", "13", "i_ice"}, {"wind", "8", "i_wind"}, {"rock", "15", "i_rock"}},
     {"+row b2", "renumber a2 +1", "cell a2/b3 Cost: 12->13"}},
    {"InsertedColumn",
     kNames, kRows,
     Names{"Name", "Cost", "Range", "Icon"},
     {{"fire", "10", "5", "i_fire"}, {"ice", "12", "5", "i_ice"}, {"wind", "8", "5", "i_wind"}, {"rock", "15", "5", "i_rock"}},
     {"+col Range"}},
    {"DeletedColumnWithChangedCell",
     kNames, kRows,
     Names{"Name", "Icon"}, {{"fire", "i_fire"}, {"ice", "i_ice"}, {"wind", "i_wind2"}, {"rock", "i_rock"}},
     {"-col Cost", "cell a3/b3 Icon: i_wind->i_wind2"}},
    {"RenamedColumn",
     kNames, kRows,
     Names{"Name", "Price", "Icon"}, kRows,
     {"col Cost->Price"}},
    {"RenamedColumnWithOtherCellsIsDeletedAndInserted",
     kNames, kRows,
     Names{"Name", "Price", "Icon"},
     {{"fire", "10", "i_fire"}, {"ice", "99", "i_ice"}, {"wind", "8", "i_wind"}, {"rock", "15", "i_rock"}},
     {"-col Cost", "+col Price"}},
    {"UnrelatedRowsAreDeletedAndInserted",
     kNames, {{"fire", "10", "i_fire"}, {"ice", "12", "i_ice"}},
     kNames, {{"fire", "10", "i_fire"}, {"mud", "3", "i_mud"}, {"rock", "15", "i_rock"}},
     {"-row a2", "+row b2", "+row b3"}},
    {"RowWithHalfItsCellsChangedBesideAnInsertedRowIsChanged",
     Names{"A", "B", "C", "D"}, {{"a", "b", "c", "d"}, {"e", "f", "g", "h"}},
     Names{"A", "B", "C", "D"}, {{"a", "b", "c", "d"}, {"x", "y", "z", "w"}, {"e", "f", "G", "H"}},
     {"+row b2", "renumber a2 +1", "cell a2/b3 C: g->G", "cell a2/b3 D: h->H"}},
    {"RowWithFewerThanHalfItsCellsKeptBesideAnInsertedRowIsReplaced",
     Names{"A", "B", "C", "D"}, {{"a", "b", "c", "d"}, {"e", "f", "g", "h"}},
     Names{"A", "B", "C", "D"}, {{"a", "b", "c", "d"}, {"x", "y", "z", "w"}, {"e", "F", "G", "H"}},
     {"-row a2", "+row b2", "+row b3"}},
    {"OneRowReplacedInPlaceIsChanged",
     kNames, {{"fire", "10", "i_fire"}, {"ice", "12", "i_ice"}, {"wind", "8", "i_wind"}},
     kNames, {{"fire", "10", "i_fire"}, {"mud", "3", "i_mud"}, {"wind", "8", "i_wind"}},
     {"cell a2/b2 Name: ice->mud", "cell a2/b2 Cost: 12->3", "cell a2/b2 Icon: i_ice->i_mud"}},
};

class SheetDiffCases : public ::testing::TestWithParam<DiffCase> {};

TEST_P(SheetDiffCases, ReportsWhatChanged)
{
    const DiffCase& c = GetParam();
    const Sheet a = table(c.namesA, c.rowsA);
    const Sheet b = table(c.namesB, c.rowsB);
    // The same diff object feeds both describe and same(), so both checks read one result.
    const SheetDiff d = diffSheets(a, b);
    EXPECT_EQ(describe(a, b, d), c.expected);
    EXPECT_EQ(d.same(a, b), c.expected.empty());
}

// Each test is named after its case, so every name in kDiffCases must be unique and made of
// letters and digits only, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Table, SheetDiffCases, ::testing::ValuesIn(kDiffCases),
                         [](const auto& info) { return std::string(info.param.name); });

Sheet fromText(const std::string& text)
{
    Sheet sheet;
    // The reader's result is not checked, so a text it cannot read gives a sheet that the test
    // compares as it stands.
    read2daFromMemory(text, sheet);
    return sheet;
}

TEST(SheetDiff, AlignmentLabelsAndCornerAreNoDifference)
{
    // The two texts differ only in line ends, spacing, row labels (0 and 1 against 7 and 8),
    // quoting of 10 and a trailing space. A diff that counted any of these would fail this test.
    const Sheet a = fromText("2DA V2.0\r\n\r\n    Name   Cost\r\n0   fire   10\r\n1   ice    12\r\n");
    const Sheet b = fromText("2DA V2.0\n\n Name    Cost\n7 fire \"10\"\n8 ice 12 \n");
    EXPECT_TRUE(diffSheets(a, b).same(a, b));
}

// B made again from A and the diff: A's cells where the diff says they are
// unchanged, B's texts only where it names a change.
Cells patched(const Sheet& a, const Sheet& b, const SheetDiff& d)
{
    // Only columns that exist in the second sheet make output, in diff order, so deleted columns
    // drop out.
    std::vector<std::size_t> columns;
    for (std::size_t c = 0; c < d.columns.size(); ++c)
        if (d.columns[c].b >= 0) columns.push_back(c);
    // B's text is used when it is asked for or when the column has no side in A. An empty text
    // becomes ****, the same placeholder the EmptyCellIsThePlaceholder case treats as equal to a
    // blank.
    auto from = [&](const SheetDiff::Column& col, bool useB, int ra, int rb) {
        std::string text(useB || col.a < 0 ? b.cell(col.b, rb) : a.cell(col.a, ra));
        return text.empty() ? std::string("****") : text;
    };
    Cells out(1);
    // Header cells come from B only where columnRenamed reports a new name, so an unchanged name
    // is copied from A.
    for (std::size_t c : columns) out[0].push_back(from(d.columns[c], columnRenamed(a, b, d.columns[c]), 0, 0));
    // This cursor runs over d.cells once, so the test relies on changed cells being listed grouped
    // by row in row order.
    std::size_t cell = 0;
    for (std::size_t r = 0; r < d.rows.size(); ++r) {
        const SheetDiff::Row& row = d.rows[r];
        std::vector<std::size_t> changed;
        // The row's changed cells are taken before the skip below, so deleted and moved-away rows
        // still advance the cursor past their cells.
        for (; cell < d.cells.size() && d.cells[cell].row == r; ++cell) changed.push_back(d.cells[cell].column);
        // A deleted row has no B side and writes nothing. A moved row is written once, at its
        // MovedHere entry.
        if (row.b < 0 || row.kind == SheetDiff::RowKind::MovedAway) continue;
        std::vector<std::string> line;
        for (std::size_t c : columns) {
            const bool isChanged = std::find(changed.begin(), changed.end(), c) != changed.end();
            line.push_back(from(d.columns[c], row.kind == SheetDiff::RowKind::Inserted || isChanged, row.a, row.b));
        }
        out.push_back(line);
    }
    return out;
}

TEST(SheetDiff, RandomEditsPatchedOntoAGiveB)
{
    std::mt19937 random(19);
    // The fixed seed makes the 3000 rounds repeat exactly, so a failing round number can be
    // replayed.
    for (int round = 0; round < 3000; ++round) {
        const Sheet a = randomSheet(random);
        Sheet b = a;
        const int edits = 1 + int(random() % 6);
        for (int e = 0; e < edits; ++e) randomEdit(b, random);
        const SheetDiff d = diffSheets(a, b);
        ASSERT_EQ(patched(a, b, d), contentOf(b)) << "round " << round;
        // Every row of A is accounted for once, in A's order.
        int nextA = 1;
        for (const SheetDiff::Row& row : d.rows) {
            // A MovedHere entry repeats an A row already counted at its MovedAway entry, so it is
            // skipped. Every other A row must come in A's order starting at 1, after the header.
            if (row.a >= 0 && row.kind != SheetDiff::RowKind::MovedHere) {
                ASSERT_EQ(row.a, nextA++) << "round " << round;
            }
        }
        // Ending at rowCount means the rows 1 to rowCount-1 were each seen once.
        ASSERT_EQ(nextA, a.rowCount()) << "round " << round;
    }
}

TEST(SheetDiff, LargeSheetWithEveryOtherRowChangedAlignsEachRowWithItself)
{
    Names names{"A", "B", "C"};
    Cells rows;
    // Column B is distinct for every row, so each row has a key of its own. Half the rows then
    // change only column C.
    for (int r = 0; r < 20000; ++r) rows.push_back({std::to_string(r), "x" + std::to_string(r * 7), "y"});
    const Sheet a = table(names, rows);
    for (int r = 0; r < 20000; r += 2) rows[std::size_t(r)][2] = "z";
    const Sheet b = table(names, rows);
    const SheetDiff d = diffSheets(a, b);
    // Exactly 20000 entries and no renumbering mean no row was paired as deleted and inserted. The
    // 10000 cells are the even rows' C changes.
    ASSERT_EQ(d.rows.size(), 20000u);
    EXPECT_EQ(d.cells.size(), 10000u);
    EXPECT_TRUE(d.renumberings.empty());
}

} // namespace
