/*
 * Tests RecentFiles, a list of recently opened paths for one kind of file kept in an IniFile, and
 * RecentlyUsed, which adds entries to an XBEL recently-used file. Each test works in a fresh
 * temporary folder, which TearDown removes. The tests check that the newest path comes first
 * without duplicates and at most ten are kept. They also check that lists of different kinds share
 * one settings file without disturbing its existing lines, that paths the file cannot hold are
 * refused, and how the XBEL file is extended or left untouched.
 */
#include "RecentFiles.h"
#include "RecentlyUsed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class RecentFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time apart. Removing first
        // clears leftovers of an earlier run with the same id.
        dir = fs::temp_directory_path() / ("qm_recent_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "varnholdstd.conf").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    // Binary mode keeps CRLF line ends as they are, so file contents can be compared byte for
    // byte.
    void put(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
    std::string get(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir;
    std::string path;
};

} // namespace

TEST_F(RecentFilesTest, TheNewestComesFirstOnceAndTenAreKept)
{
    IniFile settings(path);
    RecentFiles tlk(settings, "Tlk");
    // Twelve adds keep only the ten newest, t12 down to t3. Re-adding t5 takes it from the middle
    // to the front, so t3 stays as the tenth entry.
    for (int i = 1; i <= 12; ++i) tlk.add("/data/t" + std::to_string(i) + ".tlk");
    tlk.add("/data/t5.tlk"); // again: to the front, not twice
    const std::vector<std::string> expected = {"/data/t5.tlk",  "/data/t12.tlk", "/data/t11.tlk", "/data/t10.tlk",
                                               "/data/t9.tlk",  "/data/t8.tlk",  "/data/t7.tlk",  "/data/t6.tlk",
                                               "/data/t4.tlk",  "/data/t3.tlk"};
    EXPECT_EQ(tlk.list(), expected);
    EXPECT_EQ(RecentFiles(settings, "Tlk").list(), expected); // as read from the file
    // Removing t12 leaves nine entries and moves t11 up to the second place.
    tlk.remove("/data/t12.tlk");
    EXPECT_EQ(tlk.list().size(), 9u);
    EXPECT_EQ(tlk.list()[1], "/data/t11.tlk");
}

TEST_F(RecentFilesTest, EachKindHasItsListAndTheFramesKeysStayAsTheyWere)
{
    // The existing section and keys must survive as an unchanged prefix. The new section is
    // appended after them with CRLF line ends, its keys numbered from 1.
    const std::string before = "[settings]\r\nTlkInitialDirectory=/a/\r\nCodePage=cp1253\r\n";
    put(path, before);
    IniFile settings(path);
    RecentFiles tlk(settings, "Tlk"), twoDa(settings, "2da");
    tlk.add("/data/dialog.tlk");
    twoDa.add("/data/spells.2da");
    EXPECT_EQ(tlk.list(), std::vector<std::string>{"/data/dialog.tlk"});
    EXPECT_EQ(twoDa.list(), std::vector<std::string>{"/data/spells.2da"});
    const std::string after = get(path);
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_NE(after.find("[recent files]\r\nTlk1=/data/dialog.tlk\r\n"), std::string::npos) << after;
}

TEST_F(RecentFilesTest, PathsTheSettingsFileCannotKeepAreLeftOut)
{
    IniFile settings(path);
    RecentFiles twoDa(settings, "2da");
    // The paths are one with a line break, one ending in a blank, and one of 3001 characters. None
    // is kept, and the settings file is never created.
    for (const std::string& odd : {std::string("/data/two\nlines.2da"), std::string("/data/blank at end.2da "),
                                   "/" + std::string(3000, 'x')})
        twoDa.add(odd);
    EXPECT_TRUE(twoDa.list().empty());
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(RecentFilesTest, TheDesktopListGetsTheFileAndKeepsTheOthers)
{
    const fs::path xbel = dir / "share" / "recently-used.xbel";
    RecentlyUsed list(xbel.string());
    // The space in the path must appear as %20 in the file URI, and the given MIME type is stored
    // with the entry.
    ASSERT_TRUE(list.add("/data/my spells.2da", "text/x-quellmoor-2da"));
    std::string text = get(xbel);
    EXPECT_NE(text.find("href=\"file:///data/my%20spells.2da\""), std::string::npos) << text;
    EXPECT_NE(text.find("text/x-quellmoor-2da"), std::string::npos) << text;
    EXPECT_NE(text.find("name=\"Quellmoor Toolkit\""), std::string::npos) << text;
    // A second add keeps the first entry in the file.
    ASSERT_TRUE(list.add("/data/dialog.tlk", "application/x-quellmoor-tlk"));
    text = get(xbel);
    EXPECT_NE(text.find("file:///data/my%20spells.2da"), std::string::npos) << text;
    EXPECT_NE(text.find("file:///data/dialog.tlk"), std::string::npos) << text;
}

TEST_F(RecentFilesTest, ADesktopListThatCannotBeReadIsLeftAsItIs)
{
    const fs::path xbel = dir / "recently-used.xbel";
    // The file holds incomplete XML, so the add fails and the file keeps its bytes unchanged.
    put(xbel, "<xbel version=\"1.0\"><bookmark href=");
    EXPECT_FALSE(RecentlyUsed(xbel.string()).add("/data/dialog.tlk", "application/x-quellmoor-tlk"));
    EXPECT_EQ(get(xbel), "<xbel version=\"1.0\"><bookmark href=");
}
