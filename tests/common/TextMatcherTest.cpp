/*
 * Tests TextMatcher, which searches a cell's bytes in a given code page for a literal or a regular
 * expression. Options choose whether case must match and whether the match must cover the whole
 * cell. The find text is typed in UTF-8 while the text searched is code-page bytes, and every span
 * is a byte offset into those bytes. The tests check that forEachMatch, matches and find agree,
 * and that bad expressions are refused with the engine's reason. They also check that regex case
 * folding agrees with literal search byte for byte in five code pages, that copies share the
 * compiled expression and that matchers can be used re-entrantly.
 */
#include "CodePage.h"
#include "SearchErrors.h"
#include "TextMatcher.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Dereferences the lookup without a check, so only page names the code page table knows may be
// passed.
const CodePage& page(const char* name) { return *CodePage::byName(name); }

// The code page's bytes of a UTF-8 text the page can hold.
Bytes bytesOf(const char* pageName, std::string_view utf8) { return *page(pageName).encodeUtf8(utf8); }

// The fields are, in order: match case, whole cell, regular expression. The default is a
// case-blind literal search for a part of the cell.
constexpr MatchOptions kLiteral{};
constexpr MatchOptions kMatchCase{true, false, false};
constexpr MatchOptions kWhole{false, true, false};
constexpr MatchOptions kRegex{false, false, true};
constexpr MatchOptions kRegexMatchCase{true, false, true};
constexpr MatchOptions kRegexWhole{false, true, true};

// groups[0] is the span of the whole match; returning true asks for the next match.
std::vector<TextSpan> allMatches(const TextMatcher& matcher, BytesView text)
{
    std::vector<TextSpan> spans;
    matcher.forEachMatch(text, 1, [&](std::span<const TextSpan> groups) {
        spans.push_back(groups[0]);
        return true;
    });
    return spans;
}

// find is UTF-8, but text is code-page bytes, so non-ASCII texts are built with bytesOf. spans are
// half-open byte ranges, in the order found.
struct FindCase {
    const char* name;
    const char* find; // UTF-8, as typed
    MatchOptions options;
    const char* page;
    Bytes text; // the code page's bytes
    std::vector<TextSpan> spans;
};

// Lets gtest print only the case name instead of the raw bytes of the struct.
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class TextMatcherFind : public ::testing::TestWithParam<FindCase> {};

} // namespace

TEST_P(TextMatcherFind, FindsEveryMatchAndAgreesWithMatchesAndFind)
{
    const FindCase& c = GetParam();
    const TextMatcher matcher(c.find, c.options, page(c.page));
    EXPECT_EQ(allMatches(matcher, c.text), c.spans);
    EXPECT_EQ(matcher.matches(c.text), !c.spans.empty());
    const std::optional<TextSpan> first = matcher.find(c.text);
    EXPECT_EQ(first.has_value(), !c.spans.empty());
    if (first && !c.spans.empty()) {
        EXPECT_EQ(*first, c.spans[0]);
    }
    if (c.spans.size() > 1) {
        // Going on from the end of the first match finds the second.
        EXPECT_EQ(matcher.find(c.text, c.spans[0].end), c.spans[1]);
    }
}

// In "A DRAGON, a Dragon" the case-blind literal finds 2..8 and 12..18. aa in aaaaa gives 0..2 and
// 2..4, each search resuming after the last match. x* in axxbx reports only the non-empty matches
// 1..3 and 4..5, and a pattern with only empty matches finds nothing. Undefined bytes are
// reachable by their own code point. \C takes one byte, which is one character here, and letters
// inside flags and group names are not folded, so (?U) still makes A+ lazy.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextMatcherFind,
    ::testing::Values(
        FindCase{"LiteralIgnoresCase", "dragon", kLiteral, "cp1252", "A DRAGON, a Dragon", {{2, 8}, {12, 18}}},
        FindCase{"LiteralMatchingCase", "Dragon", kMatchCase, "cp1252", "A DRAGON, a Dragon", {{12, 18}}},
        FindCase{"LiteralNeverOverlaps", "aa", kLiteral, "cp1252", "aaaaa", {{0, 2}, {2, 4}}},
        FindCase{"WholeCell", "dragon", kWhole, "cp1252", "Dragon", {{0, 6}}},
        FindCase{"WholeCellNotAPart", "dragon", kWhole, "cp1252", "Dragons", {}},
        FindCase{"CyrillicLettersOfTheCodePage", "\xD0\xB4\xD1\x80\xD0\xB0\xD0\xBA\xD0\xBE\xD0\xBD", kLiteral, "cp1251",
                 bytesOf("cp1251", "\xD0\x94\xD0\xA0\xD0\x90\xD0\x9A\xD0\x9E\xD0\x9D!"), {{0, 6}}}, // дракон in ДРАКОН!
        FindCase{"GreekSigmaIsNotFinalSigma", "\xCE\xA3", kLiteral, "cp1253",
                 bytesOf("cp1253", "\xCF\x83\xCF\x82"), {{0, 1}}}, // Σ in σς
        FindCase{"ACharacterTheCodePageLacksFindsNothing", "\xD0\xB6", kLiteral, "cp1252", "any text", {}},
        FindCase{"EmptyFindTextFindsNothing", "", kLiteral, "cp1252", "text", {}},
        FindCase{"EmptyRegexFindsNothing", "", kRegex, "cp1252", "text", {}},
        FindCase{"UndefinedByteFoundByItsCharacter", "\xC2\x98", kLiteral, "cp1251", "a\x98z", {{1, 2}}},
        FindCase{"Regex", "a+", kRegex, "cp1252", "baaac aa", {{1, 4}, {6, 8}}},
        FindCase{"RegexIgnoresCase", "^[a-z]+_\\d+$", kRegex, "cp1252", "Fire_12", {{0, 7}}},
        FindCase{"RegexMatchingCase", "^[a-z]+_\\d+$", kRegexMatchCase, "cp1252", "Fire_12", {}},
        FindCase{"RegexWholeCell", "a+", kRegexWhole, "cp1252", "aAa", {{0, 3}}},
        FindCase{"RegexWholeCellNotAPart", "a+", kRegexWhole, "cp1252", "aab", {}},
        FindCase{"RegexSpanningTheWholeCell", ".*", kRegex, "cp1252", "abc", {{0, 3}}},
        FindCase{"RegexEmptyMatchesPassedOver", "x*", kRegex, "cp1252", "axxbx", {{1, 3}, {4, 5}}},
        FindCase{"RegexOnlyEmptyMatchesFindsNothing", "\\b", kRegex, "cp1252", "two words", {}},
        FindCase{"RegexStartAnchorOnlyAtTheStart", "^a", kRegex, "cp1252", "aaa", {{0, 1}}},
        FindCase{"RegexUpperCaseRangeTakesLowerCaseCyrillic", "[\xD0\x90-\xD0\xAF]+", kRegex, "cp1251",
                 bytesOf("cp1251", "\xD0\xB4\xD0\xB0 1"), {{0, 2}}}, // [А-Я]+ in "да 1"
        FindCase{"RegexNegatedClassIgnoresCase", "[^a]", kRegex, "cp1252", "aAb", {{2, 3}}},
        FindCase{"RegexGreekSigmaIsNotFinalSigma", "\xCF\x82", kRegex, "cp1253", bytesOf("cp1253", "\xCE\xA3\xCF\x82"),
                 {{1, 2}}}, // ς in Σς
        FindCase{"RegexTurkishDottedCapitalIIsI", "\xC4\xB0", kRegex, "cp1254", "Ii", {{0, 1}, {1, 2}}},
        FindCase{"RegexOffsetsInBytesPastLongCharacters", "\xD0\xB1+", kRegex, "cp1251",
                 bytesOf("cp1251", "\xD0\xB0\xD0\x91\xD0\xB1\xD0\xB2"), {{1, 3}}}, // б+ in "аБбв"
        FindCase{"RegexUndefinedByteByItsCode", "\\x{98}", kRegex, "cp1251", "a\x98z", {{1, 2}}},
        FindCase{"RegexPrivateUseForAnUndefinedHighByte", "\\x{F0AA}.", kRegex, "cp1253", "\xAA\xAAz", {{0, 2}}},
        FindCase{"RegexQuotedText", "\\Q.*\\E", kRegex, "cp1252", "a.*b", {{1, 3}}},
        FindCase{"RegexOneByteIsOneCharacter", "a\\Cb", kRegex, "cp1251", bytesOf("cp1251", "a\xD0\x96" "b"), {{0, 3}}},
        FindCase{"RegexFlagsKeepTheirLetters", "(?U)A+", kRegex, "cp1252", "aa", {{0, 1}, {1, 2}}},
        FindCase{"RegexGroupNamesKeepTheirLetters", "(?P<Name>B)\\pL", kRegex, "cp1252", "xbC", {{1, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// reason is a piece of the engine's message that must appear after the fixed prefix.
struct RefusedPattern {
    const char* name;
    const char* pattern;
    const char* reason;
};

void PrintTo(const RefusedPattern& c, std::ostream* os) { *os << c.name; }

class TextMatcherRefusal : public ::testing::TestWithParam<RefusedPattern> {};

} // namespace

TEST_P(TextMatcherRefusal, ARegexThatDoesNotCompileIsRefusedWithTheEnginesReason)
{
    // Each pattern is tried both with and without matching case, and must be refused the same way
    // both times.
    for (MatchOptions options : {kRegex, kRegexMatchCase}) {
        try {
            TextMatcher(GetParam().pattern, options, CodePage::cp1251());
            ADD_FAILURE() << "accepted";
        } catch (const PatternError& e) {
            const std::string what = e.what();
            // rfind with position 0 returns 0 only when the message starts with the prefix.
            EXPECT_EQ(what.rfind("The regular expression cannot be used: ", 0), 0u) << what;
            EXPECT_NE(what.find(GetParam().reason), std::string::npos) << what;
        }
    }
    // The same text is a literal like any other.
    EXPECT_NO_THROW(TextMatcher(GetParam().pattern, kLiteral, CodePage::cp1251()));
}

// Back references are refused. Size limits turn deeply nested counts, or \pL repeated 1000 times,
// into refusals instead of huge compiled programs.
INSTANTIATE_TEST_SUITE_P(Cases, TextMatcherRefusal,
                         ::testing::Values(RefusedPattern{"UnclosedGroup", "(abc", "missing )"},
                                           RefusedPattern{"UnclosedClass", "[a-", "missing ]"},
                                           RefusedPattern{"BackReference", "(a)\\1", "invalid escape"},
                                           RefusedPattern{"RepetitionOfNothing", "*a", "no argument for repetition"},
                                           RefusedPattern{"RepetitionTooLarge", "((a{1000}){1000}){1000}",
                                                          "invalid repetition size"},
                                           RefusedPattern{"PatternTooLarge", "\\pL{1000}", "pattern too large"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Case is folded by the code page's letters in both kinds of search: a
// character of the find text, typed as a literal, as an escaped regular
// expression and as a class of one, matches exactly the same single bytes.
class TextMatcherFolding : public ::testing::TestWithParam<const char*> {};

TEST_P(TextMatcherFolding, RegexAgreesWithTheLiteralSearchOnEveryPairOfBytes)
{
    const CodePage& cp = page(GetParam());
    for (int p = 1; p < 256; ++p) {
        // typed is byte p decoded to UTF-8, as a user would type it, and escaped names the same
        // character by its code point in hex. This makes all three matchers describe one
        // character.
        const std::string typed = cp.decodeToUtf8(std::string(1, char(p)));
        char escaped[16];
        std::snprintf(escaped, sizeof escaped, "\\x{%X}", unsigned(cp.toUnicode(static_cast<unsigned char>(p))));
        const TextMatcher literal(typed, kLiteral, cp);
        const TextMatcher regex(escaped, kRegex, cp);
        const TextMatcher inClass(std::string("[") + escaped + "]", kRegex, cp);
        // Every single-byte text 0 to 255 is tried against every find byte 1 to 255, 65,280 pairs
        // per page; ASSERT stops at the first disagreement.
        for (int t = 0; t < 256; ++t) {
            const Bytes text(1, char(t));
            // The page's own toLower decides: bytes p and t must match exactly when they lower to
            // the same byte.
            const bool expected = cp.toLower(static_cast<unsigned char>(p)) == cp.toLower(static_cast<unsigned char>(t));
            ASSERT_EQ(literal.matches(text), expected) << "find byte " << p << ", text byte " << t;
            ASSERT_EQ(regex.matches(text), expected) << "find byte " << p << ", text byte " << t;
            ASSERT_EQ(inClass.matches(text), expected) << "find byte " << p << ", text byte " << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LatinCyrillicGreekTurkish, TextMatcherFolding,
                         ::testing::Values("cp1250", "cp1251", "cp1252", "cp1253", "cp1254"));

TEST(TextMatcher, CopiesShareTheCompiledExpression)
{
    const TextMatcher original("b+", kRegex, CodePage::cp1252());
    const TextMatcher copy = original;
    // The copy finds just as the original would.
    EXPECT_EQ(copy.find("abbc"), (TextSpan{1, 3}));
    EXPECT_EQ(copy.groupCount(), 0);
    // groupCount counts every capture group, including an optional one that may take no part.
    EXPECT_EQ(TextMatcher("(a)(b)?", kRegex, CodePage::cp1252()).groupCount(), 2);
}

TEST(TextMatcher, ACallbackMaySearchAgainWhileTheMatchesAreReported)
{
    const TextMatcher matcher("b+", kRegex, CodePage::cp1252());
    std::vector<TextSpan> spans;
    // The callback searches again with the same matcher in the middle of the walk, and both runs
    // of b must still be reported.
    matcher.forEachMatch("abbcbb", 1, [&](std::span<const TextSpan> groups) {
        spans.push_back(groups[0]);
        EXPECT_TRUE(matcher.matches("a much longer text that holds a b further on"));
        return true;
    });
    EXPECT_EQ(spans, (std::vector<TextSpan>{{1, 3}, {4, 6}}));
}
