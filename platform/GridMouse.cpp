/*
 * Turns the viewport's mouse events into actions on the StringGrid it holds. press starts a
 * gesture (sizing a column or selecting from a cell), move carries it on, and release ends it; the
 * sizing fields and selecting_ hold the gesture between these calls.
 */
#include "GridMouse.h"

#include "GridCellEditor.h"
#include "StringGrid.h"

#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

namespace {

// How close (pixels) the mouse must be to a column border to drag it.
constexpr int kSizingGrip = 2;

} // namespace

int GridMouse::colBorderAt(const QPoint& pos) const
{
    if (!(grid_.options() & goColSizing)) return -1;
    return grid_.gridGeometry().colBorderAt(pos.x(), pos.y(), kSizingGrip);
}

void GridMouse::press(QMouseEvent* event)
{
    QLineEdit* editor = grid_.editor();
    // Focus goes to the grid only when neither the grid nor its in-place editor has it, so a click
    // while editing leaves the editor focused.
    if (!grid_.hasFocus() && !(editor && editor->hasFocus())) grid_.setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    const int border = colBorderAt(pos);
    // A border hit starts sizing and takes the click, so no cell becomes current.
    if (border >= 0) {
        sizingCol_ = border;
        sizingStartX_ = pos.x();
        sizingStartWidth_ = grid_.colWidth(border);
        return;
    }
    int col, row;
    const GridGeometry::Counts& counts = grid_.counts();
    if (!grid_.cellAt(pos, &col, &row)) return;
    if (col < counts.fixedCols || row < counts.fixedRows) {
        emit grid_.fixedCellClicked(col, row);
        return;
    }
    const bool rowSelect = grid_.options() & goRowSelect;
    // With row selection, any column of the current row counts as the current cell.
    const bool wasCurrent = row == grid_.row() && (col == grid_.col() || rowSelect);
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    // A double click's press also comes through here, and the event type check below keeps it from
    // opening the editor; doubleClick opens it itself.
    if (grid_.moveCurrent(col, row, extend ? GridCursor::Move::UserExtend : GridCursor::Move::User)) {
        // A drag selects only when this click moved the current cell and range selection is on.
        selecting_ = grid_.options() & goRangeSelect;
        // A click on the cell that is already current opens its editor.
        if (wasCurrent && !extend && grid_.options() & goEditing && event->type() == QEvent::MouseButtonPress)
            grid_.startEditing();
    }
}

void GridMouse::move(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (sizingCol_ >= 0) {
        // The start width plus the distance moved, at least minColWidth: a 64-pixel column grabbed
        // at x 100 and dragged to x 90 becomes 54.
        const int width = std::max(GridGeometry::minColWidth, sizingStartWidth_ + pos.x() - sizingStartX_);
        if (width != grid_.colWidth(sizingCol_)) {
            grid_.setColWidth(sizingCol_, width);
            emit grid_.colWidthChanged(sizingCol_, width);
        }
        return;
    }
    if (selecting_ && event->buttons() & Qt::LeftButton) {
        const GridGeometry::Cell target = grid_.gridGeometry().dragTarget(pos.x(), pos.y(), {grid_.col(), grid_.row()});
        // With row selection the column stays the first unfrozen one, so only the row follows the
        // drag.
        const int col = grid_.options() & goRowSelect ? grid_.counts().fixedCols : target.col;
        if (col != grid_.col() || target.row != grid_.row())
            grid_.moveCurrent(col, target.row, GridCursor::Move::UserExtend);
        return;
    }
    // With no gesture running, the cursor shows whether a press here would size a column.
    grid_.viewport()->setCursor(colBorderAt(pos) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void GridMouse::release()
{
    sizingCol_ = -1;
    selecting_ = false;
}

void GridMouse::doubleClick(QMouseEvent* event)
{
    press(event);
    // A double click on a border only starts sizing, as a press does.
    if (event->button() != Qt::LeftButton || sizingCol_ >= 0) return;
    int col, row;
    const GridGeometry::Counts& counts = grid_.counts();
    if (grid_.cellAt(event->position().toPoint(), &col, &row)) {
        if (col < counts.fixedCols || row < counts.fixedRows)
            emit grid_.fixedCellDoubleClicked(col, row);
        else if (grid_.options() & goEditing)
            grid_.startEditing();
    }
    // Emitted for every left double click that is not on a border, whether or not it hit a cell.
    emit grid_.doubleClicked();
}
