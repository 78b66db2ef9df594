/*
 * Runs 2da-lint through CliFixture and checks its listing: one line per problem in line order, or
 * with --format json one object per file. The status is 0 when nothing is found and 1 when
 * problems are listed. It is 2 when a file cannot be read or when the command line is refused,
 * with one line on standard error. Further tests cover --ignore, StrRef columns checked against a
 * talk table built by rawTlk, options that belong to 2da-lint alone, and the codes --help lists.
 */
#include "CliFixture.h"
#include "TlkBytes.h"
#include "TwoDaProblem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using CliTwoDaLint = CliFixture;

// Extra spaces, a quoted cell holding a space and a **** cell give no problem.
const std::string kClean = "2DA V2.0\r\n\r\n    A    B\r\n0   x    \"y z\"\r\n1   ****  2\r\n";

// A duplicate name, a label off its row, a short row, a line left out, a last
// line without a line end, and a label only the code page shows.
const std::string kFaulty = "2DA V2.0\r\n\r\n A B a\r\n0 x y z\r\n7 x\r\n2 x y z w\r\n\xC0 x y z";

std::string faultyText(const std::string& file, const std::string& label)
{
    return file + ":3: 2DA003 duplicate column name: column 3 is named \"a\", as column 1 is\n" +
           file + ":5: 2DA005 label not the row's number: row 2 is labelled \"7\"; saving labels it 1\n" +
           file + ":5: 2DA006 row with fewer cells than columns: row 2 has 2 of 4 cells; saving writes \"****\" in the rest\n" +
           file + ":6: 2DA001 line left out: it has more cells than the header line has columns\n" +
           file + ":7: 2DA007 no line end at the end of the file: line 7 has no line end\n" +
           file + ":7: 2DA005 label not the row's number: row 3 is labelled \"" + label + "\"; saving labels it 2\n";
}

// Entries 0 to 2, entry 1 blank.
std::string threeEntries() { return rawTlk({{1, "", 0, 0, 0, 1, 0}, {0, "", 0, 0, 1, 0, 0}, {1, "", 0, 0, 1, 1, 0}}, "ac"); }

// Against threeEntries: 0 and 2 are valid, 1 is the blank entry, 3 is past the end, and -1 is not
// a whole number; 0002 and **** are not reported.
const std::string kStrRefs = "2DA V2.0\r\n\r\n Name StrRef\r\n0 a 0\r\n1 b 1\r\n2 c 2\r\n3 d 3\r\n4 e 0002\r\n5 f -1\r\n"
                             "6 g ****\r\n";

// A run refused for its command line: status 2, nothing listed, one line on
// standard error.
void expectRefused(const CliRun& r, const std::string& fragment)
{
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(fragment), std::string::npos) << "no \"" << fragment << "\" in " << r.err;
}

} // namespace

TEST_F(CliTwoDaLint, ListsEachFilesProblemsInTheOrderOfTheirLines)
{
    writeFile("a.2da", kFaulty);
    writeFile("b.2da", kClean);
    // Naming a.2da twice lints it twice, and the clean file between adds nothing.
    CliRun r = run({"2da-lint", path("a.2da"), path("b.2da"), path("a.2da")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, faultyText(path("a.2da"), "\xD0\x90") + faultyText(path("a.2da"), "\xD0\x90"));

    // Only the last line's label text changes under cp1252.
    r = run({"2da-lint", "--encoding", "cp1252", path("a.2da")});
    EXPECT_EQ(r.out, faultyText(path("a.2da"), "\xC3\x80"));
}

TEST_F(CliTwoDaLint, CleanFilesGiveNothingAndStatusZero)
{
    writeFile("a.2da", kClean);
    // An empty file is not reported, and in JSON it still gets an empty problems array.
    writeFile("b.2da", "");
    CliRun r = run({"2da-lint", path("a.2da"), path("b.2da")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");
    r = run({"2da-lint", path("a.2da"), path("b.2da"), "--format", "json"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out), (nlohmann::json{{{"file", path("a.2da")}, {"problems", nlohmann::json::array()}},
                                                            {{"file", path("b.2da")}, {"problems", nlohmann::json::array()}}}));
}

TEST_F(CliTwoDaLint, AFileThatCannotBeReadIsNamedAndTheOthersAreLinted)
{
    writeFile("a.2da", kFaulty);
    writeFile("b.2da", kClean);
    std::filesystem::create_directory(path("dir.2da"));
    // Each unreadable path gives one line on standard error while a.2da is still linted; status 2
    // outweighs a.2da's 1.
    CliRun r = run({"2da-lint", path("missing.2da"), path("a.2da"), path("dir.2da"), path("b.2da")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, faultyText(path("a.2da"), "\xD0\x90"));
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
    EXPECT_NE(r.err.find(path("missing.2da")), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(path("dir.2da")), std::string::npos) << r.err;

    // Without problems in the readable files the status is 2 all the same.
    r = run({"2da-lint", path("b.2da"), path("missing.2da")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
}

TEST_F(CliTwoDaLint, IgnoredCodesAreNotLookedFor)
{
    writeFile("a.2da", kFaulty);
    CliRun r = run({"2da-lint", path("a.2da"), "--ignore", "2DA005", "--ignore", "2da001"});
    EXPECT_EQ(r.status, 1);
    std::string expected = faultyText(path("a.2da"), "\xD0\x90");
    std::string kept;
    // Splits expected at each newline, keeping the newline with its line, and drops the lines of
    // ignored codes.
    for (std::size_t at = 0, end; at < expected.size(); at = end + 1) {
        end = expected.find('\n', at);
        std::string line = expected.substr(at, end - at + 1);
        if (line.find("2DA005") == std::string::npos && line.find("2DA001") == std::string::npos) kept += line;
    }
    EXPECT_EQ(r.out, kept);

    // Ignoring all five codes kFaulty raises brings the status to 0.
    r = run({"2da-lint", path("a.2da"), "--ignore", "2DA001", "--ignore", "2DA003", "--ignore", "2DA005", "--ignore",
             "2DA006", "--ignore", "2DA007"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
}

TEST_F(CliTwoDaLint, JsonHasAnObjectPerFile)
{
    writeFile("a.2da", "2DA\n A\n1 x\n");
    writeFile("b.2da", kClean);
    CliRun r = run({"2da-lint", path("a.2da"), path("missing.2da"), path("b.2da"), "--format", "json"});
    EXPECT_EQ(r.status, 2);
    const nlohmann::json out = nlohmann::json::parse(r.out);
    ASSERT_TRUE(out.is_array());
    ASSERT_EQ(out.size(), 3u);

    EXPECT_EQ(out[0]["file"], path("a.2da"));
    ASSERT_EQ(out[0]["problems"].size(), 1u);
    const nlohmann::json& label = out[0]["problems"][0];
    EXPECT_EQ(label, (nlohmann::json{{"code", "2DA005"},
                                     {"title", twoDaProblemTitle(TwoDaProblemKind::LabelNotRowNumber)},
                                     {"explanation", twoDaProblemExplanation(TwoDaProblemKind::LabelNotRowNumber)},
                                     {"message", "row 1 is labelled \"1\"; saving labels it 0"},
                                     {"line", 3},
                                     {"row", 1},
                                     {"column", 0},
                                     {"text", "1"}}));

    EXPECT_EQ(out[1]["file"], path("missing.2da"));
    // An unreadable file gets an error member instead of problems.
    EXPECT_FALSE(out[1].contains("problems"));
    EXPECT_NE(out[1]["error"].get<std::string>().find(path("missing.2da")), std::string::npos);
    EXPECT_EQ(out[2], (nlohmann::json{{"file", path("b.2da")}, {"problems", nlohmann::json::array()}}));
}

TEST_F(CliTwoDaLint, JsonPlacesLineProblemsOnLinesOnlyAndDecodesCellTexts)
{
    // Both names decode to the same text (2DA003), "0 x" is short (2DA006), and "0 x y z" is left
    // out (2DA001); the last is about a line, so it has no row, column or text.
    writeFile("a.2da", "2DA\n \xC0 \xC0\n0 x\n0 x y z\n");
    CliRun r = run({"2da-lint", path("a.2da"), "--format", "json", "--encoding", "cp1252"});
    EXPECT_EQ(r.status, 1);
    const nlohmann::json problems = nlohmann::json::parse(r.out)[0]["problems"];
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0]["text"], "\xC3\x80");
    EXPECT_EQ(problems[0]["message"], "column 2 is named \"\xC3\x80\", as column 1 is");
    EXPECT_EQ(problems[1]["code"], "2DA006");
    EXPECT_EQ(problems[2]["code"], "2DA001");
    EXPECT_EQ(problems[2]["line"], 4);
    for (const char* key : {"row", "column", "text"}) EXPECT_FALSE(problems[2].contains(key)) << key;
}

TEST_F(CliTwoDaLint, StrRefColumnsAreCheckedAgainstTheTalkTable)
{
    writeFile("a.2da", kStrRefs);
    writeFile("t.tlk", threeEntries());
    const std::string notNumber =
        path("a.2da") + ":9: 2DA103 StrRef cell not a whole number: row 6, column 2: \"-1\" is not a StrRef\n";
    // "STRREF" finds the column StrRef, so the name matches regardless of case.
    CliRun r = run({"2da-lint", path("a.2da"), "--tlk", path("t.tlk"), "--strref-column", "STRREF"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, path("a.2da") + ":5: 2DA102 StrRef to a blank entry: row 2, column 2: entry 1 of the talk table is blank\n" +
                         path("a.2da") + ":7: 2DA101 StrRef past the last entry: row 4, column 2: 3 is past the last "
                                         "entry of the talk table (3 entries)\n" +
                         notNumber);

    // Without a talk table only the form is checked; without a StrRef
    // column, nothing.
    r = run({"2da-lint", path("a.2da"), "--strref-column", "StrRef", "--strref-column", "Name"});
    EXPECT_EQ(r.status, 1);
    std::string names;
    for (char name : std::string("abcdefg"))
        names += path("a.2da") + ":" + std::to_string(name - 'a' + 4) +
                 ": 2DA103 StrRef cell not a whole number: row " + std::to_string(name - 'a' + 1) + ", column 1: \"" +
                 name + "\" is not a StrRef\n" + (name == 'f' ? notNumber : "");
    EXPECT_EQ(r.out, names);
    // Without --strref-column no cell is checked.
    r = run({"2da-lint", path("a.2da")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
    const char* fragment;
};

class CliTwoDaLintRefused : public CliFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(CliTwoDaLintRefused, WithStatusTwoAndOneLine)
{
    writeFile("a.2da", kStrRefs);
    writeFile("bad.tlk", "TLK V3.0");
    std::vector<std::string> args;
    // Arguments ending in .2da or .tlk become paths in the fixture's directory, so t.tlk and
    // none.tlk name files never written.
    for (const std::string& a : GetParam().args) args.push_back(a.ends_with(".2da") || a.ends_with(".tlk") ? path(a) : a);
    expectRefused(run(args), GetParam().fragment);
}

// TalkTableWithoutColumn and TalkTableTwice give one line about the option itself, none about the
// missing t.tlk.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliTwoDaLintRefused,
    ::testing::Values(
        RefusedCase{"NoFile", {"2da-lint"}, "2da-lint takes one file or more"},
        RefusedCase{"UnknownCode", {"2da-lint", "a.2da", "--ignore", "2DA009"}, "--ignore 2DA009"},
        RefusedCase{"IgnoreWithoutValue", {"2da-lint", "a.2da", "--ignore"}, "--ignore needs a value"},
        RefusedCase{"UnknownFormat", {"2da-lint", "a.2da", "--format", "xml"}, "--format xml"},
        RefusedCase{"UnknownOption", {"2da-lint", "a.2da", "--verbose"}, "unknown option --verbose"},
        RefusedCase{"UnknownOptionFirst", {"2da-lint", "--verbose", "a.2da"}, "unknown option --verbose"},
        RefusedCase{"TalkTableWithoutColumn", {"2da-lint", "a.2da", "--tlk", "t.tlk"}, "--tlk needs --strref-column"},
        RefusedCase{"TalkTableTwice", {"2da-lint", "a.2da", "--tlk", "t.tlk", "--tlk", "t.tlk"}, "--tlk is given twice"},
        RefusedCase{"MissingTalkTable", {"2da-lint", "a.2da", "--tlk", "none.tlk", "--strref-column", "StrRef"}, "none.tlk"},
        RefusedCase{"BrokenTalkTable", {"2da-lint", "a.2da", "--tlk", "bad.tlk", "--strref-column", "StrRef"}, "bad.tlk"},
        RefusedCase{"ColumnNameOutsideTheCodePage", {"2da-lint", "a.2da", "--strref-column", "\xC3\xA4"},
                    "--strref-column"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTwoDaLint, ItsOptionsBelongToItAlone)
{
    writeFile("a.2da", kClean);
    for (const char* option : {"--ignore", "--tlk", "--strref-column"}) {
        CliRun r = run({"2da-to-json", path("a.2da"), option, "x"});
        // 2da-to-json refuses each lint option with its own message.
        expectError(r, {std::string(option) + " applies only to 2da-lint"});
    }
    // --format is shared with diff, so its message names both commands.
    expectError(run({"2da-to-json", path("a.2da"), "--format", "x"}), {"--format applies only to diff and 2da-lint"});
}

TEST_F(CliTwoDaLint, HelpNamesTheCommandAndEveryCode)
{
    CliRun r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* word : {"2da-lint FILE...", "--ignore CODE", "--strref-column NAME", "--tlk TLK", "--format json"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    // Every kind must appear as two spaces, its code, a space and its title on a line of its own.
    for (std::size_t k = 0; k < kTwoDaProblemKindCount; ++k) {
        const auto kind = static_cast<TwoDaProblemKind>(k);
        const std::string line = "  " + std::string(twoDaProblemCode(kind)) + " " + std::string(twoDaProblemTitle(kind)) + "\n";
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    }
}
