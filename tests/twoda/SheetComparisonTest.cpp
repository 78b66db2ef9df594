#include "DiffTables.h"
#include "SheetComparison.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The other file: six rows; the shown sheet renames Cost, drops Old, adds
// New, changes ice's icon, moves sand up, loses fire and rock and gains bolt.
const Sheet kOther = table({"Name", "Cost", "Icon", "Old"}, {{"fire", "10", "i_fire", "x"},
                                                             {"ice", "12", "i_ice", "x"},
                                                             {"wind", "8", "i_wind", "x"},
                                                             {"rock", "15", "i_rock", "x"},
                                                             {"mud", "3", "i_mud", "x"},
                                                             {"sand", "4", "i_sand", "x"}});
const Sheet kShown = table({"Name", "Price", "Icon", "New"}, {{"ice", "12", "i_ICE", "n"},
                                                              {"sand", "4", "i_sand", "n"},
                                                              {"wind", "8", "i_wind", "n"},
                                                              {"mud", "3", "i_mud", "n"},
                                                              {"bolt", "1", "i_bolt", "n"}});

// The marks of the shown sheet, a row per line: . none, C changed,
// I inserted, M moved.
std::vector<std::string> marks(const SheetComparison& comparison, const Sheet& shown)
{
    std::vector<std::string> out;
    for (int r = 0; r < shown.rowCount(); ++r) {
        std::string line;
        for (int c = 0; c < shown.colCount(); ++c)
            line += ".CIM"[int(comparison.mark(c, r))];
        out.push_back(line);
    }
    return out;
}

TEST(SheetComparison, MarksEveryCellOfTheShownSheetAgainstTheOther)
{
    const SheetComparison comparison(kOther, kShown);
    EXPECT_FALSE(comparison.same());
    EXPECT_EQ(marks(comparison, kShown), (std::vector<std::string>{"..C.I", "...CI", "MMMMI", "....I", "....I", "IIIII"}));
    EXPECT_EQ(comparison.otherText(3, 1), std::optional<BytesView>("i_ice"));
    EXPECT_EQ(comparison.otherText(2, 0), std::optional<BytesView>("Cost")) << "a renamed column's old name";
    EXPECT_FALSE(comparison.otherText(1, 1)) << "an unchanged cell";
    EXPECT_FALSE(comparison.otherText(0, 1)) << "labels are no differences";
    EXPECT_EQ(comparison.movedFrom(2), 6);
    EXPECT_EQ(comparison.movedFrom(3), -1);
    EXPECT_EQ(comparison.deletedColumns(), (std::vector<int>{4}));
    // fire stood before the first row, rock after wind.
    EXPECT_EQ(std::vector<int>(comparison.deletedBelow(0).begin(), comparison.deletedBelow(0).end()), std::vector<int>{1});
    EXPECT_EQ(std::vector<int>(comparison.deletedBelow(3).begin(), comparison.deletedBelow(3).end()), std::vector<int>{4});
    EXPECT_TRUE(comparison.deletedBelow(4).empty());
    EXPECT_EQ(comparison.mark(9, 1), SheetComparison::Mark::None) << "a place past the sheet";
    EXPECT_EQ(comparison.mark(1, 9), SheetComparison::Mark::None);
}

TEST(SheetComparison, StepsThroughTheDifferencesInReadingOrderAndWraps)
{
    const SheetComparison comparison(kOther, kShown);
    // Renamed and inserted columns, deleted runs, the changed cell, the
    // moved and the inserted row.
    ASSERT_EQ(comparison.stopCount(), 7u);
    // Counted one by one: the two deleted rows apart, and the dropped column.
    EXPECT_EQ(comparison.differenceCount(), 8u);
    std::vector<std::string> forward;
    CellPlace at{1, 1};
    for (int i = 0; i < 8; ++i) {
        const auto stop = comparison.step(at, true, 1);
        ASSERT_TRUE(stop);
        at = stop->place;
        forward.push_back(std::to_string(at.col) + "," + std::to_string(at.row) + (stop->wrapped ? " wrapped" : ""));
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"2,1", "3,1", "4,1", "1,2", "1,4", "1,5", "1,1 wrapped", "2,1"}));

    const auto back = comparison.step({1, 1}, false, 1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->place, (CellPlace{1, 5}));
    EXPECT_TRUE(back->wrapped);
    EXPECT_EQ(comparison.step({3, 2}, false, 1)->place, (CellPlace{1, 2})) << "from a cell that is no stop";

    // With three columns frozen, stops to their left land in the first
    // free column, and one that lands where the step starts is passed over.
    EXPECT_EQ(comparison.step({3, 1}, true, 3)->place, (CellPlace{4, 1}));
    const auto frozenBack = comparison.step({3, 1}, false, 3);
    EXPECT_EQ(frozenBack->place, (CellPlace{3, 5}));
    EXPECT_TRUE(frozenBack->wrapped);
}

TEST(SheetComparison, TheSameTableHasNoDifferenceToStepTo)
{
    const Sheet shown = table({"Name", "Cost", "Icon", "Old"}, {{"fire", "10", "i_fire", ""}});
    const SheetComparison comparison(table({"Name", "Cost", "Icon", "Old"}, {{"fire", "10", "i_fire", "****"}}),
                                     shown);
    EXPECT_TRUE(comparison.same());
    EXPECT_EQ(comparison.stopCount(), 0u);
    EXPECT_EQ(comparison.differenceCount(), 0u);
    EXPECT_FALSE(comparison.step({1, 1}, true, 1));
    EXPECT_EQ(marks(comparison, shown), (std::vector<std::string>{".....", "....."}));
}

} // namespace
