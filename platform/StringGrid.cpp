#include "StringGrid.h"

#include "GridModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// How close (pixels) the mouse must be to a column border to drag it.
constexpr int sizingGrip = 2;

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

StringGrid::StringGrid(QWidget* parent)
    : QAbstractScrollArea(parent), cellColor_(palette().color(QPalette::Base)), gridColor_(QColor(192, 192, 192))
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    setOptions(options_);
}

// The model may be gone already (it often is a member of the grid's
// parent): it is not touched, and its listener does nothing once the grid
// is gone.
StringGrid::~StringGrid() = default;

// ---- model -----------------------------------------------------------------

StringGrid::Counts StringGrid::readCounts() const
{
    Counts c;
    if (!model_)
        return c;
    c.rows = std::max(0, model_->rowCount());
    c.cols = std::max(0, model_->colCount());
    c.fixedRows = std::clamp(model_->fixedRows(), 0, c.rows);
    c.fixedCols = std::clamp(model_->fixedCols(), 0, c.cols);
    return c;
}

bool StringGrid::hasCells() const
{
    return counts().fixedRows < counts().rows && counts().fixedCols < counts().cols;
}

void StringGrid::setModel(GridModel* model)
{
    endEditing(false);
    // The previous model may be gone already: it is not touched, and what it
    // may still tell is ignored.
    model_ = model;
    if (model_)
        model_->setListener([grid = QPointer<StringGrid>(this), model](const DocumentChange& change) {
            if (grid && grid->model_ == model)
                grid->modelChanged(change);
        });
    geometry_.setCounts(readCounts());
    if (hasCells() && !ownedCurrent()) {
        ownCol_ = counts().fixedCols;
        ownRow_ = counts().fixedRows;
    } else {
        ownCol_ = ownRow_ = -1;
    }
    anchorCol_ = col();
    anchorRow_ = row();
    geometry_.setScrollPosition(counts().fixedRows, counts().fixedCols);
    updateScrollBars();
    if (ownedCurrent() && hasCells())
        scrollToCurrent();
    viewport()->update();
    emit currentCellChanged(col(), row());
}

bool StringGrid::ownedCurrent() const
{
    return model_ && model_->ownsCurrentCell();
}

int StringGrid::col() const
{
    if (!ownedCurrent())
        return ownCol_;
    return hasCells() ? model_->currentCol() : -1;
}

int StringGrid::row() const
{
    if (!ownedCurrent())
        return ownRow_;
    return hasCells() ? model_->currentRow() : -1;
}

void StringGrid::modelChanged(const DocumentChange& change)
{
    if (movingCurrent_) {
        viewport()->update();
        return;
    }
    if (change.has(DocumentChange::Counts) || change.has(DocumentChange::Fixed)) {
        syncWithModel(change.has(DocumentChange::Fixed), change.has(DocumentChange::Current));
    } else if (change.has(DocumentChange::Current) && hasCells()) {
        // The model moved its current cell itself.
        endEditing(false);
        anchorCol_ = col();
        anchorRow_ = row();
        scrollToCurrent();
        viewport()->update();
        emit currentCellChanged(col(), row());
    } else {
        viewport()->update();
    }
}

void StringGrid::syncWithModel(bool fixedChanged, bool currentChanged)
{
    endEditing(false);
    const Counts old = counts();
    geometry_.setCounts(readCounts());
    geometry_.dropColWidthsFrom(counts().cols);
    fixedChanged = fixedChanged || old.fixedRows != counts().fixedRows || old.fixedCols != counts().fixedCols;
    const bool owned = ownedCurrent();
    const int oldCol = ownCol_;
    const int oldRow = ownRow_;
    if (!hasCells()) {
        ownCol_ = ownRow_ = anchorCol_ = anchorRow_ = -1;
        geometry_.setScrollPosition(counts().fixedRows, counts().fixedCols);
    } else if (fixedChanged || (!owned && ownRow_ < 0)) {
        // A new frozen count puts the current cell on the first unfrozen
        // cell (a model with its own current cell has done so already) and
        // scrolls back to it.
        if (!owned) {
            ownCol_ = counts().fixedCols;
            ownRow_ = counts().fixedRows;
        }
        anchorCol_ = col();
        anchorRow_ = row();
        geometry_.setScrollPosition(counts().fixedRows, counts().fixedCols);
    } else {
        auto clampCol = [&](int c) { return std::clamp(c, counts().fixedCols, counts().cols - 1); };
        auto clampRow = [&](int r) { return std::clamp(r, counts().fixedRows, counts().rows - 1); };
        if (!owned) {
            ownCol_ = options_ & goRowSelect ? counts().fixedCols : clampCol(ownCol_);
            ownRow_ = clampRow(ownRow_);
        }
        anchorCol_ = clampCol(anchorCol_);
        anchorRow_ = clampRow(anchorRow_);
        if (owned && currentChanged) {
            anchorCol_ = col();
            anchorRow_ = row();
        }
    }
    updateScrollBars();
    if (owned && currentChanged && !fixedChanged && hasCells())
        scrollToCurrent();
    viewport()->update();
    if (owned ? currentChanged || fixedChanged : ownCol_ != oldCol || ownRow_ != oldRow)
        emit currentCellChanged(col(), row());
}

void StringGrid::scrollToCurrent()
{
    scrollRowIntoView(row());
    if (!(options_ & goRowSelect))
        scrollColIntoView(col());
}

// ---- settings --------------------------------------------------------------

void StringGrid::setOptions(GridOptions options)
{
    const GridOptions old = options_;
    options_ = options;
    geometry_.setGridLines(options & (goFixedHorzLine | goHorzLine), options & (goFixedVertLine | goVertLine));
    if (!(options & goEditing))
        endEditing(false);
    if ((old ^ options) & goRowSelect && hasCells()) {
        if (options & goRowSelect && !ownedCurrent())
            ownCol_ = counts().fixedCols;
        anchorCol_ = col();
        anchorRow_ = row();
    }
    const bool tracking = options & goThumbTracking;
    verticalScrollBar()->setTracking(tracking);
    horizontalScrollBar()->setTracking(tracking);
    updateScrollBars();
    viewport()->update();
}

void StringGrid::setDefaultRowHeight(int height)
{
    geometry_.setRowHeight(height);
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

void StringGrid::setDefaultColWidth(int width)
{
    // As the component does: a new default width applies to every column.
    geometry_.setDefaultColWidth(width);
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

void StringGrid::setColWidth(int col, int width)
{
    if (col < 0)
        return;
    geometry_.setColWidth(col, width);
    updateScrollBars();
    placeEditor();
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
    if (!cell)
        return false;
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
    syncingScrollBars_ = true;
    gridGeometry().clampScroll();
    // Each question is asked afresh: a range can show or hide a scroll bar,
    // which resizes the viewport.
    QScrollBar* v = verticalScrollBar();
    v->setRange(counts().fixedRows, gridGeometry().maxTopRow());
    v->setPageStep(gridGeometry().pageRows());
    v->setValue(topRow());
    QScrollBar* h = horizontalScrollBar();
    h->setRange(counts().fixedCols, gridGeometry().maxLeftCol());
    h->setPageStep(std::max(1, gridGeometry().visibleColCount()));
    h->setValue(leftCol());
    syncingScrollBars_ = false;
}

void StringGrid::scrollContentsBy(int, int)
{
    if (syncingScrollBars_)
        return;
    geometry_.setScrollPosition(verticalScrollBar()->value(), horizontalScrollBar()->value());
    placeEditor();
    viewport()->update();
}

void StringGrid::setTopRow(int row)
{
    if (!gridGeometry().setTopRow(row))
        return;
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

void StringGrid::setLeftCol(int col)
{
    if (!gridGeometry().setLeftCol(col))
        return;
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

void StringGrid::scrollRowIntoView(int row)
{
    if (const std::optional<int> top = gridGeometry().topRowShowing(row))
        setTopRow(*top);
}

void StringGrid::scrollColIntoView(int col)
{
    if (const std::optional<int> left = gridGeometry().leftColShowing(col))
        setLeftCol(*left);
}

void StringGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    placeEditor();
}

// ---- current cell and selection --------------------------------------------

GridRect StringGrid::selection() const
{
    if (!hasCells())
        return {};
    const int curCol = col();
    const int curRow = row();
    if (options_ & goRowSelect)
        return {counts().fixedCols, std::min(anchorRow_, curRow), counts().cols - 1, std::max(anchorRow_, curRow)};
    return {std::min(anchorCol_, curCol), std::min(anchorRow_, curRow), std::max(anchorCol_, curCol),
            std::max(anchorRow_, curRow)};
}

bool StringGrid::selectRange(const GridRect& area)
{
    if (!(options_ & goRangeSelect) || !moveCurrent(area.left, area.top, Move::Program))
        return false;
    return moveCurrent(area.right, area.bottom, Move::UserExtend);
}

bool StringGrid::setCurrentCell(int col, int row)
{
    if (row == this->row() && (col == this->col() || options_ & goRowSelect) && hasCells())
        return true;
    return moveCurrent(col, row, Move::Program);
}

bool StringGrid::moveCurrent(int col, int row, Move how)
{
    if (!hasCells())
        return false;
    if (options_ & goRowSelect)
        col = std::max(col, counts().fixedCols);
    if (col < counts().fixedCols || col >= counts().cols || row < counts().fixedRows || row >= counts().rows)
        return false;
    if (onSelectCell && !onSelectCell(col, row))
        return false;
    endEditing(false);
    if (options_ & goRowSelect)
        col = counts().fixedCols;
    const bool changed = col != this->col() || row != this->row();
    if (ownedCurrent()) {
        movingCurrent_ = true;
        const bool moved = model_->setCurrentCell(col, row);
        movingCurrent_ = false;
        if (!moved)
            return false;
    } else {
        ownCol_ = col;
        ownRow_ = row;
    }
    if (how != Move::UserExtend || !(options_ & goRangeSelect)) {
        anchorCol_ = col;
        anchorRow_ = row;
    }
    scrollToCurrent();
    viewport()->update();
    if (changed)
        emit currentCellChanged(col, row);
    return true;
}

// ---- keyboard --------------------------------------------------------------

bool StringGrid::focusNextPrevChild(bool next)
{
    // With Tab moving between cells, Tab never leaves the grid.
    if (options_ & (goTabs | goEditing))
        return false;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (!hasCells()) {
        event->ignore();
        return;
    }
    if (isNavigationKey(key) || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        navigate(event);
        return;
    }
    if (options_ & goEditing) {
        if (key == Qt::Key_F2 || key == Qt::Key_Return || key == Qt::Key_Enter) {
            startEditing();
            return;
        }
        const QString text = event->text();
        const bool printable = !text.isEmpty() && text[0].isPrint() &&
                               !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (printable) {
            // The editor opens with its text selected, so the key replaces it.
            startEditing();
            if (editor_ && editing_)
                QCoreApplication::sendEvent(editor_, event);
            return;
        }
    }
    event->ignore();
}

void StringGrid::navigate(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool rowSelect = options_ & goRowSelect;
    const int firstCol = counts().fixedCols;
    const int lastCol = counts().cols - 1;
    const int firstRow = counts().fixedRows;
    const int lastRow = counts().rows - 1;
    int col = this->col();
    int row = this->row();
    Move how = mods & Qt::ShiftModifier ? Move::UserExtend : Move::User;

    switch (key) {
    case Qt::Key_Up:
        row = std::max(firstRow, row - 1);
        break;
    case Qt::Key_Down:
        row = std::min(lastRow, row + 1);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (rowSelect) {
            setLeftCol(leftCol() + (key == Qt::Key_Left ? -1 : 1));
            return;
        }
        col = std::clamp(col + (key == Qt::Key_Left ? -1 : 1), firstCol, lastCol);
        break;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        // The view and the current row move by one page together.
        const int page = key == Qt::Key_PageDown ? gridGeometry().pageRows() : -gridGeometry().pageRows();
        row = std::clamp(row + page, firstRow, lastRow);
        setTopRow(topRow() + page);
        break;
    }
    case Qt::Key_Home:
        if (ctrl || rowSelect)
            row = firstRow;
        if (!rowSelect)
            col = firstCol;
        break;
    case Qt::Key_End:
        if (ctrl || rowSelect)
            row = lastRow;
        if (!rowSelect)
            col = lastCol;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!(options_ & (goTabs | goEditing))) {
            event->ignore();
            return;
        }
        how = Move::User;
        if (key == Qt::Key_Tab && !(mods & Qt::ShiftModifier)) {
            if (rowSelect || ++col > lastCol) {
                col = firstCol;
                row = row < lastRow ? row + 1 : firstRow;
            }
        } else if (rowSelect || --col < firstCol) {
            col = lastCol;
            row = row > firstRow ? row - 1 : lastRow;
        }
        break;
    default:
        event->ignore();
        return;
    }
    if (rowSelect)
        col = firstCol;
    if (col == this->col() && row == this->row()) {
        scrollRowIntoView(row);
        return;
    }
    moveCurrent(col, row, how);
}

// ---- mouse -----------------------------------------------------------------

int StringGrid::colBorderAt(const QPoint& pos) const
{
    if (!(options_ & goColSizing))
        return -1;
    return gridGeometry().colBorderAt(pos.x(), pos.y(), sizingGrip);
}

void StringGrid::mousePressEvent(QMouseEvent* event)
{
    if (!hasFocus() && !(editor_ && editor_->hasFocus()))
        setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const int border = colBorderAt(pos);
    if (border >= 0) {
        sizingCol_ = border;
        sizingStartX_ = pos.x();
        sizingStartWidth_ = colWidth(border);
        return;
    }
    int col, row;
    if (!cellAt(pos, &col, &row) || col < counts().fixedCols || row < counts().fixedRows)
        return;
    const bool wasCurrent = row == this->row() && (col == this->col() || options_ & goRowSelect);
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    if (moveCurrent(col, row, extend ? Move::UserExtend : Move::User)) {
        selecting_ = options_ & goRangeSelect;
        // A click on the cell that is already current opens its editor.
        if (wasCurrent && !extend && options_ & goEditing && event->type() == QEvent::MouseButtonPress)
            startEditing();
    }
}

void StringGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (sizingCol_ >= 0) {
        const int width = std::max(GridGeometry::minColWidth, sizingStartWidth_ + pos.x() - sizingStartX_);
        if (width != colWidth(sizingCol_)) {
            setColWidth(sizingCol_, width);
            emit colWidthChanged(sizingCol_, width);
        }
        return;
    }
    if (selecting_ && event->buttons() & Qt::LeftButton) {
        const GridGeometry::Cell target = gridGeometry().dragTarget(pos.x(), pos.y(), {this->col(), this->row()});
        const int col = options_ & goRowSelect ? counts().fixedCols : target.col;
        const int row = target.row;
        if (col != this->col() || row != this->row())
            moveCurrent(col, row, Move::UserExtend);
        return;
    }
    viewport()->setCursor(colBorderAt(pos) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void StringGrid::mouseReleaseEvent(QMouseEvent*)
{
    sizingCol_ = -1;
    selecting_ = false;
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
    if (event->button() != Qt::LeftButton || sizingCol_ >= 0)
        return;
    int col, row;
    if (options_ & goEditing && cellAt(event->position().toPoint(), &col, &row) && col >= counts().fixedCols &&
        row >= counts().fixedRows)
        startEditing();
    emit doubleClicked();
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

// ---- in-place editing ------------------------------------------------------

void StringGrid::ensureEditor()
{
    if (editor_)
        return;
    editor_ = new QLineEdit(viewport());
    editor_->setFrame(false);
    // A line edit takes 32,767 characters unless told otherwise, and would
    // cut a longer cell short when its editor opens and closes.
    editor_->setMaxLength(std::numeric_limits<int>::max());
    editor_->hide();
    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::textEdited, this, &StringGrid::editorTextEdited);
}

void StringGrid::startEditing()
{
    if (!(options_ & goEditing) || !hasCells() || !model_ || editing_)
        return;
    scrollRowIntoView(row());
    scrollColIntoView(col());
    ensureEditor();
    editCol_ = col();
    editRow_ = row();
    editOriginal_ = model_->cellText(editCol_, editRow_);
    editing_ = true;
    editor_->setText(editOriginal_);
    editor_->selectAll();
    placeEditor();
    editor_->setFocus(Qt::OtherFocusReason);
}

void StringGrid::finishEditing()
{
    endEditing(false);
}

void StringGrid::cancelEditing()
{
    endEditing(true);
}

void StringGrid::endEditing(bool restore)
{
    if (!editing_)
        return;
    editing_ = false;
    if (restore && model_ && editor_->text() != editOriginal_) {
        model_->setCellText(editCol_, editRow_, editOriginal_);
        emit cellTextEdited(editCol_, editRow_, editOriginal_);
    }
    const bool hadFocus = editor_->hasFocus();
    editor_->hide();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    viewport()->update();
    emit editingFinished(editCol_, editRow_);
}

void StringGrid::editorTextEdited(const QString& text)
{
    if (!editing_ || !model_)
        return;
    if (const QString refusal = model_->setCellText(editCol_, editRow_, text); !refusal.isEmpty()) {
        // The editor goes back to what the cell holds.
        const int cursor = editor_->cursorPosition();
        editor_->setText(model_->cellText(editCol_, editRow_));
        editor_->setCursorPosition(std::max(0, cursor - 1));
        emit cellTextRefused(editCol_, editRow_, refusal);
        return;
    }
    emit cellTextEdited(editCol_, editRow_, text);
}

void StringGrid::placeEditor()
{
    if (!editor_ || !editing_)
        return;
    const QRect rect = cellRect(editCol_, editRow_);
    if (rect.isEmpty() || editCol_ < counts().fixedCols || editRow_ < counts().fixedRows) {
        // The cell left the view: editing ends there (hiding a focused
        // editor would otherwise send the focus out of the grid).
        finishEditing();
        return;
    }
    editor_->setGeometry(rect);
    editor_->show();
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != editor_ || !editing_)
        return QAbstractScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // These keys belong to the editor and the grid, not to shortcuts.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
            key == Qt::Key_Backtab) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        switch (keyEvent->key()) {
        case Qt::Key_Escape:
            cancelEditing();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            finishEditing();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            finishEditing();
            navigate(keyEvent);
            return true;
        default:
            break;
        }
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            finishEditing();
        break;
    }
    default:
        break;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// ---- painting --------------------------------------------------------------

void StringGrid::paintCell(QPainter& p, int col, int row, const QRect& rect, bool fixed)
{
    const QPalette& pal = palette();
    QColor textColor;
    if (fixed) {
        p.fillRect(rect, pal.color(QPalette::Button));
        // Raised header look: light top/left edge, shadow bottom/right.
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(rect.topLeft(), rect.topRight());
        p.drawLine(rect.topLeft(), rect.bottomLeft());
        p.setPen(pal.color(QPalette::Mid));
        p.drawLine(rect.bottomLeft(), rect.bottomRight());
        p.drawLine(rect.topRight(), rect.bottomRight());
        textColor = pal.color(QPalette::ButtonText);
    } else {
        const bool rowSelect = options_ & goRowSelect;
        const bool current = col == this->col() && row == this->row();
        const bool selected = selection().contains(col, row) &&
                              (rowSelect || !current || options_ & goDrawFocusSelected);
        if (selected) {
            p.fillRect(rect, pal.color(QPalette::Highlight));
            textColor = pal.color(QPalette::HighlightedText);
        } else {
            textColor = pal.color(QPalette::Text);
        }
        if (current && !rowSelect && hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = rect;
            option.backgroundColor = selected ? pal.color(QPalette::Highlight) : cellColor_;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
        }
    }
    if (!model_)
        return;
    QString text = model_->cellText(col, row);
    // Only what can show is laid out: no character is narrower than 2 pixels.
    const qsizetype shown = rect.width() / 2 + 2;
    if (text.size() > shown)
        text.truncate(shown);
    p.setPen(textColor);
    p.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void StringGrid::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), cellColor_);
    if (!model_)
        return;

    const GridGeometry& grid = gridGeometry();
    const std::vector<Span> cols = grid.visibleCols();
    const std::vector<Span> rows = grid.visibleRows();
    const int pitch = int(grid.rowPitch());
    const bool vertLines = options_ & (goFixedVertLine | goVertLine);
    const bool horzLines = options_ & (goFixedHorzLine | goHorzLine);
    const QColor fixedLineColor = palette().color(QPalette::Shadow);
    for (const Span& r : rows) {
        for (const Span& c : cols) {
            const bool fixed = r.index < counts().fixedRows || c.index < counts().fixedCols;
            const QRect rect(c.pos, r.pos, grid.colWidth(c.index), grid.rowHeight());
            paintCell(p, c.index, r.index, rect, fixed);
            if (vertLines && options_ & (fixed ? goFixedVertLine : goVertLine))
                p.fillRect(rect.right() + 1, rect.top(), 1, pitch, fixed ? fixedLineColor : gridColor_);
            if (horzLines && options_ & (fixed ? goFixedHorzLine : goHorzLine))
                p.fillRect(rect.left(), rect.bottom() + 1, int(grid.colPitch(c.index)), 1,
                           fixed ? fixedLineColor : gridColor_);
        }
    }
}
