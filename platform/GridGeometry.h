#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Where the grid's cells lie in its viewport and how far the view scrolls:
// plain arithmetic on the counts, the sizes and the scroll position, apart
// from painting and input.
//
// All rows have one height; a column has the default width unless it was
// given its own. A grid line adds one pixel after each cell, so a row takes
// rowPitch() pixels and a column colPitch(). Frozen rows and columns (the
// fixed counts) come first and stay in place; the rest scrolls by whole rows
// and columns, topRow() and leftCol() being the first unfrozen ones in view.
// Nothing here is per row, and pixel sums are 64-bit: a model of millions of
// rows (or a great many frozen ones) goes far past 2^31 pixels.
class GridGeometry {
public:
    struct Counts {
        int rows = 0;
        int cols = 0;
        // At most rows and cols.
        int fixedRows = 0;
        int fixedCols = 0;
    };
    // A visible row or column: its index and where it starts in the viewport.
    struct Span {
        int index;
        int pos;
        friend bool operator==(const Span&, const Span&) = default;
    };
    struct Cell {
        int col;
        int row;
        friend bool operator==(const Cell&, const Cell&) = default;
    };
    // Viewport pixels, without the grid line after the cell.
    struct Rect {
        int x;
        int y;
        int width;
        int height;
        friend bool operator==(const Rect&, const Rect&) = default;
    };

    static constexpr int minColWidth = 1;

    // The scroll position is not clamped here: see clampScroll().
    void setCounts(const Counts& counts) { counts_ = counts; }
    const Counts& counts() const { return counts_; }
    void setViewportSize(int width, int height);
    int viewportWidth() const { return viewportWidth_; }
    int viewportHeight() const { return viewportHeight_; }
    void setGridLines(bool horizontal, bool vertical);

    // At least 1.
    void setRowHeight(int height);
    int rowHeight() const { return rowHeight_; }
    // Every column takes the new default, also those given their own width.
    void setDefaultColWidth(int width);
    int defaultColWidth() const { return defaultColWidth_; }
    // At least minColWidth; a negative column is ignored.
    void setColWidth(int col, int width);
    int colWidth(int col) const;
    // The columns from `cols` on are gone: their own widths are forgotten.
    void dropColWidthsFrom(int cols);

    std::int64_t rowPitch() const;
    std::int64_t colPitch(int col) const;
    // Pixels taken by the frozen rows / columns, grid lines included.
    std::int64_t fixedHeight() const;
    std::int64_t fixedWidth() const;

    // Unfrozen rows that fit below the frozen ones; at least 1, so that a
    // page always moves.
    int pageRows() const;
    // The highest top row / left column that still fills the view.
    int maxTopRow() const;
    int maxLeftCol() const;

    int topRow() const { return topRow_; }
    int leftCol() const { return leftCol_; }
    // Clamped into the scroll limits; false when the position stays.
    bool setTopRow(int row);
    bool setLeftCol(int col);
    // Taken as given, as the scroll bars hold it (within the limits last
    // applied to them).
    void setScrollPosition(int topRow, int leftCol);
    // Back into the scroll limits after the counts or the sizes changed.
    void clampScroll();

    // The last unfrozen column fully in view; leftCol() - 1 when none is.
    int lastFullyVisibleCol() const;
    // Unfrozen rows / columns fully in view (never counting rows past the end).
    int visibleRowCount() const;
    int visibleColCount() const;
    // Frozen ones first, then the scrolled ones that reach into the view.
    std::vector<Span> visibleCols() const;
    std::vector<Span> visibleRows() const;

    // The cell under a viewport point; a point on a grid line belongs to the
    // cell left of / above it.
    std::optional<Cell> cellAt(std::int64_t x, std::int64_t y) const;
    // Where a cell is drawn; nothing when it is not in view.
    std::optional<Rect> cellRect(int col, int row) const;

    // The top row / left column that brings a row / column just into view:
    // one above (left of) the view comes first, one below (right of) it
    // comes last; a column wider than the view comes first. Nothing when it
    // is fully in view already.
    std::optional<int> topRowShowing(int row) const;
    std::optional<int> leftColShowing(int col) const;

    // The column whose right border lies within `grip` pixels of a point in
    // the frozen rows; -1 when none does. Of equally near borders the later
    // one wins, so that a column narrower than the grip can still be widened.
    int colBorderAt(int x, int y, int grip) const;
    // The unfrozen cell a drag from `current` reaches at a viewport point:
    // the one under it inside the scrolled part, or one row / column past
    // the edge of the view the point has left, which scrolls on.
    Cell dragTarget(int x, int y, Cell current) const;

private:
    // The room for unfrozen rows below the frozen ones, less one row.
    std::int64_t rowRoom() const;

    Counts counts_;
    int viewportWidth_ = 0;
    int viewportHeight_ = 0;
    bool horizontalLines_ = false;
    bool verticalLines_ = false;
    int rowHeight_ = 24;
    int defaultColWidth_ = 64;
    std::vector<int> colWidths_; // -1 (or past the end): the default width
    int topRow_ = 0;
    int leftCol_ = 0;
};
