#pragma once

#include <QObject>
#include <QString>

class QEvent;
class QLineEdit;
class StringGrid;

// The grid's in-place editor: a line edit over one cell, whose every text
// change goes to the model (which may refuse it), ended by Enter, by moving
// away or by losing the focus, and undone to the cell's text by Escape. It
// usually edits the current cell; it may edit a frozen cell (a column's
// name) without that cell becoming current.
class GridCellEditor : public QObject {
    Q_OBJECT
public:
    explicit GridCellEditor(StringGrid& grid);

    bool isEditing() const { return editing_; }
    int col() const { return col_; }
    int row() const { return row_; }
    QLineEdit* editor() const { return editor_; }
    // Starts on (col, row) with its text selected.
    void start(int col, int row);
    // Ends, keeping the text (the model already has it), or putting back
    // the text the cell had when editing began.
    void end(bool restore);
    // Follows the cell when the view scrolls; ends editing when it left the view.
    void place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ensureEditor();
    void textEdited(const QString& text);

    StringGrid& grid_;
    QLineEdit* editor_ = nullptr;
    bool editing_ = false;
    int col_ = -1;
    int row_ = -1;
    QString original_;
};
