/*
 * Holds one 2DA sheet as a row-major array of slots, where cell (c, r) is at r * colCount_ + c.
 * The slots view texts kept in texts_, and the sheet also holds the frozen header rows, the frozen
 * left columns and the current cell. Each edit checks the cell index and, for new text, the text
 * itself. It then changes the slots and counts, and tells the subscribers of changes_ which cells
 * or which flags (Counts, Fixed, Current) changed. setRowCount and setColCount never go below one,
 * removeRow and removeColumn refuse the last row or column, and setCurrentCell refuses a cell
 * inside the frozen block. Inserts and removals return the line's texts as views.
 */
#include "Sheet.h"

#include "CellText.h"
#include "SheetError.h"
#include "TwoDaTexts.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {
using twoda::text::kFixedColsTooBigText;
using twoda::text::kFixedRowsTooBigText;
using twoda::text::kIndexOutOfRangeText;
const std::string kIndexOutOfRange(kIndexOutOfRangeText);
const std::string kFixedRowsTooBig(kFixedRowsTooBigText);
const std::string kFixedColsTooBig(kFixedColsTooBigText);
} // namespace

Sheet::Sheet()
    : cells_(1)
{
}

// changes_ is left out of the copy, so subscribers of the original are not subscribers of the
// copy.
Sheet::Sheet(const Sheet& other)
    : rowCount_(other.rowCount_), colCount_(other.colCount_), fixedRows_(other.fixedRows_),
      fixedCols_(other.fixedCols_), col_(other.col_), row_(other.row_), cells_(other.cells_), texts_(other.texts_)
{
}

Sheet& Sheet::operator=(const Sheet& other)
{
    if (this != &other) {
        // Copy first, then move: if the copy throws, *this is unchanged. The move assignment then
        // notifies this sheet's subscribers.
        Sheet copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Sheet::Sheet(Sheet&& other) noexcept
    : rowCount_(other.rowCount_), colCount_(other.colCount_), fixedRows_(other.fixedRows_),
      fixedCols_(other.fixedCols_), col_(other.col_), row_(other.row_), cells_(std::move(other.cells_)),
      texts_(std::move(other.texts_))
{
}

Sheet& Sheet::operator=(Sheet&& other) noexcept
{
    rowCount_ = other.rowCount_;
    colCount_ = other.colCount_;
    fixedRows_ = other.fixedRows_;
    fixedCols_ = other.fixedCols_;
    col_ = other.col_;
    row_ = other.row_;
    cells_ = std::move(other.cells_);
    texts_ = std::move(other.texts_);
    // Everything was replaced, so subscribers hear that the counts, the frozen block, the current
    // cell and every cell changed. changes_ itself is kept, so the same subscribers stay.
    DocumentChange all;
    all.flags = DocumentChange::Counts | DocumentChange::Fixed | DocumentChange::Current;
    all.addCells(0, 0, colCount_ - 1, rowCount_ - 1);
    changes_.notify(all);
    return *this;
}

void Sheet::changed(unsigned flags)
{
    changes_.notify(flags);
}

void Sheet::cellChanged(int col, int row)
{
    DocumentChange change;
    change.addCells(col, row, col, row);
    changes_.notify(change);
}

// Every text that goes into a cell passes here first.
void Sheet::checkText(int col, int row, BytesView text)
{
    // A refusal names the cell and the problem, and nothing is stored.
    if (std::optional<std::string_view> problem = cellTextProblem(text))
        throw CellTextError(cellRefusalText(col, row, *problem));
}

std::size_t Sheet::index(int col, int row) const
{
    // Widened before multiplying: for example, row 50,000 of a 50,000-column sheet gives
    // 2,500,000,000, past the range of int.
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(colCount_) + static_cast<std::size_t>(col);
}

void Sheet::checkCell(int col, int row) const
{
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) throw SheetError(kIndexOutOfRange);
}

BytesView Sheet::cell(int col, int row) const
{
    checkCell(col, row);
    return cells_.get(index(col, row));
}

void Sheet::setCell(int col, int row, BytesView text)
{
    // The range check comes first, so a bad index is reported before a bad text.
    checkCell(col, row);
    checkText(col, row, text);
    // The slot holds what texts_.keep returns, not the caller's bytes, so the caller's buffer may
    // go afterwards.
    cells_.set(index(col, row), texts_.keep(text));
    cellChanged(col, row);
}

Sheet::TextHandle Sheet::handle(int col, int row) const
{
    checkCell(col, row);
    return cells_.slot(index(col, row));
}

void Sheet::setCellHandle(int col, int row, TextHandle text)
{
    checkCell(col, row);
    // Takes a handle read earlier by handle() and stores it with no text check or keep.
    cells_.setSlot(index(col, row), text);
    cellChanged(col, row);
}

void Sheet::goToFirstUnfrozenCell()
{
    col_ = fixedCols_;
    row_ = fixedRows_;
}

void Sheet::fitFrozen(int& fixed, int& current, int count)
{
    // Counts is always reported. Example: 3 frozen rows when the count drops to 3 leaves fixed at
    // 2, and the current cell goes to the first unfrozen cell (fixedCols_, 2). A current row past
    // the new last row is clamped.
    unsigned changes = DocumentChange::Counts;
    if (fixed >= count) {
        fixed = count - 1;
        goToFirstUnfrozenCell();
        changes |= DocumentChange::Fixed | DocumentChange::Current;
    }
    if (current > count - 1) {
        current = count - 1;
        changes |= DocumentChange::Current;
    }
    changed(changes);
}

void Sheet::setRowCount(int count)
{
    // At least one row. An unchanged count returns without any notification.
    count = std::max(count, 1);
    if (count == rowCount_) return;
    // Row-major, so adding or dropping rows changes only the end of the array.
    cells_.resize(static_cast<std::size_t>(count) * static_cast<std::size_t>(colCount_));
    rowCount_ = count;
    fitFrozen(fixedRows_, row_, count);
}

void Sheet::setColCount(int count)
{
    count = std::max(count, 1);
    if (count == colCount_) return;
    std::size_t width = static_cast<std::size_t>(colCount_);
    std::size_t newWidth = static_cast<std::size_t>(count);
    // Columns interleave with every row, so a width change moves slots in place instead of only
    // resizing.
    if (newWidth > width)
        openColumns(width, newWidth - width);
    else
        closeColumns(newWidth, width - newWidth);
    colCount_ = count;
    fitFrozen(fixedCols_, col_, count);
}

void Sheet::openColumns(std::size_t at, std::size_t n)
{
    std::size_t rows = static_cast<std::size_t>(rowCount_);
    std::size_t width = static_cast<std::size_t>(colCount_);
    // Refuses the width when rows * (width + n) slots would pass half of SIZE_MAX bytes, before
    // the multiplication in resize could overflow.
    if (n > (SIZE_MAX / sizeof(CellArray::Slot) / 2) / rows - width) throw std::length_error(std::string(twoda::text::kTooManyCellsInSheetText));
    cells_.resize(rows * (width + n));
    // In place, last row first: the cells from (at, r) up to (at, r + 1) move
    // right by n * (r + 1), the number of new cells before them.
    CellArray::Slot* p = cells_.data();
    // Example: [a0 b0 a1 b1], 2x2, with one column opened at 1. Row 1 moves b1 to slot 5 and
    // blanks slot 4. Row 0 moves b0 a1 to slots 2 and 3 and blanks slot 1. The result is [a0 _ b0
    // a1 _ b1]. Going from the last row first means no write lands on a slot not yet moved.
    for (std::size_t r = rows; r-- > 0;) {
        std::size_t from = r * width + at;
        // For the last row the span runs to the old end of the array and no further.
        std::size_t to = std::min(from + width, rows * width);
        std::copy_backward(p + from, p + to, p + to + n * (r + 1));
        std::fill_n(p + from + n * r, n, CellArray::Slot{});
    }
}

void Sheet::closeColumns(std::size_t at, std::size_t n)
{
    std::size_t rows = static_cast<std::size_t>(rowCount_);
    std::size_t width = static_cast<std::size_t>(colCount_);
    // In place, first row first: the cells after (at + n - 1, r) up to
    // (at, r + 1) move left by n * (r + 1), the number of cells gone before them.
    CellArray::Slot* p = cells_.data();
    // Example: [a0 b0 a1 b1] with column 1 closed. Row 0 moves a1 to slot 1, row 1 has nothing
    // after it, and the resize leaves [a0 a1]. Going from the first row first means no write lands
    // on a slot not yet read.
    for (std::size_t r = 0; r < rows; ++r) {
        std::size_t from = r * width + at + n;
        std::size_t to = std::min(r * width + width + at, rows * width);
        std::copy(p + from, p + to, p + from - n * (r + 1));
    }
    // The slots left over at the end are dropped only after every row has moved.
    cells_.resize(rows * (width - n));
}

void Sheet::changeFixed(int& fixed, int count, int limit, const std::string& tooBig)
{
    // An unchanged count leaves the current cell where it is and sends no notification.
    if (count == fixed) return;
    if (count < 0) throw SheetError(kIndexOutOfRange);
    // At least one row or column must stay unfrozen: 5 rows allow 0 to 4 frozen.
    if (count >= limit) throw SheetError(tooBig);
    fixed = count;
    // Any change of the frozen block moves the current cell to its first unfrozen cell, even when
    // the old cell was still outside the block.
    goToFirstUnfrozenCell();
    changed(DocumentChange::Fixed | DocumentChange::Current);
}

void Sheet::setFixedRows(int count)
{
    changeFixed(fixedRows_, count, rowCount_, kFixedRowsTooBig);
}

void Sheet::setFixedCols(int count)
{
    changeFixed(fixedCols_, count, colCount_, kFixedColsTooBig);
}

void Sheet::setCurrentCell(int col, int row)
{
    checkCell(col, row);
    // A cell in the frozen rows or columns cannot be current.
    if (col < fixedCols_ || row < fixedRows_) throw SheetError(kIndexOutOfRange);
    if (col == col_ && row == row_) return;
    col_ = col;
    row_ = row;
    changed(DocumentChange::Current);
}

void Sheet::appendRow(std::span<const BytesView> texts)
{
    // Every text is checked before any slot is added, so a refused text leaves the sheet as it
    // was. rowCount_ is the index the new row will get.
    for (std::size_t c = 0; c < texts.size(); ++c) checkText(int(c), rowCount_, texts[c]);
    appendLineCells(texts);
}

void Sheet::appendLineCells(std::span<const BytesView> texts)
{
    // Fewer texts than columns is allowed: the rest of the row is the slots added by the resize.
    if (texts.size() > static_cast<std::size_t>(colCount_)) throw SheetError(kIndexOutOfRange);
    // Keeps the row count within int.
    if (rowCount_ == std::numeric_limits<int>::max()) throw SheetError(kIndexOutOfRange);
    std::size_t start = cells_.size();
    cells_.resize(start + static_cast<std::size_t>(colCount_));
    try {
        for (std::size_t c = 0; c < texts.size(); ++c) cells_.set(start + c, texts_.keep(texts[c]));
    } catch (...) {
        cells_.resize(start); // the row is whole or not there
        throw;
    }
    ++rowCount_;
    changed(DocumentChange::Counts);
}

void Sheet::reserveRows(std::size_t rows)
{
    std::size_t width = static_cast<std::size_t>(colCount_);
    // The same limit as in openColumns, counting the slots already there.
    if (rows > (SIZE_MAX / sizeof(CellArray::Slot) / 2 - cells_.size()) / width) throw std::length_error(std::string(twoda::text::kTooManyCellsInSheetText));
    cells_.reserve(cells_.size() + rows * width);
}

template <typename Place>
std::vector<BytesView> Sheet::keepLine(std::span<const BytesView> texts, LineTexts from, Place place)
{
    // Cells the sheet handed out were checked and kept when they came in.
    if (from == LineTexts::Returned) return {texts.begin(), texts.end()};
    // A line is often one text many times over ("****" in every row): a view
    // the same as the one before is checked and kept once.
    auto same = [&](std::size_t i) {
        // Compares pointer and size, not content, so only a repeated view is skipped. Equal texts
        // at different addresses are each checked and kept.
        return i > 0 && texts[i].data() == texts[i - 1].data() && texts[i].size() == texts[i - 1].size();
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (same(i)) continue;
        const auto [col, row] = place(i);
        checkText(col, row, texts[i]);
    }
    std::vector<BytesView> views(texts.size());
    // A repeated view takes the view kept for the one before it, so texts_.keep runs once per run
    // of repeats.
    for (std::size_t i = 0; i < texts.size(); ++i) views[i] = same(i) ? views[i - 1] : texts_.keep(texts[i]);
    return views;
}

std::vector<BytesView> Sheet::insertRow(int row, std::span<const BytesView> texts, LineTexts from)
{
    // row may equal rowCount_, which appends at the end.
    if (row < 0 || row > rowCount_ || texts.size() > static_cast<std::size_t>(colCount_)
        || rowCount_ == std::numeric_limits<int>::max())
        throw SheetError(kIndexOutOfRange);
    // The texts are checked and kept before the array changes, so a refused text leaves the sheet
    // as it was.
    std::vector<BytesView> cells = keepLine(texts, from, [row](std::size_t c) { return std::pair{int(c), row}; });
    std::size_t start = index(0, row);
    cells_.insert(start, static_cast<std::size_t>(colCount_));
    for (std::size_t c = 0; c < cells.size(); ++c) cells_.set(start + c, cells[c]);
    ++rowCount_;
    changed(DocumentChange::Counts);
    // The returned line always has colCount_ entries; those past the given texts are default
    // views.
    cells.resize(static_cast<std::size_t>(colCount_));
    return cells;
}

std::vector<BytesView> Sheet::removeRow(int row)
{
    // The last remaining row cannot be removed.
    if (row < 0 || row >= rowCount_ || rowCount_ == 1) throw SheetError(kIndexOutOfRange);
    std::size_t start = index(0, row);
    // The texts are read out before the erase, so the returned line is the row as it stood.
    std::vector<BytesView> removed(static_cast<std::size_t>(colCount_));
    for (std::size_t c = 0; c < removed.size(); ++c) removed[c] = cells_.get(start + c);
    cells_.erase(start, static_cast<std::size_t>(colCount_));
    --rowCount_;
    // Reports Counts and pulls the frozen rows and the current row back into range.
    fitFrozen(fixedRows_, row_, rowCount_);
    return removed;
}

std::vector<BytesView> Sheet::insertColumn(int col, std::span<const BytesView> texts, LineTexts from)
{
    if (col < 0 || col > colCount_ || texts.size() > static_cast<std::size_t>(rowCount_)
        || colCount_ == std::numeric_limits<int>::max())
        throw SheetError(kIndexOutOfRange);
    std::vector<BytesView> column = keepLine(texts, from, [col](std::size_t r) { return std::pair{col, int(r)}; });
    // Called before colCount_ grows, because openColumns reads the old width.
    openColumns(static_cast<std::size_t>(col), 1);
    ++colCount_;
    // index uses the new colCount_, so it addresses the widened layout.
    for (std::size_t r = 0; r < column.size(); ++r) cells_.set(index(col, static_cast<int>(r)), column[r]);
    changed(DocumentChange::Counts);
    column.resize(static_cast<std::size_t>(rowCount_));
    return column;
}

std::vector<BytesView> Sheet::removeColumn(int col)
{
    // The last remaining column cannot be removed.
    if (col < 0 || col >= colCount_ || colCount_ == 1) throw SheetError(kIndexOutOfRange);
    std::vector<BytesView> removed(static_cast<std::size_t>(rowCount_));
    for (int r = 0; r < rowCount_; ++r) removed[static_cast<std::size_t>(r)] = cells_.get(index(col, r));
    closeColumns(static_cast<std::size_t>(col), 1);
    --colCount_;
    fitFrozen(fixedCols_, col_, colCount_);
    return removed;
}

void Sheet::orderRows(int first, std::span<const std::uint32_t> order, int firstCol)
{
    const std::size_t n = order.size();
    // Reorders rows first to first + n - 1, only from column firstCol on; the columns before it
    // stay with their row positions.
    if (first < 0 || std::size_t(first) + n > std::size_t(rowCount_) || firstCol < 0 || firstCol >= colCount_)
        throw SheetError(kIndexOutOfRange);
    std::vector<bool> seen(n);
    for (std::uint32_t k : order) {
        // order must be a permutation of 0 to n - 1. An index out of range, or one given twice, is
        // refused before any row moves.
        if (k >= n || seen[k]) throw SheetError(kIndexOutOfRange);
        seen[k] = true;
    }
    // Every entry of seen is now true; from here on it means "not placed yet".
    if (n == 0) return;
    const std::size_t width = std::size_t(colCount_);
    const std::size_t from = std::size_t(firstCol);
    const std::size_t moved = width - from;
    CellArray::Slot* rows = cells_.data() + std::size_t(first) * width + from;
    // Cycle by cycle, each row read and written once through a buffer of one
    // row: a copy of the rows to take them from would be a fresh block of
    // 48 MB for 100,000 x 60 cells, whose page faults cost as much again.
    std::vector<CellArray::Slot> held(moved);
    for (std::size_t start = 0; start < n; ++start) {
        if (!seen[start]) continue; // placed already in an earlier cycle
        seen[start] = false;
        if (order[start] == start) continue;
        std::copy_n(rows + start * width, moved, held.data());
        std::size_t k = start;
        // Row k receives old row order[k]. Example: with order [2, 0, 1], row 0 is held, row 0
        // takes row 2, row 2 takes row 1, and row 1 takes the held row. The new rows are old rows
        // 2, 0 and 1.
        for (std::size_t source = order[k]; source != start; k = source, source = order[k]) {
            std::copy_n(rows + source * width, moved, rows + k * width);
            seen[source] = false;
        }
        std::copy_n(held.data(), moved, rows + k * width);
    }
    DocumentChange change;
    // Only the moved block is reported, not the columns before firstCol.
    change.addCells(firstCol, first, colCount_ - 1, first + int(n) - 1);
    changes_.notify(change);
}

BytesView Sheet::numberText(int n)
{
    if (n < 0) throw std::invalid_argument("Sheet::numberText: negative number");
    // The shared block holds every number up to the one asked for, so it
    // serves the labels, which stay below the row count; a larger number
    // would cost a block out of all proportion to the sheet.
    if (n < rowCount_) return texts_.number(static_cast<std::uint32_t>(n));
    char digits[16];
    // 16 characters hold any non-negative int, which has at most 10 digits.
    auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    // A number at or above the row count is kept as a text of its own instead of growing the
    // shared block.
    return texts_.keep(BytesView(digits, static_cast<std::size_t>(end - digits)));
}
