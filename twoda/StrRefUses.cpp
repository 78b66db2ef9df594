#include "StrRefUses.h"

#include "StrRefColumns.h"

std::vector<StrRefUse> findStrRefUses(std::span<const Sheet* const> sheets, const StrRefColumns& columns,
                                      std::uint64_t strRef, const std::function<void()>& afterRow)
{
    std::vector<StrRefUse> uses;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const Sheet& sheet = *sheets[s];
        const std::vector<int> marked = columns.columnsOf(sheet);
        if (marked.empty()) continue;
        for (int row = 1; row < sheet.rowCount(); ++row) {
            forEachStrRef(sheet, marked, row, row + 1, [&](int col, int r, std::uint64_t n) {
                if (n == strRef) uses.push_back({s, col, r});
            });
            if (afterRow) afterRow();
        }
    }
    return uses;
}
