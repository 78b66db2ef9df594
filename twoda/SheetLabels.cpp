#include "SheetLabels.h"

#include "Sheet.h"
#include "SheetStep.h"

#include <algorithm>

void renumberLabels(SheetRecorder& rec, int row)
{
    const int rows = rec.sheet().rowCount();
    for (int r = std::max(row, 1); r < rows; ++r) rec.changeCell(0, r, rec.numberHandle(r - 1));
}

std::optional<int> rowLabelled(const Sheet& sheet, BytesView label)
{
    for (int r = 1; r < sheet.rowCount(); ++r)
        if (sheet.cell(0, r) == label) return r;
    return std::nullopt;
}
