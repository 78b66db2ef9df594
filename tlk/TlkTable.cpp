/*
 * Holds a talk table as segments pointing into read files, with a map of edited records laid over
 * them; entries that no segment covers are blank. Reads check the edit map first, then the segment
 * holding the entry, and otherwise return empty values. The table grows only at the end, and
 * truncate cuts it back from the end. Each change notifies the observers of new counts or of the
 * changed entry's cells.
 */
#include "TlkTable.h"

#include "NumberText.h"
#include "TextFormat.h"
#include "TlkTexts.h"

#include <algorithm>
#include <stdexcept>

TlkTable::TlkTable() { reset(); }

void TlkTable::reset()
{
    segments_.clear();
    edits_.clear();
    // A reset table holds one blank entry, not none.
    count_ = 1;
    changes_.notify(DocumentChange::Counts);
}

void TlkTable::assign(std::shared_ptr<const TlkFile> file)
{
    ChangeNotifier::Batch batch(changes_);
    segments_.clear();
    edits_.clear();
    // count_ restarts at 0 so the file's entries begin at StrRef 0.
    count_ = 0;
    appendFile(std::move(file));
    changes_.notify(DocumentChange::Counts);
}

void TlkTable::entryChanged(std::uint32_t i)
{
    DocumentChange change;
    change.addCells(TextField, int(i), DurationField, int(i));
    changes_.notify(change);
}

void TlkTable::appendBlank(std::uint32_t n)
{
    // The sum is taken in 64 bits so a huge n cannot wrap past the limit. For example, a count of
    // 10 plus 4,294,967,290 would wrap to 4 in 32 bits.
    if (std::uint64_t(count_) + n > tlk::kMaxEntries)
        throw std::length_error(std::string(tlk::text::kTableFullText));
    if (n == 0) return;
    count_ += n;
    changes_.notify(DocumentChange::Counts);
}

void TlkTable::appendFile(std::shared_ptr<const TlkFile> file)
{
    const std::uint32_t n = file->count();
    appendEntries(std::move(file), 0, n);
}

void TlkTable::appendEntries(std::shared_ptr<const TlkFile> file, std::uint32_t from, std::uint32_t n)
{
    // The message names the last entry asked for, which is from + n - 1.
    if (std::uint64_t(from) + n > file->count())
        throw std::out_of_range(fillIn(tlk::text::kNoEntryText, {std::to_string(std::uint64_t(from) + n - 1)}));
    if (std::uint64_t(count_) + n > tlk::kMaxEntries) throw std::length_error(std::string(tlk::text::kTableFullText));
    if (n == 0) return;
    std::uint32_t first = count_;
    count_ += n;
    // The new segment maps StrRefs first to first+n-1 onto the file's entries starting at from.
    segments_.push_back({first, n, std::move(file), from});
    changes_.notify(DocumentChange::Counts);
}

void TlkTable::setRecord(std::uint32_t i, TlkRecord record)
{
    if (i >= count_) throw std::out_of_range(fillIn(tlk::text::kNoEntryText, {std::to_string(i)}));
    edits_[i] = std::move(record);
    entryChanged(i);
}

void TlkTable::truncate(std::uint32_t n)
{
    if (n >= count_) return;
    while (!segments_.empty() && segments_.back().first >= n) segments_.pop_back();
    if (!segments_.empty() && segments_.back().first + segments_.back().count > n)
        segments_.back().count = n - segments_.back().first;
    // Edits of removed entries are dropped too, so a later append shows the new content rather
    // than a stale edit.
    std::erase_if(edits_, [n](const auto& edit) { return edit.first >= n; });
    count_ = n;
    changes_.notify(DocumentChange::Counts);
}

std::optional<TlkRecord> TlkTable::editOf(std::uint32_t i) const
{
    if (const TlkRecord* r = edited(i)) return *r;
    return std::nullopt;
}

void TlkTable::restoreEdit(std::uint32_t i, std::optional<TlkRecord> record)
{
    if (i >= count_) throw std::out_of_range(fillIn(tlk::text::kNoEntryText, {std::to_string(i)}));
    // With a record, the edit is set; with none, it is erased, and the entry reads its file or
    // blank content again.
    if (record)
        edits_[i] = std::move(*record);
    else
        edits_.erase(i);
    entryChanged(i);
}

const TlkTable::Segment* TlkTable::segmentOf(std::uint32_t i) const
{
    // Most tables are one file, perhaps with blank entries or another file
    // after it: the last segment answers most lookups without a search.
    if (segments_.empty()) return nullptr;
    const Segment& last = segments_.back();
    // An entry at or after the last segment's start is either in that segment or blank past it,
    // with no search needed.
    if (i >= last.first) return i - last.first < last.count ? &last : nullptr;
    // upper_bound finds the first segment that starts after i; only the one before it can hold i.
    // For example, with segments at 0 and 300, i = 250 checks the segment at 0.
    auto it = std::upper_bound(segments_.begin(), segments_.end(), i,
                               [](std::uint32_t v, const Segment& s) { return v < s.first; });
    if (it == segments_.begin()) return nullptr;
    --it;
    return i - it->first < it->count ? &*it : nullptr;
}

const TlkRecord* TlkTable::edited(std::uint32_t i) const
{
    if (edits_.empty()) return nullptr;
    auto it = edits_.find(i);
    return it == edits_.end() ? nullptr : &it->second;
}

BytesView TlkTable::text(std::uint32_t i) const
{
    if (const TlkRecord* r = edited(i)) return r->text;
    if (const Segment* s = segmentOf(i)) return s->file->text(i - s->first + s->from);
    return {};
}

void TlkTable::prefetchText(std::uint32_t i, int stage) const
{
    // When any edit exists, prefetching is skipped for every entry.
    if (!edits_.empty()) return;
    if (const Segment* s = segmentOf(i)) {
        const std::uint32_t at = i - s->first + s->from;
        if (stage == 0)
            s->file->prefetchEntry(at);
        else
            s->file->prefetchText(at);
    }
}

BytesView TlkTable::sound(std::uint32_t i) const
{
    if (const TlkRecord* r = edited(i)) return r->sound;
    if (const Segment* s = segmentOf(i)) return s->file->sound(i - s->first + s->from);
    return {};
}

TlkTable::Duration TlkTable::duration(std::uint32_t i) const
{
    Duration d;
    if (const TlkRecord* r = edited(i)) {
        // An edited record with an empty duration counts as having no duration, even if the file
        // has one.
        if (!r->duration.empty()) {
            d.kind = Duration::Typed;
            d.text = r->duration;
        }
    } else if (const Segment* s = segmentOf(i)) {
        std::uint32_t k = i - s->first + s->from;
        if (s->file->hasDuration(k)) {
            d.kind = Duration::Stored;
            d.bits = s->file->durationBits(k);
        }
    }
    return d;
}

Bytes TlkTable::durationText(std::uint32_t i, char sep) const
{
    Duration d = duration(i);
    switch (d.kind) {
    case Duration::Typed: return Bytes(d.text);
    // A stored duration is kept as raw bits and turned into text only here, with the separator
    // given.
    case Duration::Stored: return floatToDurationText(tlk::bitsToFloat(d.bits), sep);
    default: return {};
    }
}

TlkRecord TlkTable::record(std::uint32_t i, char sep) const
{
    return {Bytes(text(i)), Bytes(sound(i)), durationText(i, sep)};
}

std::vector<TlkTable::Run> TlkTable::runs() const
{
    std::vector<Run> all;
    // There is at most one gap before each segment plus one after the last, hence twice the
    // segments plus one.
    all.reserve(segments_.size() * 2 + 1);
    std::uint32_t at = 0;
    for (const Segment& s : segments_) {
        if (s.first > at) all.push_back({at, s.first - at, nullptr, 0});
        all.push_back(s);
        at = s.first + s.count;
    }
    if (count_ > at) all.push_back({at, count_ - at, nullptr, 0});
    return all;
}

std::vector<std::uint32_t> TlkTable::editedEntries() const
{
    std::vector<std::uint32_t> entries;
    entries.reserve(edits_.size());
    for (const auto& edit : edits_) entries.push_back(edit.first);
    // The StrRefs are sorted ascending before they are returned, rather than relying on the edit
    // map's order.
    std::sort(entries.begin(), entries.end());
    return entries;
}
