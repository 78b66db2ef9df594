#pragma once

#include "Sheet.h"
#include "StrRefCell.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class StrRefColumns;

// Calls each(col, row, strRef) for every cell of the given columns in rows
// [first, end) below the header row that holds a StrRef (decimal digits,
// see StrRefCell), row after row, each row left to right. Columns and rows
// outside the sheet are skipped.
template <typename Each>
void forEachStrRef(const Sheet& sheet, const std::vector<int>& columns, int first, int end, Each&& each)
{
    end = std::min(end, sheet.rowCount());
    for (int row = std::max(first, 1); row < end; ++row)
        for (int col : columns) {
            if (col >= sheet.colCount()) continue;
            const StrRefCell ref = lookUpStrRef(sheet.cell(col, row));
            if (ref.kind == StrRefCell::Kind::Number) each(col, row, ref.strRef);
        }
}

// A cell that refers to a talk table entry: the sheet (its place in the
// list searched), the column and the row.
struct StrRefUse {
    std::size_t sheet = 0;
    int col = 0;
    int row = 0;
    bool operator==(const StrRefUse&) const = default;
};

// Every cell of the sheets' marked columns that refers to entry strRef, in
// the sheets' order, row after row. afterRow runs after each row, so that a
// window can let its messages run: the sheets may not change shape meanwhile
// (their texts may), since the rows are counted as they come.
std::vector<StrRefUse> findStrRefUses(std::span<const Sheet* const> sheets, const StrRefColumns& columns,
                                      std::uint64_t strRef, const std::function<void()>& afterRow = {});
