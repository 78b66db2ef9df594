#pragma once

#include "Bytes.h"
#include "SearchPump.h"
#include "SheetScope.h"

#include <cstddef>
#include <optional>
#include <vector>

class Sheet;
class TextMatcher;
class TextReplacement;

// Find and replace over a sheet, without a window. Matches are cells: a cell
// matches when its text holds a match of the matcher (see TextMatcher), and
// Replace changes every match in the cell. Every function may throw
// SearchError naming the cell, before anything changes, when a regular
// expression takes too long on a cell's text.
//
// Searching every open tab is a walk over their sheets: findInSheet(first,
// ..., from, direction, false), then each next sheet from its start
// (from = nothing), and at last the first sheet from its start again.

enum class SearchDirection { Forward, Backward };

struct SheetHit {
    CellPlace place;
    // The search passed the end of the scope (its start, going back) and
    // went on from the other end.
    bool wrapped = false;
};

// Whether the cell's text matches: the cheap test for highlighting the cells
// in view.
bool cellMatches(const Sheet& sheet, CellPlace place, const TextMatcher& matcher);

// The first matching cell of the scope after from in reading order (before
// it, going back), or with no from the first (last) of the scope. With wrap,
// a search that reaches the scope's end goes on from its start, up to from
// itself. Calls pump after every row.
std::optional<SheetHit> findInSheet(const Sheet& sheet, const SheetScope& scope, const TextMatcher& matcher,
                                    std::optional<CellPlace> from, SearchDirection direction, bool wrap,
                                    const SearchPump& pump = {});

// How many cells of the scope match.
std::size_t countMatches(const Sheet& sheet, const SheetScope& scope, const TextMatcher& matcher,
                         const SearchPump& pump = {});
// The place of a matching cell among the scope's matches in reading order,
// from 1 ("match 3 of 120"); 0 when the cell is not one of them.
std::size_t matchIndex(const Sheet& sheet, const SheetScope& scope, const TextMatcher& matcher, CellPlace place,
                       const SearchPump& pump = {});

// A cell's new text, which the caller applies (a Replace All as one step of
// the sheet's history).
struct CellEdit {
    int col = 0;
    int row = 0;
    Bytes text;
    bool operator==(const CellEdit&) const = default;
};

// The cell's text with every match replaced, or nothing when the cell does
// not match or its text would stay the same. Throws SearchError naming the
// cell when the code page cannot hold the replacement or the new text is
// one no cell may hold (a line break, a NUL byte: see cellTextProblem).
std::optional<Bytes> replaceInCell(const Sheet& sheet, CellPlace place, const TextReplacement& replacement);

// Every cell of the scope replaceInCell changes, in reading order, with its
// new text; nothing is applied. Throws as replaceInCell does for the first
// cell refused, so that nothing changes; an empty new text stays empty (the
// writer stores "****").
std::vector<CellEdit> replaceAllInSheet(const Sheet& sheet, const SheetScope& scope,
                                        const TextReplacement& replacement, const SearchPump& pump = {});
