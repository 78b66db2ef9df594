/*
 * Checks tlk-edit, which reads a talk table, applies its operations in the order given (each to
 * what the ones before left), and writes the result to the file after -o. Expected files are built
 * with writeTlkBytes from plain record lists, so the command must write exactly what the writer
 * produces for the edited document. Before each run the fixture writes in.tlk, more.tlk, and an
 * out.tlk holding "old". A successful run must leave in.tlk unchanged and report only --replace
 * counts on standard error. A refused run must leave out.tlk as "old", and neither kind may add a
 * file.
 */
#include "CliFixture.h"
#include "TlkTestTable.h"

#include "TlkWriter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Each record is a text, a sound reference and a duration written as text; entry 1 is blank and
// entry 2 has text only.
const std::vector<TlkRecord> kRecords = {
    {"Hello there", "vo_a", "1.5"},
    {},
    {"Hello again", "", ""},
};
// Appending this table adds two entries, the second of them blank.
const std::vector<TlkRecord> kAppended = {{"More", "vo_more", ""}, {}};

// A talk table of exactly these records, as the editor writes it.
std::string packed(const std::vector<TlkRecord>& records) { return writeTlkBytes(docOf(records), '.'); }

// Copies the records with entry i set, first padding with blank records when i lies past the end;
// with(kRecords, 3, r) gives four records, the last being r.
std::vector<TlkRecord> with(std::vector<TlkRecord> records, std::size_t i, TlkRecord record)
{
    if (records.size() <= i) records.resize(i + 1);
    records[i] = std::move(record);
    return records;
}

struct EditCase {
    const char* name;
    // Arguments beginning with "@" name a file of the test's folder.
    std::vector<std::string> operations;
    std::vector<TlkRecord> after;
    // What --replace tells on standard error, after the file's name.
    std::vector<std::string> told = {};
};

// Lets the test framework print a case by its name rather than by its bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class CliTlkEditFixture : public CliFixture {
protected:
    void SetUp() override
    {
        CliFixture::SetUp();
        writeFile("in.tlk", packed(kRecords));
        writeFile("more.tlk", packed(kAppended));
        // "old" marks the output as not yet written, so a refusal can prove it wrote nothing.
        writeFile("out.tlk", "old");
    }

    std::vector<std::string> editArgs(const std::vector<std::string>& operations) const
    {
        std::vector<std::string> args = {"tlk-edit", path("in.tlk"), "-o", path("out.tlk")};
        // Only a leading "@" changes an operand, so a text such as "--clear" after --set-text
        // passes through unchanged.
        for (const std::string& a : operations) args.push_back(a.starts_with("@") ? path(a.substr(1)) : a);
        return args;
    }
};

class CliTlkEdit : public CliTlkEditFixture, public ::testing::WithParamInterface<EditCase> {};

} // namespace

TEST_P(CliTlkEdit, WritesTheEditedTableAsTheEditorDoes)
{
    CliRun r = run(editArgs(GetParam().operations));
    EXPECT_EQ(r.status, 0) << r.err;
    std::string told;
    // Each expected report line is the program's prefix, the input path and the line itself, so
    // the stderr check is exact and an empty told list means nothing on stderr.
    for (const std::string& line : GetParam().told) told += "quellmoor-cli: " + path("in.tlk") + ": " + line + "\n";
    EXPECT_EQ(r.err, told);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(readFile("out.tlk"), packed(GetParam().after));
    // The input keeps its bytes even though it was read and edited.
    EXPECT_EQ(readFile("in.tlk"), packed(kRecords));
    EXPECT_EQ(files(), (std::set<std::string>{"in.tlk", "more.tlk", "out.tlk"}));
}

// Without --match-case, "hello" matches "Hello", and a --replace that changes nothing still
// reports its count. StrRef 3, one past the last, appends an entry. In SeveralInOrder the two sets
// grow the table to five entries. The replace then turns both a's of "Hello again" into c and
// entry 3's "a" into "c", while entry 0's "Hello there" has no a, so it reports 2 before --clear
// blanks entry 0.
INSTANTIATE_TEST_SUITE_P(
    Operations, CliTlkEdit,
    ::testing::Values(
        EditCase{"None", {}, kRecords},
        EditCase{"SetText", {"--set-text", "1", "Hi"}, with(kRecords, 1, {"Hi", "", ""})},
        EditCase{"SetTextKeepsTheOtherFields", {"--set-text", "0", "Yo"}, with(kRecords, 0, {"Yo", "vo_a", "1.5"})},
        EditCase{"SetTextInTheCodePage", {"--set-text", "1", "\xD0\x98\xD0\xBC\xD1\x8F"},
                 with(kRecords, 1, {"\xC8\xEC\xFF", "", ""})},
        EditCase{"SetTextThatLooksLikeAnOption", {"--set-text", "1", "--clear"}, with(kRecords, 1, {"--clear", "", ""})},
        EditCase{"SetTextOfANewLastEntry", {"--set-text", "3", "New"}, with(kRecords, 3, {"New", "", ""})},
        EditCase{"SetSoundOfSixteenBytes", {"--set-sound", "2", "vo_sixteen_bytes"},
                 with(kRecords, 2, {"Hello again", "vo_sixteen_bytes", ""})},
        EditCase{"SetDuration", {"--set-duration", "1", "2.25"}, with(kRecords, 1, {"", "", "2.25"})},
        EditCase{"SetDurationEmptyRemovesIt", {"--set-duration", "0", ""}, with(kRecords, 0, {"Hello there", "vo_a", ""})},
        EditCase{"Clear", {"--clear", "0"}, with(kRecords, 0, {})},
        EditCase{"ClearANewLastEntry", {"--clear", "3"}, with(kRecords, 3, {})},
        EditCase{"ReplaceText", {"--replace", "hello", "Bye"},
                 with(with(kRecords, 0, {"Bye there", "vo_a", "1.5"}), 2, {"Bye again", "", ""}),
                 {"--replace hello Bye: 2 entries changed"}},
        EditCase{"ReplaceSound", {"--sound", "--replace", "vo_", "snd_"}, with(kRecords, 0, {"Hello there", "snd_a", "1.5"}),
                 {"--sound --replace vo_ snd_: 1 entry changed"}},
        EditCase{"ReplaceRegexWholeText", {"--regex", "--whole-cell", "--replace", "hello (\\w+)", "\\1!"},
                 with(with(kRecords, 0, {"there!", "vo_a", "1.5"}), 2, {"again!", "", ""}),
                 {"--regex --whole-cell --replace hello (\\w+) \\1!: 2 entries changed"}},
        EditCase{"ReplaceMatchingCase", {"--match-case", "--replace", "hello", "x"}, kRecords,
                 {"--match-case --replace hello x: 0 entries changed"}},
        EditCase{"Append", {"--append", "@more.tlk"}, {kRecords[0], kRecords[1], kRecords[2], kAppended[0], kAppended[1]}},
        // In the order given, each on what the ones before left.
        EditCase{"SeveralInOrder", {"--set-text", "3", "a", "--set-text", "4", "b", "--replace", "a", "c", "--clear", "0"},
                 {{}, {}, {"Hello cgcin", "", ""}, {"c", "", ""}, {"b", "", ""}},
                 {"--replace a c: 2 entries changed"}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

using RefusalCase = OperationRefusal;


// Reuses the shared refusal case: a name, the operations, and the fragments the error line must
// hold.
class CliTlkEditRefusal : public CliTlkEditFixture, public ::testing::WithParamInterface<RefusalCase> {};

} // namespace

TEST_P(CliTlkEditRefusal, GivesOneLineNamingTheEntryAndWritesNothing)
{
    // Not a talk table, used by AppendNoTalkTable; it is written here, so the file set below
    // includes it.
    writeFile("bad.tlk", "not a talk table at all, but long enough to be read as one");
    expectError(run(editArgs(GetParam().operations)), GetParam().fragments);
    // A refused run writes nothing, not even the operations before the failing one, as
    // RefusedAfterAReplace checks.
    EXPECT_EQ(readFile("out.tlk"), "old");
    EXPECT_EQ(readFile("in.tlk"), packed(kRecords));
    EXPECT_EQ(files(), (std::set<std::string>{"bad.tlk", "in.tlk", "more.tlk", "out.tlk"}));
}

// StrRef 3 would append, but 4 would leave a gap, so the message names the range 0 to 2. The
// replaced sound "vo_a" grows to 19 bytes: 3 for "vo_" and 16 a's. A replacement's characters are
// checked against the code page even when the pattern matches nothing. --sound without a following
// --replace is refused, and so are 2da-edit's --set and --column.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliTlkEditRefusal,
    ::testing::Values(
        RefusalCase{"StrRefBeyondTheNext", {"--set-text", "4", "x"},
                    {"in.tlk: --set-text 4 x: StrRef 4 is beyond the table's end", "StrRefs 0 to 2", "StrRef 3 adds"}},
        RefusalCase{"StrRefPastAnyNumber", {"--clear", "99999999999"}, {"--clear 99999999999: ", "beyond"}},
        RefusalCase{"StrRefNotANumber", {"--clear", "x"}, {"--clear x: STRREF must be a decimal number"}},
        RefusalCase{"StrRefNegative", {"--set-sound", "-1", "a"}, {"--set-sound -1 a: STRREF must be"}},
        RefusalCase{"SoundOverSixteenBytes", {"--set-sound", "0", "vo_seventeen_byte"},
                    {"--set-sound 0 vo_seventeen_byte: REF is 17 bytes long; a sound reference holds at most 16"}},
        RefusalCase{"DurationWithAComma", {"--set-duration", "0", "1,5"},
                    {"--set-duration 0 1,5: SECONDS '1,5' is not a valid floating point value"}},
        RefusalCase{"DurationBeyondSinglePrecision", {"--set-duration", "0", "1e39"}, {"SECONDS '1e39'"}},
        RefusalCase{"TextNotInTheCodePage", {"--set-text", "0", "\xC3\xA9"}, {"--set-text 0 ", "TEXT", "U+00E9", "cp1251"}},
        RefusalCase{"ArgumentMissing", {"--set-text", "0"}, {"--set-text 0: ", "--set-text STRREF TEXT"}},
        RefusalCase{"ReplacedSoundOverSixteenBytes", {"--sound", "--replace", "vo_a", "vo_aaaaaaaaaaaaaaaa"},
                    {"in.tlk: --sound --replace vo_a vo_aaaaaaaaaaaaaaaa: The new sound reference of StrRef 0 is 19 "
                     "bytes long"}},
        RefusalCase{"ReplacementNotInTheCodePage", {"--replace", "again", "\xC3\xA9"},
                    {"The new text of StrRef 2 holds the character", "U+00E9", "cp1251"}},
        RefusalCase{"ReplacementNotInTheCodePageMatchingNothing", {"--replace", "zzz", "\xC3\xA9"},
                    {"in.tlk: --replace zzz \xC3\xA9: REPLACEMENT holds the character", "U+00E9", "cp1251"}},
        RefusalCase{"RegexThatDoesNotCompile", {"--regex", "--replace", "(", "x"}, {"cannot be used: missing )"}},
        RefusalCase{"OptionsWithoutAReplace", {"--sound"}, {"--sound applies to the --replace after it"}},
        RefusalCase{"RefusedAfterAReplace", {"--replace", "hello", "Bye", "--set-text", "9", "x"}, {"--set-text 9 x: "}},
        RefusalCase{"AppendAMissingFile", {"--append", "@missing.tlk"}, {"--append ", "missing.tlk"}},
        RefusalCase{"AppendNoTalkTable", {"--append", "@bad.tlk"}, {"--append ", "bad.tlk"}},
        RefusalCase{"SheetOperation", {"--set", "1", "1", "x"}, {"--set applies only to 2da-edit"}},
        RefusalCase{"SheetOption", {"--column", "A", "--replace", "a", "b"}, {"--column applies only to 2da-edit"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTlkEditFixture, NeedsAnOutputFile)
{
    // tlk-edit without -o is refused, and --force is refused even with -o; out.tlk keeps "old"
    // after both.
    expectError(run({"tlk-edit", path("in.tlk"), "--clear", "0"}), {"tlk-edit needs -o OUT"});
    expectError(run({"tlk-edit", path("in.tlk"), "-o", path("out.tlk"), "--force"}), {"--force applies only"});
    EXPECT_EQ(readFile("out.tlk"), "old");
}

TEST_F(CliTlkEditFixture, TakesTheEncodingAndMayWriteOverItsInput)
{
    // Under cp1252 the UTF-8 arguments are stored as their cp1252 bytes, "HELLO" still matches
    // both "Hello" texts, and -o may name the input itself.
    CliRun r = run({"tlk-edit", path("in.tlk"), "--encoding", "cp1252", "--set-text", "1", "\xC3\xA9", "--replace",
                    "HELLO", "\xC3\x89", "-o", path("in.tlk")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile("in.tlk"),
              packed({{"\xC9 there", "vo_a", "1.5"}, {"\xE9", "", ""}, {"\xC9 again", "", ""}}));
    // Writing over the input leaves no extra file behind.
    EXPECT_EQ(files(), (std::set<std::string>{"in.tlk", "more.tlk", "out.tlk"}));
}
