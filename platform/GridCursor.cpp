/*
 * Keeps the grid's current cell and the range anchor as arithmetic on the counts. With an owner
 * set, the current cell is read from it and moved through it; without one, viewCol_ and viewRow_
 * hold it. The anchor is held here in both cases. navigate only computes where a key leads, and
 * the caller then passes the cell to moveTo. fit runs after the counts change to clamp or reset
 * both cells, and setRules re-anchors when the row rule flips.
 */
#include "GridCursor.h"

#include <algorithm>

CurrentCellOwner::~CurrentCellOwner() = default;

int GridCursor::col(const Counts& counts) const
{
    // Without an owner the stored cell is returned as it is, -1 included.
    if (!owner_) return viewCol_;
    // The owner's cell counts only while an unfrozen cell exists; otherwise -1.
    return hasCells(counts) ? owner_->currentCol() : -1;
}

int GridCursor::row(const Counts& counts) const
{
    if (!owner_) return viewRow_;
    return hasCells(counts) ? owner_->currentRow() : -1;
}

void GridCursor::setRules(const Rules& rules, const Counts& counts)
{
    // Only a change of rowSelect moves anything; changing rangeSelect or tabs keeps cursor and
    // anchor.
    const bool rowSelectChanged = rules.rowSelect != rules_.rowSelect;
    rules_ = rules;
    if (!rowSelectChanged || !hasCells(counts)) return;
    // Turning whole rows on snaps a cursor of its own to the first unfrozen column; turning it off
    // leaves the column where it is.
    if (rules_.rowSelect && !owner_) viewCol_ = counts.fixedCols;
    anchorAtCurrent(counts);
}

GridRect GridCursor::selection(const Counts& counts) const
{
    if (!hasCells(counts)) return {};
    const int curCol = col(counts);
    const int curRow = row(counts);
    // With whole rows the anchor's column is ignored: fixedCols 1, cols 5, anchor row 7 and
    // current row 3 select columns 1 to 4, rows 3 to 7.
    if (rules_.rowSelect)
        return {counts.fixedCols, std::min(anchorRow_, curRow), counts.cols - 1, std::max(anchorRow_, curRow)};
    return {std::min(anchorCol_, curCol), std::min(anchorRow_, curRow), std::max(anchorCol_, curCol),
            std::max(anchorRow_, curRow)};
}

void GridCursor::reset(const Counts& counts)
{
    if (hasCells(counts) && !owner_) {
        viewCol_ = counts.fixedCols;
        viewRow_ = counts.fixedRows;
    } else {
        viewCol_ = viewRow_ = -1;
    }
    anchorAtCurrent(counts);
}

void GridCursor::anchorAtCurrent(const Counts& counts)
{
    anchorCol_ = col(counts);
    anchorRow_ = row(counts);
}

std::optional<GridCursor::Cell> GridCursor::target(int col, int row, const Counts& counts) const
{
    if (!hasCells(counts)) return std::nullopt;
    // With whole rows, a frozen column still picks its row: col is lifted before the bounds check,
    // so fixedCols 2 and (0, 5) gives (2, 5).
    if (rules_.rowSelect) col = std::max(col, counts.fixedCols);
    if (col < counts.fixedCols || col >= counts.cols || row < counts.fixedRows || row >= counts.rows)
        return std::nullopt;
    if (rules_.rowSelect) col = counts.fixedCols;
    return Cell{col, row};
}

bool GridCursor::moveTo(Cell cell, Move how, const Counts&)
{
    if (owner_) {
        // When the owner refuses, neither the current cell nor the anchor changes.
        if (!owner_->moveCurrentCell(cell.col, cell.row)) return false;
    } else {
        viewCol_ = cell.col;
        viewRow_ = cell.row;
    }
    // The anchor stays only for a Shift move under the range rule; any other move collapses the
    // selection onto the cell.
    if (how != Move::UserExtend || !rules_.rangeSelect) {
        anchorCol_ = cell.col;
        anchorRow_ = cell.row;
    }
    return true;
}

bool GridCursor::fit(const Counts& old, const Counts& now, bool fixedChanged, bool ownerMoved)
{
    // A change of the frozen counts is caught here even when the caller did not flag it.
    fixedChanged = fixedChanged || old.fixedRows != now.fixedRows || old.fixedCols != now.fixedCols;
    if (!hasCells(now)) {
        viewCol_ = viewRow_ = anchorCol_ = anchorRow_ = -1;
        return true;
    }
    // A cursor of its own still at -1, left by an empty grid, is placed on the first unfrozen cell
    // rather than clamped.
    if (fixedChanged || (!owner_ && viewRow_ < 0)) {
        if (!owner_) {
            viewCol_ = now.fixedCols;
            viewRow_ = now.fixedRows;
        }
        anchorAtCurrent(now);
        return true;
    }
    // hasCells(now) holds here, so each clamp's lower bound is at most its upper one.
    auto clampCol = [&](int c) { return std::clamp(c, now.fixedCols, now.cols - 1); };
    auto clampRow = [&](int r) { return std::clamp(r, now.fixedRows, now.rows - 1); };
    if (!owner_) {
        viewCol_ = rules_.rowSelect ? now.fixedCols : clampCol(viewCol_);
        viewRow_ = clampRow(viewRow_);
    }
    anchorCol_ = clampCol(anchorCol_);
    anchorRow_ = clampRow(anchorRow_);
    // When the owner moved its cell during the change, the anchor follows it rather than keeping
    // the clamped spot.
    if (owner_ && ownerMoved) anchorAtCurrent(now);
    return false;
}

std::optional<GridCursor::Navigation> GridCursor::navigate(Key key, bool ctrl, bool shift, const Counts& counts,
                                                           int pageRows) const
{
    const bool rowSelect = rules_.rowSelect;
    const int firstCol = counts.fixedCols;
    const int lastCol = counts.cols - 1;
    const int firstRow = counts.fixedRows;
    const int lastRow = counts.rows - 1;
    Navigation n;
    int c = col(counts);
    int r = row(counts);
    n.how = shift ? Move::UserExtend : Move::User;
    switch (key) {
    case Key::Up:
        r = std::max(firstRow, r - 1);
        break;
    case Key::Down:
        r = std::min(lastRow, r + 1);
        break;
    case Key::Left:
    case Key::Right:
        if (rowSelect) {
            n.moves = false;
            n.scrollCols = key == Key::Left ? -1 : 1;
            n.cell = {c, r};
            return n;
        }
        // Left and Right stop at the edge columns rather than wrapping.
        c = std::clamp(c + (key == Key::Left ? -1 : 1), firstCol, lastCol);
        break;
    case Key::PageDown:
    case Key::PageUp: {
        // The view and the current row move by one page together.
        const int page = key == Key::PageDown ? pageRows : -pageRows;
        // From row 5 with pageRows 8 and rows 1 to 100, PageDown gives row 13 and scrolls by 8.
        r = std::clamp(r + page, firstRow, lastRow);
        n.scrollRows = page;
        break;
    }
    case Key::Home:
        // Home goes to the row's first column; Ctrl+Home, or Home with whole rows, also goes to
        // the first row.
        if (ctrl || rowSelect) r = firstRow;
        if (!rowSelect) c = firstCol;
        break;
    case Key::End:
        if (ctrl || rowSelect) r = lastRow;
        if (!rowSelect) c = lastCol;
        break;
    case Key::Tab:
    case Key::Backtab:
        if (!rules_.tabs) return std::nullopt;
        // Tab never extends a range; Shift only turns its direction back.
        n.how = Move::User;
        if (key == Key::Tab && !shift) {
            // Past the last column Tab wraps to the first column of the next row, and from the
            // last row to the first row: columns 1 to 3, rows 1 to 9, from (3, 9) it lands on (1,
            // 1). With whole rows each Tab moves one row.
            if (rowSelect || ++c > lastCol) {
                c = firstCol;
                r = r < lastRow ? r + 1 : firstRow;
            }
        } else if (rowSelect || --c < firstCol) {
            c = lastCol;
            r = r > firstRow ? r - 1 : lastRow;
        }
        break;
    }
    if (rowSelect) c = firstCol;
    n.cell = {c, r};
    return n;
}
