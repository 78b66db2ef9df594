#include "StrRefUses.h"

#include "StrRefColumns.h"

#include <algorithm>
#include <string>

namespace {

// Whether a cell holds strRef as lookUpStrRef reads StrRef cells (decimal
// digits, leading zeros allowed): its last digits are the number's, any
// before them zeros. A cell
// shorter than the number is passed over on its length, which the sheet
// keeps beside the text's address, without reading the text: a search of
// 600,000 cells is mostly the wait for their texts to come from memory.
bool holdsNumber(BytesView cell, std::string_view digits)
{
    if (cell.size() < digits.size()) return false;
    const std::size_t zeros = cell.size() - digits.size();
    return cell.substr(zeros) == digits &&
           std::all_of(cell.begin(), cell.begin() + std::ptrdiff_t(zeros), [](char c) { return c == '0'; });
}

} // namespace

std::vector<StrRefUse> findStrRefUses(std::span<const Sheet* const> sheets, const StrRefColumns& columns,
                                      std::uint64_t strRef, const std::function<void()>& afterRow)
{
    std::vector<StrRefUse> uses;
    const std::string digits = std::to_string(strRef);
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const Sheet& sheet = *sheets[s];
        const std::vector<int> marked = columns.columnsOf(sheet);
        if (marked.empty()) continue;
        for (int row = 1; row < sheet.rowCount(); ++row) {
            for (int col : marked)
                if (col < sheet.colCount() && holdsNumber(sheet.cell(col, row), digits)) uses.push_back({s, col, row});
            if (afterRow) afterRow();
        }
    }
    return uses;
}
