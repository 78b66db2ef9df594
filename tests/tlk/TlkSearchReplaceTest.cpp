/*
 * Checks searching and replacing across a talk table's entries. findInTlk looks in either the text
 * or the sound field, starting after a given StrRef or at entry 0. It can wrap once to the top,
 * and it calls a pump for each entry it looks at. entryMatches tests one field of one entry.
 * replaceAllInTlk returns the edits a TextReplacement would make without changing the document,
 * and it throws SearchError naming the first StrRef whose new value cannot be stored. Every test
 * uses the same five-record document built by docOf.
 */
#include "TlkTestTable.h"

#include "CodePage.h"
#include "SearchErrors.h"
#include "TextMatcher.h"
#include "TextReplacement.h"
#include "TlkSearchReplace.h"
#include "TlkWriter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Entry 2 is blank; entry 3 has a sound reference only.
const std::vector<TlkRecord> kRecords = {
    {"Hello, traveller.", "vo_hello", "1.5"},
    {"The gate is shut.", "", ""},
    {},
    {"", "vo_gate_open", "2"},
    {"Hello again.", "vo_hello2", ""},
};

// Value-initialised options; the HELLO search below finding "Hello" shows that this matching
// ignores letter case.
constexpr MatchOptions kLiteral{};
constexpr MatchOptions kWhole{false, true, false};
// With the third flag set the find text is a regular expression whose capture groups the
// replacement can use, as RegexGroups does with \2 \1.
constexpr MatchOptions kRegex{false, false, true};

// Builds matchers on cp1251, the code page for every search here except the refusal cases, which
// name their own.
TextMatcher matcher(const char* find, MatchOptions options = kLiteral)
{
    return TextMatcher(find, options, CodePage::cp1251());
}

} // namespace

// gtest prints an edit as {strRef, "value"} through this overload when a comparison of edit lists
// fails.
void PrintTo(const TlkEntryEdit& e, std::ostream* os) { *os << "{" << e.strRef << ", \"" << e.value << "\"}"; }

TEST(TlkSearchReplace, FindsTheNextEntryInTheTextOrTheSoundReference)
{
    const TlkTable doc = docOf(kRecords);
    const TextMatcher hello = matcher("HELLO");
    // With no start StrRef the search begins at entry 0, and entry 0 matches.
    auto found = findInTlk(doc, TlkField::Text, hello, std::nullopt, true);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->strRef, 0u);
    EXPECT_FALSE(found->wrapped);
    // A start of 0 looks only after it: entries 1 to 3 fail and 4 matches, with no wrap needed.
    found = findInTlk(doc, TlkField::Text, hello, 0u, true);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->strRef, 4u);
    // Starting at the last match with wrapping on, the search goes round to 0 and flags the result
    // as wrapped. With wrapping off, on the next line, it finds nothing.
    found = findInTlk(doc, TlkField::Text, hello, 4u, true);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->strRef, 0u);
    EXPECT_TRUE(found->wrapped);
    EXPECT_FALSE(findInTlk(doc, TlkField::Text, hello, 4u, false));

    // In the sound field only entry 3's "vo_gate_open" holds "gate".
    found = findInTlk(doc, TlkField::Sound, matcher("gate"), std::nullopt, false);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->strRef, 3u); // the text "The gate is shut." is not searched
    // entryMatches checks a single field of a single StrRef: entry 1 has "gate" in its text but an
    // empty sound.
    EXPECT_TRUE(entryMatches(doc, TlkField::Text, 1, matcher("gate")));
    EXPECT_FALSE(entryMatches(doc, TlkField::Sound, 1, matcher("gate")));

    // Blank fields never match, whatever the expression; an empty find text
    // finds nothing.
    found = findInTlk(doc, TlkField::Text, matcher(".*", kRegex), 1u, false);
    // Starting after 1, ".*" would match any text, yet blank entries 2 and 3 are passed over and 4
    // is the match.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->strRef, 4u);
    // Entries 1 and 2 both have empty sounds, and "^$" still finds neither.
    EXPECT_FALSE(findInTlk(doc, TlkField::Sound, matcher("^$", kRegex), std::nullopt, true));
    EXPECT_FALSE(findInTlk(doc, TlkField::Text, matcher(""), std::nullopt, true));

    // The pump runs once per entry looked at: five entries, no match and no wrap give five calls.
    std::uint32_t pumped = 0;
    EXPECT_FALSE(findInTlk(doc, TlkField::Text, matcher("dragon"), std::nullopt, false, [&] { ++pumped; }));
    EXPECT_EQ(pumped, 5u);
}

namespace {

// One replace-all case: the field searched, the find text, its options, the replacement, and the
// exact edits expected in StrRef order.
struct ReplaceCase {
    const char* name;
    TlkField field;
    const char* find;
    MatchOptions options;
    const char* replacement;
    std::vector<TlkEntryEdit> edits;
};

// Prints only the case name, so a failing case is named rather than dumped.
void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class TlkReplaceAll : public ::testing::TestWithParam<ReplaceCase> {};

} // namespace

TEST_P(TlkReplaceAll, GivesTheEntryEditsWithoutApplyingThem)
{
    const ReplaceCase& c = GetParam();
    const TlkTable doc = docOf(kRecords);
    // Bytes of the whole document before the call; comparing them afterwards proves
    // replaceAllInTlk only reports edits.
    const Bytes before = writeTlkBytes(doc, '.');
    const TextReplacement replacement(matcher(c.find, c.options), c.replacement);
    EXPECT_EQ(replaceAllInTlk(doc, c.field, replacement), c.edits);
    EXPECT_EQ(writeTlkBytes(doc, '.'), before);
}

// Worked example for RegexGroups: "The gate is shut." becomes "gate The is shut.", while entry 0
// gives no edit because a comma follows "Hello". In BlankEntriesNeverChange, "^.*$" skips the
// blank texts of 2 and 3. In SoundOfSixteenBytes, "vo_gate_gat_open" is exactly 16 bytes, the
// longest sound accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, TlkReplaceAll,
    ::testing::Values(
        ReplaceCase{"Text", TlkField::Text, "hello", kLiteral, "Greetings",
                    {{0, "Greetings, traveller."}, {4, "Greetings again."}}},
        ReplaceCase{"Sound", TlkField::Sound, "vo_", kLiteral, "",
                    {{0, "hello"}, {3, "gate_open"}, {4, "hello2"}}},
        ReplaceCase{"WholeText", TlkField::Text, "hello again.", kWhole, "Bye.", {{4, "Bye."}}},
        ReplaceCase{"RegexGroups", TlkField::Text, "^(\\w+) (\\w+)", kRegex, "\\2 \\1",
                    {{1, "gate The is shut."}, {4, "again Hello."}}},
        ReplaceCase{"BlankEntriesNeverChange", TlkField::Text, "^.*$", kRegex, "x", {{0, "x"}, {1, "x"}, {4, "x"}}},
        ReplaceCase{"SoundOfSixteenBytes", TlkField::Sound, "gate", kLiteral, "gate_gat", {{3, "vo_gate_gat_open"}}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// A case that must be refused. It names its code page, and the replacement is a std::string so
// that it can hold a zero byte.
struct RefusalCase {
    const char* name;
    TlkField field;
    const char* find;
    const char* codePage;
    std::string replacement;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class TlkReplaceRefusal : public ::testing::TestWithParam<RefusalCase> {};

} // namespace

TEST_P(TlkReplaceRefusal, NamesTheFirstEntryRefusedAndChangesNothing)
{
    const RefusalCase& c = GetParam();
    const TlkTable doc = docOf(kRecords);
    const Bytes before = writeTlkBytes(doc, '.');
    // The matcher is built here rather than through matcher() so that each case can choose the
    // code page by name.
    const TextReplacement replacement(TextMatcher(c.find, kLiteral, *CodePage::byName(c.codePage)), c.replacement);
    try {
        // The call must throw; if it returns, ADD_FAILURE marks the case failed.
        replaceAllInTlk(doc, c.field, replacement);
        ADD_FAILURE() << "accepted";
    } catch (const SearchError& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    // A refused replace-all leaves the document byte for byte as it was.
    EXPECT_EQ(writeTlkBytes(doc, '.'), before);
}

// "vo_gate_gate_open" is 17 bytes, one over the limit. ZeroInASound needs the length form of the
// string constructor, or the literal would end at the zero. The cp1252 case gives a UTF-8
// replacement whose first character that code page cannot hold, and the message names StrRef 1,
// the first entry the find text reaches.
INSTANTIATE_TEST_SUITE_P(
    Cases, TlkReplaceRefusal,
    ::testing::Values(
        RefusalCase{"SoundOverSixteenBytes", TlkField::Sound, "gate", "cp1251", "gate_gate",
                    "The new sound reference of StrRef 3 is 17 bytes long; a sound reference holds at most 16."},
        RefusalCase{"ZeroInASound", TlkField::Sound, "hello", "cp1251", std::string("a\0b", 3),
                    "The new sound reference of StrRef 0 holds a zero character, which would end the sound reference."},
        RefusalCase{"CharacterTheCodePageLacks", TlkField::Text, "gate", "cp1252", "\xD0\xB2\xD1\x80\xD0\xB0\xD1\x82\xD0\xB0",
                    "The new text of StrRef 1 holds the character \"\xD0\xB2\" (U+0432), which cp1252 cannot hold."}),
    [](const auto& info) { return std::string(info.param.name); });
