/*
 * Checks how TlkTable joins parsed files, runs of blank entries and per-entry edits into one table
 * numbered by StrRef. StrRefs run on across segments in the order they were added, and an edit
 * overlays the entry in whichever segment holds it. Writing the table gives the same bytes however
 * it was assembled. The last test checks the largest entry count and the exceptions for going past
 * it.
 */
#include "TlkBytes.h"
#include "TlkTable.h"
#include "TlkTestTable.h"
#include "TlkWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(TlkTable, SegmentsBlanksAndEditsMakeOneTable)
{
    TlkTable doc;
    // Even an empty table holds entry 0.
    EXPECT_EQ(doc.count(), 1u);
    doc.assign(parseTlk(rawTlk({{1, "", 0, 0, 0, 1, 0}, {1, "", 0, 0, 1, 1, 0}}, "ab")));
    doc.appendBlank(2);
    doc.appendFile(parseTlk(rawTlk({{1, "s", 0, 0, 0, 1, 0}}, "c")));
    // A file with no entries adds nothing: 2 + 2 + 1 + 0 makes the 5 asserted next.
    doc.appendFile(parseTlk(rawTlk({}, "")));
    doc.setRecord(1, {"edited", "snd", " 1.5 "});
    ASSERT_EQ(doc.count(), 5u);
    const char* texts[] = {"a", "edited", "", "", "c"};
    for (std::uint32_t i = 0; i < 5; ++i) EXPECT_EQ(doc.text(i), texts[i]) << i;
    // The typed duration is kept exactly as typed, spaces included, until the table is written.
    EXPECT_EQ(doc.durationText(1, '.'), " 1.5 ");

    // The typed duration is stored as its single-precision value.
    TlkTable back;
    back.assign(parseTlk(writeTlkBytes(doc, '.')));
    // Read back from the written bytes, the duration text becomes "1.5".
    EXPECT_EQ(back.record(1, '.'), (TlkRecord{"edited", "snd", "1.5"}));
    EXPECT_EQ(back.text(4), "c");

    // After reset the table is back to the single blank entry 0.
    doc.reset();
    EXPECT_EQ(doc.count(), 1u);
    EXPECT_EQ(doc.record(0, '.'), TlkRecord{});
}

// A document made of files and runs of blank entries, one step each: a
// positive number is a file of that many entries with every cell filled,
// a negative one that many blank entries.
struct LayoutCase {
    const char* name;
    std::vector<int> steps;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class BlanksBesideFiles : public testing::TestWithParam<LayoutCase> {};

TEST_P(BlanksBesideFiles, AreBlankWhereverTheyStand)
{
    TlkTable doc;
    // Starting from a file with no entries makes the count 0, not the single blank entry of a
    // fresh table, so StrRefs line up with expected.
    doc.assign(parseTlk(rawTlk({}, "")));
    std::vector<TlkRecord> expected;
    for (int step : GetParam().steps) {
        if (step < 0) {
            doc.appendBlank(std::uint32_t(-step));
            // resize appends value-initialised records, the blank form expected for padding.
            expected.resize(expected.size() + std::size_t(-step));
            continue;
        }
        std::vector<RawEntry> entries;
        std::string strings;
        for (int i = 0; i < step; ++i) {
            // Each filled entry is named after its StrRef, the current length of expected.
            const std::string strRef = std::to_string(expected.size());
            TlkRecord record{"t" + strRef, "s" + strRef, "1.5"};
            // The text offset is the length of the strings gathered so far, so the texts sit back
            // to back.
            entries.push_back({7, record.sound, 0, 0, std::uint32_t(strings.size()), std::uint32_t(record.text.size()), 1.5f});
            strings += record.text;
            expected.push_back(record);
        }
        doc.appendFile(parseTlk(rawTlk(entries, strings)));
    }
    ASSERT_EQ(doc.count(), expected.size());
    for (std::uint32_t i = 0; i < doc.count(); ++i) {
        EXPECT_EQ(doc.record(i, '.'), expected[i]) << "StrRef " << i;
        // A duration is of kind None exactly when the expected record has no duration text.
        EXPECT_EQ(doc.duration(i).kind == TlkTable::Duration::None, expected[i].duration.empty()) << "StrRef " << i;
    }
    // The layout must not show in the output: the same bytes as a table of the same records built
    // by docOf.
    EXPECT_EQ(writeTlkBytes(doc, '.'), writeTlkBytes(docOf(expected), '.'));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BlanksBesideFiles,
    testing::Values(LayoutCase{"OneBlankAfterTheOnlyFile", {1, -1}},
                    LayoutCase{"RunAfterTheOnlyFile", {3, -4}},
                    LayoutCase{"RunsAddedOneByOneAfterTheFile", {2, -1, -1, -1}},
                    LayoutCase{"RunsBetweenAndAfterFiles", {2, -2, 1, -3}},
                    LayoutCase{"RunAfterTheLastOfThreeFiles", {1, 2, 3, -2}},
                    LayoutCase{"BlanksBeforeTheFileOnly", {-2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TlkTable, HoldsAtMostTheLargestStrRefPlusOne)
{
    TlkTable doc;
    // 1 + (kMaxEntries - 1) entries fill the table.
    doc.appendBlank(tlk::kMaxEntries - 1);
    EXPECT_EQ(doc.count(), tlk::kMaxEntries);
    EXPECT_EQ(doc.text(tlk::kMaxStrRef), "");
    // Once the table is full, growing it by a blank run or by a file throws length_error, and
    // setting one StrRef past the largest throws out_of_range.
    EXPECT_THROW(doc.appendBlank(1), std::length_error);
    EXPECT_THROW(doc.appendFile(parseTlk(rawTlk({{}}, ""))), std::length_error);
    EXPECT_THROW(doc.setRecord(tlk::kMaxEntries, {}), std::out_of_range);
}
