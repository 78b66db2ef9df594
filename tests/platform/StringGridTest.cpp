/*
 * Drives a StringGrid through synthetic key, mouse and wheel events and direct calls, then checks
 * the current cell, top row, selection, column widths, editing signals and painted pixels. The
 * GridTest fixture owns one grid at 400×300, shown and focused before each test. show() sets the
 * options first, then attaches a model and runs the event loop once. SmallModel is built as (cols,
 * rows, frozen cols, frozen rows); HugeModel has rows up to 16777216 and four columns. Tests
 * simulate a model reset by editing a model's fields and calling tellCountsChanged; two
 * parameterised suites cover column sizing and grid-line geometry.
 */
#include "StringGrid.h"
#include "GridDecoration.h"
#include "TestGridModels.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The defaults plus column sizing, whole-row selection and thumb tracking; the huge-model, wheel
// and painting tests use it.
constexpr GridOptions talkTableOptions = defaultGridOptions() | goColSizing | goRowSelect | goThumbTracking;
// Built from explicit flags rather than the defaults: lines, focus drawing, column sizing, editing
// and Tab moves, with no goRangeSelect.
constexpr GridOptions sheetOptions = GridOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine |
                                                 goDrawFocusSelected | goColSizing | goEditing | goTabs |
                                                 goThumbTracking);

// Every test gets a fresh grid; the helpers send events synchronously, so each check can follow
// its event directly.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(400, 300);
        grid.show();
        grid.activateWindow();
        // ASSERT inside SetUp ends the test if the window never becomes active, so no key test
        // runs against an unfocused grid.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
    }

    void show(GridModel& model, GridOptions options)
    {
        grid.setOptions(options);
        grid.setModel(&model);
        // Lets the scroll bars appear, as they do once the event loop runs.
        QCoreApplication::processEvents();
    }

    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(&grid, Qt::Key(k), mods);
    }

    // Builds the event by hand and sends it straight to the viewport, so the held buttons can
    // differ from the button that changed; a drag is a Move with LeftButton held.
    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Move events report no changed button; presses and releases always report the left
        // button.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, grid.viewport()->mapToGlobal(pos), button, buttons, mods);
        QCoreApplication::sendEvent(grid.viewport(), &event);
    }

    void click(int col, int row, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // cellRect is in viewport coordinates, so the cell must be on screen for the click to land
        // on it.
        const QPoint pos = grid.cellRect(col, row).center();
        mouse(QEvent::MouseButtonPress, pos, Qt::LeftButton, mods);
        mouse(QEvent::MouseButtonRelease, pos, Qt::NoButton, mods);
    }

    // x is the column and y the row; (-1, -1) means there is no current cell.
    QPoint current() const { return {grid.col(), grid.row()}; }

    StringGrid grid;
};

TEST_F(GridTest, CurrentCellStartsOnFirstUnfrozenCellAndNeverEntersFrozenCells)
{
    SmallModel model(5, 20, 1, 1);
    show(model, defaultGridOptions());
    EXPECT_EQ(current(), QPoint(1, 1));

    // These calls are refused in turn for the frozen column 0, the frozen row 0, column 5 past the
    // last column 4, and row 20 past the last row 19.
    EXPECT_FALSE(grid.setCurrentCell(0, 5));
    EXPECT_FALSE(grid.setCurrentCell(3, 0));
    EXPECT_FALSE(grid.setCurrentCell(5, 3));
    EXPECT_FALSE(grid.setCurrentCell(2, 20));
    EXPECT_EQ(current(), QPoint(1, 1));

    // Every key that moves up, left or to the start stops at (1, 1), the first unfrozen cell.
    for (int k : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Home, Qt::Key_PageUp})
        key(k);
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(current(), QPoint(1, 1));

    ASSERT_TRUE(grid.setCurrentCell(3, 6));
    // Clicks on frozen cells leave the current cell where it is.
    click(0, 6); // a frozen column
    click(3, 0); // the frozen row
    EXPECT_EQ(current(), QPoint(3, 6));
}

TEST_F(GridTest, ResetClampsCurrentCellAndNewFrozenCountsMoveItToTheFirstUnfrozenCell)
{
    SmallModel model(30, 200, 0, 1);
    show(model, defaultGridOptions());
    ASSERT_TRUE(grid.setCurrentCell(25, 150));
    ASSERT_GT(grid.topRow(), 1);
    ASSERT_GT(grid.leftCol(), 0);

    // Freezing two columns turns the current column 25 into (2, 1), and the view scrolls back so
    // its top-left is the first unfrozen cell.
    model.fixedCols_ = 2;
    model.tellCountsChanged();
    EXPECT_EQ(current(), QPoint(2, 1));
    EXPECT_EQ(grid.topRow(), 1);
    EXPECT_EQ(grid.leftCol(), 2);

    // Row 0 becomes unfrozen, so the current cell moves up to it.
    model.fixedRows_ = 0;
    model.tellCountsChanged();
    EXPECT_EQ(current(), QPoint(2, 0));

    // Counts alone only clamp.
    ASSERT_TRUE(grid.setCurrentCell(20, 100));
    // With only new counts, (20, 100) is clamped to the last cell (9, 49), and the frozen counts
    // stay the same.
    model.rows_ = 50;
    model.cols_ = 10;
    model.tellCountsChanged();
    EXPECT_EQ(current(), QPoint(9, 49));
    EXPECT_LE(grid.topRow(), 49);

    // No unfrozen row: no current cell, no selection.
    model.rows_ = 1;
    // The only row is frozen, so the grid has no current cell; the Down key and a setCurrentCell
    // call must then do nothing.
    model.fixedRows_ = 1;
    model.tellCountsChanged();
    EXPECT_EQ(current(), QPoint(-1, -1));
    EXPECT_TRUE(grid.selection().isEmpty());
    key(Qt::Key_Down);
    EXPECT_FALSE(grid.setCurrentCell(2, 0));

    // Row 1 is unfrozen again; column 2 is still the first unfrozen column because fixedCols_ is
    // 2.
    model.rows_ = 3;
    model.tellCountsChanged();
    EXPECT_EQ(current(), QPoint(2, 1));
}

TEST_F(GridTest, SetCurrentCellScrollsTheRowJustIntoView)
{
    HugeModel model;
    show(model, talkTableOptions);
    // page counts the fully visible rows; the expected tops below scroll as little as needed.
    const int page = grid.visibleRowCount();
    ASSERT_GT(page, 3);
    int selectCalls = 0;
    // The comma operator counts the call and then allows the move.
    grid.onSelectCell = [&](int, int) { return ++selectCalls, true; };

    struct Case {
        const char* what;
        int top;
        int row;
        int expectedTop;
    };
    // A row below the view becomes its bottom row, so the top is row − page + 1: for example, page
    // + 1 gives top 2. A row above becomes the top row.
    const Case cases[] = {
        {"inside the view", 1, 1 + page / 2, 1},
        {"last fully visible row", 1, page, 1},
        {"one below the view", 1, page + 1, 2},
        {"far below", 1, 9000000, 9000000 - page + 1},
        {"one above the view", 5000, 4999, 4999},
        {"far above", 9000000, 3, 3},
        {"the last row", 1, 16777216, 16777217 - page},
    };
    for (const Case& c : cases) {
        // Moves to the top row first, or to the row after it when the target is that top row, so
        // the next call is a real move.
        ASSERT_TRUE(grid.setCurrentCell(0, c.row == c.top ? c.row + 1 : c.top));
        grid.setTopRow(c.top);
        ASSERT_EQ(grid.topRow(), c.top) << c.what;
        EXPECT_TRUE(grid.setCurrentCell(0, c.row)) << c.what;
        EXPECT_EQ(grid.row(), c.row) << c.what;
        EXPECT_EQ(grid.topRow(), c.expectedTop) << c.what;
        // Whole-row selection spans all four columns, 0 to 3, of the new row.
        EXPECT_EQ(grid.selection(), (GridRect{0, c.row, 3, c.row})) << c.what;
    }

    // Already current: nothing moves and nobody is asked.
    grid.setTopRow(100);
    // The loop ended on row 16777216, so this call is a no-op: it returns true without scrolling
    // and without asking the hook.
    selectCalls = 0;
    EXPECT_TRUE(grid.setCurrentCell(0, 16777216));
    EXPECT_EQ(grid.topRow(), 100);
    EXPECT_EQ(selectCalls, 0);
}

TEST_F(GridTest, KeyboardCoversSixteenMillionRowsWithoutPerRowWork)
{
    HugeModel model;
    show(model, talkTableOptions);
    const int last = 16777216;
    const int page = grid.visibleRowCount();
    // The maximum is the largest possible top row, the one that shows the last row as the bottom
    // of the view.
    EXPECT_EQ(grid.verticalScrollBar()->maximum(), last + 1 - page);

    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        int row;
        int top;
    };
    // Page keys move the current row and the top by one page each. Down inside the view leaves the
    // top alone. Down on the last row stays put. PageUp from row 1 + page + 1 clamps the top at 1.
    const Step steps[] = {
        {Qt::Key_PageDown, Qt::NoModifier, 1 + page, 1 + page},
        {Qt::Key_Down, Qt::NoModifier, 2 + page, 1 + page},
        {Qt::Key_PageUp, Qt::NoModifier, 2, 1},
        {Qt::Key_End, Qt::ControlModifier, last, last + 1 - page},
        {Qt::Key_Down, Qt::NoModifier, last, last + 1 - page},
        {Qt::Key_PageUp, Qt::NoModifier, last - page, last + 1 - 2 * page},
        {Qt::Key_PageDown, Qt::NoModifier, last, last + 1 - page},
        {Qt::Key_Home, Qt::ControlModifier, 1, 1},
        {Qt::Key_End, Qt::NoModifier, last, last + 1 - page}, // whole rows: End goes to the last row
        {Qt::Key_Home, Qt::NoModifier, 1, 1},
    };
    for (const Step& s : steps) {
        key(s.key, s.mods);
        EXPECT_EQ(grid.row(), s.row) << "key " << std::hex << s.key;
        EXPECT_EQ(grid.topRow(), s.top) << "key " << std::hex << s.key;
        EXPECT_EQ(grid.col(), 0);
    }

    // Painting asks for the visible cells only, wherever the view is.
    for (int row : {1, 8000000, last}) {
        // Painting is measured after moving the view to the start, the middle and the end of the
        // rows.
        grid.setCurrentCell(0, row);
        model.reads = 0;
        (void)grid.grab();
        EXPECT_GT(model.reads, 0);
        // For four columns, painting may read no more than page + 2 rows of cells, however deep
        // the view is.
        EXPECT_LE(model.reads, (page + 2) * 4) << "at row " << row;
    }
}

TEST_F(GridTest, WheelScrollsWholeRowsAndLeavesTheCurrentRow)
{
    HugeModel model;
    show(model, talkTableOptions);
    // Each event is sent at a point inside the viewport; a delta of 120 is one wheel notch, and a
    // negative delta scrolls down.
    auto wheel = [&](int delta) {
        const QPointF pos(10, 40);
        QWheelEvent event(pos, grid.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid.viewport(), &event);
    };
    const int lines = QApplication::wheelScrollLines();
    wheel(-120);
    // One notch scrolls the platform's wheelScrollLines rows. Two notches (−240) scroll twice
    // that, and +120 scrolls back one notch.
    EXPECT_EQ(grid.topRow(), 1 + lines);
    wheel(-240);
    EXPECT_EQ(grid.topRow(), 1 + 3 * lines);
    wheel(120);
    EXPECT_EQ(grid.topRow(), 1 + 2 * lines);
    // Scrolling moves only the view, never the current cell.
    EXPECT_EQ(grid.row(), 1);
}

TEST_F(GridTest, RangeSelectionByShiftKeysShiftClickAndDragging)
{
    SmallModel model(6, 30, 1, 1);
    show(model, defaultGridOptions());

    // The anchor stays at (1, 1) while the current cell moves to (2, 3); GridRect reads left, top,
    // right, bottom.
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid.selection(), (GridRect{1, 1, 2, 3}));
    EXPECT_EQ(current(), QPoint(2, 3));

    // A move without Shift collapses the selection to the new current cell.
    key(Qt::Key_Down);
    EXPECT_EQ(grid.selection(), (GridRect{2, 4, 2, 4}));

    // Shift-click extends the range from the anchor (2, 4) to the clicked cell.
    click(4, 8, Qt::ShiftModifier);
    EXPECT_EQ(grid.selection(), (GridRect{2, 4, 4, 8}));

    // Dragging from one cell to another.
    mouse(QEvent::MouseButtonPress, grid.cellRect(3, 2).center(), Qt::LeftButton);
    // Dragging leftwards from (3, 2) to (1, 5) still gives a normalised rectangle.
    mouse(QEvent::MouseMove, grid.cellRect(1, 5).center(), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, grid.cellRect(1, 5).center(), Qt::NoButton);
    EXPECT_EQ(grid.selection(), (GridRect{1, 2, 3, 5}));

    // A program move collapses the range.
    grid.setCurrentCell(2, 10);
    // Moving by a program call also collapses the range to the new cell.
    EXPECT_EQ(grid.selection(), (GridRect{2, 10, 2, 10}));

    // Whole rows.
    grid.setOptions(defaultGridOptions() | goRowSelect);
    // With whole rows, the range spans columns 1 to 5 and leaves out the frozen column 0.
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(grid.selection(), (GridRect{1, 9, 5, 10}));

    // Without range selection Shift only moves.
    grid.setOptions(defaultGridOptions() & ~GridOptions(goRangeSelect));
    // Two Shift+Down presses from row 9 end on row 11 with a single-cell selection.
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid.selection(), (GridRect{1, 11, 1, 11}));
}

struct SizingCase {
    const char* what;
    int fixedRows;
    GridOptions options;
    // The row in which column 1's right border is dragged.
    int dragRow;
    // Column 1's width after a drag of 30 pixels to the right.
    int expectedWidth;
};

class ColumnSizingTest : public GridTest, public ::testing::WithParamInterface<SizingCase> {};

TEST_P(ColumnSizingTest, ColumnsAreSizedOnlyFromAFrozenRow)
{
    const SizingCase& c = GetParam();
    SmallModel model(4, 10, 0, c.fixedRows);
    show(model, c.options);
    const QRect cell = grid.cellRect(1, c.dragRow);
    // One pixel past the cell's right edge, where the column's border is.
    const QPoint border(cell.right() + 1, cell.center().y());
    mouse(QEvent::MouseButtonPress, border, Qt::LeftButton);
    mouse(QEvent::MouseMove, border + QPoint(30, 0), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, border + QPoint(30, 0), Qt::NoButton);
    // 94 is the default width of 64 plus the 30-pixel drag. Only a drag in a frozen row with
    // goColSizing set gets this.
    EXPECT_EQ(grid.colWidth(1), c.expectedWidth);
    EXPECT_EQ(grid.colWidth(2), 64);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnSizingTest,
    ::testing::Values(SizingCase{"frozen header row", 1, sheetOptions, 0, 94},
                      SizingCase{"second frozen row", 2, sheetOptions, 1, 94},
                      SizingCase{"unfrozen row", 1, sheetOptions, 3, 64},
                      SizingCase{"nothing frozen", 0, sheetOptions, 0, 64},
                      SizingCase{"sizing switched off", 1, sheetOptions & ~GridOptions(goColSizing), 0, 64}),
    [](const auto& info) {
        // The test name is taken from the case description, with spaces replaced by underscores.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// The base-class grid is constructed before these members, so the spies connect to a live grid.
// The 4×4 model has a frozen row and column and is shown with sheetOptions.
class EditingTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        show(model, sheetOptions);
    }
    // Sends keys to the editor widget rather than to the grid.
    void editorKey(int k) { QTest::keyClick(grid.editor(), Qt::Key(k)); }

    SmallModel model{4, 4, 1, 1};
    QSignalSpy edited{&grid, &StringGrid::cellTextEdited};
    QSignalSpy finished{&grid, &StringGrid::editingFinished};
};

TEST_F(EditingTest, TypingStartsEditingAndEscapeRestoresTheText)
{
    // Typing a letter opens the editor with that letter, and each change is written to the model
    // at once.
    key(Qt::Key_X);
    ASSERT_TRUE(grid.isEditing());
    editorKey(Qt::Key_Y);
    EXPECT_EQ(model.cellText(1, 1), "xy");
    ASSERT_EQ(edited.size(), 2);
    // cellTextEdited carries (col, row, text), one signal for each keystroke.
    EXPECT_EQ(edited[0], (QList<QVariant>{1, 1, "x"}));
    EXPECT_EQ(edited[1], (QList<QVariant>{1, 1, "xy"}));
    EXPECT_EQ(finished.size(), 0);

    // Escape writes the original text "1,1" back, with one more edit signal, and ends editing with
    // one editingFinished.
    editorKey(Qt::Key_Escape);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(model.cellText(1, 1), "1,1");
    EXPECT_EQ(edited.last(), (QList<QVariant>{1, 1, "1,1"}));
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(current(), QPoint(1, 1));
}

TEST_F(EditingTest, LeavingAnUnchangedEditorStillFinishesEditing)
{
    // F2 and Return both open an editor holding the current text; Return in an unchanged editor
    // closes it.
    for (int start : {Qt::Key_F2, Qt::Key_Return}) {
        key(start);
        ASSERT_TRUE(grid.isEditing());
        EXPECT_EQ(grid.editor()->text(), "1,1");
        editorKey(Qt::Key_Return);
        EXPECT_FALSE(grid.isEditing());
    }
    EXPECT_EQ(finished.size(), 2);
    EXPECT_EQ(edited.size(), 0);
    // Leaving without changes emits editingFinished but writes nothing to the model.
    EXPECT_TRUE(model.written.isEmpty());

    // Moving to another cell by the mouse ends editing too.
    key(Qt::Key_F2);
    click(2, 2);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(finished.size(), 3);
    // The finished signal names the cell that was being edited, (1, 1), not the cell that was
    // clicked.
    EXPECT_EQ(finished.last(), (QList<QVariant>{1, 1}));
}

TEST_F(EditingTest, TabAndVerticalKeysMoveOnAndKeepTheText)
{
    key(Qt::Key_F2);
    // F2 selects the whole text, so one key replaces it.
    editorKey(Qt::Key_Z); // replaces the selected text
    // Tab commits the text, ends editing and moves one cell right.
    editorKey(Qt::Key_Tab);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(model.cellText(1, 1), "z");
    EXPECT_EQ(current(), QPoint(2, 1));
    EXPECT_EQ(finished.size(), 1);

    // Tab wraps to the next row's first unfrozen cell, Shift+Tab back.
    key(Qt::Key_Tab);
    // From (2, 1), Tab goes to (3, 1) and then wraps past the frozen column to (1, 2); Backtab
    // returns to the last column of the row above.
    key(Qt::Key_Tab);
    EXPECT_EQ(current(), QPoint(1, 2));
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(current(), QPoint(3, 1));

    key(Qt::Key_F2);
    // A vertical key ends editing and moves down from (3, 1).
    editorKey(Qt::Key_Down);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(current(), QPoint(3, 2));
}

TEST_F(EditingTest, WithoutEditingOptionKeysDoNotOpenAnEditor)
{
    // With both goEditing and goTabs removed, none of the keys that start editing elsewhere open
    // an editor.
    grid.setOptions(sheetOptions & ~GridOptions(goEditing | goTabs));
    for (int k : {Qt::Key_X, Qt::Key_F2, Qt::Key_Return})
        key(k);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_TRUE(model.written.isEmpty());
}

TEST_F(GridTest, SelectCellHookIsAskedForEveryMoveAndCanRefuse)
{
    SmallModel model(4, 30, 1, 1);
    show(model, defaultGridOptions());
    QList<QPoint> asked;
    // The hook gets the target cell of every move, whether it comes from a program call, the
    // keyboard or the mouse; returning false keeps the current cell.
    grid.onSelectCell = [&](int col, int row) {
        asked << QPoint(col, row);
        return row != 5;
    };
    QSignalSpy changed(&grid, &StringGrid::currentCellChanged);

    ASSERT_TRUE(grid.setCurrentCell(2, 4)); // program
    key(Qt::Key_Down);                      // keyboard, refused
    EXPECT_EQ(current(), QPoint(2, 4));
    click(3, 5); // mouse, refused
    EXPECT_EQ(current(), QPoint(2, 4));
    // A refused program move returns false.
    EXPECT_FALSE(grid.setCurrentCell(1, 5));
    click(3, 6); // mouse, allowed
    EXPECT_EQ(current(), QPoint(3, 6));

    // Refused moves are still asked about, in the order they were tried.
    EXPECT_EQ(asked, (QList<QPoint>{{2, 4}, {2, 5}, {3, 5}, {1, 5}, {3, 6}}));
    // currentCellChanged fires only for the two allowed moves.
    EXPECT_EQ(changed.size(), 2);
}

TEST_F(GridTest, PaintsHeaderSelectionAndCellColours)
{
    SmallModel model(4, 30, 0, 1);
    show(model, talkTableOptions);
    const QColor cellColor(255, 255, 232);
    grid.setCellColor(cellColor);
    grid.setDefaultRowHeight(18);
    // The wide column lets the colour sample sit well away from the cell text.
    grid.setColWidth(1, 150);
    grid.setCurrentCell(0, 3);

    const QImage image = grid.viewport()->grab().toImage();
    // Setting QM_GRID_PNG saves the grabbed image to that path for inspection.
    if (!qEnvironmentVariableIsEmpty("QM_GRID_PNG"))
        image.save(qEnvironmentVariable("QM_GRID_PNG"));
    auto colourAt = [&](int col, int row) {
        const QRect r = grid.cellRect(col, row);
        // Away from the text, which starts at the left edge.
        return image.pixelColor(r.right() - 3, r.center().y());
    };
    const QPalette& pal = grid.palette();
    EXPECT_EQ(colourAt(1, 0), pal.color(QPalette::Button));
    // Row 3 is current, and with whole-row selection the cell takes the highlight colour.
    EXPECT_EQ(colourAt(1, 3), pal.color(QPalette::Highlight));
    EXPECT_EQ(colourAt(1, 2), cellColor);
    // Grid line between rows 1 and 2.
    const QRect r = grid.cellRect(1, 1);
    // The grid line takes the pixel just after the cell's bottom edge.
    EXPECT_EQ(image.pixelColor(r.center().x(), r.bottom() + 1), grid.gridColor());
}

// Marks one cell, the row below another, and tells a tip for the marked cell.
class MarkOne : public GridDecoration {
public:
    // The one cell that this decoration colours and gives a tip.
    QPoint cell;
    QColor colour;
    // -1 matches no row, so by default no line is drawn.
    int lineRow = -1;
    QColor background(int col, int row) const override
    {
        // An invalid QColor, like the empty tip and line, means this decoration adds nothing for
        // that cell.
        return QPoint(col, row) == cell ? colour : QColor();
    }
    QString toolTip(int col, int row) const override { return QPoint(col, row) == cell ? "marked" : QString(); }
    QColor lineBelow(int row) const override { return row == lineRow ? QColor(Qt::red) : QColor(); }
};

TEST_F(GridTest, DecorationsColourTheirCellsUnderTheSelectionAndTheLaterOneWins)
{
    SmallModel model(4, 30, 1, 1);
    show(model, sheetOptions);
    MarkOne first, second;
    // Both decorations mark (2, 2); the one added later must win.
    first.cell = {2, 2};
    first.colour = QColor(200, 0, 0);
    first.lineRow = 4;
    second.cell = {2, 2};
    second.colour = QColor(0, 200, 0);
    grid.addDecoration(&first);
    grid.addDecoration(&second);
    // A second add of the same decoration is ignored, so the single remove below takes it away
    // entirely.
    grid.addDecoration(&second); // once only

    auto colourAt = [&](int col, int row) {
        // Grabs again on each call, so every sample sees the repaint after the latest change.
        const QImage image = grid.viewport()->grab().toImage();
        const QRect r = grid.cellRect(col, row);
        return image.pixelColor(r.right() - 3, r.center().y());
    };
    EXPECT_EQ(colourAt(2, 2), second.colour);
    const QImage image = grid.viewport()->grab().toImage();
    // The red line below row 4 is sampled on the last pixel row of cell (2, 4).
    EXPECT_EQ(image.pixelColor(grid.cellRect(2, 4).center().x(), grid.cellRect(2, 4).bottom()), QColor(Qt::red));

    grid.removeDecoration(&second);
    EXPECT_EQ(colourAt(2, 2), first.colour);
    // A frozen cell takes a decoration too.
    MarkOne header;
    // Row 0 is frozen, so this cell would otherwise be painted in the button colour.
    header.cell = {2, 0};
    header.colour = QColor(0, 0, 200);
    grid.addDecoration(&header);
    EXPECT_EQ(colourAt(2, 0), header.colour);
    grid.removeDecoration(&header);
    EXPECT_EQ(colourAt(2, 0), grid.palette().color(QPalette::Button));
    // The selection's colour is drawn over a decoration's.
    grid.setOptions(talkTableOptions);
    // Row selection highlights all of row 2, which covers (2, 2) and its remaining decoration.
    grid.setCurrentCell(1, 2);
    EXPECT_EQ(colourAt(2, 2), grid.palette().color(QPalette::Highlight));
    grid.removeDecoration(&first);
    grid.setCurrentCell(1, 3);
    // With no decorations left and the selection moved away, the cell is back to the plain cell
    // colour.
    EXPECT_EQ(colourAt(2, 2), grid.cellColor());
}

TEST_F(GridTest, AFrozenCellIsClickedAndEditedWithoutBecomingCurrent)
{
    SmallModel model(4, 30, 1, 1);
    show(model, sheetOptions);
    QSignalSpy clicked(&grid, &StringGrid::fixedCellClicked);
    QSignalSpy doubleClicked(&grid, &StringGrid::fixedCellDoubleClicked);
    // Clicks on frozen cells only emit signals carrying (col, row); the current cell stays (1, 1).
    click(2, 0);
    const QPoint pos = grid.cellRect(3, 0).center();
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    EXPECT_EQ(clicked.first(), (QList<QVariant>{2, 0}));
    EXPECT_EQ(doubleClicked.size(), 1);
    EXPECT_EQ(doubleClicked.first(), (QList<QVariant>{3, 0}));
    EXPECT_EQ(current(), QPoint(1, 1));

    // A frozen cell can be edited directly, and the text is committed to the model without moving
    // the current cell.
    grid.startEditingAt(2, 0);
    ASSERT_TRUE(grid.isEditing());
    QTest::keyClicks(grid.editor(), "name");
    QTest::keyClick(grid.editor(), Qt::Key_Return);
    EXPECT_EQ(model.cellText(2, 0), "name");
    EXPECT_EQ(current(), QPoint(1, 1));
    EXPECT_FALSE(grid.isEditing());
}

TEST_F(GridTest, SelectRangeSetsTheAnchorAndTheCurrentCorner)
{
    SmallModel model(6, 30, 1, 1);
    show(model, defaultGridOptions());
    // The top-left corner becomes the anchor and the bottom-right corner becomes the current cell.
    ASSERT_TRUE(grid.selectRange(GridRect{2, 3, 4, 9}));
    EXPECT_EQ(grid.selection(), (GridRect{2, 3, 4, 9}));
    EXPECT_EQ(current(), QPoint(4, 9));
    // A range with a frozen corner is refused, and so is any range once goRangeSelect is off.
    EXPECT_FALSE(grid.selectRange(GridRect{0, 3, 4, 9})); // a frozen corner
    show(model, defaultGridOptions() & ~GridOptions(goRangeSelect));
    EXPECT_FALSE(grid.selectRange(GridRect{2, 3, 4, 9}));
}

struct LinesCase {
    const char* what;
    GridOptions options;
    QRect cell; // of (1, 1), below the header row and beside the frozen column
};

class GridLinesTest : public GridTest, public ::testing::WithParamInterface<LinesCase> {};

// Either option of a kind puts a one-pixel line after every cell.
TEST_P(GridLinesTest, ALineTakesAPixelAfterEveryCell)
{
    // Column 0 and row 0 are frozen at the default width 64 and height 20, so cell (1, 1) starts
    // at 64 or 65 across and 20 or 21 down, depending on the lines.
    SmallModel model(4, 10, 1, 1);
    show(model, GetParam().options);
    grid.setDefaultRowHeight(20);
    EXPECT_EQ(grid.cellRect(1, 1), GetParam().cell);
}

// The case names are used as test names unchanged, so they contain no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, GridLinesTest,
                         ::testing::Values(LinesCase{"none", GridOptions(), QRect(64, 20, 64, 20)},
                                           LinesCase{"vertical", goVertLine, QRect(65, 20, 64, 20)},
                                           LinesCase{"frozen_vertical", goFixedVertLine, QRect(65, 20, 64, 20)},
                                           LinesCase{"horizontal", goHorzLine, QRect(64, 21, 64, 20)},
                                           LinesCase{"frozen_horizontal", goFixedHorzLine, QRect(64, 21, 64, 20)},
                                           LinesCase{"all", defaultGridOptions(), QRect(65, 21, 64, 20)}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(GridTest, WidthsOfColumnsThatAreGoneAreForgotten)
{
    SmallModel model(4, 10, 0, 1);
    show(model, sheetOptions);
    // Widening columns 1 and 3 first shows whether a width survives a column dropping out of the
    // model.
    grid.setColWidth(1, 90);
    grid.setColWidth(3, 100);
    model.cols_ = 2;
    model.tellCountsChanged();
    model.cols_ = 4;
    model.tellCountsChanged();
    EXPECT_EQ(grid.colWidth(1), 90);
    // Column 3 was removed and then added back, so it returns at the default 64; column 1 always
    // stayed and keeps 90.
    EXPECT_EQ(grid.colWidth(3), 64);
}

} // namespace
