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

Sheet::Sheet(const Sheet& other)
    : rowCount_(other.rowCount_), colCount_(other.colCount_), fixedRows_(other.fixedRows_),
      fixedCols_(other.fixedCols_), tag_(other.tag_), col_(other.col_), row_(other.row_), cells_(other.cells_),
      texts_(other.texts_)
{
}

Sheet& Sheet::operator=(const Sheet& other)
{
    if (this != &other) {
        Sheet copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Sheet::Sheet(Sheet&& other) noexcept
    : rowCount_(other.rowCount_), colCount_(other.colCount_), fixedRows_(other.fixedRows_),
      fixedCols_(other.fixedCols_), tag_(other.tag_), col_(other.col_), row_(other.row_),
      cells_(std::move(other.cells_)), texts_(std::move(other.texts_))
{
}

// The observer stays with its sheet: it is told that everything changed.
Sheet& Sheet::operator=(Sheet&& other) noexcept
{
    rowCount_ = other.rowCount_;
    colCount_ = other.colCount_;
    fixedRows_ = other.fixedRows_;
    fixedCols_ = other.fixedCols_;
    tag_ = other.tag_;
    col_ = other.col_;
    row_ = other.row_;
    cells_ = std::move(other.cells_);
    texts_ = std::move(other.texts_);
    changed(CellsChanged | CountsChanged | FixedChanged | CurrentChanged | TagChanged);
    return *this;
}

Sheet::Batch::Batch(Sheet& sheet)
    : sheet_(sheet)
{
    ++sheet_.batchDepth_;
}

Sheet::Batch::~Batch()
{
    if (--sheet_.batchDepth_ > 0 || sheet_.pending_ == 0) return;
    unsigned changes = sheet_.pending_;
    sheet_.pending_ = 0;
    if (sheet_.observer_) sheet_.observer_(changes);
}

void Sheet::changed(unsigned changes)
{
    if (batchDepth_ > 0) {
        pending_ |= changes;
        return;
    }
    if (observer_) observer_(changes);
}

void Sheet::setTag(int tag)
{
    if (tag == tag_) return;
    tag_ = tag;
    changed(TagChanged);
}

// Every text that goes into a cell passes here first.
void Sheet::checkText(int col, int row, BytesView text)
{
    if (std::optional<std::string_view> problem = cellTextProblem(text))
        throw CellTextError(cellRefusalText(col, row, *problem));
}

std::size_t Sheet::index(int col, int row) const
{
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
    checkCell(col, row);
    checkText(col, row, text);
    cells_.set(index(col, row), texts_.keep(text));
    changed(CellsChanged);
}

void Sheet::goToFirstUnfrozenCell()
{
    col_ = fixedCols_;
    row_ = fixedRows_;
}

void Sheet::fitFrozen(int& fixed, int& current, int count)
{
    unsigned changes = CountsChanged | CellsChanged;
    if (fixed >= count) {
        fixed = count - 1;
        goToFirstUnfrozenCell();
        changes |= FixedChanged | CurrentChanged;
    }
    if (current > count - 1) {
        current = count - 1;
        changes |= CurrentChanged;
    }
    changed(changes);
}

void Sheet::setRowCount(int count)
{
    count = std::max(count, 1);
    if (count == rowCount_) return;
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
    if (n > (SIZE_MAX / sizeof(CellArray::Slot) / 2) / rows - width) throw std::length_error(std::string(twoda::text::kTooManyCellsInSheetText));
    cells_.resize(rows * (width + n));
    // In place, last row first: the cells from (at, r) up to (at, r + 1) move
    // right by n * (r + 1), the number of new cells before them.
    CellArray::Slot* p = cells_.data();
    for (std::size_t r = rows; r-- > 0;) {
        std::size_t from = r * width + at;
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
    for (std::size_t r = 0; r < rows; ++r) {
        std::size_t from = r * width + at + n;
        std::size_t to = std::min(r * width + width + at, rows * width);
        std::copy(p + from, p + to, p + from - n * (r + 1));
    }
    cells_.resize(rows * (width - n));
}

void Sheet::changeFixed(int& fixed, int count, int limit, const std::string& tooBig)
{
    if (count == fixed) return;
    if (count < 0) throw SheetError(kIndexOutOfRange);
    if (count >= limit) throw SheetError(tooBig);
    fixed = count;
    goToFirstUnfrozenCell();
    changed(FixedChanged | CurrentChanged);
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
    if (col < fixedCols_ || row < fixedRows_) throw SheetError(kIndexOutOfRange);
    if (col == col_ && row == row_) return;
    col_ = col;
    row_ = row;
    changed(CurrentChanged);
}

void Sheet::appendRow(std::span<const BytesView> texts)
{
    for (std::size_t c = 0; c < texts.size(); ++c) checkText(int(c), rowCount_, texts[c]);
    appendLineCells(texts);
}

void Sheet::appendLineCells(std::span<const BytesView> texts)
{
    if (texts.size() > static_cast<std::size_t>(colCount_)) throw SheetError(kIndexOutOfRange);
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
    changed(CountsChanged | CellsChanged);
}

void Sheet::reserveRows(std::size_t rows)
{
    std::size_t width = static_cast<std::size_t>(colCount_);
    if (rows > (SIZE_MAX / sizeof(CellArray::Slot) / 2 - cells_.size()) / width) throw std::length_error(std::string(twoda::text::kTooManyCellsInSheetText));
    cells_.reserve(cells_.size() + rows * width);
}

void Sheet::insertRow(int row, std::span<const BytesView> texts)
{
    if (row < 0 || row > rowCount_ || texts.size() > static_cast<std::size_t>(colCount_)
        || rowCount_ == std::numeric_limits<int>::max())
        throw SheetError(kIndexOutOfRange);
    for (std::size_t c = 0; c < texts.size(); ++c) checkText(int(c), row, texts[c]);
    std::vector<BytesView> cells(texts.size());
    for (std::size_t c = 0; c < texts.size(); ++c) cells[c] = texts_.keep(texts[c]);
    std::size_t start = index(0, row);
    cells_.insert(start, static_cast<std::size_t>(colCount_));
    for (std::size_t c = 0; c < cells.size(); ++c) cells_.set(start + c, cells[c]);
    ++rowCount_;
    changed(CountsChanged | CellsChanged);
}

std::vector<BytesView> Sheet::removeRow(int row)
{
    if (row < 0 || row >= rowCount_ || rowCount_ == 1) throw SheetError(kIndexOutOfRange);
    std::size_t start = index(0, row);
    std::vector<BytesView> removed(static_cast<std::size_t>(colCount_));
    for (std::size_t c = 0; c < removed.size(); ++c) removed[c] = cells_.get(start + c);
    cells_.erase(start, static_cast<std::size_t>(colCount_));
    --rowCount_;
    fitFrozen(fixedRows_, row_, rowCount_);
    return removed;
}

void Sheet::insertColumn(int col, std::span<const BytesView> texts)
{
    if (col < 0 || col > colCount_ || texts.size() > static_cast<std::size_t>(rowCount_)
        || colCount_ == std::numeric_limits<int>::max())
        throw SheetError(kIndexOutOfRange);
    for (std::size_t r = 0; r < texts.size(); ++r) checkText(col, int(r), texts[r]);
    std::vector<BytesView> column(texts.size());
    for (std::size_t r = 0; r < texts.size(); ++r) column[r] = texts_.keep(texts[r]);
    openColumns(static_cast<std::size_t>(col), 1);
    ++colCount_;
    for (std::size_t r = 0; r < column.size(); ++r) cells_.set(index(col, static_cast<int>(r)), column[r]);
    changed(CountsChanged | CellsChanged);
}

std::vector<BytesView> Sheet::removeColumn(int col)
{
    if (col < 0 || col >= colCount_ || colCount_ == 1) throw SheetError(kIndexOutOfRange);
    std::vector<BytesView> removed(static_cast<std::size_t>(rowCount_));
    for (int r = 0; r < rowCount_; ++r) removed[static_cast<std::size_t>(r)] = cells_.get(index(col, r));
    closeColumns(static_cast<std::size_t>(col), 1);
    --colCount_;
    fitFrozen(fixedCols_, col_, colCount_);
    return removed;
}

BytesView Sheet::numberText(int n)
{
    if (n < 0) throw std::invalid_argument("Sheet::numberText: negative number");
    // The shared block holds every number up to the one asked for, so it
    // serves the labels, which stay below the row count; a larger number
    // would cost a block out of all proportion to the sheet.
    if (n < rowCount_) return texts_.number(static_cast<std::uint32_t>(n));
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    return texts_.keep(BytesView(digits, static_cast<std::size_t>(end - digits)));
}
