/*
 * Runs the talk table editor's commands on a TlkDocument without a window: adding, editing and
 * clearing records, checking duration text, normalising and splitting cell text, reading a Goto
 * StrRef, searching entries, and appending a file's entries. Grid rows are one-based: row r shows
 * entry r-1. entryOfRow, gotoStrRef and TlkSearch all convert between rows and entries that way.
 * Each throwing command checks its input before it changes the document. A TlkSearch is built
 * once, then driven by step or run until its state leaves Running.
 */
#include "TlkOperations.h"

#include "NumberText.h"
#include "TextFormat.h"
#include "TlkTexts.h"

#include <cmath>
#include <stdexcept>
#include <utility>

using tlk::kMaxEntries;
using tlk::kMaxStrRef;

using namespace tlk::text;

namespace {

std::string noStrRefLeft() { return std::string(kNoStrRefLeftCoreText); }

std::string number(std::int64_t n) { return std::to_string(n); }

// A new entry goes right after the last one or later, never over an existing one.
void requireNewStrRef(std::int64_t strRef, std::uint32_t count)
{
    // Checked first: once the table is full, no StrRef is new, whatever strRef is.
    if (count >= kMaxEntries) throw std::length_error(noStrRefLeft());
    // strRef equal to count appends directly, and one below it would overwrite an entry. With
    // count 10, strRef 12 is accepted and 9 is refused.
    if (strRef < count || strRef > kMaxStrRef)
        throw std::out_of_range(fillIn(kStrRefNotNewText, {number(strRef), number(count)}));
}

// The entry behind a row, or nothing for a row that holds no entry.
std::optional<std::uint32_t> entryOfRow(const TlkDocument& doc, int row)
{
    // Row 0, or any row of an empty document, gives nothing rather than an error; only other rows
    // outside 1..count throw.
    if (doc.count() == 0 || row == 0) return std::nullopt;
    // The sign is tested before the cast, so a negative row cannot turn into a large unsigned
    // value and slip through.
    if (row < 0 || std::uint32_t(row) > doc.count())
        throw std::out_of_range(fillIn(kNoSuchRowText, {number(row), number(doc.count())}));
    return std::uint32_t(row - 1);
}

} // namespace

// Returns the new entry's grid row. With count 10 and strRef 12, appendBlank(3) adds entries 10,
// 11 and 12, entry 12 gets the record, and the result is 13.
int addRecord(TlkDocument& doc, std::int64_t strRef, TlkRecord record)
{
    const std::uint32_t count = doc.count();
    requireNewStrRef(strRef, count);
    // The blank at strRef itself is appended too, so setRecord always writes an entry that exists.
    doc.appendBlank(std::uint32_t(strRef - count + 1));
    doc.setRecord(std::uint32_t(strRef), std::move(record));
    return int(strRef + 1);
}

// False, with nothing changed, for a row that holds no entry; a row beyond the table still throws
// from entryOfRow.
bool editRecord(TlkDocument& doc, int row, TlkRecord record)
{
    auto entry = entryOfRow(doc, row);
    if (!entry) return false;
    doc.setRecord(*entry, std::move(record));
    return true;
}

bool clearRecord(TlkDocument& doc, int row) { return editRecord(doc, row, TlkRecord{}); }

// Returns the failure title followed by the message quoting the text.
std::optional<std::string> checkDuration(std::string_view text, char decimalSeparator)
{
    if (text.empty()) return std::nullopt;
    const std::optional<float> value = durationTextToFloat(text, decimalSeparator);
    // A number beyond single precision would be stored as infinity while the
    // grid goes on showing its digits; only the "INF" that a stored infinity
    // shows as (no digit in it) stands for one.
    if (value && (!std::isinf(*value) || text.find_first_of("0123456789") == std::string_view::npos))
        return std::nullopt;
    // Reached when the text is no number or is digits that overflow: "1e39" becomes infinity and
    // contains digits, so it is refused, while "INF" is accepted.
    return std::string(kFloatFailureText) + fillIn(kNotAFloatText, {text});
}

// A lone carriage return is dropped rather than turned into a line feed: "a\rb" becomes "ab".
Bytes normaliseText(BytesView text)
{
    Bytes out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

std::vector<Bytes> splitLines(BytesView text)
{
    std::vector<Bytes> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        // A CR LF pair is one break; skipping its LF keeps it from ending an empty line. "a\r\nb"
        // gives "a","b" while "a\n\rb" gives "a","","b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // The text after the last break, empty when the text ends in a break, so even "" yields one
    // line.
    lines.emplace_back(text.substr(start));
    return lines;
}

TlkGotoResult gotoStrRef(std::string_view text, std::uint32_t entryCount)
{
    TlkGotoResult result;
    std::optional<std::int32_t> value = parseInteger(text);
    if (!value) {
        result.kind = TlkGotoResult::ConversionFailure;
        result.message = std::string(kIntegerFailureText) + fillIn(kNotAnIntegerText, {text});
    } else if (*value < 0 || std::uint32_t(*value) >= entryCount) {
        result.kind = TlkGotoResult::MissingStrRef;
        result.message = std::string(kMissingStrRefText) + std::string(kGridIndexText);
    } else {
        // The grid row of the entry: typing "7" gives row 8.
        result.row = *value + 1;
    }
    return result;
}

// Starting at the current row's number means starting one entry after the current one: row 5 is
// entry 4, so the search begins at entry 5.
TlkSearch::TlkSearch(const TlkDocument& doc, TlkSearchColumn column, int currentRow, BytesView searchText,
                     const CodePage& codePage)
    : snapshot_(doc)
    , column_(column)
    , next_(currentRow < 0 ? 0u : std::uint32_t(currentRow))
    , needle_(codePage.toLower(searchText))
    , codePage_(&codePage)
{
    // Finishing at once here keeps matches from reading the first byte of an empty needle and step
    // from reading past the snapshot.
    if (needle_.empty() || next_ >= snapshot_.count()) state_ = State::NotFound;
}

bool TlkSearch::matches(std::uint32_t entry) const
{
    BytesView hay = column_ == TlkSearchColumn::Sound ? snapshot_.sound(entry) : snapshot_.text(entry);
    const std::size_t m = needle_.size();
    // Also keeps hay.size() - m from wrapping below zero.
    if (hay.size() < m) return false;
    const auto* h = reinterpret_cast<const unsigned char*>(hay.data());
    const auto* nd = reinterpret_cast<const unsigned char*>(needle_.data());
    const unsigned char first = nd[0];
    // last is the last start where the needle still fits: a 5-byte cell and a 2-byte needle give
    // starts 0..3.
    for (std::size_t i = 0, last = hay.size() - m; i <= last; ++i) {
        if (codePage_->toLower(h[i]) != first) continue;
        std::size_t k = 1;
        while (k < m && codePage_->toLower(h[i + k]) == nd[k]) ++k;
        if (k == m) return true;
    }
    return false;
}

TlkSearch::State TlkSearch::step(std::uint32_t maxRows)
{
    const std::uint32_t count = snapshot_.count();
    for (; maxRows > 0 && state_ == State::Running; --maxRows) {
        std::uint32_t entry = next_++;
        if (matches(entry)) {
            state_ = State::Found;
            foundRow_ = int(entry) + 1;
        } else if (next_ >= count) {
            state_ = State::NotFound;
        }
    }
    return state_;
}

// afterMiss is also called after the final miss that ends the search. Breaking leaves next_ past
// the missed entry, so a later call resumes there.
TlkSearch::State TlkSearch::run(const std::function<bool()>& afterMiss)
{
    while (state_ == State::Running) {
        step(1);
        if (state_ != State::Found && afterMiss && !afterMiss()) break;
    }
    return state_;
}

void appendTlk(TlkDocument& doc, std::shared_ptr<const TlkFile> file, std::int64_t start,
               const TlkAppendProgress& progress)
{
    if (!file) throw std::invalid_argument(std::string(kNoFileToAppendText));
    const std::uint32_t count = doc.count();
    if (count >= kMaxEntries) throw std::length_error(noStrRefLeft());
    if (start < count || start > kMaxStrRef)
        throw std::out_of_range(fillIn(kAppendStartText, {number(start), number(count)}));
    // The sum is taken in 64 bits, so it cannot overflow; the message names the last StrRef the
    // file would need.
    if (start + file->count() > kMaxEntries)
        throw std::length_error(
            fillIn(kAppendDoesNotFitText, {number(file->count()), number(start), number(start + file->count() - 1)}));

    // Blank rows appear one at a time, so a window that repaints between them
    // shows the table growing; a command that changed the table meanwhile
    // would put the file's entries at the wrong StrRefs, so that stops here.
    const std::uint32_t blanks = std::uint32_t(start - count);
    // begin is reported even when there are no blanks to add.
    if (progress.begin) progress.begin(TlkAppendProgress::BlankRows, blanks);
    if (!progress.row) {
        doc.appendBlank(blanks);
    } else {
        for (std::uint32_t k = 1; k <= blanks; ++k) {
            // With count 10 and start 13, the checks expect 10, 11 and 12 before the three blanks.
            if (doc.count() != count + k - 1)
                throw std::logic_error(std::string(kChangedDuringAppendText));
            doc.appendBlank(1);
            progress.row(TlkAppendProgress::BlankRows, k);
        }
        // This also catches a change made during the last repaint.
        if (doc.count() != start)
            throw std::logic_error(std::string(kChangedDuringAppendText));
    }

    // Read before file is moved into the document.
    const std::uint32_t entries = file->count();
    if (progress.begin) progress.begin(TlkAppendProgress::Entries, entries);
    doc.appendFile(std::move(file));
    // The Entries rows are reported only after all the entries have been added in one call.
    if (progress.row)
        for (std::uint32_t k = 1; k <= entries; ++k) progress.row(TlkAppendProgress::Entries, k);
}
