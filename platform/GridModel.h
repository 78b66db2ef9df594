#pragma once

#include "DocumentChange.h"
#include "GridCursor.h"

#include <QString>

#include <functional>

// What the string grid shows: counts, frozen counts and cell texts. The grid
// asks for texts of visible cells only, when it paints them, and never does
// per-row work, so a model may have millions of rows made on demand.
//
// A model that holds a current cell of its own (a 2DA sheet) is its only
// owner: the grid reads it and moves it through the model. Other models
// leave the current cell to the grid as view state.
class GridModel : public CurrentCellOwner {
public:
    // What a change touched, in the grid's rows and columns.
    using Listener = std::function<void(const DocumentChange& change)>;

    virtual ~GridModel();
    virtual int rowCount() const = 0;
    virtual int colCount() const = 0;
    // Frozen top rows and left columns; the grid treats a frozen count at or
    // above its count as "no cell of that axis can be current".
    virtual int fixedRows() const = 0;
    virtual int fixedCols() const = 0;
    virtual QString cellText(int col, int row) const = 0;
    // Called by in-place editing for every change of the editor's text.
    // Returns why the text is refused (the cell keeps what it had), as the
    // message to show, or an empty text when the cell took it. The default
    // ignores it (a read-only model).
    virtual QString setCellText(int col, int row, const QString& text);

    virtual bool ownsCurrentCell() const { return false; }
    int currentCol() const override { return -1; }
    int currentRow() const override { return -1; }
    // Moves the model's current cell to an unfrozen cell inside; false when
    // the model refuses (the default: a model without one).
    bool moveCurrentCell(int col, int row) override;

    // The grid that shows the model listens here.
    void setListener(Listener listener) { listener_ = std::move(listener); }

protected:
    // Tells the grid what changed; it brings its view in line in one place.
    void notify(const DocumentChange& change) const
    {
        if (listener_) listener_(change);
    }

private:
    Listener listener_;
};
