#pragma once

#include "Bytes.h"
#include "CellArray.h"
#include "DocumentChange.h"
#include "TextStore.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <vector>

// One 2DA file in memory: a rectangle of byte-string cells addressed by
// (column, row) from 0. Row 0 holds the corner cell and the column names,
// column 0 the row labels. Besides the cells it keeps what the sheet's grid
// keeps: the frozen counts and the current cell, with the grid's rules:
//  - the row and column counts never drop below 1;
//  - a frozen count stays below its count; a request that does not fit is
//    refused with the grid's error text, and lowering a count to or below
//    its frozen count lowers the frozen count to count - 1;
//  - an accepted change of a frozen count makes the first unfrozen cell
//    current; the current cell is always inside the sheet and never frozen.
// A new sheet is one row by one column, its cell empty, nothing frozen.
// Whoever shows the sheet learns of every change through its observers.
class Sheet {
public:
    // While it lives, the sheet's changes are gathered and told once, when
    // the outermost batch ends: a command that rewrites 100,000 labels
    // makes one notification, not 100,000.
    class Batch {
    public:
        explicit Batch(Sheet& sheet) : batch_(sheet.changes_) {}

    private:
        ChangeNotifier::Batch batch_;
    };

    Sheet();
    // A copy has the cells and state, but no observers.
    Sheet(const Sheet& other);
    Sheet& operator=(const Sheet& other);
    Sheet(Sheet&& other) noexcept;
    // The observers stay with their sheet: they are told that everything changed.
    Sheet& operator=(Sheet&& other) noexcept;

    ChangeNotifier& changes() { return changes_; }

    int rowCount() const { return rowCount_; }
    int colCount() const { return colCount_; }
    // Below 1 gives 1. Raising adds empty rows at the bottom, lowering drops
    // rows from the bottom.
    void setRowCount(int count);
    // Below 1 gives 1. Raising adds empty columns at the right, lowering
    // drops columns from the right.
    void setColCount(int count);

    // The view stays valid as long as the sheet (or a copy of it) lives.
    // Throws SheetError for a cell outside the sheet.
    BytesView cell(int col, int row) const;
    // Throws SheetError for a cell outside the sheet, and CellTextError for
    // text no cell may hold (a line break, a NUL byte; see cellTextProblem),
    // as does every other way text gets into the sheet. Nothing changes then.
    void setCell(int col, int row, BytesView text);

    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    // Throws SheetError "Fixed row count must be less than row count" or
    // "Grid index out of range" (negative), changing nothing.
    void setFixedRows(int count);
    // Throws SheetError "Fixed column count must be less than column count"
    // or "Grid index out of range" (negative), changing nothing.
    void setFixedCols(int count);

    // The current cell.
    int col() const { return col_; }
    int row() const { return row_; }
    // Throws SheetError "Grid index out of range" for a cell outside the
    // sheet or a frozen one, changing nothing.
    void setCurrentCell(int col, int row);

    // Adds a row at the bottom holding these texts from column 0 on; the
    // cells after them stay empty. Throws SheetError when there are more
    // texts than columns, changing nothing.
    void appendRow(std::span<const BytesView> texts);
    // Where the texts of a line put in come from.
    enum class LineTexts {
        New,      // checked, and kept in the sheet's store
        Returned, // cells the sheet handed out (a line taken out or put in), put back as they are
    };
    // Inserts a row before row (rowCount() appends) holding these texts from
    // column 0 on; the cells after them stay empty. The row and column
    // numbers of the current cell and the frozen counts stay. Throws
    // SheetError "Grid index out of range" for a row past rowCount() or more
    // texts than columns, changing nothing. Returns the row's cells as the
    // sheet keeps them.
    std::vector<BytesView> insertRow(int row, std::span<const BytesView> texts, LineTexts from = LineTexts::New);
    // Takes out a row and returns its cells, views that stay valid as long as
    // the sheet, so that insertRow can put them back without copying their
    // texts. The rows below move up, and the count drops as
    // setRowCount(rowCount() - 1) drops it (frozen count and current cell).
    // Throws SheetError "Grid index out of range" for a row outside the sheet
    // or the only row, changing nothing.
    std::vector<BytesView> removeRow(int row);
    // The same for a column (texts from row 0 on), the columns to its right
    // moving.
    std::vector<BytesView> insertColumn(int col, std::span<const BytesView> texts,
                                        LineTexts from = LineTexts::New);
    std::vector<BytesView> removeColumn(int col);

    // Puts rows first .. first + order.size() - 1 in another order: the row
    // that stood at first + order[k] comes to stand at first + k. Only the
    // cells from column firstCol on move; those left of it stay where they
    // are (a sort keeps the labels in their places). The current cell and
    // the frozen counts stay. Throws SheetError "Grid index out of range"
    // when the rows or the column are not in the sheet or order is no order
    // of them, changing nothing.
    void orderRows(int first, std::span<const std::uint32_t> order, int firstCol = 0);

    // The decimal text of n (no sign), living as long as the sheet. The texts
    // of the numbers below rowCount(), which labels are, are shared, so that
    // setting them as cell texts stores nothing new.
    BytesView numberText(int n);

    // Makes room for this many rows of the present width, so that adding
    // them moves nothing.
    void reserveRows(std::size_t rows);
    // A cell's text as a handle of eight bytes, which an edit history keeps
    // in place of the text: it stays valid as long as the sheet. Setting a
    // cell from a handle of this sheet skips the text rule, which its text
    // passed when it got into the sheet.
    using TextHandle = CellArray::Slot;
    TextHandle handle(int col, int row) const;
    void setCellHandle(int col, int row, TextHandle text);
    BytesView textOf(TextHandle text) const { return cells_.textOf(text); }
    // The handle of numberText(n): labels set through it are neither copied
    // nor checked again, which halves renumbering a hundred thousand rows.
    TextHandle numberHandle(int n) { return cells_.slotOf(numberText(n)); }

    // Hands a buffer to the sheet's text storage and returns its start; a
    // reader splits the buffer in place and stores views of it as cells
    // without copying them.
    char* adoptText(std::unique_ptr<char[]> data, std::size_t n) { return texts_.adopt(std::move(data), n); }

private:
    // The reader's appendRow: texts cut from one line of a file, up to its
    // first NUL byte, which hold no line break and no NUL byte by their
    // making, so that a file of six million cells is not looked through a
    // second time (measured: a quarter more on the read of 90 MB).
    friend struct TwoDaReaderAccess;
    void appendLineCells(std::span<const BytesView> texts);

    void changed(unsigned flags);
    void cellChanged(int col, int row);
    static void checkText(int col, int row, BytesView text);
    // The texts of a line to be put in, checked (none changed when one is
    // refused) and kept; place(i) gives the cell of the i-th.
    template <typename Place>
    std::vector<BytesView> keepLine(std::span<const BytesView> texts, LineTexts from, Place place);
    std::size_t index(int col, int row) const;
    void checkCell(int col, int row) const;
    void goToFirstUnfrozenCell();
    // After a count changed: keeps the frozen count below it and the current
    // cell inside.
    void fitFrozen(int& fixed, int& current, int count);
    void changeFixed(int& fixed, int count, int limit, const std::string& tooBig);
    // n empty columns before column at, or n columns from at taken out, the
    // other cells moved in place; the column count is the caller's to set.
    void openColumns(std::size_t at, std::size_t n);
    void closeColumns(std::size_t at, std::size_t n);

    int rowCount_ = 1;
    int colCount_ = 1;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    int col_ = 0;
    int row_ = 0;
    // Row-major, rowCount_ * colCount_ views into texts_.
    CellArray cells_;
    TextStore texts_;
    ChangeNotifier changes_;
};
