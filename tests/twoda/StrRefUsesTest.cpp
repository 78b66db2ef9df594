/*
 * Checks StrRef column handling from names to found cells. sameColumnName, columnNameKey and
 * StrRefColumns must agree on which names match. columnsOf turns the marked names into column
 * numbers of a sheet. findStrRefUses lists, for one entry number, the marked cells across a list
 * of sheets whose text reads as that number. Each use is a triple of sheet index in the list,
 * column and row, where row 0 is the header row.
 */
#include "ColumnName.h"
#include "SheetRows.h"
#include "StrRefColumns.h"
#include "StrRefUses.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Names match without regard to the case of ASCII letters only: a byte
// above 0x7F is a different letter in each code page.
struct NameCase {
    const char* a;
    const char* b;
    bool same;
};

class ColumnNames : public testing::TestWithParam<NameCase> {};

TEST_P(ColumnNames, MatchByAsciiCaseOnly)
{
    const NameCase& c = GetParam();
    // All three ways of comparing names must give the same answer for each pair.
    EXPECT_EQ(sameColumnName(c.a, c.b), c.same);
    EXPECT_EQ(columnNameKey(c.a) == columnNameKey(c.b), c.same);
    StrRefColumns marked;
    // A name marked true is held; the same name marked false, in any case, drops it, as the next
    // test shows.
    marked.mark(c.a, true);
    EXPECT_EQ(marked.holds(c.b), c.same);
}

// The last two pairs differ by 0x20 just as a capital and a small letter do ('[' 0x5B against '{'
// 0x7B, '@' 0x40 against '`' 0x60), but they are not letters, so they stay different.
INSTANTIATE_TEST_SUITE_P(Names, ColumnNames,
                         testing::Values(NameCase{"StrRef", "STRREF", true}, NameCase{"StrRef", "strref", true},
                                         NameCase{"Str_Ref1", "str_ref1", true}, NameCase{"StrRef", "StrRef2", false},
                                         NameCase{"StrRef", "StrRe", false}, NameCase{"\xC0", "\xE0", false},
                                         NameCase{"[", "{", false}, NameCase{"@", "`", false}));

TEST(StrRefColumns, AreFoundInASheetLeftToRightNeverTheLabels)
{
    StrRefColumns marked({"name", "DESC"});
    const Sheet sheet = sheetFromRows({{"Name", "Desc", "Other", "NAME", "desc2"}, {"0", "1", "2", "3", "4"}});
    // Column 0 is the label column and is skipped, though its header reads Name; Desc at 1 and
    // NAME at 3 match, and desc2 does not.
    EXPECT_EQ(marked.columnsOf(sheet), (std::vector<int>{1, 3}));
    // Unmarking in another case removes the mark for name, so only column 1 is left.
    marked.mark("nAmE", false);
    EXPECT_EQ(marked.columnsOf(sheet), (std::vector<int>{1}));
    marked.mark("desc", false);
    EXPECT_TRUE(marked.empty());
    EXPECT_TRUE(marked.columnsOf(sheet).empty());
}

// The cells of marked columns that hold an entry's number, across sheets,
// whatever else the cells hold.
TEST(StrRefUses, AreTheMarkedCellsHoldingTheNumber)
{
    // Only bare digits count: 0012 in row 1 matches, while -12, 12 with a trailing blank, +12 and
    // 120 do not.
    const Sheet a = sheetFromRows({{"", "StrRef", "Name", "Desc"},
                                   {"0", "12", "12", "0012"},
                                   {"1", "****", "x", "-12"},
                                   {"2", "12", "", "12 "},
                                   {"3", "120", "12", "+12"}});
    const Sheet b = sheetFromRows({{"", "Other"}, {"0", "12"}});
    const Sheet c = sheetFromRows({{"", "desc"}, {"0", "1"}, {"1", "12"}});
    const std::vector<const Sheet*> sheets{&a, &b, &c};
    const StrRefColumns marked({"strref", "desc"});
    int rows = 0;
    const std::vector<StrRefUse> uses = findStrRefUses(sheets, marked, 12, [&] { ++rows; });
    // Uses come by sheet, then by row, then by column: row 1 gives columns 1 and 3 before row 3
    // gives column 1.
    EXPECT_EQ(uses, (std::vector<StrRefUse>{{0, 1, 1}, {0, 3, 1}, {0, 1, 3}, {2, 1, 2}}));
    EXPECT_EQ(rows, 4 + 2) << "after each row of a sheet with a marked column";
    // No marked cell holds 0; the labels that read 0 are in column 0, which is never marked.
    EXPECT_EQ(findStrRefUses(sheets, marked, 0), std::vector<StrRefUse>{});
    // With Name marked instead, the 12 is found in rows 1 and 4 of column 2 only.
    EXPECT_EQ(findStrRefUses(sheets, StrRefColumns({"name"}), 12), (std::vector<StrRefUse>{{0, 2, 1}, {0, 2, 4}}));
}

// Numbers past every talk table are found as written, and a number too
// large for 64 bits is no entry's.
TEST(StrRefUses, FindNumbersAtTheEdges)
{
    const Sheet sheet = sheetFromRows(
        {{"", "StrRef"}, {"0", "16777215"}, {"1", "016777216"}, {"2", "99999999999999999999999"}, {"3", "0"}});
    const std::vector<const Sheet*> sheets{&sheet};
    const StrRefColumns marked({"StrRef"});
    EXPECT_EQ(findStrRefUses(sheets, marked, 16777215), (std::vector<StrRefUse>{{0, 1, 1}}));
    // 016777216 is found for 16777216: leading zeros are dropped and no talk table limit applies.
    EXPECT_EQ(findStrRefUses(sheets, marked, 16777216), (std::vector<StrRefUse>{{0, 1, 2}}));
    EXPECT_EQ(findStrRefUses(sheets, marked, 0), (std::vector<StrRefUse>{{0, 1, 4}}));
    // The number searched fits in 64 bits but the 23-digit cell does not, so the two never match.
    EXPECT_EQ(findStrRefUses(sheets, marked, 9999999999999999999u), std::vector<StrRefUse>{});
}

} // namespace
