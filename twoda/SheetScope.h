#pragma once

#include <optional>

class Sheet;

// A cell of a sheet, counted as the sheet counts: row 0 the header row,
// column 0 the labels.
struct CellPlace {
    int col = 0;
    int row = 0;
    bool operator==(const CellPlace&) const = default;
};

// The cells of a sheet between two corners, both included.
struct CellRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left + 1; }
    bool contains(CellPlace p) const { return p.col >= left && p.col <= right && p.row >= top && p.row <= bottom; }
    bool operator==(const CellRect&) const = default;
};

// The data cells of a block (its corners in any order): those below the
// header row and right of the label column that the sheet has. The editing
// commands on a selection act on these alone, so that the header row and the
// labels are never blanked, filled or deleted by them. Nothing when the block
// has none.
std::optional<CellRect> dataCellsIn(const Sheet& sheet, CellRect block);

// The cells a search covers: the whole sheet (header row, labels and frozen
// cells included), one column (its name included) or a block fixed when the
// search starts, so that moving to a match does not change it. A search goes
// through them in reading order: row by row from the top, each row from the
// left.
class SheetScope {
public:
    static SheetScope wholeSheet();
    static SheetScope column(int col);
    // The corners in any order.
    static SheetScope block(CellPlace corner, CellPlace otherCorner);

    // The cells of the scope the sheet has now (a block or column reaching
    // past the sheet's edge is cut at it); nothing when it has none of them.
    std::optional<CellRect> in(const Sheet& sheet) const;

private:
    explicit SheetScope(CellRect rect) : rect_(rect) {}
    CellRect rect_; // right and bottom may lie past any sheet
};
