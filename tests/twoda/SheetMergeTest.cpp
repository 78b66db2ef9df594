/*
 * Checks the three-way merge of 2DA sheets. Each case builds base, ours and theirs with table and
 * merges them three times: with no side preferred, with theirs and with ours. It then compares the
 * merged content and the kinds of the conflicts reported. With no side or with ours, a conflicting
 * change keeps ours's version; with theirs it keeps theirs's, and the list of conflicts is the
 * same either way. Further tests read the places a conflict gives in all three sheets and the row
 * labels of the merged sheet, and check on random sheets that merging with an unchanged side gives
 * the other side.
 */
#include "DiffTables.h"
#include "SheetMerge.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Kind = SheetConflict::Kind;

// One table case holds the names and rows of each of the three sheets. It then gives the expected
// merged content with ours kept in conflicts and with theirs kept, and the conflict kinds in the
// order reported. A case without conflicts expects the same sheet both ways.
struct MergeCase {
    const char* name;
    Names baseNames;
    Cells base;
    Names oursNames;
    Cells ours;
    Names theirsNames;
    Cells theirs;
    // The merged sheet (names first) kept OURS's way, and THEIRS's way.
    Cells merged;
    Cells mergedTheirsWay;
    // Compared by kind and in order; an empty list means a clean merge.
    std::vector<Kind> conflicts;
};

const Names kN{"Name", "Cost"};
// The rows most cases start from, each side changing its own copy.
const Cells kBase{{"fire", "10"}, {"ice", "12"}, {"wind", "8"}};

// Puts the names in front of the rows, the shape contentOf gives for a merged sheet, so an
// expected result reads as a name line followed by the rows.
Cells with(const Names& names, const Cells& rows)
{
    Cells out{names};
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

// Some traces. In RowDeletedOnOneSideUnchangedOnTheOther, ours deletes ice and theirs left ice
// alone, so the deletion wins without a conflict while theirs's change to fire is kept. In
// RowInsertedOnOursColumnInsertedOnTheirs, mud is unknown to theirs and gets "****" in the Icon
// column theirs added. In RowMovedOnTheirsCellChangedOnOurs, the rows follow theirs's order while
// ice keeps ours's cost of 14.
const MergeCase kMergeCases[] = {
    {"SameChangeOnBothSidesTakenOnce",
     kN, kBase, kN, {{"fire", "11"}, {"ice", "12"}, {"wind", "8"}}, kN, {{"fire", "11"}, {"ice", "12"}, {"wind", "8"}},
     with(kN, {{"fire", "11"}, {"ice", "12"}, {"wind", "8"}}), with(kN, {{"fire", "11"}, {"ice", "12"}, {"wind", "8"}}), {}},
    {"IndependentChangesInOneRow",
     kN, kBase, kN, {{"fire", "10"}, {"frost", "12"}, {"wind", "8"}}, kN, {{"fire", "10"}, {"ice", "13"}, {"wind", "8"}},
     with(kN, {{"fire", "10"}, {"frost", "13"}, {"wind", "8"}}), with(kN, {{"fire", "10"}, {"frost", "13"}, {"wind", "8"}}), {}},
    {"SameCellChangedDifferently",
     kN, kBase, kN, {{"fire", "10"}, {"ice", "20"}, {"wind", "8"}}, kN, {{"fire", "10"}, {"ice", "30"}, {"wind", "8"}},
     with(kN, {{"fire", "10"}, {"ice", "20"}, {"wind", "8"}}), with(kN, {{"fire", "10"}, {"ice", "30"}, {"wind", "8"}}),
     {Kind::Cell}},
    {"RowDeletedOnOursChangedOnTheirs",
     kN, kBase, kN, {{"fire", "10"}, {"wind", "8"}}, kN, {{"fire", "10"}, {"ice", "30"}, {"wind", "8"}},
     with(kN, {{"fire", "10"}, {"wind", "8"}}), with(kN, {{"fire", "10"}, {"ice", "30"}, {"wind", "8"}}),
     {Kind::RowDeleted}},
    {"RowChangedOnOursDeletedOnTheirs",
     kN, kBase, kN, {{"fire", "10"}, {"ice", "30"}, {"wind", "8"}}, kN, {{"fire", "10"}, {"wind", "8"}},
     with(kN, {{"fire", "10"}, {"ice", "30"}, {"wind", "8"}}), with(kN, {{"fire", "10"}, {"wind", "8"}}),
     {Kind::RowDeleted}},
    {"RowDeletedOnOneSideUnchangedOnTheOther",
     kN, kBase, kN, {{"fire", "10"}, {"wind", "8"}}, kN, {{"fire", "11"}, {"ice", "12"}, {"wind", "8"}},
     with(kN, {{"fire", "11"}, {"wind", "8"}}), with(kN, {{"fire", "11"}, {"wind", "8"}}), {}},
    {"ColumnDeletedOnOursCellChangedOnTheirs",
     kN, kBase, Names{"Name"}, {{"fire"}, {"ice"}, {"wind"}}, kN, {{"fire", "10"}, {"ice", "12"}, {"wind", "9"}},
     with(Names{"Name"}, {{"fire"}, {"ice"}, {"wind"}}), with(kN, {{"fire", "10"}, {"ice", "12"}, {"wind", "9"}}),
     {Kind::ColumnDeleted}},
    {"ColumnRenamedDifferently",
     kN, kBase, Names{"Name", "Price"}, kBase, Names{"Name", "Value"}, kBase,
     with(Names{"Name", "Price"}, kBase), with(Names{"Name", "Value"}, kBase), {Kind::ColumnRenamed}},
    {"ColumnRenamedOnOneSideCellChangedOnTheOther",
     kN, kBase, Names{"Name", "Price"}, kBase, kN, {{"fire", "10"}, {"ice", "12"}, {"wind", "9"}},
     with(Names{"Name", "Price"}, {{"fire", "10"}, {"ice", "12"}, {"wind", "9"}}),
     with(Names{"Name", "Price"}, {{"fire", "10"}, {"ice", "12"}, {"wind", "9"}}), {}},
    {"RowsInsertedAtTwoPlaces",
     kN, kBase, kN, {{"mud", "1"}, {"fire", "10"}, {"ice", "12"}, {"wind", "8"}}, kN,
     {{"fire", "10"}, {"ice", "12"}, {"rock", "2"}, {"wind", "8"}},
     with(kN, {{"mud", "1"}, {"fire", "10"}, {"ice", "12"}, {"rock", "2"}, {"wind", "8"}}),
     with(kN, {{"mud", "1"}, {"fire", "10"}, {"ice", "12"}, {"rock", "2"}, {"wind", "8"}}), {}},
    {"SameRowInsertedOnBothSidesTakenOnce",
     kN, kBase, kN, {{"fire", "10"}, {"mud", "1"}, {"ice", "12"}, {"wind", "8"}}, kN,
     {{"fire", "10"}, {"mud", "1"}, {"ice", "12"}, {"wind", "8"}},
     with(kN, {{"fire", "10"}, {"mud", "1"}, {"ice", "12"}, {"wind", "8"}}),
     with(kN, {{"fire", "10"}, {"mud", "1"}, {"ice", "12"}, {"wind", "8"}}), {}},
    {"RowsAppendedOnBothSidesOursFirst",
     kN, kBase, kN, {{"fire", "10"}, {"ice", "12"}, {"wind", "8"}, {"mud", "1"}}, kN,
     {{"fire", "10"}, {"ice", "12"}, {"wind", "8"}, {"rock", "2"}},
     with(kN, {{"fire", "10"}, {"ice", "12"}, {"wind", "8"}, {"mud", "1"}, {"rock", "2"}}),
     with(kN, {{"fire", "10"}, {"ice", "12"}, {"wind", "8"}, {"mud", "1"}, {"rock", "2"}}), {}},
    {"ColumnInsertedOnOursCellChangedOnTheirs",
     kN, kBase, Names{"Name", "Range", "Cost"}, {{"fire", "5", "10"}, {"ice", "6", "12"}, {"wind", "7", "8"}}, kN,
     {{"fire", "10"}, {"ice", "12"}, {"gust", "8"}},
     with(Names{"Name", "Range", "Cost"}, {{"fire", "5", "10"}, {"ice", "6", "12"}, {"gust", "7", "8"}}),
     with(Names{"Name", "Range", "Cost"}, {{"fire", "5", "10"}, {"ice", "6", "12"}, {"gust", "7", "8"}}), {}},
    {"RowInsertedOnOursColumnInsertedOnTheirs",
     kN, kBase, kN, {{"fire", "10"}, {"mud", "1"}, {"ice", "12"}, {"wind", "8"}}, Names{"Name", "Cost", "Icon"},
     {{"fire", "10", "f"}, {"ice", "12", "i"}, {"wind", "8", "w"}},
     with(Names{"Name", "Cost", "Icon"}, {{"fire", "10", "f"}, {"mud", "1", "****"}, {"ice", "12", "i"}, {"wind", "8", "w"}}),
     with(Names{"Name", "Cost", "Icon"}, {{"fire", "10", "f"}, {"mud", "1", "****"}, {"ice", "12", "i"}, {"wind", "8", "w"}}),
     {}},
    {"RowMovedOnTheirsCellChangedOnOurs",
     kN, kBase, kN, {{"fire", "10"}, {"ice", "14"}, {"wind", "8"}}, kN, {{"ice", "12"}, {"wind", "8"}, {"fire", "10"}},
     with(kN, {{"ice", "14"}, {"wind", "8"}, {"fire", "10"}}), with(kN, {{"ice", "14"}, {"wind", "8"}, {"fire", "10"}}), {}},
};

class SheetMergeCases : public ::testing::TestWithParam<MergeCase> {};

// Reduces the conflicts to their kinds so a case can list them without places.
std::vector<Kind> kindsOf(const std::vector<SheetConflict>& conflicts)
{
    std::vector<Kind> kinds;
    for (const SheetConflict& c : conflicts) kinds.push_back(c.kind);
    return kinds;
}

TEST_P(SheetMergeCases, CombinesBothSides)
{
    const MergeCase& c = GetParam();
    const Sheet base = table(c.baseNames, c.base);
    const Sheet ours = table(c.oursNames, c.ours);
    const Sheet theirs = table(c.theirsNames, c.theirs);
    const SheetMergeResult kept = mergeSheets(base, ours, theirs, MergeSide::None);
    EXPECT_EQ(contentOf(kept.merged), c.merged);
    EXPECT_EQ(kindsOf(kept.conflicts), c.conflicts);
    // The same conflict kinds are expected whichever side is taken; only the merged content may
    // differ.
    const SheetMergeResult theirsWay = mergeSheets(base, ours, theirs, MergeSide::Theirs);
    EXPECT_EQ(contentOf(theirsWay.merged), c.mergedTheirsWay);
    EXPECT_EQ(kindsOf(theirsWay.conflicts), c.conflicts);
    // No preferred side resolves as ours does, so the expected sheet for None serves for Ours too.
    EXPECT_EQ(contentOf(mergeSheets(base, ours, theirs, MergeSide::Ours).merged), c.merged);
}

INSTANTIATE_TEST_SUITE_P(Table, SheetMergeCases, ::testing::ValuesIn(kMergeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SheetMerge, ConflictNamesThePlacesOfAllThree)
{
    // Traced: ours inserts mud after fire and sets ice to 20, theirs deletes fire and sets ice to
    // 30, so the one conflict is ice's cost.
    const Sheet base = table(kN, kBase);
    const Sheet ours = table(kN, {{"fire", "10"}, {"mud", "1"}, {"ice", "20"}, {"wind", "8"}});
    const Sheet theirs = table(kN, {{"ice", "30"}, {"wind", "8"}});
    const SheetMergeResult r = mergeSheets(base, ours, theirs, MergeSide::None);
    // fire, deleted on theirs, is unchanged on ours: no conflict.
    ASSERT_EQ(r.conflicts.size(), 1u);
    // Places count the name row as row 0: in ours, ice sits below the names, fire and mud at row
    // 3; in theirs, fire is gone, so ice is at row 1.
    const SheetConflict& c = r.conflicts.back();
    EXPECT_EQ(c.kind, Kind::Cell);
    EXPECT_EQ(conflictText(base, c.baseCol, c.baseRow), "12");
    EXPECT_EQ(conflictText(ours, c.oursCol, c.oursRow), "20");
    EXPECT_EQ(conflictText(theirs, c.theirsCol, c.theirsRow), "30");
    EXPECT_EQ(c.oursRow, 3);
    EXPECT_EQ(c.theirsRow, 1);
}

TEST(SheetMerge, MergedSheetIsLabelledAsTheWriterLabelsIt)
{
    // Ours writes 17 into the label of its first row, yet the merged sheet labels its rows afresh:
    // empty on the name row, then 0 from row 1 down, so row 3 reads 2.
    const Sheet base = table(kN, kBase);
    Sheet ours = table(kN, {{"fire", "11"}, {"ice", "12"}, {"wind", "8"}});
    ours.setCell(0, 1, "17");
    const SheetMergeResult r = mergeSheets(base, ours, base, MergeSide::None);
    EXPECT_EQ(r.merged.cell(0, 0), "");
    EXPECT_EQ(r.merged.cell(0, 1), "0");
    EXPECT_EQ(r.merged.cell(0, 3), "2");
}

// Random sheets with a fixed seed, so a failing round repeats. One to five random edits go on a
// copy, which is merged against the unchanged base in both the ours and the theirs position. Each
// time the result must come back as the edited copy with no conflict.
TEST(SheetMerge, MergeWithAnUnchangedSideGivesTheOtherSide)
{
    std::mt19937 random(1919);
    for (int round = 0; round < 2000; ++round) {
        const Sheet base = randomSheet(random);
        Sheet x = base;
        const int edits = 1 + int(random() % 5);
        for (int e = 0; e < edits; ++e) randomEdit(x, random);
        const SheetMergeResult oursChanged = mergeSheets(base, x, base, MergeSide::None);
        ASSERT_EQ(contentOf(oursChanged.merged), contentOf(x)) << "round " << round;
        ASSERT_TRUE(oursChanged.conflicts.empty()) << "round " << round;
        const SheetMergeResult theirsChanged = mergeSheets(base, base, x, MergeSide::None);
        ASSERT_EQ(contentOf(theirsChanged.merged), contentOf(x)) << "round " << round;
        ASSERT_TRUE(theirsChanged.conflicts.empty()) << "round " << round;
    }
}

} // namespace
