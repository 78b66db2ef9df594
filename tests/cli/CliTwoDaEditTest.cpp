/*
 * Runs 2da-edit through CliFixture on a three-row sheet and checks both outputs: without -o the
 * edited sheet is printed as JSON, and with -o the file holds what format2da writes. Each EditCase
 * gives operations in command-line order, the full sheet expected after them, and any lines
 * --replace reports. The two parameterized tests share these cases, so printing and writing are
 * held to the same result. Refusal cases check that a bad operation names itself and writes
 * nothing. The last tests cover --encoding, --force after lines the reader left out, and writing
 * over the input.
 */
#include "CliFixture.h"
#include "SheetRows.h"

#include "CodePage.h"
#include "TwoDaWriter.h"

#include <gtest/gtest.h>

namespace {

// The header line starts with a space, so the label cell of the name row reads as " " (see kRead);
// the tests also compare in.2da against this exact text to show 2da-edit leaves its input
// untouched.
const std::string kInput = "2DA V2.0\r\n\r\n A B\r\n0 a0 b0\r\n1 a1 b1\r\n2 a2 b2\r\n";
// Row 0 holds the column names with the label cell first; the "None" case expects exactly these
// cells back.
const SheetRows kRead = {{" ", "A", "B"}, {"0", "a0", "b0"}, {"1", "a1", "b1"}, {"2", "a2", "b2"}};

// What 2da-to-json prints for a sheet of these cells, read in cp1251.
std::string jsonOf(const SheetRows& rows)
{
    // The text is built by hand so the expected output fixes the exact layout: one sheet row per
    // line, cells separated by ", ". For {{"0", "a"}} it gives "[\n["0", "a"]\n]\n".
    std::string out = "[";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out += r == 0 ? "\n[" : ",\n[";
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            out += (c ? ", \"" : "\"") + CodePage::cp1251().decodeToUtf8(rows[r][c]) + "\"";
        out += "]";
    }
    return out + "\n]\n";
}

// The file 2da-edit writes for a sheet of these cells.
std::string fileOf(const SheetRows& rows) { return format2da(sheetFromRows(rows)); }

// One parameter set; name becomes the test's suffix through the lambda at the end of
// INSTANTIATE_TEST_SUITE_P.
struct EditCase {
    const char* name;
    std::vector<std::string> operations;
    // The whole expected sheet, name row included; both the JSON and the -o file are derived from
    // it.
    SheetRows after;
    // What --replace tells on standard error, after the file's name.
    std::vector<std::string> told = {};
};

class CliTwoDaEdit : public CliFixture, public ::testing::WithParamInterface<EditCase> {
protected:
    void SetUp() override
    {
        CliFixture::SetUp();
        // Rewritten before every test, so no case sees another's edits.
        writeFile("in.2da", kInput);
    }

    // Extra options such as -o go after the operations; every case here gives each operation all
    // its arguments, so -o is not taken as one of them.
    std::vector<std::string> editArgs(const std::vector<std::string>& operations,
                                      const std::vector<std::string>& more = {}) const
    {
        std::vector<std::string> args = {"2da-edit", path("in.2da")};
        args.insert(args.end(), operations.begin(), operations.end());
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    // Each reported line gets the program name and input path in front; cases that report nothing
    // yield "", so those tests also require silence on standard error.
    std::string told() const
    {
        std::string lines;
        for (const std::string& line : GetParam().told) lines += "quellmoor-cli: " + path("in.2da") + ": " + line + "\n";
        return lines;
    }
};

} // namespace

TEST_P(CliTwoDaEdit, PrintsTheEditedSheetAsJson)
{
    CliRun r = run(editArgs(GetParam().operations));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, told());
    EXPECT_EQ(r.out, jsonOf(GetParam().after));
    EXPECT_EQ(readFile("in.2da"), kInput);
    EXPECT_EQ(files(), std::set<std::string>{"in.2da"});
}

// out.2da is seeded with "old" to show that -o replaces an existing file without --force.
TEST_P(CliTwoDaEdit, WritesTheEditedSheetWithTheWriter)
{
    writeFile("out.2da", "old");
    CliRun r = run(editArgs(GetParam().operations, {"-o", path("out.2da")}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, told());
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(readFile("out.2da"), fileOf(GetParam().after));
    EXPECT_EQ(readFile("in.2da"), kInput);
    EXPECT_EQ(files(), (std::set<std::string>{"in.2da", "out.2da"}));
}

// COL precedes ROW, and row 0 and column 0 are the name row and label column: deleting them leaves
// empty cells instead. Rows count the name row, so in SeveralInOrder --set 1 4 reaches the row
// --append-row made, --delete-row 1 drops label 0 and relabels the rest, and "new" ends under
// label 2. Case-folded "a" hits the name A and a0 to a2 for 4; regex \d hits three labels and six
// cells for 9, while the literal \d after it matches none.
INSTANTIATE_TEST_SUITE_P(
    Operations, CliTwoDaEdit,
    ::testing::Values(
        EditCase{"None", {}, kRead},
        EditCase{"AppendRow", {"--append-row"},
                 {{" ", "A", "B"}, {"0", "a0", "b0"}, {"1", "a1", "b1"}, {"2", "a2", "b2"}, {"3", "****", "****"}}},
        EditCase{"AppendColumn", {"--append-column"},
                 {{" ", "A", "B", "****"}, {"0", "a0", "b0", "****"}, {"1", "a1", "b1", "****"}, {"2", "a2", "b2", "****"}}},
        EditCase{"BlankCell", {"--blank-cell", "2", "1"},
                 {{" ", "A", "B"}, {"0", "a0", "****"}, {"1", "a1", "b1"}, {"2", "a2", "b2"}}},
        EditCase{"BlankCellOnAName", {"--blank-cell", "1", "0"},
                 {{" ", "****", "B"}, {"0", "a0", "b0"}, {"1", "a1", "b1"}, {"2", "a2", "b2"}}},
        EditCase{"BlankRow", {"--blank-row", "3"},
                 {{" ", "A", "B"}, {"0", "a0", "b0"}, {"1", "a1", "b1"}, {"2", "****", "****"}}},
        EditCase{"BlankColumn", {"--blank-column", "1"},
                 {{" ", "A", "B"}, {"0", "****", "b0"}, {"1", "****", "b1"}, {"2", "****", "b2"}}},
        EditCase{"DeleteRow", {"--delete-row", "1"}, {{" ", "A", "B"}, {"0", "a1", "b1"}, {"1", "a2", "b2"}}},
        EditCase{"DeleteRowZero", {"--delete-row", "0"}, {{"", "", ""}, {"0", "a1", "b1"}, {"1", "a2", "b2"}}},
        EditCase{"DeleteColumn", {"--delete-column", "1"}, {{" ", "B"}, {"0", "b0"}, {"1", "b1"}, {"2", "b2"}}},
        EditCase{"DeleteColumnZero", {"--delete-column", "0"}, {{"", "B"}, {"", "b0"}, {"", "b1"}, {"", "b2"}}},
        EditCase{"Set", {"--set", "2", "2", "x y"}, {{" ", "A", "B"}, {"0", "a0", "b0"}, {"1", "a1", "x y"}, {"2", "a2", "b2"}}},
        EditCase{"SetInTheCodePage", {"--set", "1", "0", "\xD0\x98\xD0\xBC\xD1\x8F"},
                 {{" ", "\xC8\xEC\xFF", "B"}, {"0", "a0", "b0"}, {"1", "a1", "b1"}, {"2", "a2", "b2"}}},
        EditCase{"SetATextThatLooksLikeAnOption", {"--set", "1", "1", "--append-row"},
                 {{" ", "A", "B"}, {"0", "--append-row", "b0"}, {"1", "a1", "b1"}, {"2", "a2", "b2"}}},
        EditCase{"SetEmpty", {"--set", "1", "1", ""}, {{" ", "A", "B"}, {"0", "", "b0"}, {"1", "a1", "b1"}, {"2", "a2", "b2"}}},
        // In the order given, each on what the ones before left.
        EditCase{"SeveralInOrder", {"--append-row", "--set", "1", "4", "new", "--delete-row", "1", "--blank-column", "2"},
                 {{" ", "A", "B"}, {"0", "a1", "****"}, {"1", "a2", "****"}, {"2", "new", "****"}}},
        EditCase{"APlaceMadeByAnEarlierOperation", {"--append-column", "--set", "3", "0", "C", "--blank-cell", "3", "3"},
                 {{" ", "A", "B", "C"}, {"0", "a0", "b0", "****"}, {"1", "a1", "b1", "****"}, {"2", "a2", "b2", "****"}}},
        // Every cell is searched, the names and labels too, case folded.
        EditCase{"Replace", {"--replace", "a", "x"}, {{" ", "x", "B"}, {"0", "x0", "b0"}, {"1", "x1", "b1"}, {"2", "x2", "b2"}},
                 {"--replace a x: 4 cells changed"}},
        EditCase{"ReplaceMatchingCase", {"--match-case", "--replace", "a", "x"},
                 {{" ", "A", "B"}, {"0", "x0", "b0"}, {"1", "x1", "b1"}, {"2", "x2", "b2"}},
                 {"--match-case --replace a x: 3 cells changed"}},
        EditCase{"ReplaceWholeCell", {"--whole-cell", "--replace", "A1", "z"},
                 {{" ", "A", "B"}, {"0", "a0", "b0"}, {"1", "z", "b1"}, {"2", "a2", "b2"}},
                 {"--whole-cell --replace A1 z: 1 cell changed"}},
        EditCase{"ReplaceRegexGroups", {"--regex", "--replace", "^([ab])(\\d)$", "\\2\\1"},
                 {{" ", "A", "B"}, {"0", "0a", "0b"}, {"1", "1a", "1b"}, {"2", "2a", "2b"}},
                 {"--regex --replace ^([ab])(\\d)$ \\2\\1: 6 cells changed"}},
        EditCase{"ReplaceBelowAColumnsName", {"--column", "B", "--replace", "b", "c"},
                 {{" ", "A", "B"}, {"0", "a0", "c0"}, {"1", "a1", "c1"}, {"2", "a2", "c2"}},
                 {"--column B --replace b c: 3 cells changed"}},
        EditCase{"ReplaceOptionsApplyToTheNextOnly", {"--regex", "--replace", "\\d", "#", "--replace", "\\d", "#"},
                 {{" ", "A", "B"}, {"#", "a#", "b#"}, {"#", "a#", "b#"}, {"#", "a#", "b#"}},
                 {"--regex --replace \\d #: 9 cells changed", "--replace \\d #: 0 cells changed"}},
        EditCase{"ReplaceEmptiesACell", {"--whole-cell", "--replace", "b2", ""},
                 {{" ", "A", "B"}, {"0", "a0", "b0"}, {"1", "a1", "b1"}, {"2", "a2", ""}},
                 {"--whole-cell --replace b2 : 1 cell changed"}},
        EditCase{"ReplaceInTheCodePage", {"--replace", "A0", "\xD0\x98\xD0\xBC\xD1\x8F"},
                 {{" ", "A", "B"}, {"0", "\xC8\xEC\xFF", "b0"}, {"1", "a1", "b1"}, {"2", "a2", "b2"}},
                 {"--replace A0 \xD0\x98\xD0\xBC\xD1\x8F: 1 cell changed"}},
        EditCase{"ReplaceAfterAnEarlierOperation", {"--append-row", "--replace", "****", "-"},
                 {{" ", "A", "B"}, {"0", "a0", "b0"}, {"1", "a1", "b1"}, {"2", "a2", "b2"}, {"3", "-", "-"}},
                 {"--replace **** -: 2 cells changed"}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

using RefusalCase = OperationRefusal;

// Reads the name, operations and fragments of each OperationRefusal; it has no SetUp, so the test
// writes its own files.
class CliTwoDaEditRefusal : public CliFixture, public ::testing::WithParamInterface<RefusalCase> {};

} // namespace

// Each case runs twice, printing and writing, and both files must keep their contents afterwards.
TEST_P(CliTwoDaEditRefusal, GivesOneLineNamingTheOperationAndWritesNothing)
{
    writeFile("in.2da", kInput);
    writeFile("out.2da", "old");
    for (bool toFile : {false, true}) {
        // Options before the operations, since an operation takes the
        // arguments after it whatever they are.
        std::vector<std::string> args = {"2da-edit", path("in.2da")};
        // --force is included so the refusal is shown to stop even a forced write.
        if (toFile) args.insert(args.end(), {"-o", path("out.2da"), "--force"});
        args.insert(args.end(), GetParam().operations.begin(), GetParam().operations.end());
        expectError(run(args), GetParam().fragments);
    }
    EXPECT_EQ(readFile("out.2da"), "old");
    EXPECT_EQ(readFile("in.2da"), kInput);
    EXPECT_EQ(files(), (std::set<std::string>{"in.2da", "out.2da"}));
}

// Ranges follow kInput's 3 columns and 4 rows, names and labels counted.
// OutsideOnceEarlierOperationsRan checks against the sheet the earlier operations left, rows 0 to
// 2. Only unsigned decimals are taken, so -1, +1 and 1x are refused, and 99999999999 is reported
// as out of range. A line break is shown as \x0a. A replacement is checked against the code page
// even when it matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliTwoDaEditRefusal,
    ::testing::Values(
        RefusalCase{"CellRightOfTheSheet", {"--blank-cell", "3", "1"}, {"in.2da: --blank-cell 3 1: ", "columns 0 to 2"}},
        RefusalCase{"CellBelowTheSheet", {"--blank-cell", "1", "4"}, {"--blank-cell 1 4: ", "rows 0 to 3"}},
        RefusalCase{"RowBelowTheSheet", {"--blank-row", "4"}, {"--blank-row 4: ", "rows 0 to 3"}},
        RefusalCase{"ColumnRightOfTheSheet", {"--blank-column", "3"}, {"--blank-column 3: ", "columns 0 to 2"}},
        RefusalCase{"DeleteRowBelowTheSheet", {"--delete-row", "4"}, {"--delete-row 4: ", "rows 0 to 3"}},
        RefusalCase{"DeleteColumnRightOfTheSheet", {"--delete-column", "3"}, {"--delete-column 3: "}},
        RefusalCase{"SetOutside", {"--set", "0", "9", "x"}, {"--set 0 9 x: ", "rows 0 to 3"}},
        RefusalCase{"NumberPastAnyInteger", {"--delete-row", "99999999999"}, {"--delete-row 99999999999: ", "rows 0 to 3"}},
        RefusalCase{"OutsideOnceEarlierOperationsRan", {"--delete-row", "1", "--append-column", "--delete-row", "3"},
                    {"--delete-row 3: ", "rows 0 to 2"}},
        RefusalCase{"NotANumber", {"--blank-row", "x"}, {"--blank-row x: ", "ROW must be a decimal number"}},
        RefusalCase{"Negative", {"--blank-column", "-1"}, {"--blank-column -1: ", "COL must be a decimal number"}},
        RefusalCase{"Signed", {"--blank-cell", "+1", "1"}, {"--blank-cell +1 1: ", "COL must be"}},
        RefusalCase{"NotANumberAfterAGoodOne", {"--append-row", "--set", "1", "1x", "t"}, {"--set 1 1x t: ", "ROW must be"}},
        RefusalCase{"ArgumentMissing", {"--blank-cell", "1"}, {"--blank-cell 1: ", "--blank-cell COL ROW"}},
        RefusalCase{"ArgumentsMissing", {"--append-row", "--set"}, {"--set: ", "--set COL ROW TEXT"}},
        RefusalCase{"TextNotInTheCodePage", {"--set", "1", "1", "\xC3\xA9"}, {"--set 1 1 \xC3\xA9: ", "U+00E9", "cp1251"}},
        RefusalCase{"TextWithALineBreak", {"--set", "1", "1", "a\nb"}, {"--set 1 1 a\\x0ab: ", "line break"}},
        RefusalCase{"TextNotUtf8", {"--set", "1", "1", "\xE9"}, {"--set 1 1 ", "U+FFFD"}},
        RefusalCase{"ReplacementNotInTheCodePage", {"--replace", "a", "\xC3\xA9"},
                    {"in.2da: --replace a \xC3\xA9: The text for the cell in column 1, row 0 holds the character",
                     "U+00E9", "cp1251"}},
        RefusalCase{"ReplacementNotInTheCodePageMatchingNothing", {"--replace", "zzz", "\xC3\xA9"},
                    {"in.2da: --replace zzz \xC3\xA9: REPLACEMENT holds the character", "U+00E9", "cp1251"}},
        RefusalCase{"ReplacementWithALineBreak", {"--replace", "b1", "x\ny"},
                    {"--replace b1 x\\x0ay: The text for the cell in column 2, row 2 holds a line break"}},
        RefusalCase{"RefusedAfterAnotherReplace", {"--replace", "a", "b", "--replace", "b", "\n"},
                    {"--replace b \\x0a: The text for the cell in column 1, row 0"}},
        RefusalCase{"RegexThatDoesNotCompile", {"--regex", "--replace", "(", "x"},
                    {"--regex --replace ( x: The regular expression cannot be used: missing )"}},
        RefusalCase{"GroupTheRegexLacks", {"--regex", "--replace", "(a)", "\\2"}, {"names group \\2"}},
        RefusalCase{"NoColumnOfThatName", {"--column", "C", "--replace", "a", "b"},
                    {"in.2da: --column C --replace a b: no column is named \"C\""}},
        RefusalCase{"ColumnNameNotInTheCodePage", {"--column", "\xC3\xA9", "--replace", "a", "b"}, {"NAME", "U+00E9"}},
        RefusalCase{"OptionsWithoutAReplace", {"--replace", "a", "b", "--whole-cell"},
                    {"--whole-cell applies to the --replace after it, and none follows"}},
        RefusalCase{"ReplaceArgumentMissing", {"--replace", "a"}, {"--replace a: ", "--replace FIND REPLACEMENT"}},
        RefusalCase{"TalkTableOperation", {"--clear", "1"}, {"--clear applies only to tlk-edit"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliFixture, TwoDaEditTakesTheEncodingForItsTexts)
{
    writeFile("in.2da", kInput);
    // With cp1252 the two-byte UTF-8 argument is stored as the one byte expected below.
    CliRun r = run({"2da-edit", path("in.2da"), "--encoding", "cp1252", "--set", "1", "1", "\xC3\xA9", "-o", path("out.2da")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile("out.2da"), fileOf({{" ", "A", "B"}, {"0", "\xE9", "b0"}, {"1", "a1", "b1"}, {"2", "a2", "b2"}}));
}

TEST_F(CliFixture, TwoDaEditWritesAfterLinesLeftOutOnlyWhenForced)
{
    const std::string damaged = "2DA V2.0\n\n A\n5 a\n6 b c\n7 d\n";
    const SheetRows edited = {{" ", "A"}, {"0", "d"}};
    writeFile("in.2da", damaged);
    writeFile("out.2da", "old");
    const std::string leftOut = path("in.2da") + ": line 5 is left out";

    // The JSON is still printed, but status 2 reports the left-out line.
    CliRun r = run({"2da-edit", path("in.2da"), "--delete-row", "1"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, jsonOf(edited));
    EXPECT_NE(r.err.find(leftOut), std::string::npos) << r.err;

    // Without --force, out.2da is not written and keeps "old".
    r = run({"2da-edit", path("in.2da"), "--delete-row", "1", "-o", path("out.2da")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(leftOut), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(path("out.2da") + ": not written"), std::string::npos) << r.err;
    EXPECT_EQ(readFile("out.2da"), "old");

    // Forced, the file is written, yet the status stays 2.
    r = run({"2da-edit", path("in.2da"), "--delete-row", "1", "-o", path("out.2da"), "--force"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(leftOut), std::string::npos) << r.err;
    EXPECT_EQ(readFile("out.2da"), fileOf(edited));

    // A refused operation outweighs the lines left out: nothing is written, even when forced.
    writeFile("out.2da", "old");
    // Only rows 0 to 2 exist after the left-out line, so row 3 is refused, with status 1.
    r = run({"2da-edit", path("in.2da"), "--delete-row", "3", "-o", path("out.2da"), "--force"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("--delete-row 3: "), std::string::npos) << r.err;
    EXPECT_EQ(readFile("out.2da"), "old");
    EXPECT_EQ(files(), (std::set<std::string>{"in.2da", "out.2da"}));
}

TEST_F(CliFixture, TwoDaEditMayWriteOverItsInput)
{
    writeFile("in.2da", kInput);
    // Naming the input as -o replaces it with the edited sheet, and files() shows nothing else is
    // left beside it.
    CliRun r = run({"2da-edit", path("in.2da"), "--delete-column", "2", "-o", path("in.2da")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile("in.2da"), fileOf({{" ", "A"}, {"0", "a0"}, {"1", "a1"}, {"2", "a2"}}));
    EXPECT_EQ(files(), std::set<std::string>{"in.2da"});
}
