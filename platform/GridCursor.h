#pragma once

#include "GridGeometry.h"
#include "GridRect.h"

#include <optional>

// A model that holds a current cell of its own (a 2DA sheet) is its only
// owner: the grid's cursor reads it and moves it through this.
class CurrentCellOwner {
public:
    virtual ~CurrentCellOwner();
    virtual int currentCol() const = 0;
    virtual int currentRow() const = 0;
    // Moves it to an unfrozen cell inside; false when the owner refuses.
    virtual bool moveCurrentCell(int col, int row) = 0;
};

// The grid's current cell, the anchor of a range selection, and where the
// navigation keys take them: plain rules on the counts, apart from painting
// and input. A current cell that a model owns is read from it, never copied;
// otherwise the cursor keeps its own as view state. When no unfrozen cell
// exists there is no current cell: col() and row() are -1.
class GridCursor {
public:
    using Counts = GridGeometry::Counts;
    using Cell = GridGeometry::Cell;

    struct Rules {
        bool rowSelect = false;   // whole rows; the current column is the first unfrozen one
        bool rangeSelect = false; // Shift and dragging extend a range from the anchor
        bool tabs = false;        // Tab and Shift+Tab move between cells
    };
    enum class Key { Up, Down, Left, Right, PageUp, PageDown, Home, End, Tab, Backtab };
    enum class Move { Program, User, UserExtend };

    // nullptr: the cursor keeps the current cell itself.
    void setOwner(CurrentCellOwner* owner) { owner_ = owner; }
    bool owned() const { return owner_ != nullptr; }
    const Rules& rules() const { return rules_; }
    // A change of the row rule puts a cursor of its own on the first
    // unfrozen column; the anchor comes to the current cell.
    void setRules(const Rules& rules, const Counts& counts);

    static bool hasCells(const Counts& c) { return c.fixedRows < c.rows && c.fixedCols < c.cols; }
    int col(const Counts& counts) const;
    int row(const Counts& counts) const;
    GridRect selection(const Counts& counts) const;

    // A new model's cells: a cursor of its own goes to the first unfrozen
    // cell; the anchor comes to the current cell.
    void reset(const Counts& counts);
    // The owner moved the current cell itself: the anchor follows it.
    void anchorAtCurrent(const Counts& counts);

    // The cell a move to (col, row) goes to (with whole rows, the first
    // unfrozen column), or nothing when it cannot be current.
    std::optional<Cell> target(int col, int row, const Counts& counts) const;
    // Makes a target() current; the anchor comes along unless the move
    // extends a range. False when the owner refuses.
    bool moveTo(Cell cell, Move how, const Counts& counts);

    // After the counts or the frozen counts changed from old to now: a new
    // frozen count puts a cursor of its own on the first unfrozen cell (an
    // owner has done so already), otherwise the cursor and the anchor are
    // only clamped. True when the view goes back to the first unfrozen cell.
    bool fit(const Counts& old, const Counts& now, bool fixedChanged, bool ownerMoved);

    // Where a key takes the current cell: the cell and how (Shift extends a
    // range), rows the view scrolls by with it (the page keys), or columns
    // the view scrolls by instead (Left and Right with whole rows). Nothing
    // when the key is not the grid's (Tab without the tab rule).
    struct Navigation {
        Cell cell;
        Move how = Move::User;
        int scrollRows = 0;
        int scrollCols = 0;
        bool moves = true;
    };
    std::optional<Navigation> navigate(Key key, bool ctrl, bool shift, const Counts& counts, int pageRows) const;

private:
    CurrentCellOwner* owner_ = nullptr;
    Rules rules_;
    // The current cell when no model owns it.
    int viewCol_ = -1;
    int viewRow_ = -1;
    int anchorCol_ = -1;
    int anchorRow_ = -1;
};
