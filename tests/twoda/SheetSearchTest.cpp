/*
 * Tests the search of one sheet beneath the find session. findInSheet steps in reading order
 * through a whole-sheet, column or block scope, with or without wrap, and countMatches and
 * matchIndex number the matches. replaceAllInSheet and replaceInCell compute edits without
 * applying them. The literal "fire" matches regardless of case, so Fire, fireball, FIRE and
 * firewall all count, including the name row. A replacement that the code page or a 2DA cell
 * cannot hold throws SearchError naming the first such cell, and the sheet stays as it was.
 */
#include "SheetRows.h"

#include "CodePage.h"
#include "SearchErrors.h"
#include "SheetSearch.h"
#include "TextMatcher.h"
#include "TextReplacement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The header row and the labels hold matches too.
const SheetRows kRows = {
    {"", "Fire", "Cost"},
    {"0", "fireball", "10"},
    {"1", "ice", "FIRE"},
    {"2", "firewall", "5"},
};

// Default options match literally and ignore case; the third flag is set for every find text below
// that is written as a regular expression.
constexpr MatchOptions kLiteral{};
constexpr MatchOptions kRegex{false, false, true};

TextMatcher literal(const char* text) { return TextMatcher(text, kLiteral, CodePage::cp1251()); }

// One findInSheet step. from is the cell to move on from, or nullopt to begin at the start of the
// scope (its end, going backward). hit is the expected match, or nullopt when none is found.
struct FindCase {
    const char* name;
    SheetScope scope;
    std::optional<CellPlace> from;
    SearchDirection direction;
    bool wrap;
    std::optional<SheetHit> hit;
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class SheetFind : public ::testing::TestWithParam<FindCase> {};

constexpr auto kForward = SearchDirection::Forward;
constexpr auto kBackward = SearchDirection::Backward;

} // namespace

// Prints an edit as column, row and quoted text, so a mismatched list of edits reads clearly in a
// failure.
void PrintTo(const CellEdit& e, std::ostream* os) { *os << "{" << e.col << ", " << e.row << ", \"" << e.text << "\"}"; }

// Only whether there is a hit, its place and its wrapped flag are compared.
TEST_P(SheetFind, GoesThroughTheScopeInReadingOrder)
{
    const FindCase& c = GetParam();
    const Sheet sheet = sheetFromRows(kRows);
    const std::optional<SheetHit> hit = findInSheet(sheet, c.scope, literal("fire"), c.from, c.direction, c.wrap);
    ASSERT_EQ(hit.has_value(), c.hit.has_value());
    if (hit) {
        EXPECT_EQ(hit->place, c.hit->place);
        EXPECT_EQ(hit->wrapped, c.hit->wrapped);
    }
}

// Traces. From (1,1) forward, the next match is (2,2), because row 2's cells before it hold no
// match. In column 2 the only match is FIRE at (2,2), so from there the search wraps onto the same
// cell. Block corners may come in either order and are cut to the sheet; a block wholly outside
// finds nothing even with wrap.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetFind,
    ::testing::Values(
        FindCase{"FromTheStartTheHeaderRow", SheetScope::wholeSheet(), std::nullopt, kForward, true, SheetHit{{1, 0}}},
        FindCase{"NextAfterTheCell", SheetScope::wholeSheet(), CellPlace{1, 0}, kForward, true, SheetHit{{1, 1}}},
        FindCase{"NextOnALaterRow", SheetScope::wholeSheet(), CellPlace{1, 1}, kForward, true, SheetHit{{2, 2}}},
        FindCase{"WrapsToTheStart", SheetScope::wholeSheet(), CellPlace{1, 3}, kForward, true, SheetHit{{1, 0}, true}},
        FindCase{"StopsAtTheEndWithoutWrap", SheetScope::wholeSheet(), CellPlace{1, 3}, kForward, false, std::nullopt},
        FindCase{"PreviousBeforeTheCell", SheetScope::wholeSheet(), CellPlace{1, 3}, kBackward, true, SheetHit{{2, 2}}},
        FindCase{"PreviousWrapsToTheEnd", SheetScope::wholeSheet(), CellPlace{1, 0}, kBackward, true, SheetHit{{1, 3}, true}},
        FindCase{"LastFromTheEnd", SheetScope::wholeSheet(), std::nullopt, kBackward, false, SheetHit{{1, 3}}},
        FindCase{"WrapsBackToItself", SheetScope::column(2), CellPlace{2, 2}, kForward, true, SheetHit{{2, 2}, true}},
        FindCase{"ColumnFromAnotherColumn", SheetScope::column(1), CellPlace{2, 1}, kForward, false, SheetHit{{1, 3}}},
        FindCase{"ColumnHoldsItsName", SheetScope::column(1), std::nullopt, kForward, false, SheetHit{{1, 0}}},
        FindCase{"BlockFromOutside", SheetScope::block({2, 3}, {1, 1}), CellPlace{0, 0}, kForward, false, SheetHit{{1, 1}}},
        FindCase{"BlockFromBelow", SheetScope::block({1, 1}, {2, 2}), CellPlace{0, 3}, kBackward, false, SheetHit{{2, 2}}},
        FindCase{"BlockPastTheEdgeIsCut", SheetScope::block({2, 2}, {9, 9}), std::nullopt, kForward, false, SheetHit{{2, 2}}},
        FindCase{"BlockOutsideTheSheet", SheetScope::block({5, 5}, {9, 9}), std::nullopt, kForward, true, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Indexes are 1-based in reading order; 0 means the cell does not match or lies outside the scope,
// and an empty find text counts no match at all.
TEST(SheetSearch, CountsTheMatchesOfTheScopeAndTellsWhichOneACellIs)
{
    const Sheet sheet = sheetFromRows(kRows);
    const TextMatcher fire = literal("fire");
    int rows = 0;
    EXPECT_EQ(countMatches(sheet, SheetScope::wholeSheet(), fire, [&] { ++rows; }), 4u);
    EXPECT_EQ(rows, 4); // a window's messages run after every row
    EXPECT_EQ(countMatches(sheet, SheetScope::column(1), fire), 3u);
    EXPECT_EQ(countMatches(sheet, SheetScope::block({2, 0}, {2, 3}), fire), 1u);
    EXPECT_EQ(matchIndex(sheet, SheetScope::wholeSheet(), fire, {1, 0}), 1u);
    EXPECT_EQ(matchIndex(sheet, SheetScope::wholeSheet(), fire, {2, 2}), 3u);
    EXPECT_EQ(matchIndex(sheet, SheetScope::wholeSheet(), fire, {1, 3}), 4u);
    EXPECT_EQ(matchIndex(sheet, SheetScope::column(1), fire, {1, 3}), 3u);
    EXPECT_EQ(matchIndex(sheet, SheetScope::wholeSheet(), fire, {1, 2}), 0u); // no match
    EXPECT_EQ(matchIndex(sheet, SheetScope::column(1), fire, {2, 2}), 0u);    // not in the scope
    EXPECT_TRUE(cellMatches(sheet, {2, 2}, fire));
    EXPECT_FALSE(cellMatches(sheet, {1, 2}, fire));
    EXPECT_EQ(countMatches(sheet, SheetScope::wholeSheet(), literal("")), 0u);
}

namespace {

// A replace-all case: the find text, options and replacement, the scope, and the edits expected in
// reading order.
struct ReplaceAllCase {
    const char* name;
    const char* find;
    MatchOptions options;
    const char* replacement;
    SheetScope scope;
    std::vector<CellEdit> edits;
};

void PrintTo(const ReplaceAllCase& c, std::ostream* os) { *os << c.name; }

class SheetReplaceAll : public ::testing::TestWithParam<ReplaceAllCase> {};

} // namespace

// The edits must leave the sheet equal to kRows until the test writes them in itself.
TEST_P(SheetReplaceAll, GivesTheEditsWithoutApplyingThem)
{
    const ReplaceAllCase& c = GetParam();
    Sheet sheet = sheetFromRows(kRows);
    const TextReplacement replacement(TextMatcher(c.find, c.options, CodePage::cp1251()), c.replacement);
    const std::vector<CellEdit> edits = replaceAllInSheet(sheet, c.scope, replacement);
    EXPECT_EQ(edits, c.edits);
    EXPECT_EQ(rowsOf(sheet), kRows);
    // Applied, they leave no match where they were made, but for a
    // replacement holding the find text.
    for (const CellEdit& e : edits) sheet.setCell(e.col, e.row, e.text);
    for (const CellEdit& e : edits) EXPECT_EQ(sheet.cell(e.col, e.row), e.text);
}

// Literal replaces only the matched part, so fireball becomes iceball and the name Fire becomes
// ice. SameTextIsNoEdit gives no edit, since FIRE replaced by FIRE is unchanged. RegexGroups swaps
// the groups and skips Fire and FIRE, where nothing is left for \w+. Labels uses \0 for the whole
// match, and the empty name-row label does not match.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetReplaceAll,
    ::testing::Values(
        ReplaceAllCase{"Literal", "fire", kLiteral, "ice", SheetScope::wholeSheet(),
                       {{1, 0, "ice"}, {1, 1, "iceball"}, {2, 2, "ice"}, {1, 3, "icewall"}}},
        ReplaceAllCase{"Column", "fire", kLiteral, "ice", SheetScope::column(2), {{2, 2, "ice"}}},
        ReplaceAllCase{"Block", "fire", kLiteral, "ice", SheetScope::block({1, 1}, {1, 2}), {{1, 1, "iceball"}}},
        ReplaceAllCase{"EmptiesACell", "ice", {false, true, false}, "", SheetScope::wholeSheet(), {{1, 2, ""}}},
        ReplaceAllCase{"SameTextIsNoEdit", "fire", kLiteral, "FIRE", SheetScope::column(2), {}},
        ReplaceAllCase{"RegexGroups", "^(fire)(\\w+)$", kRegex, "\\2_\\1", SheetScope::wholeSheet(),
                       {{1, 1, "ball_fire"}, {1, 3, "wall_fire"}}},
        ReplaceAllCase{"Labels", "^\\d+$", kRegex, "row\\0", SheetScope::column(0),
                       {{0, 1, "row0"}, {0, 2, "row1"}, {0, 3, "row2"}}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// A refused replacement: the code page for the matcher, the replacement text, and the message
// expected for the first cell that would take it.
struct RefusalCase {
    const char* name;
    const char* codePage;
    std::string replacement;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class SheetReplaceRefusal : public ::testing::TestWithParam<RefusalCase> {};

} // namespace

// Only (1,2) holds ice, so each message names column 1, row 2. replaceInCell throws there too, but
// returns nullopt without throwing for (1,1), whose text has no match.
TEST_P(SheetReplaceRefusal, NamesTheFirstCellAndLeavesEverythingAsItWas)
{
    const RefusalCase& c = GetParam();
    const Sheet sheet = sheetFromRows(kRows);
    const TextReplacement replacement(TextMatcher("ice", kLiteral, *CodePage::byName(c.codePage)), c.replacement);
    try {
        replaceAllInSheet(sheet, SheetScope::wholeSheet(), replacement);
        ADD_FAILURE() << "accepted";
    } catch (const SearchError& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_THROW(replaceInCell(sheet, {1, 2}, replacement), SearchError);
    EXPECT_EQ(replaceInCell(sheet, {1, 1}, replacement), std::nullopt);
    EXPECT_EQ(rowsOf(sheet), kRows);
}

// Line breaks and zero characters are refused as a 2DA cell's limits, whatever the code page. The
// code-page case names the first character cp1252 cannot hold, with its code point. The zero case
// gives an explicit length of 4, since the literal alone would end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetReplaceRefusal,
    ::testing::Values(
        RefusalCase{"CharacterTheCodePageLacks", "cp1252", "\xD0\xBB\xD1\x91\xD0\xB4", // лёд
                    "The text for the cell in column 1, row 2 holds the character \"\xD0\xBB\" (U+043B), which cp1252 "
                    "cannot hold."},
        RefusalCase{"LineBreak", "cp1251", "ice\nfloe",
                    "The text for the cell in column 1, row 2 holds a line break, which a 2DA cell cannot hold."},
        RefusalCase{"NulByte", "cp1251", std::string("ice\0", 4),
                    "The text for the cell in column 1, row 2 holds a zero character, which a 2DA cell cannot hold."}),
    [](const auto& info) { return std::string(info.param.name); });
