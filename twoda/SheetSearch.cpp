/*
 * Finds, counts and replaces matches over the cells of a SheetScope, cut to the sheet now. Cells
 * are numbered in reading order within that rectangle and walked by Cells::scan, which calls the
 * pump after each row. Errors raised by the matcher or replacement are rethrown as SearchError
 * naming the cell where the search stopped. replaceAllInSheet only gathers edits; applying them to
 * the sheet is left to the caller.
 */
#include "SheetSearch.h"

#include "CellText.h"
#include "SearchErrors.h"
#include "Sheet.h"
#include "TextMatcher.h"
#include "TextFormat.h"
#include "TextReplacement.h"
#include "TwoDaTexts.h"

#include <algorithm>
#include <string>

namespace {

// The cells of a rectangle numbered in reading order from 0.
struct Cells {
    CellRect rect;

    // long long, as width times height of an int-sized sheet can pass int.
    long long count() const { return (long long)rect.width() * (rect.bottom - rect.top + 1); }
    // How many of them come before place in reading order, place included.
    long long upTo(CellPlace place) const
    {
        if (place.row < rect.top) return 0;
        if (place.row > rect.bottom) return count();
        // Example: rect left 1, top 1, width 4; place (2,3) gives (3-1)*4 + 2 = 10. A place left
        // of the rect adds 0, one right of it adds the full width.
        return (long long)(place.row - rect.top) * rect.width() + std::clamp(place.col - rect.left + 1, 0, rect.width());
    }
    CellPlace at(long long i) const { return {rect.left + int(i % rect.width()), rect.top + int(i / rect.width())}; }

    // The first cell numbered in [first, end) that passes test, going
    // forward or back; -1 when none does. Calls pump after every row.
    template <typename Test>
    long long scan(long long first, long long end, SearchDirection direction, const SearchPump& pump, Test&& test) const
    {
        // The column counted along rather than divided out: a division per
        // cell was a third of the time of a literal search.
        const long long w = rect.width();
        if (direction == SearchDirection::Forward) {
            for (long long i = first; i < end;) {
                CellPlace place = at(i);
                // Example: width 4, i = 5: the row ends at index 8, or at end if sooner.
                for (const long long rowEnd = std::min(end, (i / w + 1) * w); i < rowEnd; ++i, ++place.col)
                    if (test(place)) return i;
                // Called after each row walked, a partial one included.
                if (pump) pump();
            }
        } else {
            for (long long i = end; i > first;) {
                CellPlace place = at(i - 1);
                // i is one past the cell tested, so the row is the one holding i-1.
                for (const long long rowStart = std::max(first, (i - 1) / w * w); i > rowStart; --i, --place.col)
                    if (test(place)) return i - 1;
                if (pump) pump();
            }
        }
        return -1;
    }
};

SearchError stoppedAt(CellPlace place, const char* why)
{
    // The message names the cell's column and row and the matcher's reason.
    return SearchError(fillIn(twoda::text::kSearchStoppedAtCellText,
                                {std::to_string(place.col), std::to_string(place.row), why}));
}

} // namespace

bool cellMatches(const Sheet& sheet, CellPlace place, const TextMatcher& matcher)
{
    try {
        return matcher.matches(sheet.cell(place.col, place.row));
    } catch (const SearchError& e) {
        throw stoppedAt(place, e.what());
    }
}

std::optional<SheetHit> findInSheet(const Sheet& sheet, const SheetScope& scope, const TextMatcher& matcher,
                                    std::optional<CellPlace> from, SearchDirection direction, bool wrap,
                                    const SearchPump& pump)
{
    const std::optional<CellRect> rect = scope.in(sheet);
    // Nothing is scanned when the scope misses the sheet or the matcher can match nothing.
    if (!rect || matcher.findsNothing()) return std::nullopt;
    const Cells cells{*rect};
    const auto test = [&](CellPlace place) { return cellMatches(sheet, place, matcher); };
    // The cells before the one the search starts from, in its direction's
    // order: the first part runs from there to the end, the wrapped part
    // from the other end back to from.
    long long split = cells.upTo(from.value_or(CellPlace{-1, -1}));
    if (direction == SearchDirection::Backward) {
        // Without from, backward starts at the very end; with from inside the rect, split drops
        // from so the first part begins at the cell before it.
        if (!from) split = cells.count();
        else if (rect->contains(*from)) --split;
    }
    const bool forward = direction == SearchDirection::Forward;
    long long found = forward ? cells.scan(split, cells.count(), direction, pump, test)
                              : cells.scan(0, split, direction, pump, test);
    if (found >= 0) return SheetHit{cells.at(found), false};
    // Without from the first part already covered every cell, so there is nothing to wrap to.
    if (!wrap || !from) return std::nullopt;
    found = forward ? cells.scan(0, split, direction, pump, test) : cells.scan(split, cells.count(), direction, pump, test);
    if (found >= 0) return SheetHit{cells.at(found), true};
    return std::nullopt;
}

std::size_t countMatches(const Sheet& sheet, const SheetScope& scope, const TextMatcher& matcher, const SearchPump& pump)
{
    const std::optional<CellRect> rect = scope.in(sheet);
    if (!rect || matcher.findsNothing()) return 0;
    std::size_t count = 0;
    const Cells cells{*rect};
    // The test always answers false, so every cell is visited.
    cells.scan(0, cells.count(), SearchDirection::Forward, pump, [&](CellPlace place) {
        count += cellMatches(sheet, place, matcher) ? 1 : 0;
        return false;
    });
    return count;
}

std::size_t matchIndex(const Sheet& sheet, const SheetScope& scope, const TextMatcher& matcher, CellPlace place,
                       const SearchPump& pump)
{
    const std::optional<CellRect> rect = scope.in(sheet);
    // The result counts place itself, so it is the match's 1-based position: matches at cells 0, 4
    // and 7 with place at 7 give 3; 0 means place is no match in scope.
    if (!rect || !rect->contains(place) || !cellMatches(sheet, place, matcher)) return 0;
    std::size_t index = 0;
    const Cells cells{*rect};
    cells.scan(0, cells.upTo(place), SearchDirection::Forward, pump, [&](CellPlace p) {
        index += cellMatches(sheet, p, matcher) ? 1 : 0;
        return false;
    });
    return index;
}

std::optional<Bytes> replaceInCell(const Sheet& sheet, CellPlace place, const TextReplacement& replacement)
{
    std::optional<Bytes> replaced;
    try {
        replaced = replacement.change(sheet.cell(place.col, place.row));
    } catch (const ReplacementRefused& e) {
        // A refusal is reported in the wording used for refused cell texts, other errors as where
        // the search stopped.
        throw SearchError(cellRefusalText(place.col, place.row, e.what()));
    } catch (const SearchError& e) {
        throw stoppedAt(place, e.what());
    }
    // The new text gets the same check as pasted text, so a replacement cannot produce a text no
    // cell may hold.
    if (replaced)
        if (std::optional<std::string_view> problem = cellTextProblem(*replaced))
            throw SearchError(cellRefusalText(place.col, place.row, *problem));
    return replaced;
}

std::vector<CellEdit> replaceAllInSheet(const Sheet& sheet, const SheetScope& scope, const TextReplacement& replacement,
                                        const SearchPump& pump)
{
    std::vector<CellEdit> edits;
    const std::optional<CellRect> rect = scope.in(sheet);
    if (!rect || replacement.matcher().findsNothing()) return edits;
    const Cells cells{*rect};
    cells.scan(0, cells.count(), SearchDirection::Forward, pump, [&](CellPlace place) {
        // The first error thrown ends the whole replace with no edits returned.
        if (std::optional<Bytes> text = replaceInCell(sheet, place, replacement))
            edits.push_back({place.col, place.row, std::move(*text)});
        return false;
    });
    return edits;
}
