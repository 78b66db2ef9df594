#include "TwoDaReadNotes.h"

#include <algorithm>

std::size_t TwoDaReadNotes::lineOfRow(int row) const
{
    auto after = std::upper_bound(runs_.begin(), runs_.end(), row, [](int r, const Run& run) { return r < run.row; });
    if (after == runs_.begin()) return 0;
    const Run& run = *(after - 1);
    return run.line + static_cast<std::size_t>(row - run.row);
}

void TwoDaReadNotes::noteRow(int row, std::size_t line)
{
    if (!runs_.empty()) {
        const Run& last = runs_.back();
        if (last.line + static_cast<std::size_t>(row - last.row) == line) return;
    }
    runs_.push_back({row, line});
}
