/*
 * Tests diffTlk and mergeTlk on tables built from records: fileOf writes records to bytes and
 * parses them, so both sides pass through the real format, and recordsOf reads a table back with
 * '.' for comparison. Diff cases list which fields of which StrRefs changed; merge cases give ours
 * and theirs against kBase, the result when conflicts keep ours and when they take theirs, and the
 * conflict kinds expected either way. Durations are checked by their stored bits.
 */
#include "TlkDiff.h"
#include "TlkMerge.h"
#include "TlkTestTable.h"
#include "TlkWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Records = std::vector<TlkRecord>;

std::shared_ptr<const TlkFile> fileOf(const Records& records)
{
    return parseTlk(writeTlkBytes(docOf(records), '.'));
}

Records recordsOf(const TlkTable& doc)
{
    Records out;
    for (std::uint32_t i = 0; i < doc.count(); ++i) out.push_back(doc.record(i, '.'));
    return out;
}

const Records kBase{{"Hello", "vo_hello", "1.5"}, {"Bye", "", ""}, {"Sword", "snd_sword", "2"}};

struct DiffCase {
    const char* name;
    Records a;
    Records b;
    // Each change pairs a StrRef with an OR of field bits.
    std::vector<TlkDiff::Change> changed;
};

// "1.50000001" rounds to the same float as 1.5 and "2.0" to the same as "2", so only Bye's move
// from no duration to "0" counts; "-0" and "0" differ in their sign bit.
const DiffCase kDiffCases[] = {
    {"Same", kBase, kBase, {}},
    {"Text", kBase, {{"Hello!", "vo_hello", "1.5"}, {"Bye", "", ""}, {"Sword", "snd_sword", "2"}}, {{0, TlkTextField}}},
    {"SoundAndDuration", kBase, {{"Hello", "vo_hello", "1.5"}, {"Bye", "vo_bye", "0.5"}, {"Sword", "snd_sword", "2"}},
     {{1, TlkSoundField | TlkDurationField}}},
    {"DurationByItsBits", kBase, {{"Hello", "vo_hello", "1.50000001"}, {"Bye", "", "0"}, {"Sword", "snd_sword", "2.0"}},
     {{1, TlkDurationField}}},
    {"MinusZeroIsAnotherDuration", {{"a", "", "0"}}, {{"a", "", "-0"}}, {{0, TlkDurationField}}},
};

class TlkDiffCases : public ::testing::TestWithParam<DiffCase> {};

TEST_P(TlkDiffCases, ComparesFieldByField)
{
    const DiffCase& c = GetParam();
    const TlkDiff fromFiles = diffTlk(*fileOf(c.a), *fileOf(c.b));
    EXPECT_EQ(fromFiles.changed, c.changed);
    EXPECT_EQ(fromFiles.same(), c.changed.empty());
    // Documents with typed durations compare as the files they become.
    EXPECT_EQ(diffTlk(docOf(c.a), docOf(c.b)).changed, c.changed);
}

INSTANTIATE_TEST_SUITE_P(Table, TlkDiffCases, ::testing::ValuesIn(kDiffCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TlkDiff, EntriesPastTheOtherEndAreAddedOrRemoved)
{
    Records longer = kBase;
    longer.push_back({"New", "", ""});
    const TlkDiff added = diffTlk(*fileOf(kBase), *fileOf(longer));
    // Entries past the shorter table are not listed as changes; only the counts differ, and same()
    // is then false.
    EXPECT_TRUE(added.changed.empty());
    EXPECT_EQ(added.countA, 3u);
    EXPECT_EQ(added.countB, 4u);
    EXPECT_FALSE(added.same());
    const TlkDiff removed = diffTlk(*fileOf(longer), *fileOf(kBase));
    EXPECT_EQ(removed.countA, 4u);
    EXPECT_EQ(removed.countB, 3u);
}

using Kind = TlkConflict::Kind;

struct MergeCase {
    const char* name;
    Records ours;
    Records theirs;
    Records merged;
    Records mergedTheirsWay;
    std::vector<Kind> conflicts;
};

Records plus(Records records, const Records& more)
{
    records.insert(records.end(), more.begin(), more.end());
    return records;
}

// Under MergeSide::None a conflicting field keeps ours and under MergeSide::Theirs it takes
// theirs, while a field changed on one side only comes from that side either way, as vo_hi does in
// SameFieldChangedDifferently. In AppendedDifferentlyOnBothSides only StrRef 3 conflicts, and
// theirs' StrRef 4 is taken by both. A removal against a change or an append on the other side is
// a Removed conflict; None keeps ours' entries and Theirs takes theirs'.
const MergeCase kMergeCases[] = {
    {"SameChangeTakenOnce",
     {{"Hi", "vo_hello", "1.5"}, kBase[1], kBase[2]}, {{"Hi", "vo_hello", "1.5"}, kBase[1], kBase[2]},
     {{"Hi", "vo_hello", "1.5"}, kBase[1], kBase[2]}, {{"Hi", "vo_hello", "1.5"}, kBase[1], kBase[2]}, {}},
    {"DifferentEntries",
     {{"Hi", "vo_hello", "1.5"}, kBase[1], kBase[2]}, {kBase[0], kBase[1], {"Sword", "snd_blade", "2"}},
     {{"Hi", "vo_hello", "1.5"}, kBase[1], {"Sword", "snd_blade", "2"}},
     {{"Hi", "vo_hello", "1.5"}, kBase[1], {"Sword", "snd_blade", "2"}}, {}},
    {"DifferentFieldsOfOneEntry",
     {{"Hi", "vo_hello", "1.5"}, kBase[1], kBase[2]}, {{"Hello", "vo_hi", "3"}, kBase[1], kBase[2]},
     {{"Hi", "vo_hi", "3"}, kBase[1], kBase[2]}, {{"Hi", "vo_hi", "3"}, kBase[1], kBase[2]}, {}},
    {"SameFieldChangedDifferently",
     {{"Hi", "vo_hello", "1.5"}, kBase[1], kBase[2]}, {{"Hey", "vo_hi", "1.5"}, kBase[1], kBase[2]},
     {{"Hi", "vo_hi", "1.5"}, kBase[1], kBase[2]}, {{"Hey", "vo_hi", "1.5"}, kBase[1], kBase[2]}, {Kind::Fields}},
    {"AppendedTheSameOnBothSides",
     plus(kBase, {{"New", "", ""}}), plus(kBase, {{"New", "", ""}}),
     plus(kBase, {{"New", "", ""}}), plus(kBase, {{"New", "", ""}}), {}},
    {"AppendedOnOneSide",
     kBase, plus(kBase, {{"New", "", ""}, {"Newer", "", ""}}),
     plus(kBase, {{"New", "", ""}, {"Newer", "", ""}}), plus(kBase, {{"New", "", ""}, {"Newer", "", ""}}), {}},
    {"AppendedDifferentlyOnBothSides",
     plus(kBase, {{"Ours", "", ""}}), plus(kBase, {{"Theirs", "", ""}, {"More", "", ""}}),
     plus(kBase, {{"Ours", "", ""}, {"More", "", ""}}), plus(kBase, {{"Theirs", "", ""}, {"More", "", ""}}),
     {Kind::Appended}},
    {"RemovedOnOneSideUnchangedOnTheOther",
     {kBase[0], kBase[1]}, kBase, {kBase[0], kBase[1]}, {kBase[0], kBase[1]}, {}},
    {"RemovedOnOursChangedOnTheirs",
     {kBase[0], kBase[1]}, {kBase[0], kBase[1], {"Axe", "snd_sword", "2"}},
     {kBase[0], kBase[1]}, {kBase[0], kBase[1], {"Axe", "snd_sword", "2"}}, {Kind::Removed}},
    {"RemovedOnTheirsAppendedOnOurs",
     plus(kBase, {{"New", "", ""}}), {kBase[0], kBase[1]},
     plus(kBase, {{"New", "", ""}}), {kBase[0], kBase[1]}, {Kind::Removed}},
};

class TlkMergeCases : public ::testing::TestWithParam<MergeCase> {};

// Only kinds are compared, in order; StrRefs and fields are checked in the separate test below.
std::vector<Kind> kindsOf(const std::vector<TlkConflict>& conflicts)
{
    std::vector<Kind> kinds;
    for (const TlkConflict& c : conflicts) kinds.push_back(c.kind);
    return kinds;
}

TEST_P(TlkMergeCases, CombinesBothSides)
{
    const MergeCase& c = GetParam();
    const auto base = fileOf(kBase);
    const auto ours = fileOf(c.ours);
    const auto theirs = fileOf(c.theirs);
    const TlkMergeResult kept = mergeTlk(base, ours, theirs, MergeSide::None);
    EXPECT_EQ(recordsOf(kept.merged), c.merged);
    EXPECT_EQ(kindsOf(kept.conflicts), c.conflicts);
    const TlkMergeResult theirsWay = mergeTlk(base, ours, theirs, MergeSide::Theirs);
    EXPECT_EQ(recordsOf(theirsWay.merged), c.mergedTheirsWay);
    EXPECT_EQ(kindsOf(theirsWay.conflicts), c.conflicts);
    // What is written reads back as the merge says.
    TlkTable back;
    back.assign(parseTlk(writeTlkBytes(kept.merged, '.')));
    EXPECT_EQ(recordsOf(back), c.merged);
}

INSTANTIATE_TEST_SUITE_P(Table, TlkMergeCases, ::testing::ValuesIn(kMergeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TlkMerge, ConflictNamesTheStrRefAndFields)
{
    const auto base = fileOf(kBase);
    const auto ours = fileOf({kBase[0], {"Bye!", "vo_a", ""}, kBase[2]});
    const auto theirs = fileOf({kBase[0], {"Bye?", "vo_a", "1"}, kBase[2]});
    // Only the text differs on both sides; the sound is the same change and the duration changed
    // only in theirs, so "1" is taken alongside ours' text.
    const TlkMergeResult r = mergeTlk(base, ours, theirs, MergeSide::None);
    ASSERT_EQ(r.conflicts.size(), 1u);
    EXPECT_EQ(r.conflicts[0].strRef, 1u);
    EXPECT_EQ(r.conflicts[0].fields, unsigned(TlkTextField));
    EXPECT_EQ(r.merged.record(1, '.'), (TlkRecord{"Bye!", "vo_a", "1"}));
}

// Durations are compared and kept by their bits, whichever way an entry is
// taken: whole from a side, or in parts.
TEST(TlkMerge, DurationBitsSurviveTheMerge)
{
    const std::uint32_t minusZero = 0x80000000u;
    const std::uint32_t oddNan = 0x7FC01234u;
    // raw sets only flags, size and the duration bits; the text itself goes into the string data
    // that file builds, with entry 1 starting where entry 0's text ends.
    auto raw = [](std::uint32_t bits, const std::string& text) {
        RawEntry e;
        e.flags = tlk::TextPresent | tlk::SoundLengthPresent;
        e.size = std::uint32_t(text.size());
        // memcpy keeps the bit pattern as is, where converting the integer would give its numeric
        // value.
        std::memcpy(&e.length, &bits, 4);
        return e;
    };
    auto file = [&](std::uint32_t bits0, const std::string& text0, std::uint32_t bits1, const std::string& text1) {
        RawEntry e0 = raw(bits0, text0);
        RawEntry e1 = raw(bits1, text1);
        e1.offset = std::uint32_t(text0.size());
        return parseTlk(rawTlk({e0, e1}, text0 + text1));
    };
    const auto base = file(0, "a", 0, "b");
    const auto ours = file(0, "A", 0, "b");                // text of entry 0
    const auto theirs = file(minusZero, "a", oddNan, "b"); // durations of both
    // Entry 0 is merged in parts, ours' text with theirs' minus-zero duration; entry 1 is taken
    // whole from theirs.
    const TlkMergeResult r = mergeTlk(base, ours, theirs, MergeSide::None);
    EXPECT_TRUE(r.conflicts.empty());
    EXPECT_EQ(r.merged.text(0), "A");
    TlkTable back;
    back.assign(parseTlk(writeTlkBytes(r.merged, '.')));
    // Bits are checked after writing and reading back, so the writer must keep them too.
    EXPECT_EQ(durationBits(back, 0), minusZero);
    EXPECT_EQ(durationBits(back, 1), oddNan);
}

TEST(TlkMerge, AnEntryInPartsWithADurationTheWriterCannotKeepIsRefused)
{
    const std::uint32_t oddNan = 0x7FC01234u;
    RawEntry changed;
    changed.flags = tlk::SoundLengthPresent;
    std::memcpy(&changed.length, &oddNan, 4);
    RawEntry blank;
    const auto base = parseTlk(rawTlk({blank}, ""));
    const auto theirs = parseTlk(rawTlk({changed}, ""));
    const auto ours = fileOf({{"text", "", ""}});
    // Here one entry must join ours' text with theirs' NaN duration carrying a payload, and
    // mergeTlk throws TlkMergeError instead of returning a result; the same NaN taken whole in the
    // test above is kept.
    EXPECT_THROW(mergeTlk(base, ours, theirs, MergeSide::None), TlkMergeError);
}

} // namespace
