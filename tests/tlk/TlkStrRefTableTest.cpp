/*
 * Checks TlkStrRefTable, a view over a TlkTable that reports its entry count and which StrRefs
 * point at blank entries. The parameterised cases build a two-entry file whose second entry varies
 * in its flags and cells. Some overwrite that entry with an edit before isBlank is compared with
 * the expected answer. The last test shows that one view keeps following the document as entries
 * are appended and set.
 */
#include "TlkBytes.h"
#include "TlkTable.h"
#include "TlkStrRefTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

// An entry of a file, or the same entry after an edit, and whether a StrRef
// to it points at a blank entry: one with no text, no sound and no duration.
struct BlankCase {
    const char* name;
    RawEntry entry;
    std::string strings;
    std::optional<TlkRecord> edit;
    bool blank;
};

void PrintTo(const BlankCase& c, std::ostream* os) { *os << c.name; }

class BlankEntries : public testing::TestWithParam<BlankCase> {};

TEST_P(BlankEntries, AreTheOnesWithNothingInThem)
{
    const BlankCase& c = GetParam();
    TlkTable doc;
    // Entry 0 takes the leading "a" (offset 0, length 1), so each case's entry points at offset 1,
    // where its own strings begin.
    doc.assign(parseTlk(rawTlk({{tlk::TextPresent, "", 0, 0, 0, 1, 0}, c.entry}, "a" + c.strings)));
    if (c.edit) doc.setRecord(1, *c.edit);
    const TlkStrRefTable table(doc);
    EXPECT_EQ(table.entryCount(), 2u);
    EXPECT_FALSE(table.isBlank(0));
    EXPECT_EQ(table.isBlank(1), c.blank);
}

// FlagsWithoutTheirCells is blank even with "snd", length 1 and 2.5f, because no flag is set.
// DurationOnly is not blank although its duration is 0, since the flag alone counts, and a typed
// duration of "0" counts the same way.
INSTANTIATE_TEST_SUITE_P(
    Entries, BlankEntries,
    testing::Values(BlankCase{"NoFlags", {0, "", 0, 0, 1, 0, 0}, "", {}, true},
                    BlankCase{"FlagsWithoutTheirCells", {0, "snd", 0, 0, 1, 1, 2.5f}, "b", {}, true},
                    BlankCase{"TextPresentButEmpty", {tlk::TextPresent, "", 0, 0, 1, 0, 0}, "", {}, true},
                    BlankCase{"Text", {tlk::TextPresent, "", 0, 0, 1, 1, 0}, "b", {}, false},
                    BlankCase{"SoundOnly", {tlk::SoundPresent, "snd", 0, 0, 1, 0, 0}, "", {}, false},
                    BlankCase{"DurationOnly", {tlk::SoundLengthPresent, "", 0, 0, 1, 0, 0}, "", {}, false},
                    BlankCase{"ClearedByAnEdit", {tlk::TextPresent, "", 0, 0, 1, 1, 0}, "b", TlkRecord{}, true},
                    BlankCase{"TypedDuration", {0, "", 0, 0, 1, 0, 0}, "", TlkRecord{"", "", "0"}, false},
                    BlankCase{"TypedSound", {0, "", 0, 0, 1, 0, 0}, "", TlkRecord{"", "s", ""}, false}));

TEST(TlkStrRefTable, FollowsTheDocument)
{
    TlkTable doc;
    // The view is built on a fresh table, whose single entry 0 is blank.
    const TlkStrRefTable table(doc);
    EXPECT_EQ(table.entryCount(), 1u);
    EXPECT_TRUE(table.isBlank(0));
    // 1 + 16777215 gives 16777216 entries, and the view built earlier reports them without being
    // rebuilt.
    doc.appendBlank(16777215);
    EXPECT_EQ(table.entryCount(), 16777216u);
    EXPECT_TRUE(table.isBlank(16777215));
    doc.setRecord(16777215, {"last", "", ""});
    EXPECT_FALSE(table.isBlank(16777215));
}

} // namespace
