#include "IniFile.h"
#include "IniFileFixture.h"
#include "StrRefColumnSettings.h"

#include <gtest/gtest.h>

namespace {

// Every byte a column name may hold comes back from its key, and a key
// holds nothing an ini line would read otherwise.
TEST(StrRefColumnKeys, HoldEveryNameAndReadBack)
{
    for (const std::string name :
         {std::string("StrRef"), std::string("a=b"), std::string("[x]"), std::string(" lead"), std::string("50%"),
          std::string(";#"), std::string("\xC0\xFF\x01\x7F"), std::string("tab\there")}) {
        const std::string key = strRefColumnKey(name);
        for (char c : key) {
            EXPECT_GT(static_cast<unsigned char>(c), 0x20) << key;
            EXPECT_LT(static_cast<unsigned char>(c), 0x7F) << key;
            EXPECT_EQ(std::string("=[];#").find(c), std::string::npos) << key;
        }
        EXPECT_EQ(strRefColumnName(key), name) << key;
    }
    EXPECT_EQ(strRefColumnKey("a=b\xC0"), "a%3Db%C0");
    EXPECT_EQ(strRefColumnName("a%3db%c0"), "a=b\xC0");
    for (const char* broken : {"", "a%", "a%4", "a%G0", "a b", "a=b"}) EXPECT_EQ(strRefColumnName(broken), std::nullopt) << broken;
}

using StrRefColumnSettings = IniFileTest;

TEST_F(StrRefColumnSettings, KeepMarksByNameInASectionOfTheirOwn)
{
    put("[settings]\r\nCodePage=cp1252\r\n");
    IniFile ini(path);
    EXPECT_TRUE(readStrRefColumnNames(ini).empty());
    writeStrRefColumn(ini, "StrRef", true);
    writeStrRefColumn(ini, "Na=me", true);
    writeStrRefColumn(ini, "Desc", true);
    // Unmarked under another case of its letters: the same key.
    writeStrRefColumn(ini, "DESC", false);
    EXPECT_EQ(get(), "[settings]\r\nCodePage=cp1252\r\n[StrRefColumns]\r\nStrRef=1\r\nNa%3Dme=1\r\nDESC=0\r\n");
    EXPECT_EQ(readStrRefColumnNames(ini), (std::vector<Bytes>{"StrRef", "Na=me"}));
    EXPECT_EQ(ini.readString("settings", "CodePage", ""), "cp1252");
}

} // namespace
