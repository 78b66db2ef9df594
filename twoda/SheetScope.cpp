/*
 * Scopes are kept as rectangles whose far edges may stand at int's maximum, and are cut to a
 * sheet's actual size only when in() is asked.
 */
#include "SheetScope.h"

#include "Sheet.h"

#include <algorithm>
#include <limits>

namespace {

// Stands for "to the last row or column"; in() clips it.
constexpr int kToTheEdge = std::numeric_limits<int>::max();

} // namespace

SheetScope SheetScope::wholeSheet() { return SheetScope({0, 0, kToTheEdge, kToTheEdge}); }

SheetScope SheetScope::column(int col) { return SheetScope({col, 0, col, kToTheEdge}); }

SheetScope SheetScope::block(CellPlace corner, CellPlace otherCorner)
{
    // Example: corners (5,2) and (3,7) give left 3, top 2, right 5, bottom 7.
    return SheetScope({std::min(corner.col, otherCorner.col), std::min(corner.row, otherCorner.row),
                       std::max(corner.col, otherCorner.col), std::max(corner.row, otherCorner.row)});
}

std::optional<CellRect> SheetScope::in(const Sheet& sheet) const
{
    CellRect r = rect_;
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    // An empty sheet makes right -1, so left > right and nothing is returned.
    r.right = std::min(r.right, sheet.colCount() - 1);
    r.bottom = std::min(r.bottom, sheet.rowCount() - 1);
    if (r.left > r.right || r.top > r.bottom) return std::nullopt;
    return r;
}

std::optional<CellRect> dataCellsIn(const Sheet& sheet, CellRect block)
{
    std::optional<CellRect> r = SheetScope::block({block.left, block.top}, {block.right, block.bottom}).in(sheet);
    if (!r) return std::nullopt;
    // Data cells start at 1; a block lying only in the header row or label column ends with left >
    // right, giving nothing.
    r->left = std::max(r->left, 1);
    r->top = std::max(r->top, 1);
    if (r->left > r->right || r->top > r->bottom) return std::nullopt;
    return r;
}
