/*
 * Relabels data rows with their numbers once rows moved, and finds a row by its label.
 */
#include "SheetLabels.h"

#include "Sheet.h"
#include "SheetStep.h"

#include <algorithm>

void renumberLabels(SheetRecorder& rec, int row, RowsWere rows)
{
    const int count = rec.sheet().rowCount();
    // Keeps header row 0 unchanged even when row is 0.
    const int first = std::max(row, 1);
    if (rows == RowsWere::Reordered) {
        // changeCell leaves out labels that are already right. The shifted case below writes every
        // label after reserving room.
        for (int r = first; r < count; ++r) rec.changeCell(0, r, rec.numberHandle(r - 1));
        return;
    }
    if (first < count) rec.reserveCells(std::size_t(count - first));
    for (int r = first; r < count; ++r) rec.setCellHandle(0, r, rec.numberHandle(r - 1));
}

std::optional<int> rowLabelled(const Sheet& sheet, BytesView label)
{
    for (int r = 1; r < sheet.rowCount(); ++r)
        if (sheet.cell(0, r) == label) return r;
    return std::nullopt;
}
