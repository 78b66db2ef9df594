/*
 * Checks strref-uses, which reads a talk table and one or more 2DA sheets. For each cell in a
 * column named by --strref-column that holds a decimal number, it prints a tab-separated line: the
 * file, the row label, the column name as the sheet spells it, the number, and the entry's text.
 * The text is empty when the entry is blank or lies past the table's end. With --unused it instead
 * prints the StrRef and text of each entry that has text and is referred to by no cell. Texts,
 * labels and names are decoded through the code page, and unreadable sheet lines are reported and
 * give status 2.
 */
#include "CliFixture.h"
#include "TlkBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using CliStrRefUses = CliFixture;

// A talk table of these texts; an empty text makes a blank entry.
std::string talkTable(const std::vector<std::string>& texts)
{
    // Texts are laid end to end in the string data, and each non-empty one gets TextPresent with
    // its offset and size there. For example, {"ab", "", "c"} gives offsets 0 and 2 with sizes 2
    // and 1, while the empty text adds no bytes and its entry keeps RawEntry's defaults.
    std::vector<RawEntry> entries;
    std::string strings;
    for (const std::string& text : texts) {
        RawEntry e;
        if (!text.empty()) {
            e.flags = tlk::TextPresent;
            e.offset = std::uint32_t(strings.size());
            e.size = std::uint32_t(text.size());
        }
        strings += text;
        entries.push_back(e);
    }
    return rawTlk(entries, strings);
}

// Entry 0 holds each character a line must escape, 1 is blank, 2 is a
// letter only the code page shows, 3 and 4 plain texts.
const std::string kTable = talkTable({"Hi\tthere\r\nnext \\ end", "", "\xC0", "third", "fourth"});

// References in two columns, with leading zeros, past the end, to a blank
// entry, and cells that are none: "****", a sign, a word.
const std::string kSpells = "2DA V2.0\r\n\r\n Name StrRef Desc\r\n0 fire 0 0002\r\n1 \xC0ice 0099 1\r\n"
                            "2 wind **** -3\r\n3 a\\b x 0\r\n";
// The header is spelled in lower case; row 0 refers to entry 2 under strref and to entry 3 under
// Other.
const std::string kFeats = "2DA V2.0\r\n\r\n strref Other\r\n0 2 3\r\n";

} // namespace

TEST_F(CliStrRefUses, PrintsEveryReferenceWithTheEntrysText)
{
    writeFile("t.tlk", kTable);
    writeFile("spells.2da", kSpells);
    writeFile("feats.2da", kFeats);
    // The names are given as "STRREF" and "desc", so columns must match regardless of case.
    CliRun r = run({"strref-uses", path("t.tlk"), path("spells.2da"), path("feats.2da"), "--strref-column", "STRREF",
                    "--strref-column", "desc"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string spells = path("spells.2da");
    // Row 0's "0002" prints as 2. Row 1's "0099" lies past the five entries and entry 1 is blank,
    // so both texts are empty. Row 2's "****" and "-3" and row 3's "x" are not references and
    // print nothing. Entry 0's tab, CR, LF and backslash are escaped, and entry 2 appears as the
    // UTF-8 of its cp1251 reading.
    EXPECT_EQ(r.out, spells + "\t0\tStrRef\t0\tHi\\tthere\\r\\nnext \\\\ end\n" +
                         spells + "\t0\tDesc\t2\t\xD0\x90\n" +
                         spells + "\t1\tStrRef\t99\t\n" +
                         spells + "\t1\tDesc\t1\t\n" +
                         spells + "\t3\tDesc\t0\tHi\\tthere\\r\\nnext \\\\ end\n" +
                         path("feats.2da") + "\t0\tstrref\t2\t\xD0\x90\n");

    // The texts through another code page; labels and names are texts too.
    r = run({"strref-uses", path("t.tlk"), path("spells.2da"), "--strref-column", "Name", "--encoding", "cp1252"});
    EXPECT_EQ(r.status, 0) << r.err;
    // No Name cell holds a number, so nothing is printed and the status stays 0.
    EXPECT_EQ(r.out, "");
    writeFile("labels.2da", "2DA V2.0\r\n\r\n \xC0\r\n\xC0 2\r\nx\\y 3\r\n");
    // "\xC3\x80" is the UTF-8 form of byte 0xC0 read as cp1252, so it names the sheet's one
    // column.
    r = run({"strref-uses", path("t.tlk"), path("labels.2da"), "--strref-column", "\xC3\x80", "--encoding", "cp1252"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The label \xC0 is decoded like a text, and the label x\y has its backslash escaped; entry 3
    // is "third".
    EXPECT_EQ(r.out, path("labels.2da") + "\t\xC3\x80\t\xC3\x80\t2\t\xC3\x80\n" + path("labels.2da") +
                         "\tx\\\\y\t\xC3\x80\t3\tthird\n");
}

TEST_F(CliStrRefUses, UnusedListsTheEntriesNoFileRefersTo)
{
    writeFile("t.tlk", kTable);
    writeFile("spells.2da", kSpells);
    writeFile("feats.2da", kFeats);
    // Entry 1 is blank, 0 and 2 are used by spells.2da's StrRef and Desc;
    // 99 is past the end and uses nothing.
    CliRun r = run({"strref-uses", path("t.tlk"), path("spells.2da"), "--strref-column", "StrRef",
                    "--strref-column", "Desc", "--unused"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "3\tthird\n4\tfourth\n");
    // Adding feats.2da's strref and Other columns uses entry 3 as well. --unused placed before the
    // table and "other" written in lower case are accepted too.
    r = run({"strref-uses", "--unused", path("t.tlk"), path("spells.2da"), path("feats.2da"), "--strref-column",
             "StrRef", "--strref-column", "other"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "4\tfourth\n");
}

TEST_F(CliStrRefUses, ANumberTooLargeIsPrintedAsWrittenAndANameNoFileHasIsAnError)
{
    writeFile("t.tlk", kTable);
    // Thirty-three digits with leading zeros, far beyond any 32-bit value.
    writeFile("big.2da", "2DA V2.0\r\n\r\n StrRef\r\n0 000123456789012345678901234567890\r\n");
    CliRun r = run({"strref-uses", path("t.tlk"), path("big.2da"), "--strref-column", "StrRef"});
    // The number is not refused: it prints without its leading zeros and with an empty text, like
    // any reference past the end.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, path("big.2da") + "\t0\tStrRef\t123456789012345678901234567890\t\n");
    r = run({"strref-uses", path("t.tlk"), path("big.2da"), "--strref-column", "Strref2", "--strref-column", "Name"});
    // When none of the given names is a column of any sheet, the run fails with status 1 and names
    // them all.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no file has a column named \"Strref2\" or \"Name\""), std::string::npos) << r.err;
}

TEST_F(CliStrRefUses, LinesLeftOutAreNamedAndGiveStatusTwo)
{
    writeFile("t.tlk", kTable);
    writeFile("a.2da", "2DA V2.0\r\n\r\n StrRef\r\n0 3\r\n1 4 5\r\n2 0\r\n");
    CliRun r = run({"strref-uses", path("t.tlk"), path("a.2da"), "--strref-column", "StrRef"});
    // Rows 0 and 2 are still printed; only the bad line is left out, and leaving it out gives
    // status 2.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, path("a.2da") + "\t0\tStrRef\t3\tthird\n" + path("a.2da") + "\t2\tStrRef\t0\tHi\\tthere\\r\\nnext \\\\ end\n");
    EXPECT_NE(r.err.find(path("a.2da") + ": line 5"), std::string::npos) << r.err;
}

struct UsesRefusal {
    const char* name;
    std::vector<std::string> args;
    const char* fragment;
};

class CliStrRefUsesRefused : public CliFixture, public ::testing::WithParamInterface<UsesRefusal> {};

TEST_P(CliStrRefUsesRefused, WithStatusOneAndOneLine)
{
    writeFile("t.tlk", kTable);
    writeFile("bad.tlk", "TLK V3.0");
    writeFile("a.2da", kFeats);
    // A folder whose name ends in .2da, so the sheet path exists but cannot be read as a file.
    std::filesystem::create_directory(path("dir.2da"));
    std::vector<std::string> args;
    // Every argument ending in .2da or .tlk becomes a path in the test folder whether or not that
    // file exists, as with none.tlk.
    for (const std::string& a : GetParam().args) args.push_back(a.ends_with(".2da") || a.ends_with(".tlk") ? path(a) : a);
    expectError(run(args), {GetParam().fragment});
}

// NameOutsideTheCodePage gives a name that the default code page cannot encode. The last three
// cases hand strref-uses an option of another command, or hand another command an option of
// strref-uses.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliStrRefUsesRefused,
    ::testing::Values(
        UsesRefusal{"NoColumn", {"strref-uses", "t.tlk", "a.2da"}, "strref-uses needs --strref-column NAME"},
        UsesRefusal{"NoTwoDaFile", {"strref-uses", "t.tlk", "--strref-column", "x"}, "strref-uses TLK 2DA..."},
        UsesRefusal{"NoFile", {"strref-uses", "--unused"}, "strref-uses TLK 2DA..."},
        UsesRefusal{"MissingTalkTable", {"strref-uses", "none.tlk", "a.2da", "--strref-column", "x"}, "none.tlk"},
        UsesRefusal{"BrokenTalkTable", {"strref-uses", "bad.tlk", "a.2da", "--strref-column", "x"}, "bad.tlk"},
        UsesRefusal{"FolderForTwoDa", {"strref-uses", "t.tlk", "dir.2da", "--strref-column", "x", "--unused"}, "dir.2da"},
        UsesRefusal{"NameOutsideTheCodePage", {"strref-uses", "t.tlk", "a.2da", "--strref-column", "\xC3\xA4"},
                    "--strref-column"},
        UsesRefusal{"UnusedElsewhere", {"2da-to-json", "a.2da", "--unused"}, "--unused applies only to strref-uses"},
        UsesRefusal{"TalkTableOption", {"strref-uses", "t.tlk", "a.2da", "--strref-column", "x", "--tlk", "t.tlk"},
                    "--tlk applies only to 2da-lint"},
        UsesRefusal{"ColumnElsewhere", {"2da-to-json", "a.2da", "--strref-column", "x"},
                    "--strref-column applies only to 2da-lint and strref-uses"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliStrRefUses, HelpNamesTheCommandAndItsOptions)
{
    CliRun r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* word : {"strref-uses TLK 2DA... --strref-column NAME", "--unused", "FILE<TAB>LABEL<TAB>COLUMN",
                             "STRREF<TAB>TEXT"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}
