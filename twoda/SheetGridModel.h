#pragma once

#include "GridModel.h"
#include "Sheet.h"
#include "SheetHistory.h"

#include <functional>
#include <optional>

class CodePage;

// Shows a sheet in a string grid: texts through the code page, the sheet's
// own current cell, and the sheet's changes passed on to the grid. Text
// typed in place that the code page cannot hold, or that no cell may hold,
// is refused with the message to show.
class SheetGridModel : public GridModel {
public:
    SheetGridModel(Sheet& sheet, const CodePage& codePage);
    ~SheetGridModel() override;
    SheetGridModel(const SheetGridModel&) = delete;
    SheetGridModel& operator=(const SheetGridModel&) = delete;

    int rowCount() const override { return sheet_.rowCount(); }
    int colCount() const override { return sheet_.colCount(); }
    int fixedRows() const override { return sheet_.fixedRows(); }
    int fixedCols() const override { return sheet_.fixedCols(); }
    QString cellText(int col, int row) const override;
    QString setCellText(int col, int row, const QString& text) override;

    bool ownsCurrentCell() const override { return true; }
    int currentCol() const override { return sheet_.col(); }
    int currentRow() const override { return sheet_.row(); }
    bool setCurrentCell(int col, int row) override;

    const CodePage& codePage() const { return *codePage_; }
    // Shows the same bytes through another code page.
    void setCodePage(const CodePage& codePage);

    // Told when the sheet's modified flag changed.
    std::function<void()> onTagChanged;

    // The in-place edit of (col, row) that has just ended, as one step with
    // the text from before its first keystroke; nothing when the text came
    // out as it was.
    std::optional<SheetStep> takeEdit(int col, int row);

private:
    struct PendingEdit {
        int col;
        int row;
        BytesView before;
    };
    std::optional<PendingEdit> pending_;
    Sheet& sheet_;
    const CodePage* codePage_;
};
