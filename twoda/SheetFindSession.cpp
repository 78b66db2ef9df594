/*
 * Holds the state of one find across the editor's documents: the matcher, the scope, the place the
 * next search goes on from (from_), the current match and cached match counts. Callers set the
 * query and scope, then step, replace or replaceAll, each of which first calls begin() to restart
 * when the session has not started or the origin moved. Each document searched is watched through
 * its change subscription, so outside edits drop its count, the match index and the cells that
 * failed, while the session's own edits under applying_ keep them.
 */
#include "SheetFindSession.h"

#include "SearchErrors.h"
#include "SheetStep.h"
#include "TextReplacement.h"
#include "TwoDaDocument.h"
#include "TwoDaTexts.h"

#include <algorithm>

namespace {

// Sheet and AllTabs scopes, and any document other than the scope document, use this one
// whole-sheet scope.
const SheetScope kWholeSheet = SheetScope::wholeSheet();

// While it lives, the session's own change goes on: the session keeps its
// counts itself rather than forgetting them.
class Applying {
public:
    // Scoped, so the flag clears again even when recording throws.
    explicit Applying(bool& flag) : flag_(flag) { flag_ = true; }
    ~Applying() { flag_ = false; }
    Applying(const Applying&) = delete;
    Applying& operator=(const Applying&) = delete;

private:
    bool& flag_;
};

} // namespace

SheetFindSession::SheetFindSession(Documents documents)
    : documents_(std::move(documents))
{
}

SheetFindSession::~SheetFindSession()
{
    // Each subscription captures this, so all are dropped before the session goes.
    for (auto& [document, watch] : watched_) document->changes().unsubscribe(watch.subscription);
}

void SheetFindSession::setQuery(std::string_view findText, MatchOptions options, const CodePage& page)
{
    // Reset first: if the new matcher's constructor throws, the session is left without one rather
    // than with the old query.
    matcher_.reset();
    current_.reset();
    forgetCounts();
    matcher_.emplace(findText, options, page);
}

void SheetFindSession::setScope(FindScope scope)
{
    // An unchanged scope keeps the search as it is; any other clears started_, so the next begin()
    // restarts.
    if (scope == scopeKind_) return;
    scopeKind_ = scope;
    started_ = false;
    current_.reset();
    forgetCounts();
}

void SheetFindSession::begin(const FindOrigin& origin)
{
    // Asking again from the same place is not a restart, so from_ and current_ carry over from
    // step to step.
    if (!started_ || origin != shownAt_) restart(origin);
}

void SheetFindSession::restart(const FindOrigin& origin)
{
    started_ = true;
    shownAt_ = origin;
    current_.reset();
    // from_ is set again below only when there is a document; without one the next search has no
    // start place.
    from_.reset();
    scopeDocument_ = origin.document;
    switch (scopeKind_) {
    // Column takes the origin's column and Block the selection rectangle, both applied in the
    // origin's document only.
    case FindScope::Column:
        scope_ = SheetScope::column(origin.cell.col);
        break;
    case FindScope::Block:
        scope_ = SheetScope::block({origin.block.left, origin.block.top}, {origin.block.right, origin.block.bottom});
        break;
    case FindScope::Sheet:
    case FindScope::AllTabs:
        scope_ = kWholeSheet;
        break;
    }
    if (origin.document) {
        watch(*origin.document);
        from_ = FindMatch{origin.document, origin.cell};
    }
    forgetCounts();
}

std::vector<TwoDaDocument*> SheetFindSession::scopeDocuments() const
{
    // AllTabs asks the function for the open documents afresh each time; the other scopes search
    // the scope document alone, or nothing when there is none.
    if (scopeKind_ == FindScope::AllTabs) return documents_();
    if (!scopeDocument_) return {};
    return {scopeDocument_};
}

const SheetScope& SheetFindSession::scopeOf(const TwoDaDocument* document) const
{
    return scopeKind_ == FindScope::AllTabs || document != scopeDocument_ ? kWholeSheet : scope_;
}

void SheetFindSession::watch(TwoDaDocument& document)
{
    // One subscription per document, however often it is searched.
    if (watched_.count(&document)) return;
    TwoDaDocument* d = &document;
    watched_[d].subscription = document.changes().subscribe([this, d](const DocumentChange& c) { changed(*d, c.flags); });
}

void SheetFindSession::changed(TwoDaDocument& document, unsigned flags)
{
    // Only cell or count changes can alter matches, and the session's own changes are already
    // accounted for.
    if (applying_ || !(flags & (DocumentChange::Cells | DocumentChange::Counts))) return;
    watched_[&document].count.reset();
    index_.reset();
    tooSlow_.clear();
    // Rows or columns put in or taken out: the place no longer names the cell matched.
    if (flags & DocumentChange::Counts && current_ && current_->document == &document) current_.reset();
}

void SheetFindSession::forgetCounts()
{
    for (auto& [document, watch] : watched_) watch.count.reset();
    index_.reset();
    tooSlow_.clear();
}

void SheetFindSession::forget(TwoDaDocument& document)
{
    if (auto it = watched_.find(&document); it != watched_.end()) {
        document.changes().unsubscribe(it->second.subscription);
        watched_.erase(it);
    }
    // Losing the scope document ends the search, so the next begin() restarts.
    if (scopeDocument_ == &document) {
        scopeDocument_ = nullptr;
        started_ = false;
    }
    if (from_ && from_->document == &document) from_.reset();
    if (current_ && current_->document == &document) current_.reset();
    index_.reset();
    tooSlow_.clear();
}

std::size_t SheetFindSession::countIn(TwoDaDocument& document, const SearchPump& pump)
{
    watch(document);
    std::optional<std::size_t>& count = watched_[&document].count;
    // Counted once and kept until the document, the query or the scope changes; counting may run
    // the pump.
    if (!count) count = countMatches(document.sheet(), scopeOf(&document), *matcher_, pump);
    return *count;
}

// The documents are walked as SheetSearch.h tells: the rest of the one the
// search goes on in, each next one whole (wrapping past the last tab), and
// at last the first one again up to where the search went on from.
std::optional<FindMatch> SheetFindSession::search(SearchDirection direction, bool& wrapped, const SearchPump& pump) const
{
    const std::vector<TwoDaDocument*> docs = scopeDocuments();
    if (docs.empty()) return std::nullopt;
    std::size_t k = 0;
    std::optional<CellPlace> from;
    // from_ counts only if its document is still in scope; otherwise the first document is
    // searched whole, and the loop stops after one pass.
    if (from_)
        if (auto it = std::find(docs.begin(), docs.end(), from_->document); it != docs.end()) {
            k = std::size_t(it - docs.begin());
            from = from_->place;
        }
    const std::size_t n = docs.size();
    const bool forward = direction == SearchDirection::Forward;
    for (std::size_t i = 0; i <= n; ++i) {
        if (i == n && !from) break; // the first pass looked at all of it
        // Example with n = 3 and k = 1: forward visits 1, 2, 0, then 1 again; backward visits 1,
        // 0, 2, then 1.
        const std::size_t t = forward ? (k + i) % n : (k + n - i % n) % n;
        const std::optional<SheetHit> hit =
            findInSheet(docs[t]->sheet(), scopeOf(docs[t]), *matcher_, i == 0 ? from : std::nullopt, direction, false, pump);
        if (hit) {
            // Forward with k = 1, n = 3: a match in document 0 (i = 2) has wrapped, since 1 + 2 >=
            // 3. Backward: document 0 (i = 1) has not, document 2 (i = 2) has.
            wrapped = forward ? k + i >= n : i > k;
            return FindMatch{docs[t], hit->place};
        }
    }
    return std::nullopt;
}

void SheetFindSession::number(FindResult& result, SearchDirection direction, bool continued, const SearchPump& pump)
{
    const std::vector<TwoDaDocument*> docs = scopeDocuments();
    std::size_t total = 0;
    // The total adds up every document in scope, from its cached count where there is one.
    for (TwoDaDocument* d : docs) total += countIn(*d, pump);
    result.total = total;
    std::size_t index = 0;
    // A step that goes on from the last match, over the same documents, moves the number by one
    // instead of counting.
    if (continued && index_ && indexedDocuments_ == docs) {
        if (direction == SearchDirection::Forward)
            index = result.wrapped ? 1 : *index_ + 1;
        else
            index = result.wrapped ? total : *index_ - 1;
    }
    // Without a continued index, index stays 0 and lands here; so does *index_ - 1 from 0, which
    // as an unsigned value wraps far above total.
    if (index < 1 || index > total) {
        // Counted afresh: the matches of the tabs before, then those up to the match.
        index = 0;
        for (TwoDaDocument* d : docs) {
            if (d == result.match->document) break;
            index += countIn(*d, pump);
        }
        TwoDaDocument& doc = *result.match->document;
        index += matchIndex(doc.sheet(), scopeOf(&doc), *matcher_, result.match->place, pump);
    }
    result.index = index;
    // Kept with the documents it was counted over, so a change of tabs forces a recount.
    index_ = index;
    indexedDocuments_ = docs;
}

FindResult SheetFindSession::step(SearchDirection direction, const FindOrigin& origin, const SearchPump& pump)
{
    begin(origin);
    FindResult result;
    // No matcher, or one that finds nothing, gives an empty result and no current match.
    if (!matcher_ || matcher_->findsNothing()) {
        current_.reset();
        return result;
    }
    // True only when the last step's match is still where the search goes on from; after a restart
    // current_ is empty.
    const bool continued = current_ && from_ == current_;
    bool wrapped = false;
    std::optional<FindMatch> found = search(direction, wrapped, pump);
    if (!found) {
        current_.reset();
        index_.reset();
        return result;
    }
    // Both move to the match, so the next step starts from it and counts as continued.
    current_ = from_ = found;
    result.match = found;
    result.wrapped = wrapped;
    number(result, direction, continued, pump);
    return result;
}

FindResult SheetFindSession::replace(std::string_view replacement, const FindOrigin& origin, const SearchPump& pump)
{
    begin(origin);
    if (!matcher_) return {};
    const TextReplacement replacing(*matcher_, replacement);
    // Only the match the last step showed is replaced; with none, this is just a forward step.
    if (current_) {
        TwoDaDocument& doc = *current_->document;
        const CellPlace place = current_->place;
        // No text back means the replacement leaves the cell as it was, so nothing is recorded.
        if (std::optional<Bytes> text = replaceInCell(doc.sheet(), place, replacing)) {
            Applying applying(applying_);
            {
                SheetRecorder recorder(doc.sheet(), twoda::text::kReplaceStepName);
                recorder.setCell(place.col, place.row, *text);
                doc.record(recorder.finish());
            }
            // The cell may match still ("a" made "aa"); else it leaves the
            // count, and the next match takes its number.
            if (!cellMatches(doc.sheet(), place, *matcher_)) {
                // Example: replacing match 3 of 5 so that it no longer matches leaves count 4 and
                // index 2, and the next step numbers the following match 3 of 4.
                if (std::optional<std::size_t>& count = watched_[&doc].count; count && *count > 0) --*count;
                if (index_ && *index_ > 0) --*index_;
            }
        }
    }
    // Called with shownAt_, begin() sees no move, and the step goes on from the replaced cell.
    return step(SearchDirection::Forward, shownAt_, pump);
}

ReplaceAllResult SheetFindSession::replaceAll(std::string_view replacement, const FindOrigin& origin, const SearchPump& pump)
{
    begin(origin);
    ReplaceAllResult result;
    if (!matcher_) return result;
    const TextReplacement replacing(*matcher_, replacement);
    const std::vector<TwoDaDocument*> docs = scopeDocuments();
    std::vector<std::vector<CellEdit>> edits;
    edits.reserve(docs.size());
    // Every sheet's edits are worked out before any is recorded, so an error thrown here changes
    // no tab.
    for (TwoDaDocument* d : docs) edits.push_back(replaceAllInSheet(d->sheet(), scopeOf(d), replacing, pump));
    {
        Applying applying(applying_);
        for (std::size_t i = 0; i < docs.size(); ++i) {
            if (edits[i].empty()) continue;
            {
                // One recorded step per document, holding all of its replaced cells.
                SheetRecorder recorder(docs[i]->sheet(), twoda::text::kReplaceAllStepName);
                recorder.reserveCells(edits[i].size());
                for (const CellEdit& e : edits[i]) {
                    recorder.setCell(e.col, e.row, e.text);
                    // The pump runs per cell, since recording many cells can take long.
                    if (pump) pump();
                }
                docs[i]->record(recorder.finish());
            }
            result.cells += edits[i].size();
            ++result.documents;
            std::vector<CellEdit>().swap(edits[i]); // the new texts are the sheet's now
        }
    }
    // Counts are dropped rather than adjusted, since changed() ignored these edits while applying_
    // was set.
    current_.reset();
    forgetCounts();
    return result;
}

FindMark SheetFindSession::mark(const TwoDaDocument& document, CellPlace place) const
{
    if (!matcher_ || matcher_->findsNothing()) return FindMark::None;
    // The scope rectangle limits marks only in the scope document of a started, non-AllTabs
    // search; other tabs are marked over the whole sheet.
    if (started_ && scopeKind_ != FindScope::AllTabs && &document == scopeDocument_) {
        // With no rectangle for this sheet, nothing in it is marked.
        const std::optional<CellRect> rect = scope_.in(document.sheet());
        if (!rect || !rect->contains(place)) return FindMark::None;
    }
    const auto key = std::tuple(&document, place.col, place.row);
    // A cell whose test threw before is skipped until a change, or a new query or scope, clears
    // tooSlow_.
    if (tooSlow_.count(key)) return FindMark::None;
    try {
        if (!cellMatches(document.sheet(), place, *matcher_)) return FindMark::None;
    } catch (const SearchError&) {
        tooSlow_.insert(key); // shown plain; a search names the cell
        return FindMark::None;
    }
    // The current match is told apart so the highlight can paint it stronger.
    return current_ && current_->document == &document && current_->place == place ? FindMark::Current
                                                                                    : FindMark::Match;
}
