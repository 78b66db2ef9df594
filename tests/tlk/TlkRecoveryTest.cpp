/*
 * Checks that a talk-table document can be written as a recovery journal and read back into a new
 * document with every entry identical. A fixture builds a temporary directory that holds a
 * 1000-entry table to open and a 30-entry table to append. The helpers edit, appendBlank and
 * appendFile each wrap one change in a TlkRecorder and record it in the document's history.
 * journal writes a TlkRecoverySnapshot, and restore reads it into a fresh TlkDocument through
 * restoreTlk. Journal sizes tell a journal of changes from a whole table, and further tests check
 * refusals when the file on disk no longer matches or the journal is inconsistent.
 */
#include "FileError.h"
#include "RecoveryFile.h"
#include "TlkBytes.h"
#include "TlkDocument.h"
#include "TlkRecovery.h"
#include "TlkStep.h"
#include "TlkWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void spill(const fs::path& p, const std::string& bytes)
{
    // Truncating first leaves the file with exactly these bytes; an empty string leaves an empty
    // file.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// n entries, each with text, a sound reference and a duration whose text is
// not the float's shortest (so a stored duration is told from a typed one).
std::string fileOf(std::uint32_t n, const std::string& prefix)
{
    std::vector<RawEntry> entries;
    std::string strings;
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::string text = prefix + std::to_string(i);
        // Entry i holds prefix + i, sound "snd" followed by i % 50, and duration 1.1f + i; the
        // texts are laid end to end in one pool, each offset being the pool size before it.
        entries.push_back({7, "snd" + std::to_string(i % 50), 0, 0, std::uint32_t(strings.size()),
                           std::uint32_t(text.size()), 1.1f + float(i)});
        strings += text;
    }
    return rawTlk(entries, strings);
}

// Every entry as the table holds it: the cells, how the duration is held,
// and the record an edit gave it.
void expectSameTable(const TlkTable& restored, const TlkTable& edited)
{
    // ASSERT ends the check at the first entry that differs, which matters for tables of over
    // 100000 entries.
    ASSERT_EQ(restored.count(), edited.count());
    for (std::uint32_t i = 0; i < edited.count(); ++i) {
        ASSERT_EQ(restored.text(i), edited.text(i)) << i;
        ASSERT_EQ(restored.sound(i), edited.sound(i)) << i;
        // Kind, bits and text are compared one by one, so a stored duration and a typed one are
        // not taken as equal.
        const TlkTable::Duration a = restored.duration(i), b = edited.duration(i);
        ASSERT_EQ(a.kind, b.kind) << i;
        ASSERT_EQ(a.bits, b.bits) << i;
        ASSERT_EQ(a.text, b.text) << i;
        ASSERT_EQ(restored.editOf(i), edited.editOf(i)) << i;
    }
}

void edit(TlkDocument& document, std::uint32_t entry, TlkRecord record)
{
    // The recorder gets the table, a step name and the entry the step points at; finish() turns
    // the change into a step that document.record adds to the history, where undo can take it
    // back.
    TlkRecorder recorder(document.table(), "Edit", entry);
    recorder.setRecord(entry, std::move(record));
    document.record(recorder.finish());
}

void appendBlank(TlkDocument& document, std::uint32_t n)
{
    // The step points at the first new row, which is the count before the blanks are added.
    TlkRecorder recorder(document.table(), "Add", document.table().count());
    recorder.appendBlank(n);
    document.record(recorder.finish());
}

class TlkRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes that run at the same time apart, and
        // remove_all clears whatever an aborted earlier run left.
        dir = fs::temp_directory_path() / ("qm_tlk_recovery_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        original = (dir / "dialog.tlk").string();
        spill(original, fileOf(1000, "line "));
        appended = (dir / "more.tlk").string();
        spill(appended, fileOf(30, "more "));
        recovery = (dir / "doc.qmrecovery").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Journals document, then puts the journal back into a document of its own.
    void journal(const TlkDocument& document) { TlkRecoverySnapshot(document).write(recovery, 1700000000); }
    std::unique_ptr<TlkDocument> restore()
    {
        auto document = std::make_unique<TlkDocument>();
        // restoreTlk gets the parsed recovery file and its path, and fills the new document.
        restoreTlk(readRecoveryFile(recovery), recovery, *document);
        return document;
    }
    std::uintmax_t journalSize() const { return fs::file_size(recovery); }

    void appendFile(TlkDocument& document) const
    {
        // The step starts at the current count, where the appended entries begin.
        TlkRecorder recorder(document.table(), "Append", document.table().count());
        recorder.appendFile(ReadTlk(appended));
        document.record(recorder.finish());
    }

    fs::path dir;
    std::string original, appended, recovery;
};

// What is done to a table opened from the original before it is journalled.
struct Course {
    const char* name;
    // run gets the document and an append callback, because the lambdas in the instantiation
    // cannot reach the fixture's appendFile.
    std::function<void(TlkDocument&, const std::function<void(TlkDocument&)>& append)> run;
    // The journal stays small: only what changed is in it.
    bool small;
};

// Lets gtest print a Course by its name rather than by its bytes.
void PrintTo(const Course& c, std::ostream* os) { *os << c.name; }

class TlkRecoveryCourse : public TlkRecoveryTest, public ::testing::WithParamInterface<Course> {};

TEST_P(TlkRecoveryCourse, PutsBackEveryEntryExactly)
{
    TlkDocument document;
    document.read(original);
    GetParam().run(document, [this](TlkDocument& d) { appendFile(d); });
    journal(document);
    // The 1000 texts of the opened file alone take more than 2000 bytes, so a journal this small
    // must leave unchanged entries to that file.
    if (GetParam().small) EXPECT_LT(journalSize(), 2000u) << "a journal of what changed, not of the table";
    auto restored = restore();
    expectSameTable(restored->table(), document.table());
    EXPECT_EQ(restored->path(), document.path());
    EXPECT_EQ(restored->openedFromFile(), document.openedFromFile());
    EXPECT_EQ(restored->pathChosen(), document.pathChosen());
    // A restored document counts as modified and starts with no undo history.
    EXPECT_TRUE(restored->modified());
    EXPECT_FALSE(restored->history().canUndo());
}

INSTANTIATE_TEST_SUITE_P(
    Courses, TlkRecoveryCourse,
    ::testing::Values(
        Course{"Edits",
               [](TlkDocument& d, auto&) {
                   edit(d, 0, {"first", "s0", "2.5"});
                   edit(d, 500, {"", "", ""});
                   // Entry 999 is the file's last; its duration text is not a number and must come
                   // back as the same text.
                   edit(d, 999, {"last", "", "1,25 typed"});
               },
               true},
        Course{"BlankRunAndEditsInIt",
               [](TlkDocument& d, auto&) {
                   // 100000 blank rows still leave a small journal, so a run of blanks is not
                   // stored row by row.
                   appendBlank(d, 100000);
                   edit(d, 50000, {"in the run", "", ""});
               },
               true},
        Course{"AppendedFileIsJournalled",
               [](TlkDocument& d, auto& append) {
                   // The 30 appended entries, at 1000 to 1029, are not in the opened file, so the
                   // journal has to carry them and may grow large.
                   append(d);
                   edit(d, 1010, {"over an appended entry", "x", ""});
               },
               false},
        Course{"EditsTakenBack",
               [](TlkDocument& d, auto& append) {
                   append(d);
                   edit(d, 3, {"gone again", "", ""});
                   // The two undos take back the edit and then the append, leaving the table as it
                   // was opened.
                   d.undo();
                   d.undo();
               },
               true},
        Course{"SavedThenEdited",
               [](TlkDocument& d, auto& append) {
                   edit(d, 1, {"before the save", "", ""});
                   append(d);
                   // Writing to the document's own path replaces the file that later changes are
                   // measured against.
                   d.write(d.path(), '.');
                   edit(d, 2, {"after the save", "", ""});
                   appendBlank(d, 5);
               },
               // The appended entries are the saved file's now.
               true},
        Course{"EditSavedThenTakenBack",
               [](TlkDocument& d, auto&) {
                   edit(d, 1, {"in the saved file only", "", ""});
                   d.write(d.path(), '.');
                   d.undo(); // the entry shows the opened file's again, which the saved file lacks
               },
               true},
        Course{"SavedThenAppendTakenBack",
               [](TlkDocument& d, auto& append) {
                   append(d);
                   d.write(d.path(), '.');
                   d.undo(); // the table is shorter than the file
                   appendBlank(d, 3);
               },
               true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TlkRecoveryTest, ATableSavedElsewhereIsJournalledAgainstTheNewFile)
{
    TlkDocument document;
    document.read(original);
    edit(document, 7, {"seven", "", ""});
    const std::string elsewhere = (dir / "copy.tlk").string();
    document.write(elsewhere, '.');
    edit(document, 8, {"eight", "", ""});
    journal(document);
    EXPECT_LT(journalSize(), 2000u);
    // The opened file is overwritten with unrelated bytes before restoring, so a restore that
    // matches cannot have read it.
    spill(original, "the file it was opened from is no longer needed");
    auto restored = restore();
    EXPECT_EQ(restored->path(), elsewhere);
    expectSameTable(restored->table(), document.table());
}

TEST_F(TlkRecoveryTest, ATableNeverSavedIsJournalledWhole)
{
    // A document given only a path is not opened from a file, and its path does not count as
    // chosen.
    TlkDocument document("/nowhere/new.tlk");
    appendFile(document);
    edit(document, 0, {"fresh", "", "3"});
    journal(document);
    // With the appended file removed as well, no file on disk holds the entries, so the journal
    // must carry all of them.
    fs::remove(appended);
    auto restored = restore();
    EXPECT_EQ(restored->path(), "/nowhere/new.tlk");
    EXPECT_FALSE(restored->openedFromFile());
    EXPECT_FALSE(restored->pathChosen());
    expectSameTable(restored->table(), document.table());
}

TEST_F(TlkRecoveryTest, AFileChangedOnDiskBeforeTheJournalMakesItWhole)
{
    TlkDocument document;
    document.read(original);
    edit(document, 4, {"kept mine", "", ""});
    // The file is replaced after the edit but before journalling, so the journal cannot rely on it
    // and is written whole, over 10000 bytes.
    spill(original, fileOf(1000, "theirs ")); // another program's version
    journal(document);
    EXPECT_GT(journalSize(), 10000u);
    auto restored = restore();
    expectSameTable(restored->table(), document.table());
}

// The original changed after the journal was written: the edits are not put
// on it; the document stays as it was.
TEST_F(TlkRecoveryTest, AnOriginalChangedSinceIsRefused)
{
    TlkDocument document;
    document.read(original);
    edit(document, 4, {"mine", "", ""});
    journal(document);
    struct Change {
        const char* name;
        std::string bytes; // empty: the file removed
        const char* says;
    };
    // The changes apply in turn to the same original; "LINE " is as long as "line ", so the first
    // change keeps the file size and differs only in content.
    const Change changes[] = {
        {"same size, other texts", fileOf(1000, "LINE "), "has changed"},
        {"other size", fileOf(999, "line "), "has changed"},
        {"removed", "", "is gone"},
    };
    for (const Change& change : changes) {
        if (change.bytes.empty())
            fs::remove(original);
        else
            spill(original, change.bytes);
        TlkDocument target;
        try {
            restoreTlk(readRecoveryFile(recovery), recovery, target);
            ADD_FAILURE() << change.name << ": restored";
        } catch (const RecoveryError& e) {
            EXPECT_NE(std::string(e.what()).find(change.says), std::string::npos) << change.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(original), std::string::npos) << e.what();
        }
        // After a refusal the target is as it was built: one entry and not modified.
        EXPECT_EQ(target.table().count(), 1u) << change.name;
        EXPECT_FALSE(target.modified()) << change.name;
    }
    // Put back as it was, the file takes the edits again.
    spill(original, fileOf(1000, "line "));
    // With the original bytes put back, the same journal restores again.
    expectSameTable(restore()->table(), document.table());
}

TEST_F(TlkRecoveryTest, AJournalThatContradictsItselfIsRefusedAsDamaged)
{
    // Well made as a recovery file, but its entries do not add up.
    {
        // Written directly through RecoveryWriter, so the container is well formed and only the
        // table data inside it disagrees with itself; commit completes the file.
        RecoveryWriter out(recovery, RecoveryKind::TalkTable, original, 0);
        out.u8(3);
        out.u32(10); // ten entries
        out.u8(0);
        out.u32(1);
        out.u8(0);
        out.u32(4); // of which four are named
        out.u32(0);
        out.commit();
    }
    TlkDocument target;
    // The damaged journal is refused with RecoveryError, and the target keeps its single entry.
    EXPECT_THROW(restoreTlk(readRecoveryFile(recovery), recovery, target), RecoveryError);
    EXPECT_EQ(target.table().count(), 1u);
}

} // namespace
