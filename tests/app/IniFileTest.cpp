/*
 * Tests IniFile on real files. Reads match sections and keys in any letter case, trim spaces
 * around the value, cut values to 2047 characters, and give the default when the file, section or
 * key is missing. Writes replace a key's line in place or add it after its section's last key, and
 * they keep every other byte. When the file cannot be written, they throw IniWriteError naming the
 * path.
 */
#include "IniFile.h"
#include "IniFileFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST_F(IniFileTest, DefaultsWhenFileSectionOrKeyIsMissing)
{
    IniFile ini(path);
    EXPECT_EQ(ini.readString("settings", "TlkInitialDirectory", "/exe/"), "/exe/");
    // Reading a missing file does not create it.
    EXPECT_FALSE(fs::exists(path));
    // The key under [other] must not count. [Settings] matches in another case, and the spaces
    // around the value are trimmed.
    put("[other]\r\nTlkInitialDirectory=/no/\r\n[Settings]\r\ntlkinitialdirectory = /a/b/ \r\n_2daInitialDirectory=\r\n");
    // This is the same object that was built before the file existed, so it reads the file at each
    // call.
    EXPECT_EQ(ini.readString("SETTINGS", "TlkInitialDirectory", "/exe/"), "/a/b/");
    // A key with an empty value gives an empty string, not the default.
    EXPECT_EQ(ini.readString("settings", "_2daInitialDirectory", "/exe/"), "");
    EXPECT_EQ(ini.readString("settings", "Missing", "/exe/"), "/exe/");
}

TEST_F(IniFileTest, LongValuesAreCut)
{
    put("[settings]\nk=" + std::string(3000, 'x') + "\n");
    // 3000 characters come back as 2047.
    EXPECT_EQ(IniFile(path).readString("settings", "k", "").size(), 2047u);
}

TEST_F(IniFileTest, WritesKeepOtherLines)
{
    IniFile ini(path);
    ini.writeString("settings", "TlkInitialDirectory", "/a/");
    // A new file gets CR LF line ends.
    EXPECT_EQ(get(), "[settings]\r\nTlkInitialDirectory=/a/\r\n");
    put("; note\n[Settings]\nTLKINITIALDIRECTORY=/old/\nother=1\n[x]\ny=2");
    // The replaced line takes the spelling of the name that was written, and the old uppercase
    // spelling is lost.
    ini.writeString("settings", "TlkInitialDirectory", "/new/");
    // The new key lands after other=1, before [x], with CR LF even in this LF file.
    ini.writeString("settings", "_2daInitialDirectory", "/2da/");
    EXPECT_EQ(get(), "; note\n[Settings]\nTlkInitialDirectory=/new/\nother=1\n_2daInitialDirectory=/2da/\r\n[x]\ny=2");
    EXPECT_EQ(ini.readString("settings", "_2daInitialDirectory", ""), "/2da/");
    EXPECT_EQ(ini.readString("x", "y", ""), "2");
}

// In a file whose lines end in CR LF, a written key takes a whole line of
// its own: no line end is split and no empty line appears.
struct CrLfCase {
    const char* name;
    std::string before;
    std::string after;
};

void PrintTo(const CrLfCase& c, std::ostream* os) { *os << c.name; }

class IniFileCrLf : public IniFileTest, public testing::WithParamInterface<CrLfCase> {};

TEST_P(IniFileCrLf, WriteGivesExactlyTheseBytes)
{
    put(GetParam().before);
    IniFile ini(path);
    ini.writeString("settings", "TlkInitialDirectory", "/a/");
    EXPECT_EQ(get(), GetParam().after);
    EXPECT_EQ(ini.readString("settings", "TlkInitialDirectory", ""), "/a/");
}

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    KeysAddedAndReplaced, IniFileCrLf,
    testing::Values(
        CrLfCase{"AfterTheLastKey", "[settings]\r\nA=1\r\n", "[settings]\r\nA=1\r\nTlkInitialDirectory=/a/\r\n"},
        CrLfCase{"BeforeTheNextSection", "[settings]\r\nA=1\r\n[x]\r\ny=2\r\n",
                 "[settings]\r\nA=1\r\nTlkInitialDirectory=/a/\r\n[x]\r\ny=2\r\n"},
        CrLfCase{"UnderTheSectionLine", "[settings]\r\n[x]\r\n", "[settings]\r\nTlkInitialDirectory=/a/\r\n[x]\r\n"},
        CrLfCase{"BeforeEmptyLinesThatStay", "[settings]\r\nA=1\r\n\r\n\r\n[x]\r\n",
                 "[settings]\r\nA=1\r\nTlkInitialDirectory=/a/\r\n\r\n\r\n[x]\r\n"},
        CrLfCase{"InANewSection", "[x]\r\ny=2\r\n", "[x]\r\ny=2\r\n[settings]\r\nTlkInitialDirectory=/a/\r\n"},
        CrLfCase{"AfterALastLineWithoutItsEnd", "[settings]\r\nA=1", "[settings]\r\nA=1\r\nTlkInitialDirectory=/a/\r\n"},
        CrLfCase{"ReplacedInPlace", "[settings]\r\nTlkInitialDirectory=/old/\r\nA=1\r\n",
                 "[settings]\r\nTlkInitialDirectory=/a/\r\nA=1\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IniFileTest, WriteFailureNamesTheFile)
{
    // root ignores folder permissions, so a missing parent folder forces the failure instead.
    if (::geteuid() == 0) {
        // root may write anywhere; a missing folder fails for everyone.
        IniFile ini((dir / "missing" / "varnholdstd.conf").string());
        EXPECT_THROW(ini.writeString("settings", "k", "v"), IniWriteError);
        return;
    }
    // The folder becomes read-only, so the file cannot be created; TearDown gives the rights back.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    IniFile ini(path);
    try {
        ini.writeString("settings", "k", "v");
        FAIL();
    } catch (const IniWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
    }
}

TEST_F(IniFileTest, FolderAtThePathReadsAsMissingAndRefusesWrites)
{
    // A folder stands where the settings file should be.
    fs::create_directory(path);
    IniFile ini(path);
    EXPECT_EQ(ini.readString("settings", "TlkInitialDirectory", "/exe/"), "/exe/");
    try {
        ini.writeString("settings", "TlkInitialDirectory", "/a/");
        FAIL();
    } catch (const IniWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
    }
    // The failed write leaves the folder as it was.
    EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(IniFileTest, ASectionIsReadWholeInTheFilesOrder)
{
    IniFile ini(path);
    EXPECT_TRUE(ini.readSection("Other").empty());
    put("[settings]\r\nCodePage=cp1252\r\n[OTHER]\r\nb = 2 \r\nnot a key\r\na=1\r\nB=3\r\n[x]\r\nc=4\r\n[other]\r\nd=" +
        std::string(3000, 'v') + "\r\n");
    // Both sections named other are read in file order. The line without '=' and B, a repeat of b,
    // are dropped, which leaves b, a and d.
    const auto keys = ini.readSection("other");
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], (std::pair<std::string, std::string>{"b", "2"}));
    EXPECT_EQ(keys[1], (std::pair<std::string, std::string>{"a", "1"}));
    EXPECT_EQ(keys[2].first, "d");
    EXPECT_EQ(keys[2].second, std::string(IniFile::kMaxValue, 'v'));
    EXPECT_EQ(ini.readString("other", "B", ""), "2") << "the first line of a key counts, as in readSection";
}
