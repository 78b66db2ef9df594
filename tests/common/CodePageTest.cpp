/*
 * Checks the table of Windows single-byte code pages: their order and names, and name lookup. For
 * every page, each of the 256 bytes must map to a distinct character and back, whole strings
 * included. Bytes a page leaves undefined must decode to characters that no other byte uses and
 * must keep their case. Lower-casing is checked against known letters and against complete tables
 * of the byte ranges that change, with every other byte required to stay as it is.
 */
#include "CodePage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Formats a byte as 0x and two upper-case hex digits, such as 0xDB, for failure messages and test
// names. Five chars with the terminator fit in the buffer of eight.
std::string hex(int byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// Throws instead of returning null, so a name missing from the table fails the test with a message
// instead of dereferencing null.
const CodePage& page(const char* name)
{
    const CodePage* p = CodePage::byName(name);
    if (!p) throw std::runtime_error(std::string("no code page ") + name);
    return *p;
}

} // namespace

TEST(CodePage, AllAreTheWindowsSingleByteCodePagesWithTheirUsualNames)
{
    std::vector<std::pair<std::string, std::string>> got;
    // all() is expected in a fixed order: Thai first, then 1250 through 1258.
    for (const CodePage* p : CodePage::all())
        got.emplace_back(p->name(), std::string(p->displayName()));
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{
                       {"cp874", "Thai (Windows-874)"},
                       {"cp1250", "Central European (Windows-1250)"},
                       {"cp1251", "Cyrillic (Windows-1251)"},
                       {"cp1252", "Western European (Windows-1252)"},
                       {"cp1253", "Greek (Windows-1253)"},
                       {"cp1254", "Turkish (Windows-1254)"},
                       {"cp1255", "Hebrew (Windows-1255)"},
                       {"cp1256", "Arabic (Windows-1256)"},
                       {"cp1257", "Baltic (Windows-1257)"},
                       {"cp1258", "Vietnamese (Windows-1258)"},
                   }));
    // Compares addresses, so the named accessors must return the very objects that all() lists at
    // positions 2 and 3.
    EXPECT_EQ(&CodePage::cp1251(), CodePage::all()[2]);
    EXPECT_EQ(&CodePage::cp1252(), CodePage::all()[3]);
}

// A name to look up, and the canonical name expected back.
struct NameCase {
    const char* given;
    const char* found; // nullptr: refused
};

// Prints only the given name, so a failing case is shown by its input.
void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.given << '"'; }

class CodePageName : public ::testing::TestWithParam<NameCase> {};

TEST_P(CodePageName, IsFoundInAnyCase)
{
    const CodePage* p = CodePage::byName(GetParam().given);
    if (!GetParam().found) {
        EXPECT_EQ(p, nullptr);
        return;
    }
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name(), GetParam().found);
}

// Only cp or windows- followed by exactly the page number is accepted, with the prefix in any
// case. So cp01252, windows1252 and bare 1252 are refused, as are pages outside the set such as
// cp932. Cases are named by index because the given names include hyphens and an empty string,
// which gtest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(Names, CodePageName,
                         ::testing::Values(NameCase{"cp874", "cp874"}, NameCase{"windows-874", "cp874"},
                                           NameCase{"cp1250", "cp1250"}, NameCase{"CP1250", "cp1250"},
                                           NameCase{"Windows-1250", "cp1250"}, NameCase{"cp1251", "cp1251"},
                                           NameCase{"windows-1252", "cp1252"}, NameCase{"cp1253", "cp1253"},
                                           NameCase{"WINDOWS-1254", "cp1254"}, NameCase{"cp1255", "cp1255"},
                                           NameCase{"cp1256", "cp1256"}, NameCase{"windows-1257", "cp1257"},
                                           NameCase{"Cp1258", "cp1258"}, NameCase{"cp1259", nullptr},
                                           NameCase{"cp125", nullptr}, NameCase{"cp01252", nullptr},
                                           NameCase{"windows1252", nullptr}, NameCase{"1252", nullptr},
                                           NameCase{"cp", nullptr}, NameCase{"windows-", nullptr},
                                           NameCase{"", nullptr}, NameCase{"cp932", nullptr},
                                           NameCase{"utf-8", nullptr}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

class EachCodePage : public ::testing::TestWithParam<const CodePage*> {};

TEST_P(EachCodePage, EveryByteRoundTripsThroughItsOwnCharacter)
{
    const CodePage& p = *GetParam();
    // Collecting every decoded character proves the mapping is one to one: 256 distinct characters
    // for 256 bytes.
    std::set<char32_t> seen;
    Bytes all;
    for (int b = 0; b < 256; ++b) {
        seen.insert(p.toUnicode(static_cast<unsigned char>(b)));
        EXPECT_EQ(p.fromUnicode(p.toUnicode(static_cast<unsigned char>(b))), b) << hex(b);
        all += char(b);
    }
    EXPECT_EQ(seen.size(), 256u);
    // The string of all bytes in order must survive decoding to UTF-8 and to UTF-16 and encoding
    // back.
    EXPECT_EQ(p.encodeUtf8(p.decodeToUtf8(all)), all);
    EXPECT_EQ(p.encodeUtf16(p.decodeToUtf16(all)), all);
    // Lower-casing a string keeps exactly one byte per byte.
    EXPECT_EQ(p.toLower(all).size(), 256u);
}

TEST_P(EachCodePage, LowerCasingTwiceChangesNothingMore)
{
    const CodePage& p = *GetParam();
    for (int b = 0; b < 256; ++b) {
        // Lower-casing must settle after one pass. A byte at 0x80 or above that the page does not
        // define must be left as it is.
        unsigned char once = p.toLower(static_cast<unsigned char>(b));
        EXPECT_EQ(p.toLower(once), once) << hex(b);
        EXPECT_TRUE(b < 0x80 || p.defines(static_cast<unsigned char>(b)) || once == b) << hex(b);
    }
}

INSTANTIATE_TEST_SUITE_P(All, EachCodePage, ::testing::ValuesIn(CodePage::all()),
                         [](const auto& info) { return info.param->name(); });

// A byte that a page leaves undefined, and the character it must decode to.
struct UndefinedByte {
    const char* page;
    unsigned char byte;
    char32_t character;
};

void PrintTo(const UndefinedByte& c, std::ostream* os) { *os << c.page << ' ' << hex(c.byte); }

class CodePageUndefinedByte : public ::testing::TestWithParam<UndefinedByte> {};

// Where a code page leaves a byte undefined above 0x9F, the Latin-1 letter of
// that value must not stand for it: it would be shown, lower-cased and typed.
TEST_P(CodePageUndefinedByte, KeepsItsByteAsACharacterOfNoScript)
{
    const CodePage& p = page(GetParam().page);
    const unsigned char b = GetParam().byte;
    EXPECT_FALSE(p.defines(b));
    EXPECT_EQ(p.toUnicode(b), GetParam().character);
    EXPECT_EQ(p.fromUnicode(GetParam().character), b);
    EXPECT_EQ(p.toLower(b), b);
    // Below 0xA0 the expected character has the byte's own value, as in 0x81 to 0x81 for cp1252.
    // There, fromUnicode of that value must give the byte, so this check would contradict the one
    // above.
    if (b >= 0xA0) {
        EXPECT_EQ(p.fromUnicode(char32_t(b)), std::nullopt) << "the Latin-1 character of the same value";
    }
}

// Above 0x9F the expected character is 0xF000 plus the byte, as in 0xDB to 0xF0DB. Below 0xA0 it
// is the byte's own value.
INSTANTIATE_TEST_SUITE_P(Cases, CodePageUndefinedByte,
                         ::testing::Values(UndefinedByte{"cp1251", 0x98, 0x98}, UndefinedByte{"cp1252", 0x81, 0x81},
                                           UndefinedByte{"cp874", 0xDB, 0xF0DB}, UndefinedByte{"cp874", 0xFF, 0xF0FF},
                                           UndefinedByte{"cp1253", 0xAA, 0xF0AA}, UndefinedByte{"cp1253", 0xD2, 0xF0D2},
                                           UndefinedByte{"cp1255", 0xCA, 0xF0CA}, UndefinedByte{"cp1255", 0xDB, 0xF0DB},
                                           UndefinedByte{"cp1255", 0xFB, 0xF0FB}, UndefinedByte{"cp1257", 0xA1, 0xF0A1},
                                           UndefinedByte{"cp1258", 0x8A, 0x8A}),
                         [](const auto& info) { return std::string(info.param.page) + "_" + hex(info.param.byte); });

TEST(CodePage, RefusesCharactersItCannotHold)
{
    // encodeUtf8 fails as a whole and reports the character it could not hold through the optional
    // pointer. A truncated UTF-8 sequence also fails.
    char32_t missing = 0;
    EXPECT_FALSE(CodePage::cp1251().encodeUtf8("caf\xC3\xA9", &missing)); // e acute
    EXPECT_EQ(missing, U'\xE9');
    EXPECT_EQ(CodePage::cp1252().encodeUtf8("caf\xC3\xA9"), Bytes("caf\xE9"));
    EXPECT_FALSE(CodePage::cp1252().encodeUtf8("\xD0\x96")); // Cyrillic Zhe
    EXPECT_FALSE(CodePage::cp1251().encodeUtf8("\xC3")); // cut short
    EXPECT_FALSE(page("cp1255").encodeUtf8("\xC3\x9B", &missing)); // U with circumflex
    EXPECT_EQ(missing, U'\xDB');
    EXPECT_EQ(page("cp1253").encodeUtf8("\xCE\xA9\xCF\x89"), Bytes("\xD9\xF9")); // Omega omega
    EXPECT_EQ(page("cp1250").encodeUtf8("\xC5\x81\xC3\xB3" "d\xC5\xBA"), Bytes("\xA3\xF3" "d\x9F")); // Lodz
}

TEST(CodePage, LowerCasesLatinAndCyrillic)
{
    const auto& cp = CodePage::cp1251();
    EXPECT_EQ(cp.toLower("HeLLo"), "hello");
    EXPECT_EQ(cp.toLower("\xC0\xDF\xA8\xA5\xB2"), "\xE0\xFF\xB8\xB4\xB3"); // А Я Ё Ґ І
    // Bytes that are already lower case come back unchanged.
    EXPECT_EQ(cp.toLower("\xE0\xFF"), "\xE0\xFF");
    EXPECT_EQ(CodePage::cp1252().toLower("\xC9\x8A\x9F"), "\xE9\x9A\xFF"); // É Š Ÿ
}

// A byte, the character it stands for, and the byte of its lower case.
struct KnownLetter {
    const char* page;
    unsigned char byte;
    char32_t character;
    unsigned char lower;
};

// Printed as page and hex byte, so a failure names the exact byte.
void PrintTo(const KnownLetter& c, std::ostream* os) { *os << c.page << ' ' << hex(c.byte); }

class CodePageLetter : public ::testing::TestWithParam<KnownLetter> {};

TEST_P(CodePageLetter, StandsForItsCharacterAndLowersByItsCodePage)
{
    const KnownLetter& c = GetParam();
    const CodePage& p = page(c.page);
    EXPECT_TRUE(p.defines(c.byte));
    EXPECT_EQ(p.toUnicode(c.byte), c.character);
    EXPECT_EQ(p.toLower(c.byte), c.lower);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, CodePageLetter,
    ::testing::Values(
        KnownLetter{"cp874", 0x41, 0x0041, 0x61}, // A -> a
        KnownLetter{"cp874", 0xA1, 0x0E01, 0xA1}, // ก stays
        KnownLetter{"cp874", 0xDF, 0x0E3F, 0xDF}, // ฿ stays
        KnownLetter{"cp874", 0x80, 0x20AC, 0x80}, // € stays
        KnownLetter{"cp1250", 0xA3, 0x0141, 0xB3}, // Ł -> ł
        KnownLetter{"cp1250", 0x8A, 0x0160, 0x9A}, // Š -> š
        KnownLetter{"cp1250", 0xBC, 0x013D, 0xBE}, // Ľ -> ľ
        KnownLetter{"cp1250", 0xD8, 0x0158, 0xF8}, // Ř -> ř
        KnownLetter{"cp1250", 0xD7, 0x00D7, 0xD7}, // × stays
        KnownLetter{"cp1251", 0x8F, 0x040F, 0x9F}, // Џ -> џ
        KnownLetter{"cp1251", 0xC0, 0x0410, 0xE0}, // А -> а
        KnownLetter{"cp1251", 0xA8, 0x0401, 0xB8}, // Ё -> ё
        KnownLetter{"cp1251", 0xB9, 0x2116, 0xB9}, // № stays
        KnownLetter{"cp1252", 0xC9, 0x00C9, 0xE9}, // É -> é
        KnownLetter{"cp1252", 0x9F, 0x0178, 0xFF}, // Ÿ -> ÿ
        KnownLetter{"cp1252", 0xD7, 0x00D7, 0xD7}, // × stays
        KnownLetter{"cp1252", 0xF7, 0x00F7, 0xF7}, // ÷ stays
        KnownLetter{"cp1252", 0xDF, 0x00DF, 0xDF}, // ß stays
        KnownLetter{"cp1253", 0xC1, 0x0391, 0xE1}, // Α -> α
        KnownLetter{"cp1253", 0xD3, 0x03A3, 0xF3}, // Σ -> σ
        KnownLetter{"cp1253", 0xA2, 0x0386, 0xDC}, // Ά -> ά
        KnownLetter{"cp1253", 0xF2, 0x03C2, 0xF2}, // ς stays
        KnownLetter{"cp1253", 0xB5, 0x00B5, 0xB5}, // µ stays
        KnownLetter{"cp1254", 0xDD, 0x0130, 0x69}, // İ -> i
        KnownLetter{"cp1254", 0xD0, 0x011E, 0xF0}, // Ğ -> ğ
        KnownLetter{"cp1254", 0xFD, 0x0131, 0xFD}, // ı stays
        KnownLetter{"cp1254", 0xDE, 0x015E, 0xFE}, // Ş -> ş
        KnownLetter{"cp1254", 0x49, 0x0049, 0x69}, // I -> i
        KnownLetter{"cp1255", 0xE0, 0x05D0, 0xE0}, // א stays
        KnownLetter{"cp1255", 0xA4, 0x20AA, 0xA4}, // ₪ stays
        KnownLetter{"cp1255", 0x41, 0x0041, 0x61}, // A -> a
        KnownLetter{"cp1256", 0xC7, 0x0627, 0xC7}, // ا stays
        KnownLetter{"cp1256", 0x8C, 0x0152, 0x9C}, // Œ -> œ
        KnownLetter{"cp1256", 0xE0, 0x00E0, 0xE0}, // à stays
        KnownLetter{"cp1257", 0xC0, 0x0104, 0xE0}, // Ą -> ą
        KnownLetter{"cp1257", 0xA8, 0x00D8, 0xB8}, // Ø -> ø
        KnownLetter{"cp1257", 0xDE, 0x017D, 0xFE}, // Ž -> ž
        KnownLetter{"cp1257", 0xD0, 0x0160, 0xF0}, // Š -> š
        KnownLetter{"cp1258", 0xC3, 0x0102, 0xE3}, // Ă -> ă
        KnownLetter{"cp1258", 0xD5, 0x01A0, 0xF5}, // Ơ -> ơ
        KnownLetter{"cp1258", 0xDD, 0x01AF, 0xFD}, // Ư -> ư
        KnownLetter{"cp1258", 0xD0, 0x0110, 0xF0}, // Đ -> đ
        KnownLetter{"cp1258", 0xCC, 0x0300, 0xCC}), // ◌̀ stays
    [](const auto& info) { return std::string(info.param.page) + "_" + hex(info.param.byte); });

// Bytes first..last lower-case to lower..lower+(last-first).
struct LowerRange {
    // Bounds are inclusive, so a single byte is a range whose first equals its last.
    unsigned char first;
    unsigned char last;
    unsigned char lower;
};

// Every range of a code page's lower-case table; every other byte stays.
struct LowerTable {
    const char* page;
    std::vector<LowerRange> ranges;
};

void PrintTo(const LowerTable& t, std::ostream* os) { *os << t.page; }

class CodePageLowerTable : public ::testing::TestWithParam<LowerTable> {};

// A range's first and last letter are the ones a table loses by one (Џ at the
// end of Cyrillic's Ѐ..Џ), and the sign between two ranges is the one it gains
// (× between À..Ö and Ø..Þ).
TEST_P(CodePageLowerTable, EndsOfEveryRangeLowerAndNoOtherByteChanges)
{
    const CodePage& p = page(GetParam().page);
    // Every byte starts out mapping to itself and each range overwrites its part, so any byte
    // outside the listed ranges must lower to itself.
    std::array<int, 256> expected{};
    for (int b = 0; b < 256; ++b)
        expected[b] = b;
    for (const LowerRange& r : GetParam().ranges) {
        // The two ends are checked apart from the full sweep, so a failure names the range it
        // belongs to.
        EXPECT_EQ(p.toLower(r.first), r.lower) << "first of " << hex(r.first) << ".." << hex(r.last);
        EXPECT_EQ(p.toLower(r.last), r.lower + (r.last - r.first)) << "last of " << hex(r.first) << ".." << hex(r.last);
        // b is an int, so a range ending at 0xFF still stops. For cp1251's 0xC0..0xDF range
        // starting at 0xE0, byte 0xDF lowers to 0xE0 + 0x1F = 0xFF.
        for (int b = r.first; b <= r.last; ++b)
            expected[b] = r.lower + (b - r.first);
    }
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(p.toLower(static_cast<unsigned char>(b)), expected[b]) << hex(b);
}

// Every page lowers 0x41..0x5A to 0x61..0x7A, and cp874 and cp1255 change nothing else. cp1254's
// range stops at 0xDC, where cp1252's runs on to 0xDE, because 0xDD and 0xDE have their own
// targets there.
INSTANTIATE_TEST_SUITE_P(
    Tables, CodePageLowerTable,
    ::testing::Values(
        LowerTable{"cp874", {{0x41, 0x5A, 0x61}}},
        LowerTable{"cp1250", {{0x41, 0x5A, 0x61}, {0x8A, 0x8A, 0x9A}, {0x8C, 0x8F, 0x9C}, {0xA3, 0xA3, 0xB3},
                    {0xA5, 0xA5, 0xB9}, {0xAA, 0xAA, 0xBA}, {0xAF, 0xAF, 0xBF}, {0xBC, 0xBC, 0xBE},
                    {0xC0, 0xD6, 0xE0}, {0xD8, 0xDE, 0xF8}}},
        LowerTable{"cp1251", {{0x41, 0x5A, 0x61}, {0x80, 0x80, 0x90}, {0x81, 0x81, 0x83}, {0x8A, 0x8A, 0x9A},
                    {0x8C, 0x8F, 0x9C}, {0xA1, 0xA1, 0xA2}, {0xA3, 0xA3, 0xBC}, {0xA5, 0xA5, 0xB4},
                    {0xA8, 0xA8, 0xB8}, {0xAA, 0xAA, 0xBA}, {0xAF, 0xAF, 0xBF}, {0xB2, 0xB2, 0xB3},
                    {0xBD, 0xBD, 0xBE}, {0xC0, 0xDF, 0xE0}}},
        LowerTable{"cp1252", {{0x41, 0x5A, 0x61}, {0x8A, 0x8A, 0x9A}, {0x8C, 0x8C, 0x9C}, {0x8E, 0x8E, 0x9E},
                    {0x9F, 0x9F, 0xFF}, {0xC0, 0xD6, 0xE0}, {0xD8, 0xDE, 0xF8}}},
        LowerTable{"cp1253", {{0x41, 0x5A, 0x61}, {0xA2, 0xA2, 0xDC}, {0xB8, 0xBA, 0xDD}, {0xBC, 0xBC, 0xFC},
                    {0xBE, 0xBF, 0xFD}, {0xC1, 0xD1, 0xE1}, {0xD3, 0xDB, 0xF3}}},
        LowerTable{"cp1254", {{0x41, 0x5A, 0x61}, {0x8A, 0x8A, 0x9A}, {0x8C, 0x8C, 0x9C}, {0x9F, 0x9F, 0xFF},
                    {0xC0, 0xD6, 0xE0}, {0xD8, 0xDC, 0xF8}, {0xDD, 0xDD, 0x69}, {0xDE, 0xDE, 0xFE}}},
        LowerTable{"cp1255", {{0x41, 0x5A, 0x61}}},
        LowerTable{"cp1256", {{0x41, 0x5A, 0x61}, {0x8C, 0x8C, 0x9C}}},
        LowerTable{"cp1257", {{0x41, 0x5A, 0x61}, {0xA8, 0xA8, 0xB8}, {0xAA, 0xAA, 0xBA}, {0xAF, 0xAF, 0xBF},
                    {0xC0, 0xD6, 0xE0}, {0xD8, 0xDE, 0xF8}}},
        LowerTable{"cp1258", {{0x41, 0x5A, 0x61}, {0x8C, 0x8C, 0x9C}, {0x9F, 0x9F, 0xFF}, {0xC0, 0xCB, 0xE0},
                    {0xCD, 0xD1, 0xED}, {0xD3, 0xD6, 0xF3}, {0xD8, 0xDD, 0xF8}}}),
    [](const auto& info) { return std::string(info.param.page); });
