/*
 * Stores which line each row came from as runs: a new run is added only when a row's line is not
 * the one the last run leads to. Rows are noted in order, so the runs stay sorted by both row and
 * line, and both lookups search them by halves.
 */
#include "TwoDaReadNotes.h"

#include <algorithm>
#include <climits>

std::size_t TwoDaReadNotes::lineOfRow(int row) const
{
    auto after = std::upper_bound(runs_.begin(), runs_.end(), row, [](int r, const Run& run) { return r < run.row; });
    if (after == runs_.begin()) return 0;
    const Run& run = *(after - 1);
    return run.line + static_cast<std::size_t>(row - run.row);
}

int TwoDaReadNotes::rowAtLine(std::size_t line) const
{
    auto after = std::upper_bound(runs_.begin(), runs_.end(), line,
                                  [](std::size_t l, const Run& run) { return l < run.line; });
    if (after == runs_.begin()) return -1;
    const Run& run = *(after - 1);
    const std::size_t row = std::size_t(run.row) + (line - run.line);
    // Past its run's last row the line was left out: the row above it.
    if (after != runs_.end() && row >= std::size_t(after->row)) return after->row - 1;
    return int(std::min<std::size_t>(row, std::size_t(INT_MAX)));
}

void TwoDaReadNotes::noteRow(int row, std::size_t line)
{
    if (!runs_.empty()) {
        const Run& last = runs_.back();
        if (last.line + static_cast<std::size_t>(row - last.row) == line) return;
    }
    runs_.push_back({row, line});
}
