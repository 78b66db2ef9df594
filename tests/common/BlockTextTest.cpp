/*
 * Checks that formatBlock and parseBlock turn a grid of cells into tab-separated, line-ended text
 * and back. The shared cases must hold in both directions. The read-only cases cover pasted text
 * that formatBlock itself would not produce.
 */
#include "BlockText.h"

#include <gtest/gtest.h>

namespace {

struct BlockCase {
    const char* what;
    TextBlock block;
    std::string text;
};

class BlockTextBoth : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlockTextBoth, FormatsAndReadsBack)
{
    const BlockCase& c = GetParam();
    EXPECT_EQ(formatBlock(c.block), c.text);
    EXPECT_EQ(parseBlock(c.text), c.block);
}

// A cell is quoted when it holds a tab or a line break or starts with a quote mark, and only then
// are its quote marks doubled. A quote mark inside an unquoted cell stays single.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockTextBoth,
    ::testing::Values(
        BlockCase{"OneCell", {{"a"}}, "a\n"},
        BlockCase{"Rectangle", {{"a", "b"}, {"c", "d"}}, "a\tb\nc\td\n"},
        BlockCase{"EmptyCells", {{"", "x", ""}, {"", "", ""}}, "\tx\t\n\t\t\n"},
        BlockCase{"TabQuoted", {{"a\tb", "c"}}, "\"a\tb\"\tc\n"},
        BlockCase{"LineBreaksQuoted", {{"l1\nl2", "r\r\n"}}, "\"l1\nl2\"\t\"r\r\n\"\n"},
        BlockCase{"LeadingMarkQuotedAndDoubled", {{"\"q\" x", "in\"side"}}, "\"\"\"q\"\" x\"\tin\"side\n"},
        BlockCase{"Utf8", {{"ёж", "Ω"}}, "ёж\tΩ\n"}),
    [](const auto& info) { return info.param.what; });

struct ReadCase {
    const char* what;
    std::string text;
    TextBlock block;
};

class BlockTextRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(BlockTextRead, ReadsWhatSpreadsheetsPut)
{
    EXPECT_EQ(parseBlock(GetParam().text), GetParam().block);
}

// Short rows are padded with empty cells to the widest row, and an empty line is a row of one
// empty cell. Text after a closing mark joins the cell, and an unclosed mark takes the rest of the
// text.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockTextRead,
    ::testing::Values(ReadCase{"Empty", "", {}},
                      ReadCase{"NoLastLineEnd", "a\tb\nc\td", {{"a", "b"}, {"c", "d"}}},
                      ReadCase{"CrLf", "a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
                      ReadCase{"LoneCr", "a\rb\r", {{"a"}, {"b"}}},
                      ReadCase{"RaggedRowsPadded", "a\nb\tc\td\n", {{"a", "", ""}, {"b", "c", "d"}}},
                      ReadCase{"EmptyLineIsARow", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
                      ReadCase{"TextAfterClosingMarkKept", "\"ab\"cd\te\n", {{"abcd", "e"}}},
                      ReadCase{"UnclosedMarkRunsToTheEnd", "\"a\tb\nc", {{"a\tb\nc"}}},
                      ReadCase{"MarkInsideIsPlain", "a\"b\n", {{"a\"b"}}}),
    [](const auto& info) { return info.param.what; });

} // namespace
