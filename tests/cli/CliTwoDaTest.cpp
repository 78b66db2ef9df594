/*
 * Drives the command-line tool through its 2da-to-json, json-to-2da and 2da-normalize commands on
 * files the fixture writes, then compares stdout, stderr, exit status and the files left behind.
 * Expected sheets are built with format2da and sheetFromRows, so each command must produce exactly
 * what the writer library makes. Status 0 is a clean run. Status 2 means output was made but input
 * lines were dropped. A refused run must leave an existing output file as it was and put no other
 * file in the folder.
 */
#include "CliFixture.h"
#include "SheetRows.h"

#include "TwoDaReader.h"
#include "TwoDaWriter.h"

#include <gtest/gtest.h>

namespace {

using CliTwoDa = CliFixture;

// Builds the 128 bytes 0x80 through 0xFF in order, so one cell holds every high byte and the round
// trip must carry each of them through the chosen code page and back.
std::string highBytes()
{
    std::string s;
    for (int b = 0x80; b < 0x100; ++b) s += char(b);
    return s;
}

// A sheet with every kind of cell the writer has to quote or mark.
SheetRows awkwardRows()
{
    return {{"", "Label", "Name with blank", "\xC0\xFF", "\"Quoted\""},
            {"0", "a", "b c", "\"q\"", "tab\there"},
            {"1", "", "****", " ", "x\"y"},
            {"2", highBytes(), "\x01\x1F", "\xE4\xF0\xF3\xE3", ""},
            {"3"}};
}

} // namespace

TEST_F(CliTwoDa, JsonIsTheSheetExactlyAsTheReaderBuildsIt)
{
    // CR-only, LF-only and CR LF line ends, blank lines, quoted cells, a
    // short row and a first line that is never looked at.
    writeFile("a.2da", "0 1 2\r\n\n  Label Name\r7 a \"b c\"\n\n 9\r\n\t \r\n8 \"\"x\n");
    CliRun r = run({"2da-to-json", path("a.2da")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "[\n"
                     "[\" \", \"Label\", \"Name\"],\n"
                     "[\"7\", \"a\", \"b c\"],\n"
                     "[\"9\", \"\", \"\"],\n"
                     "[\"8\", \" \", \"x\"]\n"
                     "]\n");
}

TEST_F(CliTwoDa, LinesLeftOutAreNamedAndGiveStatusTwo)
{
    writeFile("a.2da", "2DA V2.0\n\n A B\n0 a b\n1 a b c\n2 x\n3 a b c d\n");
    CliRun r = run({"2da-to-json", path("a.2da")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "[\n[\" \", \"A\", \"B\"],\n[\"0\", \"a\", \"b\"],\n[\"2\", \"x\", \"\"]\n]\n");
    EXPECT_EQ(r.err, "quellmoor-cli: " + path("a.2da") + ": line 5 is left out: it has more cells than the header line has columns\n"
                     "quellmoor-cli: " + path("a.2da") + ": line 7 is left out: it has more cells than the header line has columns\n");
}

class CliTwoDaRoundTrip : public CliFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(CliTwoDaRoundTrip, FileTheWriterMadeComesBackByteExact)
{
    // The writer's own output is the input, so byte equality at both ends shows that the reader,
    // the JSON step and the writer undo each other in that code page.
    const std::string original = format2da(sheetFromRows(awkwardRows()));
    writeFile("a.2da", original);
    CliRun toJson = run({"2da-to-json", path("a.2da"), "--encoding", GetParam()});
    ASSERT_EQ(toJson.status, 0) << toJson.err;
    writeFile("a.json", toJson.out);
    CliRun toTwoDa = run({"json-to-2da", "--encoding", GetParam(), path("a.json"), path("b.2da")});
    ASSERT_EQ(toTwoDa.status, 0) << toTwoDa.err;
    EXPECT_EQ(readFile("b.2da"), original);

    CliRun normalized = run({"2da-normalize", path("a.2da"), path("c.2da"), "--encoding", GetParam()});
    EXPECT_EQ(normalized.status, 0) << normalized.err;
    EXPECT_EQ(readFile("c.2da"), original);
    // Exactly these four files remain, so no command leaves a temporary file beside its output.
    EXPECT_EQ(files(), (std::set<std::string>{"a.2da", "a.json", "b.2da", "c.2da"}));
}

INSTANTIATE_TEST_SUITE_P(CodePages, CliTwoDaRoundTrip, ::testing::ValuesIn(kEveryEncoding),
                         encodingTestName);

TEST_F(CliTwoDa, JsonRowsAreWrittenByTheWriterWithShortRowsPadded)
{
    // The JSON's corner and each row's first cell are not kept: the corner comes out empty and the
    // labels become the row numbers 0, 1 and 2. The empty row becomes its label alone, and the
    // escaped letter comes out as one byte in the default code page.
    writeFile("a.json", "[[\"corner\", \"A\", \"B\", \"C\"], [\"x\", \"1\"], [], [\"y\", \"\\u0410 b\", \"\", \"z\"]]");
    CliRun r = run({"json-to-2da", path("a.json"), path("a.2da")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile("a.2da"),
              format2da(sheetFromRows({{"", "A", "B", "C"}, {"0", "1"}, {"1"}, {"2", "\xC0 b", "", "z"}})));

    // An empty array still yields the version line, a blank line and a header line, as the
    // expected bytes show.
    writeFile("empty.json", "[]");
    r = run({"json-to-2da", path("empty.json"), path("empty.2da")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile("empty.2da"), "2DA V2.0\r\n\r\n   \r\n");
}

TEST_F(CliTwoDa, NormalizeRefusesToLoseLinesUnlessForced)
{
    const std::string damaged = "2DA V2.0\n\n A\n5 a\n6 b c\n7 \"d e\"\n";
    writeFile("in.2da", damaged);
    writeFile("out.2da", "old");
    CliRun r = run({"2da-normalize", path("in.2da"), path("out.2da")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(path("in.2da") + ": line 5 is left out"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(path("out.2da") + ": not written"), std::string::npos) << r.err;
    EXPECT_EQ(readFile("out.2da"), "old");

    // With --force the remaining rows are written and renumbered from 0, but the status stays 2
    // because a line was still dropped.
    r = run({"2da-normalize", "--force", path("in.2da"), path("out.2da")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 5 is left out"), std::string::npos) << r.err;
    EXPECT_EQ(readFile("out.2da"), format2da(sheetFromRows({{"", "A"}, {"0", "a"}, {"1", "d e"}})));
    EXPECT_EQ(files(), (std::set<std::string>{"in.2da", "out.2da"}));
}

class CliTwoDaJsonError : public CliFixture, public ::testing::WithParamInterface<JsonErrorCase> {};

TEST_P(CliTwoDaJsonError, RefusedWithOneLineAndTheOldFileKept)
{
    writeFile("in.json", GetParam().json);
    writeFile("out.2da", "old");
    // Each case's fragments, plus the input path followed by a colon and a space, go to
    // expectError. The prior out.2da must survive unchanged, with no other file left.
    std::vector<std::string> fragments = GetParam().fragments;
    fragments.push_back(path("in.json") + ": ");
    expectError(run({"json-to-2da", path("in.json"), path("out.2da")}), fragments);
    EXPECT_EQ(readFile("out.2da"), "old");
    EXPECT_EQ(files(), (std::set<std::string>{"in.json", "out.2da"}));
}

// Rows and columns count from 0. The type cases expect the message to name the JSON kind found
// after the word not. With no --encoding given, the character check runs against cp1251.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliTwoDaJsonError,
    ::testing::Values(JsonErrorCase{"Syntax", "[[\"a\"", {"parse error"}},
                      JsonErrorCase{"NotAnArray", "{}", {"array of rows"}},
                      JsonErrorCase{"RowNotAnArray", "[[\"a\"], \"b\"]", {"row 1: ", "not a string"}},
                      JsonErrorCase{"CellNumber", "[[\"a\", 1]]", {"row 0, column 1: ", "not a number"}},
                      JsonErrorCase{"CellNull", "[[], [null]]", {"row 1, column 0: ", "not null"}},
                      JsonErrorCase{"CellArray", "[[\"a\", []]]", {"row 0, column 1: ", "not an array"}},
                      JsonErrorCase{"CellObject", "[[{}]]", {"row 0, column 0: ", "not an object"}},
                      JsonErrorCase{"CharacterNotInCodePage", "[[\"\\u00e9\"]]", {"U+00E9", "cp1251"}},
                      JsonErrorCase{"ZeroCharacter", "[[\"a\\u0000\"]]", {"zero"}},
                      JsonErrorCase{"LineBreak", "[[\"a\"], [\"b\", \"c\\nd\"]]", {"row 1, column 1: ", "line break"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTwoDa, UnreadableInputOrOutputIsAnError)
{
    // Three refusals, each naming its path: a missing input, a folder given as input, and an
    // output inside a folder that does not exist. The final check shows that none of them created
    // a file.
    expectError(run({"2da-to-json", path("missing.2da")}), {path("missing.2da")});
    std::filesystem::create_directory(path("folder.2da"));
    expectError(run({"2da-normalize", path("folder.2da"), path("out.2da")}), {path("folder.2da")});
    writeFile("a.json", "[[\"\", \"A\"]]");
    expectError(run({"json-to-2da", path("a.json"), path("no/such/out.2da")}), {path("no/such/out.2da")});
    EXPECT_EQ(files(), (std::set<std::string>{"a.json", "folder.2da"}));
}
