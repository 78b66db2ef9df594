/*
 * Checks the two talk-table conversions. tlk-to-json writes one JSON object per entry, holding its
 * StrRef and only the fields that are not empty; json-to-tlk reads such an array back and writes
 * the table through the code page. Expected tables come from packed, which builds a document of
 * exact records and writes it with writeTlkBytes, so output must match byte for byte. Cases cover
 * each code page, files laid out unlike the writer's output, StrRef gaps, duration texts, and
 * refused input. A refusal must name the file and leave any earlier output untouched.
 */
#include "CliFixture.h"
#include "TlkBytes.h"

#include "TlkTable.h"
#include "TlkFile.h"
#include "TlkWriter.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// A document of exactly these records (no fresh blank entry first).
TlkTable docOf(const std::vector<TlkRecord>& records)
{
    // Starting from a parsed table with no entries keeps the document free of its own first entry.
    // appendBlank then makes one blank entry per record, and only non-blank records are set.
    TlkTable doc;
    doc.assign(parseTlk(rawHeader(0, 20)));
    doc.appendBlank(std::uint32_t(records.size()));
    for (std::uint32_t i = 0; i < records.size(); ++i)
        if (records[i] != TlkRecord{}) doc.setRecord(i, records[i]);
    return doc;
}

std::string packed(const std::vector<TlkRecord>& records) { return writeTlkBytes(docOf(records), '.'); }

std::string allBytes()
{
    // Each byte value from 0 to 255 appears once, in order, so one text carries every byte through
    // the code page.
    std::string s;
    for (int b = 0; b < 256; ++b) s += char(b);
    return s;
}

using CliTlk = CliFixture;

} // namespace

TEST_F(CliTlk, JsonHoldsOneObjectPerEntryWithOnlyTheCellsThatAreNotEmpty)
{
    writeFile("a.tlk", packed({{"Hello", "snd01", "1.5"}, {}, {"", "", "2.3"}, {"", "vo_x", ""}}));
    CliRun r = run({"tlk-to-json", path("a.tlk")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Entry 1 is blank and shows only its StrRef. 2.3 comes back as 2.29999995231628 because the
    // duration is kept as a single-precision number and printed to 15 significant digits.
    EXPECT_EQ(r.out, "[\n"
                     "{\"strref\": 0, \"text\": \"Hello\", \"sound\": \"snd01\", \"duration\": \"1.5\"},\n"
                     "{\"strref\": 1},\n"
                     "{\"strref\": 2, \"duration\": \"2.29999995231628\"},\n"
                     "{\"strref\": 3, \"sound\": \"vo_x\"}\n"
                     "]\n");

    // A table with no entries converts to an empty array.
    writeFile("empty.tlk", rawHeader(0, 20));
    r = run({"tlk-to-json", path("empty.tlk")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "[]\n");
}

struct Decoding {
    const char* encoding;
    const char* json; // the text cell of "\xC0\x98\x81\x00\x1F\x7F\"\\\n"
};

class CliTlkDecoding : public CliFixture, public ::testing::WithParamInterface<Decoding> {};

TEST_P(CliTlkDecoding, EachByteIsItsCodePageCharacterAndUndefinedBytesTheirControl)
{
    // The length 9 is given so that the zero byte inside is kept rather than ending the string.
    writeFile("a.tlk", packed({{std::string("\xC0\x98\x81\x00\x1F\x7F\"\\\n", 9), "", ""}}));
    CliRun r = run({"tlk-to-json", path("a.tlk"), "--encoding", GetParam().encoding});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string("[\n{\"strref\": 0, \"text\": \"") + GetParam().json + "\"}\n]\n");
}

INSTANTIATE_TEST_SUITE_P(CodePages, CliTlkDecoding,
                         ::testing::Values(Decoding{"cp1251", "\u0410\\u0098\u0403\\u0000\\u001f\\u007f\\\"\\\\\\n"},
                                           Decoding{"cp1252", "\u00C0\u02DC\\u0081\\u0000\\u001f\\u007f\\\"\\\\\\n"},
                                           Decoding{"cp874", "\u0E20\\u0098\\u0081\\u0000\\u001f\\u007f\\\"\\\\\\n"},
                                           Decoding{"cp1250", "\u0154\\u0098\\u0081\\u0000\\u001f\\u007f\\\"\\\\\\n"},
                                           Decoding{"cp1253", "\u0390\\u0098\\u0081\\u0000\\u001f\\u007f\\\"\\\\\\n"},
                                           Decoding{"cp1254", "\u00C0\u02DC\\u0081\\u0000\\u001f\\u007f\\\"\\\\\\n"},
                                           Decoding{"cp1255", "\u05B0\u02DC\\u0081\\u0000\\u001f\\u007f\\\"\\\\\\n"},
                                           Decoding{"cp1256", "\u06C1\u06A9\u067E\\u0000\\u001f\\u007f\\\"\\\\\\n"},
                                           Decoding{"cp1257", "\u0104\\u0098\\u0081\\u0000\\u001f\\u007f\\\"\\\\\\n"},
                                           Decoding{"cp1258", "\u00C0\u02DC\\u0081\\u0000\\u001f\\u007f\\\"\\\\\\n"}),
                         [](const auto& info) { return std::string(info.param.encoding); });

// Above 0x9F there is no control of the same value: such a byte is a
// private-use character, escaped, that comes back as the same byte and that
// typed text cannot reach through the Latin-1 letter of that value.
TEST_F(CliTlk, UndefinedHighBytesAreEscapedPrivateUseCharacters)
{
    const std::string original = packed({{"\xAA\xD2\xFF\xC1", "", ""}});
    writeFile("a.tlk", original);
    CliRun toJson = run({"tlk-to-json", path("a.tlk"), "--encoding", "cp1253"});
    ASSERT_EQ(toJson.status, 0) << toJson.err;
    // In cp1253 the bytes AA, D2 and FF come out as U+F0AA, U+F0D2 and U+F0FF, while C1 is a
    // defined letter.
    EXPECT_EQ(toJson.out, "[\n{\"strref\": 0, \"text\": \"\\uf0aa\\uf0d2\\uf0ff\u0391\"}\n]\n");
    writeFile("a.json", toJson.out);
    CliRun toTlk = run({"json-to-tlk", path("a.json"), path("b.tlk"), "--encoding", "cp1253"});
    ASSERT_EQ(toTlk.status, 0) << toTlk.err;
    // json-to-tlk maps those private-use characters back to the very same bytes.
    EXPECT_EQ(readFile("b.tlk"), original);

    writeFile("c.json", R"([{"text": "\u00aa"}])");
    // U+00AA typed as such is refused rather than taken as byte AA, and no file is written.
    expectError(run({"json-to-tlk", path("c.json"), path("c.tlk"), "--encoding", "cp1253"}), {"U+00AA", "cp1253"});
    EXPECT_FALSE(exists("c.tlk"));
}

class CliTlkRoundTrip : public CliFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(CliTlkRoundTrip, FileTheWriterMadeComesBackByteExact)
{
    std::string every = allBytes();
    std::string reversed(every.rbegin(), every.rend());
    // Every byte forwards and backwards, a full 16-byte sound reference, high bytes in a sound,
    // special and extreme durations, and blank entries second and last must all survive both
    // conversions in each code page.
    const std::string original = packed({
        {every, "0123456789abcdef", "2.3"},
        {},
        {"only text", "", ""},
        {"", "Snd_\xC0\xFF", ""},
        {"", "", "1E-10"},
        {reversed + "\r\n", "x", "-3"},
        {"", "", "INF"},
        {"", "", "-INF"},
        {"", "", "NAN"},
        {"", "", "3.4E38"},
        {"", "", "1.4E-45"},
        {"", "", "16777217"},
        {"\xD0\xF3\xF1\xF1\xEA\xE8\xE9", "", "0.1"},
        {},
    });
    writeFile("a.tlk", original);
    const std::string enc = GetParam();
    // The encoding is given before the file here and with "=" below, so both forms are used.
    CliRun toJson = run({"tlk-to-json", "--encoding", enc, path("a.tlk")});
    ASSERT_EQ(toJson.status, 0) << toJson.err;
    writeFile("a.json", toJson.out);

    CliRun toTlk = run({"json-to-tlk", path("a.json"), path("b.tlk"), "--encoding=" + enc});
    ASSERT_EQ(toTlk.status, 0) << toTlk.err;
    EXPECT_EQ(toTlk.out, "");
    EXPECT_EQ(readFile("b.tlk"), original);
    // No temporary file may be left beside the output.
    EXPECT_EQ(files(), (std::set<std::string>{"a.tlk", "a.json", "b.tlk"}));
}

INSTANTIATE_TEST_SUITE_P(CodePages, CliTlkRoundTrip, ::testing::ValuesIn(kEveryEncoding),
                         encodingTestName);

TEST_F(CliTlk, FileInAnotherLayoutComesBackInThePackedLayout)
{
    // Texts out of order and overlapping, unused string bytes, other flag
    // bits, variances, fields whose bit is clear, a 16-byte sound reference.
    std::string file = rawTlk({{1 | 8 | 0x100, "", 7, 9, 4, 3, 0},
                               {3, "0123456789abcdef", 0, 0, 0, 5, 0},
                               {0, "hidden", 1, 1, 0, 6, 9.5f},
                               {1 | 4, "", 0, 0, 2, 0, 2.3f}},
                              "Hello world");
    // The rawTlk fields here are flags, sound, two variances, text offset, text size and duration.
    // Entry 0 reads 3 bytes at offset 4 of "Hello world", giving "o w". Entry 2 has no bits set,
    // so its sound and text are not shown, and entry 3's text has size 0, so only its duration
    // appears.
    writeFile("a.tlk", file);
    CliRun toJson = run({"tlk-to-json", path("a.tlk")});
    ASSERT_EQ(toJson.status, 0) << toJson.err;
    EXPECT_EQ(toJson.out, "[\n"
                          "{\"strref\": 0, \"text\": \"o w\"},\n"
                          "{\"strref\": 1, \"text\": \"Hello\", \"sound\": \"0123456789abcdef\"},\n"
                          "{\"strref\": 2},\n"
                          "{\"strref\": 3, \"duration\": \"2.29999995231628\"}\n"
                          "]\n");
    writeFile("a.json", toJson.out);
    CliRun toTlk = run({"json-to-tlk", path("a.json"), path("b.tlk")});
    ASSERT_EQ(toTlk.status, 0) << toTlk.err;
    TlkTable doc;
    doc.assign(parseTlk(file));
    // The rewritten file must equal what the writer makes of the parsed original, that is, the
    // same entries in the packed layout.
    EXPECT_EQ(readFile("b.tlk"), writeTlkBytes(doc, '.'));
}

TEST_F(CliTlk, StrRefsMayBeLeftOutOrSkipAheadAndGapsBecomeBlankEntries)
{
    // Entry 0 takes StrRef 2, the next entry without a strref takes 3, the empty object at 4 is
    // blank, and 6 skips 5; StrRefs 0, 1, 4 and 5 become blank entries.
    writeFile("a.json", R"([{"strref": 2, "text": "two"}, {"sound": "three"}, {"strref": 4}, {"strref": 6, "duration": "1.5"}])");
    CliRun r = run({"json-to-tlk", path("a.json"), path("a.tlk")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile("a.tlk"), packed({{}, {}, {"two", "", ""}, {"", "three", ""}, {}, {}, {"", "", "1.5"}}));

    writeFile("empty.json", " [ ] ");
    r = run({"json-to-tlk", path("empty.json"), path("empty.tlk")});
    ASSERT_EQ(r.status, 0) << r.err;
    // An empty array, even with blanks around it, writes the same bytes as an empty table.
    EXPECT_EQ(readFile("empty.tlk"), rawHeader(0, 20));
}

// Entries given at these StrRefs, in order; the StrRefs between them are gaps.
struct GapCase {
    const char* name;
    std::vector<std::pair<std::uint32_t, std::string>> texts;
};

// Prints a case by its name, since its texts can hold tens of thousands of pairs.
void PrintTo(const GapCase& c, std::ostream* os) { *os << c.name; }

class CliTlkGap : public CliFixture, public ::testing::WithParamInterface<GapCase> {};

TEST_P(CliTlkGap, EntriesAfterALargeGapKeepTheirStrRefs)
{
    std::string json = "[";
    std::vector<TlkRecord> records;
    for (const auto& [strRef, text] : GetParam().texts) {
        json += std::string(records.empty() ? "" : ",") + "{\"strref\": " + std::to_string(strRef) + ", \"text\": \"" +
                text + "\"}";
        // Resizing to strRef + 1 fills the skipped StrRefs with blank records, matching the gaps
        // json-to-tlk must fill.
        records.resize(strRef + 1);
        records[strRef].text = text;
    }
    writeFile("a.json", json + "]");
    CliRun r = run({"json-to-tlk", path("a.json"), path("a.tlk")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string written = readFile("a.tlk");
    // EXPECT_TRUE keeps a failure from printing the bytes of both tables.
    EXPECT_TRUE(written == packed(records)) << "the talk table differs";
    auto file = parseTlk(written);
    // Parsing the written file back checks the entry count and that each text sits at its own
    // StrRef.
    ASSERT_EQ(file->count(), records.size());
    for (const auto& [strRef, text] : GetParam().texts) EXPECT_EQ(file->text(strRef), text) << "StrRef " << strRef;
}

// runThenGap(3, 10) gives r0, r1 and r2 at StrRefs 0 to 2, then "after" at 10 and "next" at 11.
static std::vector<std::pair<std::uint32_t, std::string>> runThenGap(std::uint32_t run, std::uint32_t after)
{
    std::vector<std::pair<std::uint32_t, std::string>> texts;
    for (std::uint32_t i = 0; i < run; ++i) texts.emplace_back(i, "r" + std::to_string(i));
    texts.emplace_back(after, "after");
    texts.emplace_back(after + 1, "next");
    return texts;
}

// The gaps range from one entry to hundreds of thousands, with StrRefs 16383, 32767 and 32768 on
// both sides of powers of two. AtTheStart puts 50000 blank entries before the first text.
INSTANTIATE_TEST_SUITE_P(
    Gaps, CliTlkGap,
    ::testing::Values(GapCase{"AfterOneEntry", {{0, "a"}, {20000, "b"}}},
                      GapCase{"AfterAFewEntries", {{0, "a"}, {1, "b"}, {2, "c"}, {40000, "d"}, {40001, "e"}}},
                      GapCase{"TwoLargeGaps", {{5, "a"}, {30000, "b"}, {70000, "c"}}},
                      GapCase{"GapsOfEveryScale", {{0, "a"}, {16383, "b"}, {32767, "c"}, {32768, "d"}, {300000, "e"}}},
                      GapCase{"AfterMoreThanABlockOfEntries", runThenGap(17000, 60000)},
                      GapCase{"AtTheStart", {{50000, "a"}, {50001, "b"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTlk, JsonWithCharactersAsTypedIsEncodedByTheCodePage)
{
    writeFile("a.json", "[{\"text\": \"\xD0\x9F\xD1\x80\xD0\xB8 \\u00a0\\u0098\"}]"); // "При", U+00A0, U+0098
    CliRun r = run({"json-to-tlk", path("a.json"), path("a.tlk")});
    ASSERT_EQ(r.status, 0) << r.err;
    // With the default cp1251, the typed letters and U+00A0 and U+0098 become the single bytes
    // shown.
    EXPECT_EQ(readFile("a.tlk"), packed({{"\xCF\xF0\xE8 \xA0\x98", "", ""}}));
}

struct DurationCase {
    const char* json;  // as given in the JSON file
    const char* shown; // as tlk-to-json shows the written entry
};

class CliTlkDuration : public CliFixture, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(CliTlkDuration, DurationPassesTheRecordDialogCheckAndIsStoredAsItsNumber)
{
    writeFile("a.json", std::string("[{\"duration\": \"") + GetParam().json + "\"}]");
    CliRun r = run({"json-to-tlk", path("a.json"), path("a.tlk")});
    ASSERT_EQ(r.status, 0) << r.err;
    r = run({"tlk-to-json", path("a.tlk")});
    // Leading and trailing blanks are dropped, and "+2e3", ".5" and "7." are read as numbers.
    // Values not exact in single precision, such as 2.3 and -0.00001, come back as their stored
    // number, the small one in exponent form.
    EXPECT_EQ(r.out, std::string("[\n{\"strref\": 0, \"duration\": \"") + GetParam().shown + "\"}\n]\n");
}

INSTANTIATE_TEST_SUITE_P(Texts, CliTlkDuration,
                         ::testing::Values(DurationCase{"1.5", "1.5"}, DurationCase{"  1.5 ", "1.5"},
                                           DurationCase{"+2e3", "2000"}, DurationCase{".5", "0.5"},
                                           DurationCase{"7.", "7"}, DurationCase{"2.3", "2.29999995231628"},
                                           DurationCase{"-0.00001", "-9.99999974737875E-6"},
                                           DurationCase{"NAN", "NAN"}, DurationCase{"INF", "INF"},
                                           DurationCase{"-INF", "-INF"}));

class CliTlkJsonError : public CliFixture, public ::testing::WithParamInterface<JsonErrorCase> {};

TEST_P(CliTlkJsonError, RefusedWithOneLineAndNoFile)
{
    writeFile("in.json", GetParam().json);
    CliRun r = run({"json-to-tlk", path("in.json"), path("out.tlk")});
    std::vector<std::string> fragments = GetParam().fragments;
    // Every message must also hold the JSON file's path followed by ": ".
    fragments.push_back(path("in.json") + ": ");
    expectError(r, fragments);
    // No out.tlk may appear.
    EXPECT_EQ(files(), std::set<std::string>{"in.json"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliTlkJsonError,
    ::testing::Values(
        JsonErrorCase{"Syntax", R"([{"text": "a",])", {"parse error", "line 1"}},
        JsonErrorCase{"EmptyFile", "", {"parse error"}},
        JsonErrorCase{"TrailingText", "[] x", {"parse error"}},
        JsonErrorCase{"BadUtf8", "[{\"text\": \"\xC0\"}]", {"parse error"}},
        JsonErrorCase{"NotAnArray", R"({"text": "a"})", {"array"}},
        JsonErrorCase{"EntryNotAnObject", R"([{}, 1])", {"entry 1: ", "object"}},
        JsonErrorCase{"NestedArray", R"([[]])", {"entry 0: ", "object"}},
        JsonErrorCase{"UnknownKey", R"([{"txt": "a"}])", {"unknown key \"txt\""}},
        JsonErrorCase{"KeyTwice", R"([{"text": "a", "text": "b"}])", {"\"text\"", "twice"}},
        JsonErrorCase{"DurationWithComma", R"([{"duration": "1,5"}])", {"entry 0: ", "'1,5' is not a valid floating point value"}},
        JsonErrorCase{"DurationWord", R"([{}, {"duration": "abc"}])", {"entry 1: ", "'abc' is not a valid floating point value"}},
        JsonErrorCase{"DurationBlanks", R"([{"duration": "  "}])", {"'  ' is not a valid floating point value"}},
        JsonErrorCase{"DurationLowerCaseNan", R"([{"duration": "nan"}])", {"'nan' is not a valid floating point value"}},
        JsonErrorCase{"DurationBeyondSinglePrecision", R"([{"duration": "1e40"}])", {"'1e40' is not a valid floating point value"}},
        JsonErrorCase{"DurationNumber", R"([{"duration": 1.5}])", {"\"duration\" must be a string"}},
        JsonErrorCase{"LongSound", R"([{"sound": "0123456789abcdefg"}])", {"\"sound\"", "17 bytes"}},
        JsonErrorCase{"LongSoundInBytes", "[{\"sound\": \"\xD0\x90\xD0\x91" "0123456789abcdef\"}]", {"18 bytes"}},
        JsonErrorCase{"ZeroInSound", R"([{"sound": "a\u0000b"}])", {"\"sound\"", "zero"}},
        JsonErrorCase{"CharacterNotInCodePage", R"([{"text": "a\u4e2d"}])", {"\"text\"", "U+4E2D", "cp1251"}},
        JsonErrorCase{"StrRefDecreasing", R"([{"strref": 5}, {"strref": 3}])", {"entry 1: ", "3 is below the next StrRef 6"}},
        JsonErrorCase{"StrRefRepeated", R"([{}, {"strref": 0}])", {"0 is below the next StrRef 1"}},
        JsonErrorCase{"StrRefNegative", R"([{"strref": -1}])", {"\"strref\" must be a whole number"}},
        JsonErrorCase{"StrRefFraction", R"([{"strref": 1.5}])", {"\"strref\" must be a whole number"}},
        JsonErrorCase{"StrRefText", R"([{"strref": "1"}])", {"\"strref\" must be a whole number"}},
        JsonErrorCase{"StrRefBeyondLast", R"([{"strref": 16777216}])", {"16777216 is above 16777215"}},
        JsonErrorCase{"TextNull", R"([{"text": null}])", {"\"text\" must be a string, not null"}},
        JsonErrorCase{"FirstFaultInTheFileWins", R"([{"duration": "x"}, {"tex": "a"}, {"text": ])", {"entry 0: ", "'x'"}},
        JsonErrorCase{"SyntaxOnALaterLine", "[\n{},\n{\"text\": x}\n]", {"line 3, column 10"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTlk, FailedConversionLeavesTheOldFileAsItWas)
{
    writeFile("out.tlk", "old bytes");
    writeFile("in.json", R"([{"text": "new"}, {"duration": "1,5"}])");
    // Entry 0 was valid, yet nothing of the conversion reaches out.tlk.
    expectError(run({"json-to-tlk", path("in.json"), path("out.tlk")}), {"entry 1"});
    EXPECT_EQ(readFile("out.tlk"), "old bytes");

    writeFile("in.json", R"([{"text": "new"}])");
    // An output inside a folder that does not exist and a missing input are both refused with
    // their paths.
    expectError(run({"json-to-tlk", path("in.json"), path("no/such/folder/out.tlk")}), {path("no/such/folder/out.tlk")});
    expectError(run({"json-to-tlk", path("missing.json"), path("out.tlk")}), {path("missing.json")});
    EXPECT_EQ(readFile("out.tlk"), "old bytes");
    // Only the two files written here remain, so no partial or temporary output is left.
    EXPECT_EQ(files(), (std::set<std::string>{"in.json", "out.tlk"}));
}

struct TlkInputCase {
    const char* name;
    std::string bytes; // the file's bytes; "<dir>" makes a folder, "<none>" no file
    std::vector<std::string> fragments;
};

class CliTlkInputError : public CliFixture, public ::testing::WithParamInterface<TlkInputCase> {};

TEST_P(CliTlkInputError, UnreadableOrDamagedTalkTableIsRefused)
{
    const std::string& bytes = GetParam().bytes;
    if (bytes == "<dir>")
        std::filesystem::create_directory(path("in.tlk"));
    else if (bytes != "<none>")
        writeFile("in.tlk", bytes);
    std::vector<std::string> fragments = GetParam().fragments;
    // Each message must also name the talk table's path.
    fragments.push_back(path("in.tlk"));
    expectError(run({"tlk-to-json", path("in.tlk")}), fragments);
}

// TextOutsideStringData gives entry 1 offset 2 and size 4 within the 3 bytes "abc". Its text would
// end at 6, past the data, so the message names entry 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliTlkInputError,
    ::testing::Values(TlkInputCase{"Missing", "<none>", {"Cannot open"}},
                      TlkInputCase{"Folder", "<dir>", {"Cannot open"}},
                      TlkInputCase{"ShorterThanHeader", "TLK V3.0", {"header"}},
                      TlkInputCase{"EntryTableBeyondEnd", rawHeader(2, 100) + std::string(40, '\0'), {"entry table"}},
                      TlkInputCase{"StringDataBeyondEnd", rawHeader(0, 21), {"string data"}},
                      TlkInputCase{"TextOutsideStringData", rawTlk({{}, {1, "", 0, 0, 2, 4, 0}}, "abc"), {"entry 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTlk, ManyEntriesRoundTripAndAFaultFarInIsNamed)
{
    // Enough entries for many blocks and batches, with runs of blanks long
    // and short between them.
    std::vector<TlkRecord> records;
    // i % 7 == 3 gives a blank entry. Otherwise, i % 5000 == 100 adds a run of 9000 blanks instead
    // of an entry. The remaining entries have text, with high bytes when i % 3 is not 0, a sound
    // every fourth entry, and a duration ending in .25 every eighth.
    for (int i = 0; i < 30000; ++i) {
        if (i % 7 == 3) records.push_back({});
        else if (i % 5000 == 100) records.resize(records.size() + 9000);
        else records.push_back({"entry " + std::to_string(i) + (i % 3 ? " \xE0\xE1" : ""), i % 4 ? "" : "s" + std::to_string(i),
                                i % 8 ? "" : std::to_string(i) + ".25"});
    }
    const std::string original = packed(records);
    writeFile("a.tlk", original);
    CliRun toJson = run({"tlk-to-json", path("a.tlk")});
    ASSERT_EQ(toJson.status, 0) << toJson.err;
    writeFile("a.json", toJson.out);
    CliRun toTlk = run({"json-to-tlk", path("a.json"), path("b.tlk")});
    ASSERT_EQ(toTlk.status, 0) << toTlk.err;
    EXPECT_EQ(readFile("b.tlk"), original);

    // 20,000 entries, entry 17,000 given as asked.
    auto entries = [](const std::string& at17000) {
        std::string json = "[";
        for (int i = 0; i < 20000; ++i)
            json += std::string(i ? ",\n" : "\n") + (i == 17000 ? at17000 : "{\"duration\": \"1\"}");
        return json;
    };
    // "1e" has an exponent mark but no digits, so it is not a valid number.
    writeFile("bad.json", entries("{\"duration\": \"1e\"}") + "\n]");
    expectError(run({"json-to-tlk", path("bad.json"), path("c.tlk")}), {"entry 17000: ", "'1e'"});
    writeFile("bad.json", entries("{\"duration\": 1}") + "\n]");
    expectError(run({"json-to-tlk", path("bad.json"), path("c.tlk")}), {"entry 17000: ", "\"duration\" must be a string"});
    writeFile("bad.json", entries("{}") + ",\n{]");
    expectError(run({"json-to-tlk", path("bad.json"), path("c.tlk")}), {"parse error at line 20002"});
    // None of the refused runs may leave c.tlk behind.
    EXPECT_FALSE(exists("c.tlk"));
}
