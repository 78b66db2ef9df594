/*
 * Checks the undoable steps of the talk-table editor against snapshots of every entry. editRecord,
 * clearRecord, addRecord and appendTlk each take the table and return a TlkStep, which an
 * EditSession records and later undoes or redoes against the same table. stateOf turns a table
 * into comparable EntryState rows, and the table is snapshotted after each recorded step. Every
 * undo and redo is then checked against the snapshot for that point in the history. The tests
 * share one parsed three-entry file from smallFile.
 */
#include "TlkStep.h"

#include "TlkBytes.h"
#include "TlkFile.h"
#include "TlkOperations.h"
#include "TlkTestTable.h"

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
    // The raw bits of a stored duration. They are set to 0 for every other kind, so those entries
    // compare equal on kind and typed text alone.
    std::uint32_t bits;
    std::string typed;
    // Defaulted equality lets whole tables of entries be compared with EXPECT_EQ.
    bool operator==(const EntryState&) const = default;
};

std::vector<EntryState> stateOf(const TlkTable& doc)
{
    std::vector<EntryState> entries;
    for (std::uint32_t i = 0; i < doc.count(); ++i) {
        const TlkTable::Duration d = doc.duration(i);
        entries.push_back({std::string(doc.text(i)), std::string(doc.sound(i)), int(d.kind),
                           d.kind == TlkTable::Duration::Stored ? d.bits : 0, std::string(d.text)});
    }
    return entries;
}

// A file of three entries, the second with a stored duration.
std::shared_ptr<const TlkFile> smallFile()
{
    // Parsed once and shared by every call. With the strings "abcde", entry 0 takes offset 0,
    // length 3 ("abc"). Entry 1 takes offset 3, length 2 ("de"), plus sound "snd" and a 1.5f
    // duration. Entry 2 has no flags.
    static const std::shared_ptr<const TlkFile> file = [] {
        std::vector<RawEntry> entries(3);
        entries[0] = {tlk::TextPresent, "", 0, 0, 0, 3, 0};
        entries[1] = {tlk::TextPresent | tlk::SoundPresent | tlk::SoundLengthPresent, "snd", 0, 0, 3, 2, 1.5f};
        entries[2] = {0, "", 0, 0, 0, 0, 0};
        return parseTlk(rawTlk(entries, "abcde"));
    }();
    return file;
}

using TlkHistory = EditSession<TlkTable>;

TEST(TlkHistory, EachKindOfStepGivesBackTheDocumentBeforeAndAfter)
{
    TlkTable doc;
    doc.assign(smallFile());
    TlkHistory history;
    std::vector<std::vector<EntryState>> states{stateOf(doc)};
    // Records a step and snapshots the table, so states[k] is the table after step k and states[0]
    // is the table before any step.
    auto made = [&](std::unique_ptr<TlkStep> step) {
        history.record(std::move(step));
        states.push_back(stateOf(doc));
    };
    made(editRecord(doc, 1, {"new", "s", "2.5"}));
    made(clearRecord(doc, 0));
    // Adding at StrRef 9 pads StrRefs 3 to 8 with blanks, so the count becomes 10.
    made(addRecord(doc, 9, {"far", "", ""}));
    // Appending at 12 pads 10 and 11 and puts the file's three entries at 12 to 14, which gives
    // the 15 asserted below.
    made(appendTlk(doc, smallFile(), 12));
    made(editRecord(doc, 1, {"again", "", ""}));
    ASSERT_EQ(doc.count(), 15u);

    // Undoes from the last step back to the first, checking each earlier snapshot in turn.
    for (std::size_t k = states.size() - 1; k > 0; --k) {
        history.undo(doc);
        EXPECT_EQ(stateOf(doc), states[k - 1]) << "undo to step " << k - 1;
    }
    EXPECT_FALSE(history.canUndo());
    // The stored duration of entry 1 is back with its bits.
    EXPECT_EQ(doc.duration(1).kind, TlkTable::Duration::Stored);
    // 0x3FC00000 is the IEEE-754 single-precision pattern of 1.5f, the duration smallFile stored
    // for entry 1.
    EXPECT_EQ(doc.duration(1).bits, 0x3FC00000u);
    // Redoes every step forward again, expecting the same snapshots in order.
    for (std::size_t k = 1; k < states.size(); ++k) {
        history.redo(doc);
        EXPECT_EQ(stateOf(doc), states[k]) << "redo to step " << k;
    }
    EXPECT_FALSE(history.canRedo());
}

TEST(TlkHistory, ABlankRunToTheLastStrRefIsKeptByItsCount)
{
    TlkTable doc;
    TlkHistory history;
    // A fresh table holds one entry, so adding at the last StrRef pads every StrRef in between
    // with blanks.
    std::unique_ptr<TlkStep> step = addRecord(doc, tlk::kMaxEntries - 1, {"last", "", ""});
    // Under 1024 bytes for the whole padding run: the step keeps the run as a count, not entry by
    // entry.
    EXPECT_LT(step->bytes(), 1024u);
    history.record(std::move(step));
    EXPECT_EQ(doc.count(), tlk::kMaxEntries);
    history.undo(doc);
    // Undo drops the whole run and the added entry, back to the single entry 0.
    EXPECT_EQ(doc.count(), 1u);
    history.redo(doc);
    EXPECT_EQ(doc.text(tlk::kMaxEntries - 1), "last");
}

// Random commands, undos and redos on small tables, checked against the
// states the test keeps.
TEST(TlkHistory, RandomSequencesMatchTheStatesKept)
{
    // A fixed seed makes every run replay the same 50 rounds.
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        TlkTable doc;
        doc.assign(smallFile());
        TlkHistory history;
        std::vector<std::vector<EntryState>> states{stateOf(doc)};
        std::size_t at = 0;
        for (int move = 0; move < 30; ++move) {
            // Values 4 and 5 undo or redo when the history allows. Otherwise they fall through to
            // what % 4, so they become an edit or a clear.
            const unsigned what = random() % 6;
            if (what == 4 && history.canUndo()) {
                history.undo(doc);
                --at;
            } else if (what == 5 && history.canRedo()) {
                history.redo(doc);
                ++at;
            } else {
                const std::uint32_t n = doc.count();
                std::unique_ptr<TlkStep> step = [&] {
                    switch (what % 4) {
                    // Indices are taken modulo the count, so edits and clears always hit an
                    // existing entry.
                    case 0: return editRecord(doc, random() % n, {"t" + std::to_string(move), "", std::to_string(move)});
                    case 1: return clearRecord(doc, random() % n);
                    // n plus 0 to 2 leaves up to two blank entries before the new one.
                    case 2: return addRecord(doc, n + random() % 3, {"a", "b", ""});
                    default: return appendTlk(doc, smallFile(), n + random() % 3);
                    }
                }();
                history.record(std::move(step));
                // resize(++at) drops the snapshots beyond the current one, the redo branch a new
                // step replaces, and the new snapshot lands at index at. Example: at 2 with five
                // snapshots keeps three and pushes the fourth.
                states.resize(++at);
                states.push_back(stateOf(doc));
            }
            ASSERT_EQ(stateOf(doc), states[at]) << "round " << round << " move " << move;
        }
    }
}

} // namespace

namespace {

TEST(TlkTableTruncate, EntriesDroppedInsideAFileComeBackBlank)
{
    TlkTable doc;
    doc.assign(smallFile());
    // Entry 2 is edited before the truncate, so the test also shows that the edit does not come
    // back.
    doc.setRecord(2, {"edited", "", ""});
    doc.truncate(1);
    // Re-extending to three entries gives blanks, not the file's "de" with its duration for entry
    // 1, and not the edit for entry 2.
    doc.appendBlank(2);
    EXPECT_EQ(doc.text(0), "abc");
    EXPECT_EQ(doc.text(1), "");
    EXPECT_EQ(doc.duration(1).kind, TlkTable::Duration::None);
    EXPECT_EQ(doc.text(2), "");
}

} // namespace
