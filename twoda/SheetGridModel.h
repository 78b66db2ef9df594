#pragma once

#include "CodePageChoice.h"
#include "GridModel.h"
#include "Sheet.h"

#include <optional>

class TwoDaDocument;

// Shows a 2DA document's sheet in a string grid: texts through the code
// page, the sheet's own current cell, and the sheet's changes passed on to
// the grid. Text typed in place goes into the sheet at every keystroke; text
// the code page cannot hold, or that no cell may hold, is refused with the
// message to show. When the in-place edit of a cell ends, it becomes one
// step of the document's history (an edit of a column's name renames the
// column).
class SheetGridModel : public GridModel {
public:
    SheetGridModel(TwoDaDocument& document, const CodePageChoice& codePage);
    ~SheetGridModel() override;
    SheetGridModel(const SheetGridModel&) = delete;
    SheetGridModel& operator=(const SheetGridModel&) = delete;

    int rowCount() const override;
    int colCount() const override;
    int fixedRows() const override;
    int fixedCols() const override;
    QString cellText(int col, int row) const override;
    QString setCellText(int col, int row, const QString& text) override;

    bool ownsCurrentCell() const override { return true; }
    int currentCol() const override;
    int currentRow() const override;
    bool moveCurrentCell(int col, int row) override;

    // The in-place edit of (col, row) has ended: when the text came out
    // other than it was, the document's history gets one step for it.
    void finishEdit(int col, int row);
    // The same bytes shown through the code page the frame chose now.
    void codePageChanged();

private:
    struct PendingEdit {
        int col;
        int row;
        Sheet::TextHandle before;
    };
    std::optional<PendingEdit> pending_;
    TwoDaDocument& document_;
    const CodePageChoice& codePage_;
    int subscription_;
};
