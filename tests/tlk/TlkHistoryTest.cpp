/*
 * Tests TlkStep and TlkHistory on TlkDocument by snapshotting every entry's text, sound and
 * duration after each step and checking that undo and redo reproduce those snapshots, for each
 * step kind, a blank run up to the last StrRef and random sequences; a last test covers truncating
 * then appending blanks.
 */
#include "TlkHistory.h"

#include "TlkBytes.h"
#include "TlkFile.h"
#include "TlkOperations.h"
#include "TlkTestDocument.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Everything an entry holds, the way a duration is held included.
struct EntryState {
    std::string text;
    std::string sound;
    int durationKind;
    std::uint32_t bits;
    std::string typed;
    bool operator==(const EntryState&) const = default;
};

std::vector<EntryState> stateOf(const TlkDocument& doc)
{
    std::vector<EntryState> entries;
    for (std::uint32_t i = 0; i < doc.count(); ++i) {
        const TlkDocument::Duration d = doc.duration(i);
        entries.push_back({std::string(doc.text(i)), std::string(doc.sound(i)), int(d.kind),
                           d.kind == TlkDocument::Duration::Stored ? d.bits : 0, std::string(d.text)});
    }
    return entries;
}

// A file of three entries, the second with a stored duration.
std::shared_ptr<const TlkFile> smallFile()
{
    // Parsed once and shared by every test, so each call hands out the same file.
    static const std::shared_ptr<const TlkFile> file = [] {
        std::vector<RawEntry> entries(3);
        entries[0] = {tlk::TextPresent, "", 0, 0, 0, 3, 0};
        // Entry 0 is "abc" at offset 0, entry 1 is "de" at offset 3 with sound and a stored
        // duration, and entry 2 is blank.
        entries[1] = {tlk::TextPresent | tlk::SoundPresent | tlk::SoundLengthPresent, "snd", 0, 0, 3, 2, 1.5f};
        entries[2] = {0, "", 0, 0, 0, 0, 0};
        return parseTlk(rawTlk(entries, "abcde"));
    }();
    return file;
}

TEST(TlkHistory, EachKindOfStepGivesBackTheDocumentBeforeAndAfter)
{
    TlkDocument doc;
    doc.assign(smallFile());
    TlkHistory history;
    std::vector<std::vector<EntryState>> states{stateOf(doc)};
    auto make = [&](TlkStep step) {
        // Each step is applied with redo before being pushed, and the snapshot taken after it is
        // what redo must later reproduce.
        step.redo(doc);
        history.push(std::move(step));
        states.push_back(stateOf(doc));
    };
    make(TlkStep::rewrite(TlkStep::Kind::EditRow, doc, 1, {"new", "s", "2.5"}));
    make(TlkStep::rewrite(TlkStep::Kind::ClearRow, doc, 0, {}));
    // Adding at StrRef 9 with 3 entries leaves blank rows 3 to 8 and makes 10; appending the
    // three-entry file at 12 leaves 10 and 11 blank and ends at 15.
    make(TlkStep::addRow(doc, 9, {"far", "", ""}));
    make(TlkStep::append(doc, smallFile(), 12));
    make(TlkStep::rewrite(TlkStep::Kind::EditRow, doc, 1, {"again", "", ""}));
    ASSERT_EQ(doc.count(), 15u);

    for (std::size_t k = states.size() - 1; k > 0; --k) {
        history.undo(doc);
        EXPECT_EQ(stateOf(doc), states[k - 1]) << "undo to step " << k - 1;
    }
    EXPECT_FALSE(history.canUndo());
    // The stored duration of entry 1 is back with its bits.
    EXPECT_EQ(doc.duration(1).kind, TlkDocument::Duration::Stored);
    // These are the bits smallFile stored for entry 1, so undo must restore the stored value
    // itself.
    EXPECT_EQ(doc.duration(1).bits, 0x3FC00000u);
    for (std::size_t k = 1; k < states.size(); ++k) {
        history.redo(doc);
        EXPECT_EQ(stateOf(doc), states[k]) << "redo to step " << k;
    }
    EXPECT_FALSE(history.canRedo());
}

TEST(TlkHistory, ABlankRunToTheLastStrRefIsKeptByItsCount)
{
    TlkDocument doc;
    TlkHistory history;
    // From a one-entry document, a row at kMaxEntries − 1 grows the table to the full kMaxEntries;
    // undo must shrink it back to 1.
    TlkStep step = TlkStep::addRow(doc, tlk::kMaxEntries - 1, {"last", "", ""});
    step.redo(doc);
    history.push(std::move(step));
    EXPECT_EQ(doc.count(), tlk::kMaxEntries);
    history.undo(doc);
    EXPECT_EQ(doc.count(), 1u);
    history.redo(doc);
    EXPECT_EQ(doc.text(tlk::kMaxEntries - 1), "last");
}

// Random commands, undos and redos on small tables, checked against the
// states the test keeps.
TEST(TlkHistory, RandomSequencesMatchTheStatesKept)
{
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        TlkDocument doc;
        doc.assign(smallFile());
        TlkHistory history;
        std::vector<std::vector<EntryState>> states{stateOf(doc)};
        std::size_t at = 0;
        for (int move = 0; move < 30; ++move) {
            const unsigned what = random() % 6;
            // When undo or redo is unavailable, a 4 or 5 falls through and becomes an edit or a
            // clear through what % 4.
            if (what == 4 && history.canUndo()) {
                history.undo(doc);
                --at;
            } else if (what == 5 && history.canRedo()) {
                history.redo(doc);
                ++at;
            } else {
                const std::uint32_t n = doc.count();
                TlkStep step = [&] {
                    switch (what % 4) {
                    case 0: return TlkStep::rewrite(TlkStep::Kind::EditRow, doc, random() % n,
                                                    {"t" + std::to_string(move), "", std::to_string(move)});
                    case 1: return TlkStep::rewrite(TlkStep::Kind::ClearRow, doc, random() % n, {});
                    case 2: return TlkStep::addRow(doc, n + random() % 3, {"a", "b", ""});
                    default: return TlkStep::append(doc, smallFile(), n + random() % 3);
                    }
                }();
                step.redo(doc);
                history.push(std::move(step));
                // States after the current one are dropped before the new snapshot goes in at
                // index at.
                states.resize(++at);
                states.push_back(stateOf(doc));
            }
            ASSERT_EQ(stateOf(doc), states[at]) << "round " << round << " move " << move;
        }
    }
}

} // namespace

namespace {

TEST(TlkDocumentTruncate, EntriesDroppedInsideAFileComeBackBlank)
{
    TlkDocument doc;
    doc.assign(smallFile());
    doc.setRecord(2, {"edited", "", ""});
    doc.truncate(1);
    // Entries 1 and 2 come back blank, holding neither the file's "de" and its duration nor the
    // edit made to entry 2 before truncation.
    doc.appendBlank(2);
    EXPECT_EQ(doc.text(0), "abc");
    EXPECT_EQ(doc.text(1), "");
    EXPECT_EQ(doc.duration(1).kind, TlkDocument::Duration::None);
    EXPECT_EQ(doc.text(2), "");
}

} // namespace
