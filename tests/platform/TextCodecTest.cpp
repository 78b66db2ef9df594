/*
 * Checks that cp1251 and cp1252 each turn all 256 byte values into one character apiece and back,
 * and that encoding a character the code page lacks fails and reports that character.
 */
#include "TextCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodecTest, EveryByteRoundTrips)
{
    Bytes all;
    for (int b = 0; b < 256; ++b)
        all.push_back(char(b));
    for (const CodePage* cp : {&CodePage::cp1251(), &CodePage::cp1252()}) {
        const QString text = toQString(all, *cp);
        // One character per byte, so 256 in all.
        EXPECT_EQ(text.size(), 256);
        EXPECT_EQ(fromQString(text, *cp), all) << cp->name();
    }
}

TEST(TextCodecTest, CharacterTheCodePageLacksIsRefusedAndNamed)
{
    EXPECT_EQ(fromQString("Привет", CodePage::cp1251()), Bytes("\xCF\xF0\xE8\xE2\xE5\xF2"));
    char32_t missing = 0;
    EXPECT_FALSE(fromQString("Привет", CodePage::cp1252(), &missing));
    EXPECT_EQ(missing, U'П');
    // A character beyond 16 bits is named whole, not by half of it.
    EXPECT_FALSE(fromQString(QString::fromUcs4(U"a\U0001F600"), CodePage::cp1251(), &missing));
    EXPECT_EQ(missing, U'\U0001F600');
}

} // namespace
