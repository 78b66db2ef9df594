#pragma once

#include "Bytes.h"
#include "DocumentChange.h"
#include "TlkFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// The three editable cells of an entry, as the grid shows them.
struct TlkRecord {
    Bytes text;
    Bytes sound;
    Bytes duration;
    bool operator==(const TlkRecord&) const = default;
};

// The entries of a talk table: 0..count()-1 (StrRef = index). Entries read
// from files stay in the files' bytes (shared, never copied per entry),
// entries added as blanks cost nothing, and edited entries are held apart, so
// 16,777,216 entries fit in little more than the files' size. Cell texts are
// made when asked. Observers of changes() hear of every change: the entries
// whose cells changed (as rows; the fields text, sound and duration as
// columns 1 to 3), and entries added or taken out (Counts).
class TlkTable {
public:
    // The fields of an entry, as columns of a change.
    enum Field { TextField = 1, SoundField = 2, DurationField = 3 };

    // The fresh table: one blank entry, StrRef 0.
    TlkTable();

    ChangeNotifier& changes() { return changes_; }

    std::uint32_t count() const { return count_; }
    void reset();                                        // back to the fresh table
    void assign(std::shared_ptr<const TlkFile> file);    // exactly the file's entries
    void appendBlank(std::uint32_t n);                   // n blank entries at the end
    void appendFile(std::shared_ptr<const TlkFile> file); // the file's entries at the end
    // The file's entries from..from+n-1 at the end, as the file holds them
    // (durations with their stored bits): how a merge takes runs of entries
    // from either side without copying them.
    void appendEntries(std::shared_ptr<const TlkFile> file, std::uint32_t from, std::uint32_t n);
    void setRecord(std::uint32_t i, TlkRecord record);
    // Room for n more entries given records, so that setting them moves
    // nothing: the edits are hashed, and growing past 85,000 of them held
    // a Replace All for 20 ms at once.
    void reserveRecords(std::size_t n) { edits_.reserve(edits_.size() + n); }
    // Drops the entries from n on (n <= count()), as if they had never been
    // added: what takes back an Add Row or an Append.
    void truncate(std::uint32_t n);
    // The record an entry was given by setRecord, if any (else its cells are
    // the file's, or blank); restoreEdit puts such a state back exactly, so a
    // duration read from a file comes back with its stored bits.
    std::optional<TlkRecord> editOf(std::uint32_t i) const;
    void restoreEdit(std::uint32_t i, std::optional<TlkRecord> record);

    // Cells; views stay valid until the document changes.
    BytesView text(std::uint32_t i) const;
    // text(i) soon: an entry and its text at a random place are two misses
    // of the processor's cache, some 24 % of looking up half a million
    // StrRefs. Stage 0 asks for the entry, stage 1 (asked later, with the
    // entry at hand) for its text.
    void prefetchText(std::uint32_t i, int stage) const;
    BytesView sound(std::uint32_t i) const;
    Bytes durationText(std::uint32_t i, char decimalSeparator) const;
    TlkRecord record(std::uint32_t i, char decimalSeparator) const;

    // How the duration cell is held: absent, the float read from a file
    // (written back bit for bit), or a text the user entered.
    struct Duration {
        enum Kind { None, Stored, Typed } kind = None;
        std::uint32_t bits = 0;
        BytesView text;
    };
    Duration duration(std::uint32_t i) const;

    // Entries first..first+count-1 as the table holds them beneath its
    // edits: the file's entries from on, or (no file) blank entries.
    struct Run {
        std::uint32_t first;
        std::uint32_t count;
        std::shared_ptr<const TlkFile> file;
        std::uint32_t from = 0; // the file's entry at first
    };
    // Every entry, in runs in StrRef order, the blank ones between files
    // included: what a recovery file writes of the table besides its edits.
    std::vector<Run> runs() const;
    // The entries given a record (editOf holds one), in StrRef order.
    std::vector<std::uint32_t> editedEntries() const;

private:
    using Segment = Run; // a run of a file's entries
    // The file entry behind index i, if any.
    const Segment* segmentOf(std::uint32_t i) const;
    const TlkRecord* edited(std::uint32_t i) const;

    void entryChanged(std::uint32_t i);

    std::uint32_t count_ = 0;
    std::vector<Segment> segments_; // sorted by first, not overlapping
    std::unordered_map<std::uint32_t, TlkRecord> edits_;
    ChangeNotifier changes_;
};
