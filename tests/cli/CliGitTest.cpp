/*
 * Drives real git in a fresh repository where the program is installed as diff and merge driver. A
 * base 2DA and talk table are committed on main; each test then branches, commits and merges, and
 * checks the merged content, the conflict state, and what git diff and git log print through the
 * drivers.
 */
#include "CliFixture.h"
#include "SheetRows.h"

#include "TlkTable.h"
#include "TlkFile.h"
#include "TlkWriter.h"
#include "TwoDaReader.h"
#include "TwoDaWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Real git in a repository of its own, with the drivers git-setup --write
// installs; the user's and the system's git configuration are kept out.
class CliGit : public CliFixture {
protected:
    void SetUp() override
    {
        CliFixture::SetUp();
        // With commit.gpgsign off, commits need no signing key, and checkout -b main fixes the
        // branch name whatever git's default is.
        ASSERT_EQ(git("init -q && git config user.email builder@example.org && git config user.name Builder && "
                      "git config commit.gpgsign false && git checkout -q -b main"),
                  0);
        // setup.txt is written inside the repository, so the base commit below takes it and
        // .gitattributes along.
        ASSERT_EQ(shell("'" + std::string(QUELLMOOR_CLI) + "' git-setup --write > setup.txt"), 0);
        writeTables({"10", "12", "8"}, {"i_fire", "i_ice", "i_wind"}, {"Hello", "Bye", "Sword"});
        ASSERT_EQ(git("add -A && git commit -q -m base"), 0);
    }

    void TearDown() override
    {
        std::filesystem::remove(logPath());
        CliFixture::TearDown();
    }

    // What git says, beside the repository, for a failure to show.
    std::string logPath() const
    {
        std::string dir = path("");
        // path("") ends in a separator; dropping it gives a sibling file named after the folder,
        // outside the repository, so git add -A never picks it up.
        dir.pop_back();
        return dir + ".log";
    }

    // Runs a shell command in the repository; its status.
    int shell(const std::string& command) const
    {
        // Global and system configuration are pointed away so only the repository's settings
        // apply, and all output is appended to the log. The whole line is placed inside double
        // quotes for bash -c, so a command must not contain double quotes itself.
        const std::string line = "cd '" + path("") + "' && export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1 && (" +
                                 command + ") >> '" + logPath() + "' 2>&1";
        const int status = std::system(("bash -c \"" + line + "\"").c_str());
        // A run ended by a signal counts as -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int git(const std::string& args) const { return shell("git " + args); }

    void writeTables(const std::vector<std::string>& costs, const std::vector<std::string>& icons,
                     const std::vector<std::string>& texts) const
    {
        // The header row comes first with an empty corner, and the rows are labelled 0 to 2.
        SheetRows rows{{"", "Name", "Cost", "Icon"}};
        const char* names[] = {"fire", "ice", "wind"};
        for (std::size_t r = 0; r < 3; ++r) rows.push_back({std::to_string(r), names[r], costs[r], icons[r]});
        writeFile("spells.2da", format2da(sheetFromRows(rows)));
        TlkTable doc;
        // The talk table starts from parsing a fixed byte string; three blank records are then
        // appended and filled with the texts, with sound and duration empty.
        doc.assign(parseTlk(std::string("TLK V3.0") + std::string(12, '\0').replace(4, 4, "\0\0\0\0", 4)));
        doc.appendBlank(3);
        for (std::uint32_t i = 0; i < 3; ++i) doc.setRecord(i, {texts[i], "", ""});
        writeFile("dialog.tlk", writeTlkBytes(doc, '.'));
    }

    SheetRows sheet() const
    {
        Sheet s;
        Read2da(path("spells.2da"), s);
        // The header stays as row 0, so sheet()[2] is the row labelled 1.
        return rowsOf(s);
    }
    std::vector<std::string> texts() const
    {
        TlkTable doc;
        doc.assign(ReadTlk(path("dialog.tlk")));
        std::vector<std::string> out;
        for (std::uint32_t i = 0; i < doc.count(); ++i) out.emplace_back(doc.text(i));
        return out;
    }
};

} // namespace

TEST_F(CliGit, SetupWritesTheDriversOnceAndSaysSo)
{
    EXPECT_NE(readFile("setup.txt").find("added to .gitattributes: *.2da diff=quellmoor merge=quellmoor -text"),
              std::string::npos);
    EXPECT_NE(readFile(".gitattributes").find("*.tlk diff=quellmoor merge=quellmoor -text"), std::string::npos);
    ASSERT_EQ(shell("'" + std::string(QUELLMOOR_CLI) + "' git-setup --write > again.txt"), 0);
    // The second run finds the lines already present and reports nothing added.
    EXPECT_EQ(readFile("again.txt").find("added"), std::string::npos) << readFile("again.txt");
    // %O, %A, %B and %P are git's placeholders for base, ours, theirs and the file's path.
    EXPECT_NE(readFile(".git/config").find(std::string(QUELLMOOR_CLI) + " merge %O %A %B --path %P"), std::string::npos);
}

TEST_F(CliGit, EditsOfDifferentCellsAndEntriesMergeWithoutConflict)
{
    ASSERT_EQ(git("checkout -q -b side"), 0);
    writeTables({"10", "13", "8"}, {"i_fire", "i_ice", "i_wind"}, {"Hello there", "Bye", "Sword"});
    ASSERT_EQ(git("commit -q -am side"), 0);
    ASSERT_EQ(git("checkout -q main"), 0);
    writeTables({"10", "12", "8"}, {"i_fire", "i_frost", "i_wind"}, {"Hello", "Bye", "Great sword"});
    ASSERT_EQ(git("commit -q -am main"), 0);

    EXPECT_EQ(git("merge -q --no-edit side"), 0);
    // Side changed ice's Cost and entry 0, and main changed ice's Icon and entry 2, so the merged
    // row and texts carry both.
    EXPECT_EQ(sheet()[2], (std::vector<std::string>{"1", "ice", "13", "i_frost"}));
    EXPECT_EQ(texts(), (std::vector<std::string>{"Hello there", "Bye", "Great sword"}));
    // git diff and git log -p show the tables' changes through the drivers.
    ASSERT_EQ(git("diff HEAD~1 HEAD > diff.txt"), 0);
    // HEAD is the merge and HEAD~1 is main's commit, so this diff shows what side brought in:
    // ice's Cost.
    EXPECT_NE(readFile("diff.txt").find("cell changed: label 1 in A, label 1 in B, column \"Cost\": \"12\" -> \"13\""),
              std::string::npos)
        << readFile("diff.txt");
    ASSERT_EQ(git("log -p -1 --first-parent HEAD~1 > log.txt"), 0);
    // This shows only main's own commit, in which entry 2 became Great sword.
    EXPECT_NE(readFile("log.txt").find("+2: \"Great sword\""), std::string::npos) << readFile("log.txt");
}

TEST_F(CliGit, TheSameCellChangedOnBothBranchesLeavesTheFileConflicted)
{
    ASSERT_EQ(git("checkout -q -b side"), 0);
    writeTables({"100", "12", "8"}, {"i_fire", "i_ice", "i_wind"}, {"Hello", "Bye", "Sword"});
    ASSERT_EQ(git("commit -q -am side"), 0);
    ASSERT_EQ(git("checkout -q main"), 0);
    writeTables({"200", "12", "8"}, {"i_fire", "i_ice", "i_wind"}, {"Hello", "Bye", "Sword"});
    ASSERT_EQ(git("commit -q -am main"), 0);

    // Both branches set fire's Cost, so the merge fails and --diff-filter=U lists the file as
    // unmerged.
    EXPECT_NE(git("merge -q --no-edit side"), 0);
    ASSERT_EQ(git("diff --name-only --diff-filter=U > conflicted.txt"), 0);
    EXPECT_EQ(readFile("conflicted.txt"), "spells.2da\n");
    EXPECT_EQ(sheet()[1][2], "200"); // ours stands until the conflict is settled
}
