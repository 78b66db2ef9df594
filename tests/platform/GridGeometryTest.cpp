/*
 * Tests GridGeometry, which maps between cell indices and pixels for a grid with frozen rows and
 * columns, a scroll position, one row height, per-column widths and optional one-pixel grid lines.
 * Each case builds its geometry from a Layout through make, so counts, sizes and scroll are set in
 * one order. The groups cover scroll limits, clamping, what is in view, hit testing, cell
 * rectangles, scrolling a cell into view, mouse borders and drag targets, and size floors. The
 * last group covers tables whose pixel sums pass 2^31 and are kept in 64-bit values.
 */
#include "GridGeometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using Cell = GridGeometry::Cell;
using Rect = GridGeometry::Rect;
using Span = GridGeometry::Span;

// gtest prints cells, rectangles and spans through these in failure messages.
void PrintTo(const Cell& c, std::ostream* os)
{
    *os << "(col " << c.col << ", row " << c.row << ")";
}

void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

void PrintTo(const Span& s, std::ostream* os)
{
    *os << s.index << "@" << s.pos;
}

namespace {

// A grid as a window sets it up. Rows are 19 pixels, columns 64 unless given
// their own width; with grid lines a row takes 20 pixels and a column 65.
struct Layout {
    // Total rows and columns, and how many of each are frozen at the start.
    GridGeometry::Counts counts;
    int width = 300;
    int height = 200;
    int rowHeight = 19;
    bool lines = true;
    std::vector<std::pair<int, int>> colWidths = {}; // (column, width)
    int topRow = -1;                                 // -1: the first unfrozen one
    int leftCol = -1;
};

// Sizes are set before the scroll position, so the position is taken against the finished layout.
// A -1 position becomes the frozen count, which is the first unfrozen index.
GridGeometry make(const Layout& l)
{
    GridGeometry g;
    g.setCounts(l.counts);
    g.setViewportSize(l.width, l.height);
    g.setRowHeight(l.rowHeight);
    // The first flag adds a pixel to each row and the second to each column (see rowPitch and
    // colPitch at the end).
    g.setGridLines(l.lines, l.lines);
    g.setDefaultColWidth(64);
    for (const auto& [col, width] : l.colWidths)
        g.setColWidth(col, width);
    g.setScrollPosition(l.topRow < 0 ? l.counts.fixedRows : l.topRow,
                        l.leftCol < 0 ? l.counts.fixedCols : l.leftCol);
    return g;
}

// Returns a changed copy. Without lines, rows take 19 pixels and columns 64.
Layout with(Layout l, int width, int height, bool lines = true)
{
    l.width = width;
    l.height = height;
    l.lines = lines;
    return l;
}

Layout withCounts(Layout l, GridGeometry::Counts counts)
{
    l.counts = counts;
    return l;
}

Layout withWidths(Layout l, std::vector<std::pair<int, int>> widths)
{
    l.colWidths = std::move(widths);
    return l;
}

// A sheet with a header row and a row-number column in a 300 x 200 view:
// 9 rows fit below the header (the 9th takes y 180..198, its line 199), and
// the last 3 columns beside the row numbers (the third takes x 195..258).
const Layout sheet{.counts = {.rows = 100, .cols = 10, .fixedRows = 1, .fixedCols = 1}};

// Two frozen rows (0..39) and a 40-pixel frozen column (0..40); rows 10, 11
// and 12 below them (40, 60, 80), columns 5, 6 and 7 fully beside it (41,
// 106, 171) and column 8 partly (236..299 in a 250-pixel view).
const Layout scrolled{.counts = {.rows = 100, .cols = 10, .fixedRows = 2, .fixedCols = 1},
                      .width = 250,
                      .height = 100,
                      .colWidths = {{0, 40}},
                      .topRow = 10,
                      .leftCol = 5};

// The same scrolled to its last row and column: rows 98 and 99 (40, 60), then
// nothing from y 80; column 9 (41..105), then nothing from x 106.
Layout atTheEnd()
{
    Layout l = scrolled;
    l.topRow = 98;
    l.leftCol = 9;
    return l;
}

// Names each instance after its case. gtest needs such names to be letters, digits and
// underscores, which is why they are written in CamelCase.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

template <typename Case>
    requires requires(const Case& c) { c.name; }
// Prints only the name of a case parameter. The constraint keeps this overload to types that have
// a name.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// ---- scroll limits ---------------------------------------------------------

struct LimitsCase {
    const char* name;
    Layout layout;
    // Unfrozen rows that fit fully below the frozen ones; at least 1.
    int pageRows;
    int maxTopRow;
    int maxLeftCol;
};

class GridGeometryScrollLimits : public ::testing::TestWithParam<LimitsCase> {};

TEST_P(GridGeometryScrollLimits, PageAndLastPositions)
{
    const LimitsCase& c = GetParam();
    const GridGeometry g = make(c.layout);
    EXPECT_EQ(g.pageRows(), c.pageRows);
    EXPECT_EQ(g.maxTopRow(), c.maxTopRow);
    EXPECT_EQ(g.maxLeftCol(), c.maxLeftCol);
}

// The last row or column needs no room for its grid line. 324 pixels leave 259 beside the row
// numbers, and 3*65+64 = 259 fits 4 columns. With 12 frozen rows (240 pixels) nothing fits, but a
// page is still 1 row. The limits never go below the frozen counts, even with no unfrozen rows. An
// empty grid fits 200/20 = 10 rows. Columns 8 and 9 at 100 pixels take 101+100 = 201 of 235, so
// column 8 can lead. A 400-pixel last column can still lead on its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridGeometryScrollLimits,
    ::testing::Values(
        LimitsCase{"HeaderRowAndColumn", sheet, 9, 91, 7},
        // 322 x 190: 8 rows and 3 columns with lines, 9 rows and 4 columns
        // without them.
        LimitsCase{"GridLinesTakeAPixel", with(sheet, 322, 190), 8, 92, 7},
        LimitsCase{"NoGridLines", with(sheet, 322, 190, false), 9, 91, 6},
        // 259 pixels beside the row numbers take 4 columns, 258 only 3.
        LimitsCase{"ColumnsJustFit", with(sheet, 324, 200), 9, 91, 6},
        LimitsCase{"FourthColumnOnePixelShort", with(sheet, 323, 200), 9, 91, 7},
        LimitsCase{"TwoRowsJustFit", with(sheet, 300, 59), 2, 98, 7},
        LimitsCase{"SecondRowOnePixelShort", with(sheet, 300, 58), 1, 99, 7},
        LimitsCase{"ViewShorterThanTheFrozenRows",
                   withCounts(sheet, {.rows = 100, .cols = 10, .fixedRows = 12, .fixedCols = 1}), 1, 99, 7},
        LimitsCase{"FewerRowsAndColumnsThanFit",
                   withCounts(sheet, {.rows = 5, .cols = 3, .fixedRows = 1, .fixedCols = 1}), 9, 1, 1},
        LimitsCase{"AllFrozen", withCounts(sheet, {.rows = 1, .cols = 1, .fixedRows = 1, .fixedCols = 1}), 9, 1, 1},
        LimitsCase{"Empty", withCounts(sheet, {}), 10, 0, 0},
        LimitsCase{"NoFrozenColumn",
                   withCounts(sheet, {.rows = 100, .cols = 10, .fixedRows = 1, .fixedCols = 0}), 9, 91, 6},
        LimitsCase{"ColumnsOfTheirOwnWidths", withWidths(sheet, {{8, 100}, {9, 100}}), 9, 91, 8},
        LimitsCase{"LastColumnWiderThanTheView", withWidths(sheet, {{9, 400}}), 9, 91, 9}),
    caseName<LimitsCase>);

// ---- scroll position -------------------------------------------------------

struct PositionCase {
    const char* name;
    int top;
    int left;
    int expectedTop;
    int expectedLeft;
};

class GridGeometryScrollPosition : public ::testing::TestWithParam<PositionCase> {};

// Scrolling starts at (10, 3). setTopRow and setLeftCol return whether the position changed.
// Values are clamped into rows [1, 91] and columns [1, 7].
TEST_P(GridGeometryScrollPosition, IsClampedIntoTheLimits)
{
    const PositionCase& c = GetParam();
    Layout l = sheet;
    l.topRow = 10;
    l.leftCol = 3;
    GridGeometry g = make(l);
    EXPECT_EQ(g.setTopRow(c.top), c.expectedTop != 10);
    EXPECT_EQ(g.setLeftCol(c.left), c.expectedLeft != 3);
    EXPECT_EQ(g.topRow(), c.expectedTop);
    EXPECT_EQ(g.leftCol(), c.expectedLeft);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridGeometryScrollPosition,
                         ::testing::Values(PositionCase{"Inside", 50, 5, 50, 5},
                                           PositionCase{"Unchanged", 10, 3, 10, 3},
                                           PositionCase{"IntoTheFrozenPart", 0, 0, 1, 1},
                                           PositionCase{"Negative", -5, -5, 1, 1},
                                           PositionCase{"LastPage", 91, 7, 91, 7},
                                           PositionCase{"PastTheLastPage", 1000, 1000, 91, 7}),
                         caseName<PositionCase>);

// 50 rows with 9 to a page give a top of at most 41. 935 pixels beside the row numbers fit columns
// 1 to 9 (8*65+64 = 584), so the left column falls back to 1.
TEST(GridGeometryScrollPosition, ClampScrollFollowsFewerRowsAndAWiderView)
{
    Layout l = sheet;
    l.topRow = 91;
    l.leftCol = 7;
    GridGeometry g = make(l);
    g.setCounts({.rows = 50, .cols = 10, .fixedRows = 1, .fixedCols = 1});
    g.setViewportSize(1000, 200);
    g.clampScroll();
    EXPECT_EQ(g.topRow(), 41);
    EXPECT_EQ(g.leftCol(), 1);
}

// ---- what is in view -------------------------------------------------------

struct SpansCase {
    const char* name;
    Layout layout;
    std::vector<Span> rows;
    std::vector<Span> cols;
    int visibleRowCount;
    int visibleColCount;
};

class GridGeometryVisibleSpans : public ::testing::TestWithParam<SpansCase> {};

// Spans list the frozen rows or columns, then the scrolled ones, as long as each starts inside the
// view. The counts take only unfrozen ones that fit fully.
TEST_P(GridGeometryVisibleSpans, FrozenFirstThenWhatReachesIntoTheView)
{
    const SpansCase& c = GetParam();
    const GridGeometry g = make(c.layout);
    EXPECT_EQ(g.visibleRows(), c.rows);
    EXPECT_EQ(g.visibleCols(), c.cols);
    EXPECT_EQ(g.visibleRowCount(), c.visibleRowCount);
    EXPECT_EQ(g.visibleColCount(), c.visibleColCount);
    // The last fully visible column is leftCol + count - 1. When none fit fully, that is one
    // before leftCol.
    EXPECT_EQ(g.lastFullyVisibleCol(), c.layout.leftCol + c.visibleColCount - 1);
}

// With nothing frozen and default widths, row 3 starts at y 0 and column 2 at x 0.
Layout nothingFrozen()
{
    Layout l = scrolled;
    l.counts.fixedRows = l.counts.fixedCols = 0;
    l.colWidths.clear();
    l.topRow = 3;
    l.leftCol = 2;
    return l;
}

// 6 frozen rows need 120 pixels of the 100, and a 300-pixel frozen column is wider than 250, so no
// unfrozen cell is in view.
Layout frozenPartFillsTheView()
{
    Layout l = scrolled;
    l.counts.fixedRows = 6;
    l.colWidths = {{0, 300}};
    return l;
}

// All rows are frozen, so no row is scrolled into view.
Layout onlyFrozenRows()
{
    Layout l = scrolled;
    l.counts.rows = 2;
    l.topRow = 2;
    return l;
}

// At 235 pixels, column 8 would start at 236 and is left out. Column 7 (171..234) still counts as
// fully visible though its line at 235 is outside. With frozen parts filling the view, only frozen
// rows starting above y 100 are listed.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridGeometryVisibleSpans,
    ::testing::Values(
        SpansCase{"Scrolled", scrolled, {{0, 0}, {1, 20}, {10, 40}, {11, 60}, {12, 80}},
                  {{0, 0}, {5, 41}, {6, 106}, {7, 171}, {8, 236}}, 3, 3},
        SpansCase{"ColumnEndsOnTheEdge", with(scrolled, 235, 100), {{0, 0}, {1, 20}, {10, 40}, {11, 60}, {12, 80}},
                  {{0, 0}, {5, 41}, {6, 106}, {7, 171}}, 3, 3},
        SpansCase{"AtTheEnd", atTheEnd(), {{0, 0}, {1, 20}, {98, 40}, {99, 60}}, {{0, 0}, {9, 41}}, 2, 1},
        SpansCase{"NothingFrozen", nothingFrozen(), {{3, 0}, {4, 20}, {5, 40}, {6, 60}, {7, 80}},
                  {{2, 0}, {3, 65}, {4, 130}, {5, 195}}, 5, 3},
        SpansCase{"FrozenPartFillsTheView", frozenPartFillsTheView(), {{0, 0}, {1, 20}, {2, 40}, {3, 60}, {4, 80}},
                  {{0, 0}}, 0, 0},
        SpansCase{"OnlyFrozenRows", onlyFrozenRows(), {{0, 0}, {1, 20}},
                  {{0, 0}, {5, 41}, {6, 106}, {7, 171}, {8, 236}}, 0, 3}),
    caseName<SpansCase>);

// ---- cell at a point -------------------------------------------------------

struct CellAtCase {
    const char* name;
    Layout layout;
    int x;
    int y;
    std::optional<Cell> cell;
};

class GridGeometryCellAt : public ::testing::TestWithParam<CellAtCase> {};

TEST_P(GridGeometryCellAt, FindsTheCellUnderAPoint)
{
    const CellAtCase& c = GetParam();
    // A grid-line pixel belongs to the cell left of it or above it. A point past the last row or
    // column, or left of or above the view, gives no cell.
    EXPECT_EQ(make(c.layout).cellAt(c.x, c.y), c.cell);
}

// In scrolled, column 0 is 40 wide, so x 40 is its line and 41 starts column 5. Row 10 spans
// 40..58 with its line at 59. (249, 99) is the last pixel of the view: column 8, on row 12's line.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridGeometryCellAt,
    ::testing::Values(CellAtCase{"FrozenCorner", scrolled, 5, 5, Cell{0, 0}},
                      CellAtCase{"FrozenRowOverAScrolledColumn", scrolled, 50, 25, Cell{5, 1}},
                      CellAtCase{"FrozenColumnBesideAScrolledRow", scrolled, 10, 45, Cell{0, 10}},
                      CellAtCase{"ScrolledCell", scrolled, 110, 65, Cell{6, 11}},
                      CellAtCase{"VerticalLineBelongsToTheCellOnItsLeft", scrolled, 40, 45, Cell{0, 10}},
                      CellAtCase{"PixelAfterAVerticalLine", scrolled, 41, 45, Cell{5, 10}},
                      CellAtCase{"HorizontalLineBelongsToTheCellAbove", scrolled, 50, 59, Cell{5, 10}},
                      CellAtCase{"PixelAfterAHorizontalLine", scrolled, 50, 60, Cell{5, 11}},
                      CellAtCase{"PartlyVisibleCell", scrolled, 249, 99, Cell{8, 12}},
                      CellAtCase{"BelowTheLastRow", atTheEnd(), 50, 85, std::nullopt},
                      CellAtCase{"RightOfTheLastColumn", atTheEnd(), 110, 45, std::nullopt},
                      CellAtCase{"LeftOfTheView", scrolled, -1, 45, std::nullopt},
                      CellAtCase{"AboveTheView", scrolled, 50, -1, std::nullopt}),
    caseName<CellAtCase>);

// ---- rectangle of a cell ---------------------------------------------------

struct CellRectCase {
    const char* name;
    Layout layout;
    int col;
    int row;
    std::optional<Rect> rect;
};

class GridGeometryCellRect : public ::testing::TestWithParam<CellRectCase> {};

TEST_P(GridGeometryCellRect, WhereTheCellIsDrawn)
{
    const CellRectCase& c = GetParam();
    const GridGeometry g = make(c.layout);
    // A rectangle leaves out the grid lines, so rows are 19 high. A partly visible cell keeps its
    // full width. A cell scrolled off, past the view or past the counts has none.
    EXPECT_EQ(g.cellRect(c.col, c.row), c.rect);
    // What is drawn there is found there again.
    if (c.rect) {
        // The rectangle's top-left pixel maps back to the same cell.
        EXPECT_EQ(g.cellAt(c.rect->x, c.rect->y), (Cell{c.col, c.row}));
    }
}

// In `atTheEnd` a row 100 or a column 10 would lie in the view.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridGeometryCellRect,
    ::testing::Values(CellRectCase{"FrozenCorner", scrolled, 0, 0, Rect{0, 0, 40, 19}},
                      CellRectCase{"SecondFrozenRow", scrolled, 0, 1, Rect{0, 20, 40, 19}},
                      CellRectCase{"FrozenRowOverAScrolledColumn", scrolled, 6, 1, Rect{106, 20, 64, 19}},
                      CellRectCase{"FirstScrolledCell", scrolled, 5, 10, Rect{41, 40, 64, 19}},
                      CellRectCase{"ScrolledCell", scrolled, 7, 12, Rect{171, 80, 64, 19}},
                      CellRectCase{"PartlyVisibleCellKeepsItsWidth", scrolled, 8, 11, Rect{236, 60, 64, 19}},
                      CellRectCase{"ScrolledOffAbove", scrolled, 5, 9, std::nullopt},
                      CellRectCase{"ScrolledOffLeft", scrolled, 4, 10, std::nullopt},
                      CellRectCase{"BelowTheView", scrolled, 5, 13, std::nullopt},
                      CellRectCase{"RightOfTheView", scrolled, 9, 10, std::nullopt},
                      CellRectCase{"LastCell", atTheEnd(), 9, 99, Rect{41, 60, 64, 19}},
                      CellRectCase{"NoSuchRow", atTheEnd(), 9, 100, std::nullopt},
                      CellRectCase{"NoSuchColumn", atTheEnd(), 10, 99, std::nullopt},
                      CellRectCase{"NegativeColumn", scrolled, -1, 0, std::nullopt},
                      CellRectCase{"NegativeRow", scrolled, 0, -1, std::nullopt}),
    caseName<CellRectCase>);

// ---- scrolling just into view ----------------------------------------------

struct ShowCase {
    const char* name;
    Layout layout;
    int target;
    std::optional<int> position;
};

// 210 pixels: rows 10..18 fully below the header, row 19 partly (200..218).
Layout tallSheet()
{
    Layout l = with(sheet, 300, 210);
    l.topRow = 10;
    return l;
}

class GridGeometryShowRow : public ::testing::TestWithParam<ShowCase> {};

TEST_P(GridGeometryShowRow, TopRowThatShowsTheRow)
{
    // No position when the row is already fully visible. Otherwise the top row is chosen so the
    // row becomes the last full one (below) or the top one (above).
    EXPECT_EQ(make(GetParam().layout).topRowShowing(GetParam().target), GetParam().position);
}

// Row 19 last of 9 full rows needs top 19 - 8 = 11. Row 99 gives 91 the same way.
INSTANTIATE_TEST_SUITE_P(Cases, GridGeometryShowRow,
                         ::testing::Values(ShowCase{"TopRow", tallSheet(), 10, std::nullopt},
                                           ShowCase{"InView", tallSheet(), 14, std::nullopt},
                                           ShowCase{"LastFullyVisible", tallSheet(), 18, std::nullopt},
                                           ShowCase{"PartlyVisibleBecomesTheLast", tallSheet(), 19, 11},
                                           ShowCase{"FarBelowBecomesTheLast", tallSheet(), 99, 91},
                                           ShowCase{"OneAboveBecomesTheTop", tallSheet(), 9, 9},
                                           ShowCase{"FarAboveBecomesTheTop", tallSheet(), 1, 1}),
                         caseName<ShowCase>);

// Columns 3, 4 and 5 fully beside the row numbers (65, 130, 195), column 6
// partly (260); column 8 is wider than the 235 pixels beside the row numbers.
Layout wideColumnSheet(int width = 300)
{
    Layout l = withWidths(sheet, {{8, 300}});
    l.width = width;
    l.leftCol = 3;
    return l;
}

class GridGeometryShowColumn : public ::testing::TestWithParam<ShowCase> {};

TEST_P(GridGeometryShowColumn, LeftColumnThatShowsTheColumn)
{
    EXPECT_EQ(make(GetParam().layout).leftColShowing(GetParam().target), GetParam().position);
}

// Of 235 pixels, columns 4 to 6 take 65+65+64 = 194, while 3 to 6 would need 259, so column 6 is
// shown from 4. Column 8, wider than the view, and column 9, which cannot share the view with it,
// each become the left column.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridGeometryShowColumn,
    ::testing::Values(ShowCase{"LeftColumn", wideColumnSheet(), 3, std::nullopt},
                      ShowCase{"LastFullyVisible", wideColumnSheet(), 5, std::nullopt},
                      ShowCase{"PartlyVisibleBecomesTheLast", wideColumnSheet(), 6, 4},
                      ShowCase{"FarRightBecomesTheLast", wideColumnSheet(), 7, 5},
                      // 259 pixels beside the row numbers: columns 4 to 7 fill them.
                      ShowCase{"ExactFitBecomesTheLast", wideColumnSheet(324), 7, 4},
                      ShowCase{"LeftOfTheViewBecomesTheFirst", wideColumnSheet(), 1, 1},
                      ShowCase{"WiderThanTheViewBecomesTheFirst", wideColumnSheet(), 8, 8},
                      ShowCase{"BesideAWideColumnBecomesTheFirst", wideColumnSheet(), 9, 9}),
    caseName<ShowCase>);

TEST(GridGeometry, AColumnWiderThanTheView)
{
    Layout l = withWidths(sheet, {{8, 300}});
    l.leftCol = 8;
    const GridGeometry g = make(l);
    // It starts the view and is cut off; no column is fully in view, yet it
    // is drawn, found and stays where it is when it is to be shown.
    EXPECT_EQ(g.visibleCols(), (std::vector<Span>{{0, 0}, {8, 65}}));
    EXPECT_EQ(g.visibleColCount(), 0);
    EXPECT_EQ(g.cellRect(8, 1), (Rect{65, 20, 300, 19}));
    EXPECT_EQ(g.cellAt(299, 25), (Cell{8, 1}));
    EXPECT_EQ(g.leftColShowing(8), 8);
    EXPECT_EQ(g.leftColShowing(9), 9);
    // Column 9 fits beside the row numbers on its own.
    EXPECT_EQ(g.maxLeftCol(), 9);
}

// ---- the mouse -------------------------------------------------------------

struct BorderCase {
    // Column whose right border was hit, or -1 for none.
    const char* name;
    int x;
    int y;
    int col;
};

// No frozen column; column 1 is one pixel wide. Right borders: column 0 at
// 64, column 1 at 66, column 2 at 131, column 3 at 196; the frozen row takes
// y 0..19 with its line.
class GridGeometryColumnBorder : public ::testing::TestWithParam<BorderCase> {};

TEST_P(GridGeometryColumnBorder, WithinTheGripOfABorderInTheFrozenRows)
{
    const BorderCase& c = GetParam();
    Layout l = withCounts(sheet, {.rows = 100, .cols = 10, .fixedRows = 1, .fixedCols = 0});
    l.colWidths = {{1, 1}};
    // The third argument is the grip: up to 2 pixels on either side of a border count.
    EXPECT_EQ(make(l).colBorderAt(c.x, c.y, 2), c.col);
}

// 65 is 1 pixel from column 0's border (64) and 1 pixel from column 1's border (66): the tie goes
// to column 1. 64 lies on column 0's border and 2 pixels from column 1's, so column 0 wins. Only
// the frozen rows, y 0..19, take part.
INSTANTIATE_TEST_SUITE_P(Cases, GridGeometryColumnBorder,
                         ::testing::Values(BorderCase{"OnTheBorder", 131, 5, 2},
                                           BorderCase{"GripBefore", 129, 5, 2},
                                           BorderCase{"GripAfter", 133, 5, 2},
                                           BorderCase{"PastTheGripBefore", 128, 5, -1},
                                           BorderCase{"PastTheGripAfter", 134, 5, -1},
                                           BorderCase{"TieGoesToTheLaterColumn", 65, 5, 1},
                                           BorderCase{"NearerBorderWins", 64, 5, 0},
                                           BorderCase{"OnTheFrozenRowsLine", 131, 19, 2},
                                           BorderCase{"BelowTheFrozenRows", 131, 20, -1},
                                           BorderCase{"AboveTheView", 131, -1, -1}),
                         caseName<BorderCase>);

struct DragCase {
    const char* name;
    Layout layout;
    int x;
    int y;
    // Kept as the target when the point lies inside the view but on no cell.
    Cell current;
    Cell target;
};

// In `scrolled` 3 rows fit (10, 11, 12) and column 7 is the last fully
// visible one.
class GridGeometryDragTarget : public ::testing::TestWithParam<DragCase> {};

// Past an edge, the target is one step beyond the last fully visible row or column, or one before
// the top or left one. It never leaves the unfrozen cells of the grid.
TEST_P(GridGeometryDragTarget, CellUnderThePointOrOnePastTheEdge)
{
    const DragCase& c = GetParam();
    EXPECT_EQ(make(c.layout).dragTarget(c.x, c.y, c.current), c.target);
}

// Scrolled to the first unfrozen row and column, so no step back into the frozen part is left.
Layout scrolledToTheStart()
{
    Layout l = scrolled;
    l.topRow = 2;
    l.leftCol = 1;
    return l;
}

// Below the view, the last full row 12 gives 13. Up into the frozen rows, top row 10 gives 9. At
// width 236 the last pixel is column 7's line, so column 7 is the last full one and the target is
// 8, with the row taken from y 65. In the corner at the start, both steps back would be frozen, so
// the target stays at (1, 2). At the end there is no row 100 or column 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridGeometryDragTarget,
    ::testing::Values(DragCase{"OverACell", scrolled, 175, 45, {6, 11}, {7, 10}},
                      DragCase{"BelowTheView", scrolled, 175, 100, {6, 11}, {7, 13}},
                      DragCase{"FarBelowTheView", scrolled, 110, 5000, {6, 11}, {6, 13}},
                      DragCase{"UpIntoTheFrozenRows", scrolled, 110, 30, {6, 11}, {6, 9}},
                      DragCase{"RightOfTheView", scrolled, 260, 65, {6, 11}, {8, 11}},
                      // The row comes from the last pixel inside the view.
                      DragCase{"RightOfAViewEndingOnALine", with(scrolled, 236, 100), 300, 65, {6, 12}, {8, 11}},
                      DragCase{"LeftIntoTheFrozenColumn", scrolled, 20, 65, {6, 11}, {4, 11}},
                      DragCase{"PastTheCornerAtTheStart", scrolledToTheStart(), 20, 30, {3, 5}, {1, 2}},
                      DragCase{"BelowTheViewAtTheEnd", atTheEnd(), 50, 100, {9, 98}, {9, 99}},
                      DragCase{"RightOfTheViewAtTheEnd", atTheEnd(), 260, 45, {6, 98}, {9, 98}},
                      DragCase{"PastTheLastRowInsideTheView", atTheEnd(), 50, 85, {9, 98}, {9, 98}}),
    caseName<DragCase>);

// ---- sizes -----------------------------------------------------------------

TEST(GridGeometry, SizesHaveTheirFloorsAndOwnWidthsGoWithTheirColumns)
{
    // A zero row height is raised to 1. A zero width is raised to minColWidth. A negative column
    // keeps no width of its own.
    GridGeometry g;
    g.setRowHeight(0);
    EXPECT_EQ(g.rowHeight(), 1);
    g.setDefaultColWidth(50);
    g.setColWidth(2, 0);
    g.setColWidth(4, 120);
    g.setColWidth(-1, 99);
    EXPECT_EQ(g.colWidth(-1), 50);
    EXPECT_EQ(g.colWidth(2), GridGeometry::minColWidth);
    EXPECT_EQ(g.colWidth(3), 50);
    EXPECT_EQ(g.colWidth(4), 120);
    EXPECT_EQ(g.colWidth(5), 50);

    // Columns that are gone lose their widths; a column made again is new.
    g.dropColWidthsFrom(4);
    EXPECT_EQ(g.colWidth(2), GridGeometry::minColWidth);
    EXPECT_EQ(g.colWidth(4), 50);

    // A new default is every column's.
    g.setDefaultColWidth(70);
    EXPECT_EQ(g.colWidth(2), 70);

    // Without row lines, a row takes just its height, 1. With column lines, column 2 takes 70 + 1
    // = 71.
    g.setGridLines(false, true);
    EXPECT_EQ(g.rowPitch(), 1);
    EXPECT_EQ(g.colPitch(2), 71);
}

// ---- large tables ----------------------------------------------------------

// A talk table of 16,777,216 entries under a header row, in an 800 x 600 view:
// 29 rows fit below the header (20 + 28 * 20 + 19 = 599).
constexpr int lastEntry = 16777216;
// Rows hold the header plus entries 0 to 16,777,216, so the last row index is lastEntry.
const Layout talkTable{.counts = {.rows = lastEntry + 1, .cols = 4, .fixedRows = 1, .fixedCols = 0},
                       .width = 800,
                       .height = 600};

TEST(GridGeometry, SixteenMillionRows)
{
    // maxTopRow is 16,777,217 rows minus 29 to a page.
    GridGeometry g = make(talkTable);
    EXPECT_EQ(g.pageRows(), 29);
    EXPECT_EQ(g.maxTopRow(), lastEntry - 28);
    EXPECT_EQ(g.cellRect(0, lastEntry), std::nullopt);

    EXPECT_EQ(g.topRowShowing(lastEntry), lastEntry - 28);
    EXPECT_TRUE(g.setTopRow(lastEntry));
    EXPECT_EQ(g.topRow(), lastEntry - 28);
    // With the last entry as the 29th row, it starts at 20 + 28 * 20 = 580. Pixel 599 is its line
    // and still belongs to it.
    EXPECT_EQ(g.cellRect(0, lastEntry), (Rect{0, 580, 64, 19}));
    EXPECT_EQ(g.cellAt(10, 599), (Cell{0, lastEntry}));
    EXPECT_EQ(g.visibleRowCount(), 29);
    EXPECT_EQ(g.visibleRows().size(), 30u);
    EXPECT_EQ(g.visibleRows().back(), (Span{lastEntry, 580}));
    // Below the view, the target is held at the last row, since there is none past it.
    EXPECT_EQ(g.dragTarget(10, 700, {0, lastEntry - 10}), (Cell{0, lastEntry}));
    EXPECT_EQ(g.topRowShowing(1), 1);
}

// Pixel sums that pass 2^31 must not wrap into the view.
TEST(GridGeometry, RowsFarBelowTheViewStayOutOfIt)
{
    Layout l = talkTable;
    l.rowHeight = 200;
    const GridGeometry g = make(l);
    // Row 16,777,216 would start 201 * 16,777,216 pixels down.
    EXPECT_EQ(g.cellRect(0, lastEntry), std::nullopt);
    // With 201-pixel pitch, row 1 starts at 201 and row 2 at 402.
    EXPECT_EQ(g.cellRect(0, 2), (Rect{0, 402, 64, 200}));
}

TEST(GridGeometry, FrozenRowsTallerThan2To31Pixels)
{
    Layout l = talkTable;
    l.rowHeight = 200;
    l.counts.fixedRows = 16000000;
    const GridGeometry g = make(l);
    // 16,000,000 * 201 = 3,216,000,000 pixels, past 2^31, held in 64 bits.
    EXPECT_EQ(g.fixedHeight(), 16000000LL * 201);
    EXPECT_EQ(g.pageRows(), 1);
    // No unfrozen row fits, a page is 1 row, so the last row itself can be the top.
    EXPECT_EQ(g.maxTopRow(), lastEntry);
    EXPECT_EQ(g.visibleRowCount(), 0);
    // Only frozen rows starting inside the 600 pixels are listed: 0, 201 and 402. The next would
    // start at 603.
    EXPECT_EQ(g.visibleRows(), (std::vector<Span>{{0, 0}, {1, 201}, {2, 402}}));
    EXPECT_EQ(g.cellRect(0, 16000000), std::nullopt);
}

TEST(GridGeometry, FrozenColumnsWiderThan2To31Pixels)
{
    Layout l = talkTable;
    l.counts.fixedCols = 2;
    l.colWidths = {{0, INT_MAX}, {1, INT_MAX}};
    const GridGeometry g = make(l);
    // Each column takes INT_MAX + 1 pixels with its line, so the sum is 2^32.
    EXPECT_EQ(g.fixedWidth(), 2 * (std::int64_t(INT_MAX) + 1));
    EXPECT_EQ(g.visibleCols(), (std::vector<Span>{{0, 0}}));
    EXPECT_EQ(g.visibleColCount(), 0);
    // As with rows, nothing fits beside the frozen columns, so the last column, 3, can lead.
    EXPECT_EQ(g.maxLeftCol(), 3);
    EXPECT_EQ(g.cellRect(2, 1), std::nullopt);
    // Column 0's border lies near INT_MAX, far from x 5.
    EXPECT_EQ(g.colBorderAt(5, 5, 2), -1);
}

} // namespace
