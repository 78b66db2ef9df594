/*
 * Tests TextReplacement, built from a TextMatcher and a UTF-8 replacement text. Its apply returns
 * the cell with every match replaced, or nothing when nothing matched. In a regex search, a
 * backslash and a digit inserts that group, \0 inserts the whole match and a doubled backslash
 * inserts one. In a literal search the replacement is plain text. The constructor refuses a group
 * the expression lacks, problem names a character the code page cannot hold, and hostile nested
 * repetitions on a megabyte cell must answer or end with the half-second SearchError.
 */
#include "CodePage.h"
#include "SearchErrors.h"
#include "TextMatcher.h"
#include "TextReplacement.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

const CodePage& page(const char* name) { return *CodePage::byName(name); }

constexpr MatchOptions kLiteral{};
constexpr MatchOptions kRegex{false, false, true};
constexpr MatchOptions kRegexWhole{false, true, true};

// expected is nullopt when nothing matches; text and expected are code-page bytes, while find and
// replacement are UTF-8.
struct ReplaceCase {
    const char* name;
    const char* find;
    MatchOptions options;
    const char* replacement;
    const char* page;
    Bytes text;
    std::optional<Bytes> expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class TextReplacementApply : public ::testing::TestWithParam<ReplaceCase> {};

} // namespace

TEST_P(TextReplacementApply, ReplacesEveryMatchAndLeavesTheRestAsItWas)
{
    const ReplaceCase& c = GetParam();
    // The matcher passed is a temporary, so the replacement must keep the matcher itself and not a
    // reference to it.
    const TextReplacement replacement(TextMatcher(c.find, c.options, page(c.page)), c.replacement);
    EXPECT_FALSE(replacement.problem());
    EXPECT_EQ(replacement.apply(c.text), c.expected);
}

// Text outside the matches is copied unchanged. A group that took no part inserts nothing, so
// (a)|(b) with [\1\2] gives [a][b]. A backslash before anything but a digit or a backslash stays
// as written, so \n stays two characters. A group keeps the case the cell had, and undefined bytes
// around a match pass through untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextReplacementApply,
    ::testing::Values(
        ReplaceCase{"Literal", "a", kLiteral, "o", "cp1252", "banana", "bonono"},
        ReplaceCase{"LiteralIgnoringCaseKeepsTheRest", "DRAGON", kLiteral, "wyrm", "cp1252", "A dragon, a Dragon!",
                    "A wyrm, a wyrm!"},
        ReplaceCase{"LiteralBackslashesAreText", "a", kLiteral, "\\1\\\\", "cp1252", "xa", "x\\1\\\\"},
        ReplaceCase{"NoMatch", "z", kLiteral, "y", "cp1252", "abc", std::nullopt},
        ReplaceCase{"EmptyingTheCell", "abc", kLiteral, "", "cp1252", "abc", ""},
        ReplaceCase{"Groups", "(\\w+)_(\\d+)", kRegex, "\\2-\\1", "cp1252", "fire_12 ice_3", "12-fire 3-ice"},
        ReplaceCase{"WholeMatch", "\\d+", kRegex, "[\\0]", "cp1252", "a12b3", "a[12]b[3]"},
        ReplaceCase{"EscapedBackslash", "b", kRegex, "\\\\", "cp1252", "abc", "a\\c"},
        ReplaceCase{"OtherBackslashStays", "b", kRegex, "\\n", "cp1252", "abc", "a\\nc"},
        ReplaceCase{"GroupThatTookNoPart", "(a)|(b)", kRegex, "[\\1\\2]", "cp1252", "ab", "[a][b]"},
        ReplaceCase{"GroupKeepsItsCase", "(DRAGON)", kRegex, "<\\1>", "cp1252", "a Dragon", "a <Dragon>"},
        ReplaceCase{"EmptyMatchesPassedOver", "x*", kRegex, "-", "cp1252", "axxbx", "a-b-"},
        ReplaceCase{"SpanningTheWholeCell", ".*", kRegex, "z", "cp1252", "abc", "z"},
        ReplaceCase{"WholeCell", "a+", kRegexWhole, "b", "cp1252", "aaa", "b"},
        ReplaceCase{"WholeCellNotAPart", "a+", kRegexWhole, "b", "cp1252", "aab", std::nullopt},
        ReplaceCase{"CyrillicInBytes", "(\xD0\xB1+)", kRegex, "<\\1>\xD0\xB6", "cp1251", "a\xE1\xC1z",
                    "a<\xE1\xC1>\xE6z"}, // (б+) -> <\1>ж in "aбБz"
        ReplaceCase{"UndefinedBytesKept", "a", kRegex, "b", "cp1251", "\x98\x61\x98", "\x98\x62\x98"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextReplacement, AGroupTheExpressionLacksIsRefused)
{
    try {
        TextReplacement(TextMatcher("(a)", kRegex, CodePage::cp1252()), "\\1\\2");
        ADD_FAILURE() << "accepted";
    } catch (const PatternError& e) {
        // The message is fixed word for word, including "1 groups".
        EXPECT_STREQ(e.what(), "The replacement names group \\2, but the regular expression has 1 groups.");
    }
    // The group check applies only to regexes; in a literal search \2 is plain text.
    EXPECT_NO_THROW(TextReplacement(TextMatcher("(a)", kLiteral, CodePage::cp1252()), "\\2"));
}

TEST(TextReplacement, ACharacterTheCodePageLacksIsAProblemNamedBeforeAnyText)
{
    const TextReplacement replacement(TextMatcher("a", kLiteral, CodePage::cp1252()), "x\xD0\xB6"); // xж
    // The problem is known at construction, before any cell is seen. apply on such a replacement
    // throws logic_error rather than writing a lossy cell.
    ASSERT_TRUE(replacement.problem());
    EXPECT_EQ(*replacement.problem(), "holds the character \"\xD0\xB6\" (U+0436), which cp1252 cannot hold");
    EXPECT_THROW(replacement.apply("a"), std::logic_error);
    // The same replacement raises no problem in a page that holds the character.
    EXPECT_FALSE(TextReplacement(TextMatcher("a", kLiteral, CodePage::cp1251()), "x\xD0\xB6").problem());
}

// Expressions that take a backtracking engine exponential time, or overflow
// its stack, on a cell of a megabyte: each answers, with a result or by
// refusing, in about half a second at most.
class TextMatcherHostile : public ::testing::TestWithParam<const char*> {};

TEST_P(TextMatcherHostile, AnswersOnAMegabyteCell)
{
    // A megabyte of 'a' with no b, c or y in it, so no pattern here has a non-empty match. (a*b)*
    // and the trailing empty alternative match only empty strings, which are passed over.
    const Bytes text(1 << 20, 'a');
    const TextMatcher matcher(GetParam(), kRegex, CodePage::cp1252());
    // Either outcome passes: false, or the timeout error with its exact message.
    try {
        EXPECT_FALSE(matcher.matches(text));
    } catch (const SearchError& e) {
        EXPECT_STREQ(e.what(), "the regular expression took over half a second on its text");
    }
    // Every pattern here has a group 1, so <\1> is accepted by the constructor and only apply can
    // time out.
    const TextReplacement replacement(matcher, "<\\1>");
    try {
        EXPECT_EQ(replacement.apply(text), std::nullopt);
    } catch (const SearchError&) {
    }
}

INSTANTIATE_TEST_SUITE_P(NestedRepetitions, TextMatcherHostile,
                         ::testing::Values("(a*)*b", "((a+)+)+b", "(x+x+)+y", "(a|aa)*c", "(a*b)*", "((a*)*|b)*c|"));
