/*
 * A scroll-area widget that draws the cells of a GridModel. geometry_ holds counts, sizes and the
 * scroll position; cursor_ holds the current cell and selection, or leaves them to a model that
 * owns its current cell. cellEditor_ edits one cell in place, mouse_ takes the mouse, and
 * GridPainter paints. The model reports changes through its listener to modelChanged, which
 * resyncs counts or follows the model's current cell. Most changes end with the scroll bars
 * recomputed, the editor placed again and the viewport repainted.
 */
#include "StringGrid.h"

#include "GridCellEditor.h"
#include "GridDecoration.h"
#include "GridModel.h"
#include "GridMouse.h"
#include "GridPainter.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace {

// Any other key gives none, so keyPressEvent leaves it to in-place editing or ignores it.
std::optional<GridCursor::Key> cursorKey(int key)
{
    switch (key) {
    case Qt::Key_Up: return GridCursor::Key::Up;
    case Qt::Key_Down: return GridCursor::Key::Down;
    case Qt::Key_Left: return GridCursor::Key::Left;
    case Qt::Key_Right: return GridCursor::Key::Right;
    case Qt::Key_PageUp: return GridCursor::Key::PageUp;
    case Qt::Key_PageDown: return GridCursor::Key::PageDown;
    case Qt::Key_Home: return GridCursor::Key::Home;
    case Qt::Key_End: return GridCursor::Key::End;
    case Qt::Key_Tab: return GridCursor::Key::Tab;
    case Qt::Key_Backtab: return GridCursor::Key::Backtab;
    default: return std::nullopt;
    }
}

} // namespace

StringGrid::StringGrid(QWidget* parent)
    : QAbstractScrollArea(parent), cellColor_(palette().color(QPalette::Base)), gridColor_(QColor(192, 192, 192)),
      mouse_(std::make_unique<GridMouse>(*this)), cellEditor_(new GridCellEditor(*this))
{
    setFocusPolicy(Qt::StrongFocus);
    // Moves come in with no button held too, for the mouse handler.
    viewport()->setMouseTracking(true);
    // Qt does not fill the background before painting; the paint event draws the viewport itself.
    viewport()->setAutoFillBackground(false);
    // Scroll bar values are row and column indices, so one arrow click scrolls one row or column.
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    // The starting options are applied once, so grid lines, cursor rules and thumb tracking agree
    // with options_ from the start.
    setOptions(options_);
}

// The model may be gone already (it often is a member of the grid's
// parent): it is not touched, and its listener does nothing once the grid
// is gone.
StringGrid::~StringGrid() = default;

// ---- model -----------------------------------------------------------------

StringGrid::Counts StringGrid::readCounts() const
{
    // No model gives all zeros. Negative counts become 0, and frozen counts are clamped: 3 rows
    // with 5 frozen rows gives 3 frozen rows.
    Counts c;
    if (!model_) return c;
    c.rows = std::max(0, model_->rowCount());
    c.cols = std::max(0, model_->colCount());
    c.fixedRows = std::clamp(model_->fixedRows(), 0, c.rows);
    c.fixedCols = std::clamp(model_->fixedCols(), 0, c.cols);
    return c;
}

void StringGrid::setModel(GridModel* model)
{
    // An edit in progress is finished, as finishEditing does, before the model changes.
    cellEditor_->end(false);
    // The previous model may be gone already: it is not touched, and what it
    // may still tell is ignored.
    model_ = model;
    if (model_)
        model_->setListener([grid = QPointer<StringGrid>(this), model](const DocumentChange& change) {
            if (grid && grid->model_ == model) grid->modelChanged(change);
        });
    // A model that owns its current cell is asked for it; otherwise cursor_ keeps its own.
    cursor_.setOwner(model_ && model_->ownsCurrentCell() ? model_ : nullptr);
    geometry_.setCounts(readCounts());
    cursor_.reset(counts());
    // The view starts on the first unfrozen row and column.
    geometry_.setScrollPosition(counts().fixedRows, counts().fixedCols);
    updateScrollBars();
    // An owning model's current cell may be anywhere, so it is brought into view.
    if (cursor_.owned() && hasCells()) scrollToCurrent();
    viewport()->update();
    // Emitted on every model change, even when col and row are as before.
    emit currentCellChanged(col(), row());
}

void StringGrid::modelChanged(const DocumentChange& change)
{
    // While moveCurrent tells the cursor of a move, which may tell an owning model, the model's
    // echo only repaints; moveCurrent handles the rest.
    if (movingCurrent_) {
        viewport()->update();
        return;
    }
    // A change of counts or frozen counts needs the full resync; a change of the current cell
    // alone is followed more cheaply below.
    if (change.has(DocumentChange::Counts) || change.has(DocumentChange::Fixed)) {
        syncWithModel(change.has(DocumentChange::Fixed), change.has(DocumentChange::Current));
    } else if (change.has(DocumentChange::Current) && hasCells()) {
        // The model moved its current cell itself.
        cellEditor_->end(false);
        // The selection's anchor moves to the new current cell.
        cursor_.anchorAtCurrent(counts());
        scrollToCurrent();
        viewport()->update();
        emit currentCellChanged(col(), row());
    } else {
        viewport()->update();
    }
}

void StringGrid::syncWithModel(bool fixedChanged, bool currentChanged)
{
    cellEditor_->end(false);
    const Counts old = counts();
    const int oldCol = col();
    const int oldRow = row();
    geometry_.setCounts(readCounts());
    // Stored widths of columns past the new count go.
    geometry_.dropColWidthsFrom(counts().cols);
    // A frozen count can change without the model saying so; comparing counts catches it.
    fixedChanged = fixedChanged || old.fixedRows != counts().fixedRows || old.fixedCols != counts().fixedCols;
    // A new frozen count puts the current cell on the first unfrozen cell
    // (a model with its own current cell has done so already) and scrolls
    // back to it.
    if (cursor_.fit(old, counts(), fixedChanged, currentChanged))
        geometry_.setScrollPosition(counts().fixedRows, counts().fixedCols);
    updateScrollBars();
    const bool owned = cursor_.owned();
    // After a new frozen count the scroll position is already reset, so the current cell is not
    // scrolled to.
    if (owned && currentChanged && !fixedChanged && hasCells()) scrollToCurrent();
    viewport()->update();
    // With an owning model the signal follows what the model reported; otherwise it follows a real
    // change of col or row.
    if (owned ? currentChanged || fixedChanged : col() != oldCol || row() != oldRow)
        emit currentCellChanged(col(), row());
}

void StringGrid::scrollToCurrent()
{
    scrollRowIntoView(row());
    // With whole rows selected, the column scroll is left alone.
    if (!(options_ & goRowSelect)) scrollColIntoView(col());
}

// ---- settings --------------------------------------------------------------

void StringGrid::setOptions(GridOptions options)
{
    options_ = options;
    // Horizontal lines show if either the frozen or the normal option is set; vertical lines
    // likewise.
    geometry_.setGridLines(options & (goFixedHorzLine | goHorzLine), options & (goFixedVertLine | goVertLine));
    // Turning editing off finishes an edit in progress.
    if (!(options & goEditing)) cellEditor_->end(false);
    applyRules();
    const bool tracking = options & goThumbTracking;
    verticalScrollBar()->setTracking(tracking);
    horizontalScrollBar()->setTracking(tracking);
    updateScrollBars();
    viewport()->update();
}

void StringGrid::applyRules()
{
    GridCursor::Rules rules;
    rules.rowSelect = options_ & goRowSelect;
    rules.rangeSelect = options_ & goRangeSelect;
    // Tab moves between cells with either goTabs or goEditing.
    rules.tabs = options_ & (goTabs | goEditing);
    cursor_.setRules(rules, counts());
}

void StringGrid::setDefaultRowHeight(int height)
{
    geometry_.setRowHeight(height);
    updateScrollBars();
    cellEditor_->place();
    viewport()->update();
}

void StringGrid::setDefaultColWidth(int width)
{
    // As the component does: a new default width applies to every column.
    geometry_.setDefaultColWidth(width);
    updateScrollBars();
    cellEditor_->place();
    viewport()->update();
}

void StringGrid::setColWidth(int col, int width)
{
    // A negative column is ignored.
    if (col < 0) return;
    geometry_.setColWidth(col, width);
    updateScrollBars();
    cellEditor_->place();
    viewport()->update();
}

int StringGrid::colWidth(int col) const
{
    return geometry_.colWidth(col);
}

void StringGrid::setCellColor(const QColor& color)
{
    cellColor_ = color;
    viewport()->update();
}

void StringGrid::setGridColor(const QColor& color)
{
    gridColor_ = color;
    viewport()->update();
}

void StringGrid::addDecoration(GridDecoration* decoration)
{
    // Null or already added is ignored, so each decoration is asked once.
    if (!decoration || std::find(decorations_.begin(), decorations_.end(), decoration) != decorations_.end())
        return;
    decorations_.push_back(decoration);
    viewport()->update();
}

void StringGrid::removeDecoration(GridDecoration* decoration)
{
    // Removing one not added changes nothing but still repaints.
    decorations_.erase(std::remove(decorations_.begin(), decorations_.end(), decoration), decorations_.end());
    viewport()->update();
}

void StringGrid::decorationsChanged()
{
    viewport()->update();
}

// ---- geometry --------------------------------------------------------------

// The viewport's size is read at every question: it changes under the grid
// (a scroll bar showing or hiding, a hidden grid resized) before the grid is
// told, if it is told at all.
const GridGeometry& StringGrid::gridGeometry() const
{
    geometry_.setViewportSize(viewport()->width(), viewport()->height());
    return geometry_;
}

GridGeometry& StringGrid::gridGeometry()
{
    // Goes through the const overload, so the viewport size is refreshed the same way.
    return const_cast<GridGeometry&>(std::as_const(*this).gridGeometry());
}

int StringGrid::visibleRowCount() const
{
    return gridGeometry().visibleRowCount();
}

int StringGrid::visibleColCount() const
{
    return gridGeometry().visibleColCount();
}

bool StringGrid::cellAt(const QPoint& pos, int* col, int* row) const
{
    const std::optional<GridGeometry::Cell> cell = gridGeometry().cellAt(pos.x(), pos.y());
    if (!cell) return false;
    *col = cell->col;
    *row = cell->row;
    return true;
}

QRect StringGrid::cellRect(int col, int row) const
{
    const std::optional<GridGeometry::Rect> rect = gridGeometry().cellRect(col, row);
    return rect ? QRect(rect->x, rect->y, rect->width, rect->height) : QRect();
}

// ---- scrolling -------------------------------------------------------------

void StringGrid::updateScrollBars()
{
    // Setting values below makes Qt call scrollContentsBy; the flag stops it from writing a
    // half-set position back into geometry_.
    syncingScrollBars_ = true;
    // The scroll position is clamped first, so the values set below lie in the new ranges.
    gridGeometry().clampScroll();
    // Each question is asked afresh: a range can show or hide a scroll bar,
    // which resizes the viewport.
    QScrollBar* v = verticalScrollBar();
    v->setRange(counts().fixedRows, gridGeometry().maxTopRow());
    v->setPageStep(gridGeometry().pageRows());
    v->setValue(topRow());
    QScrollBar* h = horizontalScrollBar();
    h->setRange(counts().fixedCols, gridGeometry().maxLeftCol());
    // A page step of at least 1, even when no column fits.
    h->setPageStep(std::max(1, gridGeometry().visibleColCount()));
    h->setValue(leftCol());
    syncingScrollBars_ = false;
}

void StringGrid::scrollContentsBy(int, int)
{
    // Scroll bar changes made by updateScrollBars itself are not taken back.
    if (syncingScrollBars_) return;
    // The values are the top row and left column themselves.
    geometry_.setScrollPosition(verticalScrollBar()->value(), horizontalScrollBar()->value());
    cellEditor_->place();
    viewport()->update();
}

void StringGrid::setTopRow(int row)
{
    // False means nothing changed, so nothing is redone.
    if (!gridGeometry().setTopRow(row)) return;
    updateScrollBars();
    cellEditor_->place();
    viewport()->update();
}

void StringGrid::setLeftCol(int col)
{
    if (!gridGeometry().setLeftCol(col)) return;
    updateScrollBars();
    cellEditor_->place();
    viewport()->update();
}

void StringGrid::scrollRowIntoView(int row)
{
    // No row is given back when nothing needs scrolling.
    if (const std::optional<int> top = gridGeometry().topRowShowing(row)) setTopRow(*top);
}

void StringGrid::scrollColIntoView(int col)
{
    if (const std::optional<int> left = gridGeometry().leftColShowing(col)) setLeftCol(*left);
}

void StringGrid::scrollCellIntoView(int col, int row)
{
    // A frozen row or column is always in view.
    if (row >= counts().fixedRows) scrollRowIntoView(row);
    if (col >= counts().fixedCols) scrollColIntoView(col);
}

void StringGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    cellEditor_->place();
}

// ---- current cell and selection --------------------------------------------

bool StringGrid::selectRange(const GridRect& area)
{
    // Area (1,2)-(3,5): the current cell goes to column 1 row 2 as a program move, then extends to
    // column 3 row 5 as the user would. A refused first move leaves nothing extended.
    if (!(options_ & goRangeSelect) || !moveCurrent(area.left, area.top, GridCursor::Move::Program)) return false;
    return moveCurrent(area.right, area.bottom, GridCursor::Move::UserExtend);
}

bool StringGrid::setCurrentCell(int col, int row)
{
    // Already there: true without asking onSelectCell; in row select mode any column of the
    // current row counts.
    if (row == this->row() && (col == this->col() || options_ & goRowSelect) && hasCells()) return true;
    return moveCurrent(col, row, GridCursor::Move::Program);
}

bool StringGrid::moveCurrent(int col, int row, GridCursor::Move how)
{
    // The cursor turns the requested cell into one it accepts, or into none.
    const std::optional<GridCursor::Cell> target = cursor_.target(col, row, counts());
    if (!target) return false;
    // onSelectCell can refuse the move, and nothing changes then.
    if (onSelectCell && !onSelectCell(target->col, target->row)) return false;
    cellEditor_->end(false);
    // Taken before the move, since moveTo changes col() and row().
    const bool changed = target->col != this->col() || target->row != this->row();
    movingCurrent_ = true;
    const bool moved = cursor_.moveTo(*target, how, counts());
    movingCurrent_ = false;
    if (!moved) return false;
    scrollToCurrent();
    viewport()->update();
    if (changed) emit currentCellChanged(target->col, target->row);
    return true;
}

// ---- keyboard --------------------------------------------------------------

bool StringGrid::focusNextPrevChild(bool next)
{
    // With Tab moving between cells, Tab never leaves the grid.
    if (cursor_.rules().tabs) return false;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // An empty grid leaves every key to its parent.
    if (!hasCells()) {
        event->ignore();
        return;
    }
    if (cursorKey(key)) {
        navigate(event);
        return;
    }
    if (options_ & goEditing) {
        if (key == Qt::Key_F2 || key == Qt::Key_Return || key == Qt::Key_Enter) {
            startEditing();
            return;
        }
        const QString text = event->text();
        // Text typed with Ctrl or Alt held is left for shortcuts.
        const bool printable =
            !text.isEmpty() && text[0].isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (printable) {
            // The editor opens with its text selected, so the key replaces it.
            startEditing();
            // The same key event goes on to the new editor, so the typed character becomes its
            // text; startEditing may refuse, and then the key is dropped.
            if (isEditing()) QCoreApplication::sendEvent(cellEditor_->editor(), event);
            return;
        }
    }
    event->ignore();
}

void StringGrid::navigate(QKeyEvent* event)
{
    const std::optional<GridCursor::Key> key = cursorKey(event->key());
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Ctrl and Shift change the step; page keys move by the rows a page holds.
    const std::optional<GridCursor::Navigation> step =
        key && hasCells() ? cursor_.navigate(*key, mods & Qt::ControlModifier, mods & Qt::ShiftModifier, counts(),
                                             gridGeometry().pageRows())
                          : std::nullopt;
    if (!step) {
        event->ignore();
        return;
    }
    // A step can scroll the view without moving the current cell.
    if (step->scrollCols) setLeftCol(leftCol() + step->scrollCols);
    if (step->scrollRows) setTopRow(topRow() + step->scrollRows);
    if (!step->moves) return;
    // The cursor stays put, but its row is brought into view.
    if (step->cell.col == col() && step->cell.row == row()) {
        scrollRowIntoView(row());
        return;
    }
    moveCurrent(step->cell.col, step->cell.row, step->how);
}

// ---- mouse and focus -------------------------------------------------------

void StringGrid::mousePressEvent(QMouseEvent* event)
{
    mouse_->press(event);
}

void StringGrid::mouseMoveEvent(QMouseEvent* event)
{
    mouse_->move(event);
}

void StringGrid::mouseReleaseEvent(QMouseEvent*)
{
    mouse_->release();
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    mouse_->doubleClick(event);
}

void StringGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void StringGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

bool StringGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The event's position is in the grid's coordinates; cells are measured in the viewport's.
        const QPoint pos = viewport()->mapFrom(this, help->pos());
        int col, row;
        QString tip;
        if (model_ && cellAt(pos, &col, &row))
            for (const GridDecoration* d : decorations_)
                if (const QString t = d->toolTip(col, row); !t.isEmpty()) tip = t;
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // The tip goes away once the mouse leaves the cell's rectangle.
            QToolTip::showText(help->globalPos(), tip, viewport(), cellRect(col, row));
        }
        // Handled either way, so the base class shows no tip of its own.
        return true;
    }
    return QAbstractScrollArea::event(event);
}

// ---- in-place editing ------------------------------------------------------

bool StringGrid::isEditing() const
{
    return cellEditor_->isEditing();
}

QLineEdit* StringGrid::editor() const
{
    return cellEditor_->editor();
}

void StringGrid::startEditing()
{
    // Refused without the editing option, cells or a model, or while editing.
    if (!(options_ & goEditing) || !hasCells() || !model_ || isEditing()) return;
    scrollToCurrent();
    cellEditor_->start(col(), row());
}

void StringGrid::startEditingAt(int col, int row)
{
    if (!(options_ & goEditing) || !model_ || isEditing()) return;
    // A cell out of range is ignored; an empty grid has none in range.
    if (col < 0 || row < 0 || col >= counts().cols || row >= counts().rows) return;
    scrollCellIntoView(col, row);
    cellEditor_->start(col, row);
}

void StringGrid::finishEditing()
{
    cellEditor_->end(false);
}

void StringGrid::cancelEditing()
{
    cellEditor_->end(true);
}

// ---- painting --------------------------------------------------------------

void StringGrid::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    // A painter is made for each paint event and reads the grid as it is then.
    GridPainter(*this).paint(p);
}
