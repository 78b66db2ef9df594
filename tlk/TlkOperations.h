#pragma once

#include "Bytes.h"
#include "CodePage.h"
#include "TlkFile.h"
#include "TlkStep.h"
#include "TlkTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The talk table editor's commands without any window, on entries by their
// StrRefs. The commands that change the table return the step they made,
// for its history.
//
// Messages are UTF-8. The texts that a message quotes (the goto and
// duration boxes' texts) are passed in as UTF-8 too; both checks accept only
// ASCII, so their verdict is the same for the code page's bytes.

// Add Row: appends blank entries N .. v-1 and the record as entry v; no
// existing entry changes. Throws std::out_of_range when v is not in
// N .. 16777215 and std::length_error when the document already holds
// 16,777,216 entries; then nothing has changed.
std::unique_ptr<TlkStep> addRecord(TlkTable& doc, std::int64_t strRef, TlkRecord record);

// Edit Row: rewrites the text, sound and duration cells of an entry. Throws
// std::out_of_range, changing nothing, when there is no such entry.
std::unique_ptr<TlkStep> editRecord(TlkTable& doc, std::uint32_t strRef, TlkRecord record);
// Clear Row: empties those three cells; same rules as editRecord.
std::unique_ptr<TlkStep> clearRecord(TlkTable& doc, std::uint32_t strRef);

// Duration check of the record dialog: nothing when the text is accepted (an
// empty text is), otherwise the text of the failure message. A number that
// single precision cannot hold is refused like any text that is no number.
std::optional<std::string> checkDuration(std::string_view text, char decimalSeparator);

// The record dialog's text as stored: every carriage return removed, so each
// line break is one line feed.
Bytes normaliseText(BytesView text);
// The lines of a cell for the record dialog's text box: a line feed, a
// carriage return, or a carriage return with a line feed each end a line.
// There is always one more line than there are breaks, so a text that ends
// in a break ends with an empty line, and joining the lines with one line
// feed gives the text back with each break made a line feed.
std::vector<Bytes> splitLines(BytesView text);

// Goto StrRef: the StrRef typed, or one of the two failures with the text of
// its message box.
struct TlkGotoResult {
    enum Kind { Found, ConversionFailure, MissingStrRef };
    Kind kind = Found;
    std::uint32_t strRef = 0; // the entry when Found
    std::string message;      // the message box text otherwise
};
TlkGotoResult gotoStrRef(std::string_view text, std::uint32_t entryCount);

// The column that Find searches: the "Where:" item index plus one.
enum class TlkSearchColumn { Text = 1, Sound = 2 };

// Find string: searches the entries after the current one, upward in
// StrRef to the last, for the first whose cell contains the search text,
// case-insensitively by the code page's lower-case table. It never goes on
// from the first entry; current -1 (no entry is current) searches from
// StrRef 0. An empty search text matches no entry.
//
// It searches a snapshot of the document taken when it is made (the entries'
// file bytes are shared, so the snapshot is cheap even for 16.7 million
// entries): changes to the document while it runs do not change what is
// compared, and the entry it finds is the one at the start.
class TlkSearch {
public:
    enum class State { Running, Found, NotFound };

    TlkSearch(const TlkTable& doc, TlkSearchColumn column, std::int64_t current, BytesView searchText,
              const CodePage& codePage);

    // Looks at up to maxEntries further candidates; Running when some are left.
    State step(std::uint32_t maxEntries);
    // Runs to the end, calling afterMiss after every entry that does not
    // match; when afterMiss returns false the search stops there (State
    // Running).
    State run(const std::function<bool()>& afterMiss = {});

    State state() const { return state_; }
    // The matching entry once State is Found.
    std::uint32_t found() const { return found_; }
    // The entry to look at next.
    std::uint32_t next() const { return next_; }

private:
    bool matches(std::uint32_t entry) const;

    TlkTable snapshot_;
    TlkSearchColumn column_;
    std::uint32_t next_;  // entry index of the next candidate
    Bytes needle_;        // lower-cased once
    const CodePage* codePage_;
    State state_ = State::Running;
    std::uint32_t found_ = 0;
};

// Where an append reports its progress, as the editor's progress display
// shows it: each phase begins with its row total, then every row is
// reported as it is added (done counts from 1 to total).
struct TlkAppendProgress {
    enum Phase { BlankRows, Entries };
    std::function<void(Phase phase, std::uint32_t total)> begin;
    std::function<void(Phase phase, std::uint32_t done)> row;
};

// Append: adds blank entries N .. start-1, then the file's entries as
// start, start+1, ... Requires N <= start <= 16777215 and room for every
// entry of the file below StrRef 16777216; otherwise throws
// (std::out_of_range, std::length_error) before anything changes. Returns
// the step, also when no entry was added: it marks the document modified.
std::unique_ptr<TlkStep> appendTlk(TlkTable& doc, std::shared_ptr<const TlkFile> file, std::int64_t start,
                                   const TlkAppendProgress& progress = {});
