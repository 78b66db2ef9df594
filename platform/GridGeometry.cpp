/*
 * Lays out a grid in pixels: frozen leading rows and columns, then a scrolled part starting at
 * topRow_ and leftCol_. Rows share one height, columns take a default or their own width, and each
 * grid line adds one pixel to a pitch. setTopRow, setLeftCol and clampScroll keep the scroll
 * position where the last row and column can still come fully into view; setScrollPosition and
 * setViewportSize do not clamp. visibleCols and visibleRows list what is painted, and cellAt,
 * cellRect, colBorderAt and dragTarget map points and cells on top of them. Sums run in 64 bits
 * before results are narrowed to int.
 */
#include "GridGeometry.h"

#include <algorithm>
#include <cstdlib>

void GridGeometry::setViewportSize(int width, int height)
{
    viewportWidth_ = width;
    viewportHeight_ = height;
}

void GridGeometry::setGridLines(bool horizontal, bool vertical)
{
    horizontalLines_ = horizontal;
    verticalLines_ = vertical;
}

// ---- sizes -----------------------------------------------------------------

void GridGeometry::setRowHeight(int height)
{
    // At least 1, so rowPitch never reaches zero in the divisions below.
    rowHeight_ = std::max(1, height);
}

void GridGeometry::setDefaultColWidth(int width)
{
    // Every per-column width is dropped, so all columns take the new default.
    defaultColWidth_ = std::max(minColWidth, width);
    colWidths_.clear();
}

void GridGeometry::setColWidth(int col, int width)
{
    if (col < 0)
        return;
    if (col >= int(colWidths_.size()))
        colWidths_.resize(size_t(col) + 1, -1);
    colWidths_[size_t(col)] = std::max(minColWidth, width);
}

int GridGeometry::colWidth(int col) const
{
    if (col >= 0 && col < int(colWidths_.size()) && colWidths_[size_t(col)] >= 0)
        return colWidths_[size_t(col)];
    return defaultColWidth_;
}

void GridGeometry::dropColWidthsFrom(int cols)
{
    // Widths past the new count are forgotten, so columns that come back later start at the
    // default.
    if (int(colWidths_.size()) > cols)
        colWidths_.resize(size_t(std::max(0, cols)));
}

std::int64_t GridGeometry::rowPitch() const
{
    return std::int64_t(rowHeight_) + (horizontalLines_ ? 1 : 0);
}

std::int64_t GridGeometry::colPitch(int col) const
{
    return std::int64_t(colWidth(col)) + (verticalLines_ ? 1 : 0);
}

std::int64_t GridGeometry::fixedHeight() const
{
    return counts_.fixedRows * rowPitch();
}

std::int64_t GridGeometry::fixedWidth() const
{
    std::int64_t width = 0;
    for (int c = 0; c < counts_.fixedCols; ++c)
        width += colPitch(c);
    return width;
}

// ---- scroll limits ---------------------------------------------------------

std::int64_t GridGeometry::rowRoom() const
{
    // The height left after the frozen rows and one scrolled row; negative when not even one row
    // fits.
    return viewportHeight_ - fixedHeight() - rowHeight_;
}

int GridGeometry::pageRows() const
{
    const std::int64_t room = rowRoom();
    // Viewport 200, one frozen row of 20 with lines: room 200 - 21 - 20 = 159, 159 / 21 = 7, plus
    // the first row gives 8. At least 1 even when nothing fits.
    return room < 0 ? 1 : int(room / rowPitch() + 1);
}

int GridGeometry::maxTopRow() const
{
    // Rows 100, one frozen, page 8: the top row can go no lower than 92.
    return std::max(counts_.fixedRows, counts_.rows - pageRows());
}

int GridGeometry::maxLeftCol() const
{
    // The leftmost column from which the last one still shows fully.
    const std::int64_t room = viewportWidth_ - fixedWidth();
    std::int64_t used = 0;
    // When not even the last column fits, left stays on it. Its own width is tested first and its
    // line added only after, since the last column's line need not show.
    int left = counts_.cols - 1;
    for (int c = counts_.cols - 1; c >= counts_.fixedCols; --c) {
        used += colWidth(c);
        if (used > room)
            break;
        left = c;
        used += colPitch(c) - colWidth(c);
    }
    return std::max(counts_.fixedCols, left);
}

bool GridGeometry::setTopRow(int row)
{
    // maxTopRow is never below fixedRows, so the clamp's bounds hold; false tells the caller
    // nothing moved.
    const int top = std::clamp(row, counts_.fixedRows, maxTopRow());
    if (top == topRow_)
        return false;
    topRow_ = top;
    return true;
}

bool GridGeometry::setLeftCol(int col)
{
    const int left = std::clamp(col, counts_.fixedCols, maxLeftCol());
    if (left == leftCol_)
        return false;
    leftCol_ = left;
    return true;
}

void GridGeometry::setScrollPosition(int topRow, int leftCol)
{
    topRow_ = topRow;
    leftCol_ = leftCol;
}

void GridGeometry::clampScroll()
{
    topRow_ = std::clamp(topRow_, counts_.fixedRows, maxTopRow());
    leftCol_ = std::clamp(leftCol_, counts_.fixedCols, maxLeftCol());
}

// ---- what is in view -------------------------------------------------------

int GridGeometry::lastFullyVisibleCol() const
{
    std::int64_t x = fixedWidth();
    int last = leftCol_ - 1;
    for (int c = leftCol_; c < counts_.cols; ++c) {
        // A column counts only when its whole width fits, its line may fall outside; none fitting
        // gives leftCol_ - 1.
        if (x + colWidth(c) > viewportWidth_)
            break;
        last = c;
        x += colPitch(c);
    }
    return last;
}

int GridGeometry::visibleRowCount() const
{
    if (counts_.fixedRows >= counts_.rows)
        return 0;
    const std::int64_t room = rowRoom();
    // Like pageRows but zero when no row fits, and never more than the rows left from topRow_.
    const std::int64_t fully = room < 0 ? 0 : room / rowPitch() + 1;
    return int(std::min<std::int64_t>(fully, counts_.rows - topRow_));
}

int GridGeometry::visibleColCount() const
{
    return std::max(0, lastFullyVisibleCol() - leftCol_ + 1);
}

std::vector<GridGeometry::Span> GridGeometry::visibleCols() const
{
    std::vector<Span> cols;
    std::int64_t x = 0;
    // The last span may be cut off: a column is listed as long as it starts left of the edge.
    for (int c = 0; c < counts_.fixedCols && x < viewportWidth_; x += colPitch(c), ++c)
        cols.push_back({c, int(x)});
    for (int c = leftCol_; c < counts_.cols && x < viewportWidth_; x += colPitch(c), ++c)
        cols.push_back({c, int(x)});
    return cols;
}

std::vector<GridGeometry::Span> GridGeometry::visibleRows() const
{
    std::vector<Span> rows;
    const std::int64_t pitch = rowPitch();
    std::int64_t y = 0;
    for (int r = 0; r < counts_.fixedRows && y < viewportHeight_; y += pitch, ++r)
        rows.push_back({r, int(y)});
    for (int r = topRow_; r < counts_.rows && y < viewportHeight_; y += pitch, ++r)
        rows.push_back({r, int(y)});
    return rows;
}

std::optional<GridGeometry::Cell> GridGeometry::cellAt(std::int64_t x, std::int64_t y) const
{
    const std::vector<Span> cols = visibleCols();
    for (const Span& r : visibleRows()) {
        // The hit test uses the pitch, so a point on the line below or right of a cell belongs to
        // that cell.
        if (y < r.pos || y >= r.pos + rowPitch())
            continue;
        for (const Span& c : cols) {
            if (x >= c.pos && x < c.pos + colPitch(c.index))
                return Cell{c.index, r.index};
        }
    }
    return std::nullopt;
}

std::optional<GridGeometry::Rect> GridGeometry::cellRect(int col, int row) const
{
    if (col < 0 || row < 0 || col >= counts_.cols || row >= counts_.rows)
        return std::nullopt;
    std::int64_t x;
    if (col < counts_.fixedCols) {
        x = 0;
        for (int c = 0; c < col; ++c)
            x += colPitch(c);
    } else if (col >= leftCol_) {
        x = fixedWidth();
        // The sum stops once it passes the edge; the test below then rejects a column that starts
        // outside the view.
        for (int c = leftCol_; c < col && x < viewportWidth_; ++c)
            x += colPitch(c);
    } else {
        return std::nullopt;
    }
    std::int64_t y;
    if (row < counts_.fixedRows)
        y = row * rowPitch();
    else if (row >= topRow_)
        y = fixedHeight() + (row - topRow_) * rowPitch();
    else
        return std::nullopt;
    // A cell only partly in view keeps its full width and height; only one starting outside is
    // rejected.
    if (x >= viewportWidth_ || y >= viewportHeight_)
        return std::nullopt;
    return Rect{int(x), int(y), colWidth(col), rowHeight_};
}

// ---- scrolling into view ---------------------------------------------------

std::optional<int> GridGeometry::topRowShowing(int row) const
{
    const int page = pageRows();
    if (row < topRow_)
        return row;
    // A row below the page becomes its last row: top 10, page 8, row 20 gives a top of 13, showing
    // 13 to 20.
    if (row >= std::int64_t(topRow_) + page)
        return row - page + 1;
    return std::nullopt;
}

std::optional<int> GridGeometry::leftColShowing(int col) const
{
    if (col < leftCol_)
        return col;
    if (col <= lastFullyVisibleCol())
        return std::nullopt;
    // The leftmost first column that still shows col fully (col itself when
    // it is wider than the view).
    const std::int64_t room = viewportWidth_ - fixedWidth();
    int left = col;
    // col's width counts bare, and each column to its left adds its pitch, since its line lies
    // between it and col.
    std::int64_t used = colWidth(col);
    for (int c = col - 1; c >= counts_.fixedCols; --c) {
        used += colPitch(c);
        if (used > room)
            break;
        left = c;
    }
    return left;
}

// ---- mouse -----------------------------------------------------------------

int GridGeometry::colBorderAt(int x, int y, int grip) const
{
    // A column border can be grabbed only within the frozen rows.
    if (y < 0 || y >= fixedHeight())
        return -1;
    int best = -1;
    // Starting just past grip and taking equal distances keeps the rightmost of equally near
    // borders; none within grip gives -1.
    std::int64_t bestDistance = std::int64_t(grip) + 1;
    for (const Span& c : visibleCols()) {
        const std::int64_t distance = std::abs(x - (std::int64_t(c.pos) + colWidth(c.index)));
        if (distance <= bestDistance) {
            best = c.index;
            bestDistance = distance;
        }
    }
    return bestDistance <= grip ? best : -1;
}

GridGeometry::Cell GridGeometry::dragTarget(int x, int y, Cell current) const
{
    const std::int64_t top = fixedHeight();
    const std::int64_t left = fixedWidth();
    // A point outside the scrolled part is taken at its nearest edge.
    const std::int64_t insideX = std::clamp<std::int64_t>(x, left, std::max<std::int64_t>(left, viewportWidth_ - 1));
    const std::int64_t insideY = std::clamp<std::int64_t>(y, top, std::max<std::int64_t>(top, viewportHeight_ - 1));
    Cell cell = current;
    if (const std::optional<Cell> under = cellAt(insideX, insideY))
        cell = *under;
    // Past the bottom the drag reaches one row beyond the page (top 10, page 8 gives 18), above
    // the scrolled part one row above topRow_; columns go the same way.
    if (y >= viewportHeight_)
        cell.row = int(std::min<std::int64_t>(counts_.rows - 1, std::int64_t(topRow_) + pageRows()));
    else if (y < top)
        cell.row = topRow_ - 1;
    if (x >= viewportWidth_)
        cell.col = std::min(counts_.cols - 1, lastFullyVisibleCol() + 1);
    else if (x < left)
        cell.col = leftCol_ - 1;
    // Keeps the target out of frozen cells, as leftCol_ - 1 or topRow_ - 1 can land there.
    cell.col = std::max(cell.col, counts_.fixedCols);
    cell.row = std::max(cell.row, counts_.fixedRows);
    return cell;
}
