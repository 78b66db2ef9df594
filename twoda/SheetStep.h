#pragma once

#include "Bytes.h"
#include "EditSession.h"
#include "Sheet.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One change of a sheet as its history keeps it: the edits it made, in
// order, each one that can be taken back and made again: cells set (their
// texts before and after), rows and columns put in or taken out (with their
// cells), rows put in another order. A step also keeps the frozen counts
// and the current cell before and after it. Texts are the sheet's own, which
// it keeps as long as it lives, so a changed cell costs 24 bytes. A step's
// name is one of the texts of the program, which live as long as it.
//
// Every operation makes its step the same way, through a SheetRecorder, so
// that a new operation needs no step of its own.
class SheetStep final : public EditStep<Sheet> {
public:
    // The step of an in-place edit of cell (col, row) that has ended, its
    // text `before` the first keystroke.
    static std::unique_ptr<SheetStep> cellEdit(const Sheet& sheet, int col, int row, Sheet::TextHandle before,
                                               std::string_view name);

    void undo(Sheet& sheet) const override;
    void redo(Sheet& sheet) const override;
    std::string_view name() const override { return name_; }
    int where() const override { return after_.row; }
    std::size_t bytes() const override;

private:
    friend class SheetRecorder;

    struct CellEdit {
        std::uint32_t col;
        std::uint32_t row;
        Sheet::TextHandle before;
        Sheet::TextHandle after;
    };
    // A row or column put in or taken out, or rows put in another order;
    // it comes after the first `afterCells` cell edits of the step.
    struct Shape {
        enum Kind { InsertRow, RemoveRow, InsertColumn, RemoveColumn, OrderRows } kind;
        int index;
        std::size_t afterCells;
        std::vector<BytesView> cells;     // of the line put in or taken out
        std::vector<std::uint32_t> order; // OrderRows: the row at index + order[k] goes to index + k
        int firstCol = 0;                 // OrderRows: the columns left of it stay
    };
    struct Place {
        int fixedRows = 0;
        int fixedCols = 0;
        int col = 0;
        int row = 0;
    };
    static void apply(Sheet& sheet, const Shape& shape, bool forward);
    void applyCells(Sheet& sheet, std::size_t from, std::size_t to, bool forward) const;
    // Frozen counts that the step changed, and the current cell where it may be.
    static void restore(Sheet& sheet, const Place& place, const Place& other);

    std::string_view name_;
    std::vector<CellEdit> cells_;
    std::vector<Shape> shapes_;
    Place before_;
    Place after_;
};

// Makes a step while an operation changes a sheet: every change of the
// operation goes through it, and the sheet's observers hear of them as one.
class SheetRecorder {
public:
    SheetRecorder(Sheet& sheet, std::string_view name);
    SheetRecorder(const SheetRecorder&) = delete;
    SheetRecorder& operator=(const SheetRecorder&) = delete;

    const Sheet& sheet() const { return sheet_; }
    // As Sheet's functions of the same names, recorded.
    void setCell(int col, int row, BytesView text);
    void insertRow(int row, std::span<const BytesView> texts);
    void removeRow(int row);
    void insertColumn(int col, std::span<const BytesView> texts);
    void removeColumn(int col);
    // Puts rows first .. first + order.size() - 1 in this order, the cells
    // from column firstCol on (see Sheet::orderRows). The step keeps the
    // order, four bytes a row.
    void orderRows(int first, std::vector<std::uint32_t> order, int firstCol = 0);
    // As setCell, recording nothing when the cell holds the text already.
    void changeCell(int col, int row, BytesView text);
    // The same with a text the sheet holds already (see Sheet::handle), as a
    // fill copies one cell into many: nothing is stored or looked through
    // again.
    void changeCell(int col, int row, Sheet::TextHandle text);
    // As Sheet::setCellHandle, recorded unless the cell holds that very
    // handle: the text itself is not read.
    void setCellHandle(int col, int row, Sheet::TextHandle text);

    // The decimal text of n, kept by the sheet (see Sheet::numberText).
    BytesView numberText(int n) { return sheet_.numberText(n); }
    Sheet::TextHandle numberHandle(int n) { return sheet_.numberHandle(n); }
    // Room for this many cell edits, so that a fill of a large block does not
    // grow its list again and again.
    void reserveCells(std::size_t count);

    // The step made; the recorder is done with.
    std::unique_ptr<SheetStep> finish();
    // The same, or nullptr when nothing was recorded: an operation that
    // changed nothing leaves nothing to take back.
    std::unique_ptr<SheetStep> finishOrNothing();

private:
    void shape(SheetStep::Shape shape);

    Sheet& sheet_;
    Sheet::Batch batch_;
    std::unique_ptr<SheetStep> step_;
};
