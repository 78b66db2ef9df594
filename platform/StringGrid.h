#pragma once

#include "DocumentChange.h"
#include "GridCursor.h"
#include "GridGeometry.h"
#include "GridOptions.h"
#include "GridRect.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class GridCellEditor;
class GridDecoration;
class GridModel;
class GridMouse;
class QKeyEvent;
class QLineEdit;

// A custom-painted grid of text cells over a GridModel (not owned). It paints
// only the visible cells and keeps no per-row state, so a model of 16.7
// million rows opens at once. Vertical scrolling is by whole rows (the
// scroll bar's value is the top row), horizontal scrolling by whole columns;
// no pixel offset of the whole table is ever computed.
//
// Frozen rows/columns (the model's fixed counts) are drawn as header cells,
// stay in place while the rest scrolls, and never hold the current cell.
// When no unfrozen cell exists the grid has no current cell: row() and col()
// are -1 and selection() is empty.
//
// Its parts: the geometry (GridGeometry) and the cursor with the keys'
// moves (GridCursor), both without Qt; the mouse (GridMouse), the in-place
// editor (GridCellEditor) and the painting (GridPainter).
class StringGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    // Shows a model (nullptr: an empty grid). Current cell and scroll
    // position go to the first unfrozen cell. The model tells the grid its
    // changes: a change of a fixed count moves the current cell to the first
    // unfrozen cell and scrolls back to it (the component's rule); other
    // changes of the counts only clamp the current cell, the selection and
    // the scroll position.
    void setModel(GridModel* model);
    GridModel* model() const { return model_; }

    void setOptions(GridOptions options);
    GridOptions options() const { return options_; }

    void setDefaultRowHeight(int height);
    int defaultRowHeight() const { return geometry_.rowHeight(); }
    // Width of columns not set one by one (64 unless changed).
    void setDefaultColWidth(int width);
    int defaultColWidth() const { return geometry_.defaultColWidth(); }
    void setColWidth(int col, int width);
    int colWidth(int col) const;

    // Background of the unfrozen cells.
    void setCellColor(const QColor& color);
    QColor cellColor() const { return cellColor_; }
    void setGridColor(const QColor& color);
    QColor gridColor() const { return gridColor_; }

    // Decorations of the cells (not owned), asked in the order added; a
    // later one's background is drawn over an earlier one's.
    void addDecoration(GridDecoration* decoration);
    void removeDecoration(GridDecoration* decoration);
    // What a decoration shows changed: repaints.
    void decorationsChanged();

    // The current cell: the model's when it holds one, else the grid's own.
    int row() const { return cursor_.row(counts()); }
    int col() const { return cursor_.col(counts()); }
    // Makes (col, row) current as the program's move: asks onSelectCell,
    // collapses the selection onto the cell (the row with goRowSelect, where
    // the current column stays the first unfrozen one) and scrolls it just
    // into view: a row above the view becomes the top row, a row below it
    // the last fully visible row. Nothing happens when the cell is already
    // current. Returns false, changing nothing, for a frozen or nonexistent
    // cell or when onSelectCell refuses.
    bool setCurrentCell(int col, int row);
    GridRect selection() const { return cursor_.selection(counts()); }
    // With goRangeSelect: the range from (left, top), the anchor, to
    // (right, bottom), which becomes current; false when either corner cannot
    // be current.
    bool selectRange(const GridRect& area);

    // First unfrozen row/column in view.
    int topRow() const { return geometry_.topRow(); }
    int leftCol() const { return geometry_.leftCol(); }
    void setTopRow(int row);
    void setLeftCol(int col);
    // Brings a cell into view, frozen ones too (their row or column is).
    void scrollCellIntoView(int col, int row);
    // Unfrozen rows fully in view (never counting rows past the end).
    int visibleRowCount() const;
    int visibleColCount() const;

    // In-place editing (goEditing): starts on the current cell with its text.
    bool isEditing() const;
    void startEditing();
    // Starts on any cell, a frozen one (a column's name) too, without making
    // it current.
    void startEditingAt(int col, int row);
    // Ends editing, keeping the text (the model already has it).
    void finishEditing();
    // Ends editing and puts the cell's text back as it was when editing began.
    void cancelEditing();
    QLineEdit* editor() const;

    // Cell under a viewport point; false outside all cells.
    bool cellAt(const QPoint& viewportPos, int* col, int* row) const;
    // Viewport rectangle of a cell in view (empty when it is not in view).
    QRect cellRect(int col, int row) const;

    // Asked before a cell becomes current, by mouse, keyboard or program;
    // returning false refuses the move.
    std::function<bool(int col, int row)> onSelectCell;

signals:
    void currentCellChanged(int col, int row);
    void doubleClicked();
    // A press on a frozen cell, and a double click on one.
    void fixedCellClicked(int col, int row);
    void fixedCellDoubleClicked(int col, int row);
    // Every change of the in-place editor's text (the model has it already).
    void cellTextEdited(int col, int row, const QString& text);
    // The model refused a text typed in place, for this reason; the cell
    // kept its text.
    void cellTextRefused(int col, int row, const QString& reason);
    // In-place editing of the cell ended, also when its text was unchanged.
    void editingFinished(int col, int row);
    void colWidthChanged(int col, int width);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class GridCellEditor;
    friend class GridMouse;
    friend class GridPainter;
    using Counts = GridGeometry::Counts;

    Counts readCounts() const;
    // What the model told; brings the view in line.
    void modelChanged(const DocumentChange& change);
    void syncWithModel(bool fixedChanged, bool currentChanged);
    void scrollToCurrent();
    bool hasCells() const { return GridCursor::hasCells(counts()); }
    const Counts& counts() const { return geometry_.counts(); }
    // The geometry at the viewport's present size.
    const GridGeometry& gridGeometry() const;
    GridGeometry& gridGeometry();
    void updateScrollBars();
    void scrollRowIntoView(int row);
    void scrollColIntoView(int col);
    // Makes a cell current as the user or the program moves it.
    bool moveCurrent(int col, int row, GridCursor::Move how);
    // A key that moves the current cell.
    void navigate(QKeyEvent* event);
    void applyRules();

    GridModel* model_ = nullptr;
    GridOptions options_ = defaultGridOptions();
    // Counts, sizes and scroll position; its viewport size is refreshed by
    // gridGeometry().
    mutable GridGeometry geometry_;
    GridCursor cursor_;
    QColor cellColor_;
    QColor gridColor_;
    std::vector<GridDecoration*> decorations_;
    // The model is moving its current cell at the grid's request: what it
    // tells meanwhile needs no syncing.
    bool movingCurrent_ = false;
    bool syncingScrollBars_ = false;
    std::unique_ptr<GridMouse> mouse_;
    GridCellEditor* cellEditor_ = nullptr;
};
