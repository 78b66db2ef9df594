#include "GridCellEditor.h"

#include "GridModel.h"
#include "StringGrid.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <limits>

GridCellEditor::GridCellEditor(StringGrid& grid)
    : QObject(&grid), grid_(grid)
{
}

void GridCellEditor::ensureEditor()
{
    if (editor_) return;
    editor_ = new QLineEdit(grid_.viewport());
    editor_->setFrame(false);
    // A line edit takes 32,767 characters unless told otherwise, and would
    // cut a longer cell short when its editor opens and closes.
    editor_->setMaxLength(std::numeric_limits<int>::max());
    editor_->hide();
    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::textEdited, this, &GridCellEditor::textEdited);
}

void GridCellEditor::start(int col, int row)
{
    GridModel* model = grid_.model();
    if (editing_ || !model) return;
    ensureEditor();
    col_ = col;
    row_ = row;
    original_ = model->cellText(col_, row_);
    editing_ = true;
    editor_->setText(original_);
    editor_->selectAll();
    place();
    if (editing_) editor_->setFocus(Qt::OtherFocusReason);
}

void GridCellEditor::end(bool restore)
{
    if (!editing_) return;
    editing_ = false;
    GridModel* model = grid_.model();
    if (restore && model && editor_->text() != original_) {
        model->setCellText(col_, row_, original_);
        emit grid_.cellTextEdited(col_, row_, original_);
    }
    const bool hadFocus = editor_->hasFocus();
    editor_->hide();
    if (hadFocus) grid_.setFocus(Qt::OtherFocusReason);
    grid_.viewport()->update();
    emit grid_.editingFinished(col_, row_);
}

void GridCellEditor::textEdited(const QString& text)
{
    GridModel* model = grid_.model();
    if (!editing_ || !model) return;
    if (const QString refusal = model->setCellText(col_, row_, text); !refusal.isEmpty()) {
        // The editor goes back to what the cell holds.
        const int cursor = editor_->cursorPosition();
        editor_->setText(model->cellText(col_, row_));
        editor_->setCursorPosition(std::max(0, cursor - 1));
        emit grid_.cellTextRefused(col_, row_, refusal);
        return;
    }
    emit grid_.cellTextEdited(col_, row_, text);
}

void GridCellEditor::place()
{
    if (!editor_ || !editing_) return;
    const QRect rect = grid_.cellRect(col_, row_);
    if (rect.isEmpty()) {
        // The cell left the view: editing ends there (hiding a focused
        // editor would otherwise send the focus out of the grid).
        end(false);
        return;
    }
    editor_->setGeometry(rect);
    editor_->show();
}

bool GridCellEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != editor_ || !editing_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // These keys belong to the editor and the grid, not to shortcuts;
        // Ctrl+Enter is left to the window's (a fill of the selection with
        // the text typed), and ends the editing when the window has none.
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && keyEvent->modifiers() & Qt::ControlModifier) break;
        if (key == Qt::Key_Escape || enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        switch (keyEvent->key()) {
        case Qt::Key_Escape:
            end(true);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            end(false);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            end(false);
            grid_.navigate(keyEvent);
            return true;
        default:
            break;
        }
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) end(false);
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
