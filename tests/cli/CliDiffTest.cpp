/*
 * Runs the diff command on pairs of 2DA or talk tables and checks its text, colored, hilite and
 * JSON output and its exit status: 0 when the tables match, 1 when they differ, 2 when it cannot
 * compare them.
 */
#include "CliFixture.h"
#include "TlkTestTable.h"

#include "TlkWriter.h"

#include <gtest/gtest.h>

namespace {

using CliDiff = CliFixture;

// Four rows with uneven spacing; the last Icon cell holds the text a->b, and in the hilite test
// the change arrow for that row is written -->, not the -> seen in the test after it.
const std::string kSpells = "2DA V2.0\r\n\r\n    Name   Cost   Icon\r\n0   fire   10     i_fire\r\n1   ice    12     i_ice\r\n"
                            "2   wind   8      i_wind\r\n3   rock   15     a->b\r\n";

std::string talkTable(const std::vector<TlkRecord>& records)
{
    return writeTlkBytes(docOf(records), '.');
}

} // namespace

TEST_F(CliDiff, SameTablesGiveStatusZeroAndNoOutput)
{
    writeFile("a.2da", kSpells);
    // Other alignment, other labels, a quoted cell: the same table.
    writeFile("b.2da", "2DA V2.0\n\nName Cost Icon\n7 fire \"10\" i_fire\n8 ice 12 i_ice\n9 wind 8 i_wind\n10 rock 15 a->b\n");
    CliRun r = run({"diff", path("a.2da"), path("b.2da")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

TEST_F(CliDiff, TextNamesEachChangeByLabelsColumnAndTexts)
{
    writeFile("a.2da", kSpells);
    writeFile("b.2da", "2DA V2.0\n\nName Price Icon\n0 fire 10 i_fire\n1 mud 3 i_mud\n2 ice 12 i_frost\n3 wind 8 i_wind\n"
                       "4 rock 15 a->b\n");
    CliRun r = run({"diff", path("a.2da"), path("b.2da")});
    // B renames Cost, inserts mud at label 1 and shifts the rest down one, so A's ice at label 1
    // is matched with B's label 2 and only its Icon is reported; fire at label 0 matches
    // unchanged.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "column renamed: \"Cost\" -> \"Price\"\n"
                     "row inserted: label 1 in B: \"mud\" \"3\" \"i_mud\"\n"
                     "renumbered: from label 1 in A on, rows are renumbered by +1\n"
                     "cell changed: label 1 in A, label 2 in B, column \"Icon\": \"i_ice\" -> \"i_frost\"\n");
    CliRun colored = run({"diff", path("a.2da"), path("b.2da"), "--color"});
    // --color wraps the old text in red and the new text in green ANSI escapes.
    EXPECT_NE(colored.out.find("\x1b[31m\"i_ice\"\x1b[0m -> \x1b[32m\"i_frost\"\x1b[0m"), std::string::npos);
}

TEST_F(CliDiff, HiliteIsTheHighlighterFormatAsCsv)
{
    writeFile("a.2da", kSpells);
    writeFile("b.2da", "2DA V2.0\n\nName Cost Range Icon\n0 fire 10 1 i_fire\n1 ice 12 1 i_ice\n2 wind 8 1 i_wind\n"
                       "3 rock 16 1 a->b\n4 \"x, y\" 1 1 z\n");
    CliRun r = run({"diff", path("a.2da"), path("b.2da"), "--format", "hilite"});
    EXPECT_EQ(r.status, 1) << r.err;
    // The first line marks columns: ! in the marker column and +++ under the new Range column. Row
    // 0 collapses to ..., rows 1 and 2 stand as context before row 3, whose Cost went from 15 to
    // 16; the added row's "x, y" is quoted for its comma, and lines end in CRLF.
    EXPECT_EQ(r.out, "!,,,,+++,\r\n"
                     "@@,,Name,Cost,Range,Icon\r\n"
                     "...,...,...,...,...,...\r\n"
                     ",1,ice,12,1,i_ice\r\n"
                     ",2,wind,8,1,i_wind\r\n"
                     "-->,3,rock,15-->16,1,a->b\r\n"
                     "+++,4,\"x, y\",1,1,z\r\n");
}

TEST_F(CliDiff, HiliteLeavesFarRowsOutBehindDots)
{
    std::string a = "2DA V2.0\n\nName\n";
    for (int i = 0; i < 10; ++i) a += std::to_string(i) + " n" + std::to_string(i) + "\n";
    std::string b = a;
    b.replace(b.find("n5"), 2, "m5");
    writeFile("a.2da", a);
    writeFile("b.2da", b);
    CliRun r = run({"diff", path("a.2da"), path("b.2da"), "--format", "hilite"});
    // Only n5 changes, so two rows on each side (3, 4, 6, 7) are kept and the rest collapse into
    // one ... line before and after.
    EXPECT_EQ(r.out, "@@,,Name\r\n...,...,...\r\n,3,n3\r\n,4,n4\r\n->,5,n5->m5\r\n,6,n6\r\n,7,n7\r\n...,...,...\r\n");
}

TEST_F(CliDiff, JsonIsAnArrayOfChanges)
{
    writeFile("a.2da", kSpells);
    writeFile("b.2da", "2DA V2.0\n\nName Icon\n0 ice i_ice\n1 wind i_wind\n2 rock a->b\n3 fire i_fire\n");
    CliRun r = run({"diff", path("a.2da"), path("b.2da"), "--format", "json"});
    EXPECT_EQ(r.status, 1) << r.err;
    // B drops Cost, which is column 1 counting Name as 0, and moves fire from the first row to the
    // last; ice, wind and rock therefore sit one row higher, which is reported once as a shift of
    // -1 from label 1 on.
    EXPECT_EQ(r.out, "[\n"
                     "{\"change\": \"column-deleted\", \"column_a\": 1, \"name\": \"Cost\"},\n"
                     "{\"change\": \"row-moved\", \"row_a\": 0, \"label_a\": \"0\", \"row_b\": 3, \"label_b\": \"3\"},\n"
                     "{\"change\": \"renumbered\", \"row_a\": 1, \"label_a\": \"1\", \"shift\": -1}\n"
                     "]\n");
}

TEST_F(CliDiff, TalkTablesEntryByEntry)
{
    writeFile("a.tlk", talkTable({{"Hello", "vo_a", "1.5"}, {"Bye", "", ""}}));
    writeFile("b.tlk", talkTable({{"Hello", "vo_b", "1.5"}, {"Bye", "", "2"}, {"New", "", ""}}));
    CliRun r = run({"diff", path("a.tlk"), path("b.tlk")});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "StrRef 0 sound: \"vo_a\" -> \"vo_b\"\n"
                     "StrRef 1 duration: none -> 2\n"
                     "StrRef 2 added: \"New\", sound \"\", duration none\n");
    // Swapping A and B turns the added entry into entry-removed, and an absent duration, written
    // none in text, becomes null in JSON.
    CliRun json = run({"diff", path("b.tlk"), path("a.tlk"), "--format", "json"});
    EXPECT_EQ(json.out, "[\n"
                        "{\"change\": \"entry\", \"strref\": 0, \"field\": \"sound\", \"old\": \"vo_b\", \"new\": \"vo_a\"},\n"
                        "{\"change\": \"entry\", \"strref\": 1, \"field\": \"duration\", \"old\": \"2\", \"new\": null},\n"
                        "{\"change\": \"entry-removed\", \"strref\": 2, \"text\": \"New\", \"sound\": \"\", \"duration\": null}\n"
                        "]\n");
    EXPECT_EQ(run({"diff", path("a.tlk"), path("a.tlk")}).status, 0);
}

struct TroubleCase {
    const char* name;
    std::string a;
    std::string b;
    std::vector<std::string> options;
    const char* fragment;
};

class CliDiffTrouble : public CliFixture, public ::testing::WithParamInterface<TroubleCase> {};

TEST_P(CliDiffTrouble, GivesStatusTwoAndTheReason)
{
    const TroubleCase& c = GetParam();
    writeFile("a.2da", c.a);
    // An empty b leaves b.x unwritten, which is how the Missing case arises; the .x extension
    // means B's kind must come from its content.
    if (!c.b.empty()) writeFile("b.x", c.b);
    std::vector<std::string> args{"diff", path("a.2da"), path("b.x")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    CliRun r = run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.fragment), std::string::npos) << r.err;
}

// LineLeftOut's fourth line holds more cells than columns; TextAfterNul is built with an explicit
// length so the bytes after the embedded NUL are kept; the option cases give two valid 2DA files,
// so only the option can be refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliDiffTrouble,
    ::testing::Values(
        TroubleCase{"LineLeftOut", kSpells, "2DA V2.0\n\nName Cost Icon\n0 a b c d\n", {}, "line 4 is left out"},
        TroubleCase{"TextAfterNul", kSpells, std::string("2DA V2.0\n\nName\n0 a\0 1 b\n", 23), {}, "NUL byte"},
        TroubleCase{"TwoKinds", kSpells, "TLK V3.0", {}, "only tables of one kind"},
        TroubleCase{"UnknownKind", kSpells, "hello", {}, "neither a talk table nor a 2DA file"},
        TroubleCase{"Missing", kSpells, "", {}, "b.x"},
        TroubleCase{"UnknownFormat", kSpells, kSpells, {"--format", "xml"}, "unknown --format \"xml\""},
        TroubleCase{"MergeOption", kSpells, kSpells, {"--theirs"}, "apply only to merge"}),
    [](const auto& info) { return std::string(info.param.name); });
