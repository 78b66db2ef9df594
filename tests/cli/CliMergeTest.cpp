/*
 * Runs the merge command three-way on BASE, OURS and THEIRS 2DA and talk tables. It checks the
 * result, written over OURS or to -o, the conflicts on standard error and in the --conflicts JSON,
 * and the status: 0 when clean, 1 when conflicted, 2 when an input cannot be read whole.
 */
#include "CliFixture.h"
#include "SheetRows.h"
#include "TlkTestTable.h"

#include "TlkWriter.h"
#include "TwoDaWriter.h"

#include <gtest/gtest.h>

namespace {

using CliMerge = CliFixture;

const std::string kBase = "2DA V2.0\n\nName Cost Icon\n0 fire 10 i_fire\n1 ice 12 i_ice\n2 wind 8 i_wind\n";

// The file the writer makes of these rows (labels and corner as it sets them).
std::string written(const SheetRows& rows)
{
    // Expected output goes through the same writer, so tests compare against its layout rather
    // than the input's spacing.
    return format2da(sheetFromRows(rows));
}

std::string talkTable(const std::vector<TlkRecord>& records)
{
    return writeTlkBytes(docOf(records), '.');
}

} // namespace

TEST_F(CliMerge, CleanMergeWritesOursWholeInTheWritersFormat)
{
    writeFile("base.2da", kBase);
    writeFile("ours.2da", "2DA V2.0\n\nName Cost Icon\n0 fire 11 i_fire\n1 ice 12 i_ice\n2 wind 8 i_wind\n");
    writeFile("theirs.2da", "2DA V2.0\n\nName Cost Icon\n0 fire 10 i_blaze\n1 ice 12 i_ice\n2 mud 1 i_mud\n3 wind 8 i_wind\n");
    CliRun r = run({"merge", path("base.2da"), path("ours.2da"), path("theirs.2da")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Ours changed fire's Cost, while theirs changed its Icon, inserted mud as label 2 and moved
    // wind to 3; no two edits touch the same cell, so all of them land.
    EXPECT_EQ(readFile("ours.2da"), written({{"", "Name", "Cost", "Icon"},
                                             {"0", "fire", "11", "i_blaze"},
                                             {"1", "ice", "12", "i_ice"},
                                             {"2", "mud", "1", "i_mud"},
                                             {"3", "wind", "8", "i_wind"}}));
    // No temporary file is left beside the inputs.
    EXPECT_EQ(files(), (std::set<std::string>{"base.2da", "ours.2da", "theirs.2da"}));
}

TEST_F(CliMerge, ConflictKeepsOursListsItAndGivesStatusOne)
{
    writeFile("base.2da", kBase);
    writeFile("ours.2da", "2DA V2.0\n\nName Cost Icon\n0 fire 11 i_fire\n1 ice 12 i_ice\n");
    writeFile("theirs.2da", "2DA V2.0\n\nName Cost Icon\n0 fire 12 i_fire\n1 ice 12 i_ice\n2 wind 9 i_wind\n");
    CliRun r = run({"merge", path("base.2da"), path("ours.2da"), path("theirs.2da"), "-o", path("out.2da"), "--path",
                    "data/spells.2da", "--conflicts", path("c.json")});
    EXPECT_EQ(r.status, 1) << r.err;
    // Ours deleted wind while theirs changed its Cost from 8 to 9, and both changed fire's Cost
    // from 10; the row conflict is listed first, and --path gives the name shown in each message.
    EXPECT_EQ(r.err, "quellmoor-cli: data/spells.2da: conflict: row \"2\", column \"Cost\": row deleted on one side, "
                     "changed on the other; base \"8\", ours (none), theirs \"9\"\n"
                     "quellmoor-cli: data/spells.2da: conflict: row \"0\", column \"Cost\": changed differently on both "
                     "sides; base \"10\", ours \"11\", theirs \"12\"\n");
    // Each conflict keeps ours's side, so wind stays deleted and fire keeps 11.
    EXPECT_EQ(readFile("out.2da"), written({{"", "Name", "Cost", "Icon"}, {"0", "fire", "11", "i_fire"}, {"1", "ice", "12", "i_ice"}}));
    EXPECT_EQ(readFile("c.json"),
              "[\n"
              "{\"kind\": \"row-deleted\", \"label\": \"2\", \"column\": \"Cost\", \"base\": \"8\", \"ours\": null, \"theirs\": \"9\"},\n"
              "{\"kind\": \"cell\", \"label\": \"0\", \"column\": \"Cost\", \"base\": \"10\", \"ours\": \"11\", \"theirs\": \"12\"}\n"
              "]\n");

    // --theirs settles both conflicts for theirs, giving status 0: fire costs 12 and wind returns
    // with 9.
    CliRun theirs = run({"merge", path("base.2da"), path("ours.2da"), path("theirs.2da"), "-o", path("out.2da"), "--theirs"});
    EXPECT_EQ(theirs.status, 0) << theirs.err;
    EXPECT_EQ(readFile("out.2da"), written({{"", "Name", "Cost", "Icon"},
                                            {"0", "fire", "12", "i_fire"},
                                            {"1", "ice", "12", "i_ice"},
                                            {"2", "wind", "9", "i_wind"}}));
}

TEST_F(CliMerge, InputNotReadWholeWritesNothing)
{
    writeFile("base.2da", kBase);
    writeFile("ours.2da", kBase);
    writeFile("theirs.2da", kBase + "3 a b c d\n");
    CliRun r = run({"merge", path("base.2da"), path("ours.2da"), path("theirs.2da")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("theirs.2da: cannot be read whole (line 7 is left out"), std::string::npos) << r.err;
    EXPECT_EQ(readFile("ours.2da"), kBase);
    EXPECT_EQ(files(), (std::set<std::string>{"base.2da", "ours.2da", "theirs.2da"}));
}

TEST_F(CliMerge, TalkTablesAppendedOnBothSides)
{
    const std::vector<TlkRecord> base{{"Hello", "", ""}, {"Bye", "", ""}};
    writeFile("base.tlk", talkTable(base));
    writeFile("ours.tlk", talkTable({{"Hello!", "", ""}, {"Bye", "", ""}, {"Axe", "", ""}}));
    writeFile("same.tlk", talkTable({{"Hello", "", ""}, {"Bye", "vo_bye", ""}, {"Axe", "", ""}}));
    writeFile("other.tlk", talkTable({{"Hello", "", ""}, {"Bye", "", ""}, {"Sword", "", ""}}));
    // Git's temporary files have no extension: the kind is known by the first bytes.
    writeFile("out", talkTable({}));
    // Ours and same.tlk append the same Axe, so the appends agree, and same.tlk's sound on Bye
    // combines with ours's new Hello! text.
    CliRun clean = run({"merge", path("base.tlk"), path("ours.tlk"), path("same.tlk"), "-o", path("out")});
    EXPECT_EQ(clean.status, 0) << clean.err;
    EXPECT_EQ(readFile("out"), talkTable({{"Hello!", "", ""}, {"Bye", "vo_bye", ""}, {"Axe", "", ""}}));
    CliRun conflict = run({"merge", path("base.tlk"), path("ours.tlk"), path("other.tlk"), "-o", path("out")});
    EXPECT_EQ(conflict.status, 1);
    // other.tlk appends Sword where ours appended Axe; without --path, the message names the
    // output file.
    EXPECT_EQ(conflict.err, "quellmoor-cli: " + path("out") + ": conflict: StrRef 2, text: appended differently on both "
                            "sides; base (none), ours \"Axe\", theirs \"Sword\"\n");
    // The conflicted entry keeps ours's Axe, and Bye keeps no sound.
    EXPECT_EQ(readFile("out"), talkTable({{"Hello!", "", ""}, {"Bye", "", ""}, {"Axe", "", ""}}));
}

TEST_F(CliMerge, GitSetupPrintsAttributesAndConfiguration)
{
    CliRun r = run({"git-setup"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The textconv = and git-diff fragments are checked apart, leaving out whatever stands between
    // them.
    for (const char* line : {"*.2da diff=quellmoor merge=quellmoor -text\n", "*.tlk diff=quellmoor merge=quellmoor -text\n",
                             "[diff \"quellmoor\"]\n", "\ttextconv = ", " git-diff\n", "[merge \"quellmoor\"]\n",
                             " merge %O %A %B --path %P\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

TEST_F(CliMerge, HelpExplainsTheTableCommands)
{
    CliRun r = run({"--help"});
    // Fragments of the usage text, including the JSON change names renumbered and column-renamed.
    for (const char* word : {"diff A B", "merge BASE OURS THEIRS [-o OUT]", "git-setup [--write]", "git-diff PATH",
                             "textconv FILE", "--format hilite", "--ours, --theirs", "--path P", "--conflicts FILE",
                             "\"renumbered\"", "\"column-renamed\""})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}
