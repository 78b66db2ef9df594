/*
 * Records a sheet's changes as steps of its history and plays them back. A SheetRecorder makes
 * each change on the sheet and appends it to its SheetStep: cell edits go to one flat list, and
 * each row, column or order change notes how many cell edits came before it, so the two kinds keep
 * the order they were made in. redo walks a step forward and undo walks it backward with each
 * piece inverted. Both run under a Sheet::Batch and end by restoring the frozen counts and the
 * current cell.
 */
#include "SheetStep.h"

#include "SheetError.h"

#include <utility>

namespace {

// The current cell goes where it was, unless that cell is frozen or gone.
void goTo(Sheet& sheet, int col, int row)
{
    // A place in the frozen rows or columns, or past the sheet's end, leaves the current cell
    // where it is.
    if (col < sheet.fixedCols() || row < sheet.fixedRows() || col >= sheet.colCount() || row >= sheet.rowCount())
        return;
    sheet.setCurrentCell(col, row);
}

// The order that takes an OrderRows back; order must hold each of 0 .. size - 1 once. For {2, 0,
// 1} this gives back[2] = 0, back[0] = 1, back[1] = 2, so the result is {1, 2, 0}.
std::vector<std::uint32_t> inverse(const std::vector<std::uint32_t>& order)
{
    std::vector<std::uint32_t> back(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) back[order[k]] = std::uint32_t(k);
    return back;
}

} // namespace

// Forward sets the after handles in recorded order, and backward sets the before handles in
// reverse. A cell edited twice in one step, A to B and then B to C, is taken back through B to A.
void SheetStep::applyCells(Sheet& sheet, std::size_t from, std::size_t to, bool forward) const
{
    if (forward) {
        for (std::size_t i = from; i < to; ++i)
            sheet.setCellHandle(int(cells_[i].col), int(cells_[i].row), cells_[i].after);
    } else {
        for (std::size_t i = to; i-- > from;)
            sheet.setCellHandle(int(cells_[i].col), int(cells_[i].row), cells_[i].before);
    }
}

void SheetStep::apply(Sheet& sheet, const Shape& shape, bool forward)
{
    switch (shape.kind) {
    case Shape::InsertRow:
    case Shape::RemoveRow:
        // Putting a line in going forward and taking one out going back are both an insert, from
        // the line's cells that the step kept.
        if ((shape.kind == Shape::InsertRow) == forward)
            sheet.insertRow(shape.index, shape.cells, Sheet::LineTexts::Returned);
        else
            sheet.removeRow(shape.index);
        break;
    case Shape::InsertColumn:
    case Shape::RemoveColumn:
        if ((shape.kind == Shape::InsertColumn) == forward)
            sheet.insertColumn(shape.index, shape.cells, Sheet::LineTexts::Returned);
        else
            sheet.removeColumn(shape.index);
        break;
    case Shape::OrderRows:
        // Taken back by the inverse order, since going forward the row at index + order[k] came to
        // index + k.
        sheet.orderRows(shape.index, forward ? shape.order : inverse(shape.order), shape.firstCol);
        break;
    }
}

void SheetStep::restore(Sheet& sheet, const Place& place, const Place& other)
{
    // A frozen count the step did not change is the user's since.
    if (place.fixedRows != other.fixedRows) sheet.setFixedRows(place.fixedRows);
    if (place.fixedCols != other.fixedCols) sheet.setFixedCols(place.fixedCols);
    goTo(sheet, place.col, place.row);
}

// Each shape is undone just after the cell edits that followed it, those from its afterCells up.
// With edits e0 and e1, then a shape whose afterCells is 2, then e2, the order is e2, the shape,
// e1, e0.
void SheetStep::undo(Sheet& sheet) const
{
    Sheet::Batch batch(sheet);
    std::size_t to = cells_.size();
    for (auto s = shapes_.rbegin(); s != shapes_.rend(); ++s) {
        applyCells(sheet, s->afterCells, to, false);
        apply(sheet, *s, false);
        to = s->afterCells;
    }
    applyCells(sheet, 0, to, false);
    restore(sheet, before_, after_);
}

void SheetStep::redo(Sheet& sheet) const
{
    Sheet::Batch batch(sheet);
    std::size_t from = 0;
    for (const Shape& s : shapes_) {
        applyCells(sheet, from, s.afterCells, true);
        apply(sheet, s, true);
        from = s.afterCells;
    }
    applyCells(sheet, from, cells_.size(), true);
    restore(sheet, after_, before_);
}

std::size_t SheetStep::bytes() const
{
    // Capacities, not sizes, are what the step holds. The texts are the sheet's, so only their
    // views count here.
    std::size_t n = sizeof(*this) + cells_.capacity() * sizeof(CellEdit) + shapes_.capacity() * sizeof(Shape);
    for (const Shape& s : shapes_) n += s.cells.capacity() * sizeof(BytesView) + s.order.capacity() * sizeof(std::uint32_t);
    return n;
}

SheetRecorder::SheetRecorder(Sheet& sheet, std::string_view name)
    : sheet_(sheet), batch_(sheet), step_(std::make_unique<SheetStep>())
{
    step_->name_ = name;
    // Taken before any change, while the batch stays open for the recorder's whole life.
    step_->before_ = {sheet.fixedRows(), sheet.fixedCols(), sheet.col(), sheet.row()};
}

void SheetRecorder::shape(SheetStep::Shape shape)
{
    shape.afterCells = step_->cells_.size();
    step_->shapes_.push_back(std::move(shape));
}

void SheetRecorder::setCell(int col, int row, BytesView text)
{
    const Sheet::TextHandle before = sheet_.handle(col, row);
    sheet_.setCell(col, row, text);
    step_->cells_.push_back({std::uint32_t(col), std::uint32_t(row), before, sheet_.handle(col, row)});
}

void SheetRecorder::insertRow(int row, std::span<const BytesView> texts)
{
    shape({SheetStep::Shape::InsertRow, row, 0, sheet_.insertRow(row, texts), {}, 0});
}

void SheetRecorder::removeRow(int row)
{
    shape({SheetStep::Shape::RemoveRow, row, 0, sheet_.removeRow(row), {}, 0});
}

void SheetRecorder::insertColumn(int col, std::span<const BytesView> texts)
{
    shape({SheetStep::Shape::InsertColumn, col, 0, sheet_.insertColumn(col, texts), {}, 0});
}

void SheetRecorder::removeColumn(int col)
{
    shape({SheetStep::Shape::RemoveColumn, col, 0, sheet_.removeColumn(col), {}, 0});
}

void SheetRecorder::orderRows(int first, std::vector<std::uint32_t> order, int firstCol)
{
    // The sheet is reordered from order before order is moved into the step.
    sheet_.orderRows(first, order, firstCol);
    shape({SheetStep::Shape::OrderRows, first, 0, {}, std::move(order), firstCol});
}

void SheetRecorder::changeCell(int col, int row, BytesView text)
{
    if (sheet_.cell(col, row) != text) setCell(col, row, text);
}

void SheetRecorder::changeCell(int col, int row, Sheet::TextHandle text)
{
    const Sheet::TextHandle before = sheet_.handle(col, row);
    // Equal handles, or different handles to equal texts, leave nothing to record.
    if (before == text || sheet_.textOf(before) == sheet_.textOf(text)) return;
    sheet_.setCellHandle(col, row, text);
    step_->cells_.push_back({std::uint32_t(col), std::uint32_t(row), before, text});
}

void SheetRecorder::setCellHandle(int col, int row, Sheet::TextHandle text)
{
    const Sheet::TextHandle before = sheet_.handle(col, row);
    if (before == text) return;
    sheet_.setCellHandle(col, row, text);
    step_->cells_.push_back({std::uint32_t(col), std::uint32_t(row), before, text});
}

void SheetRecorder::reserveCells(std::size_t count)
{
    step_->cells_.reserve(step_->cells_.size() + count);
}

std::unique_ptr<SheetStep> SheetRecorder::finishOrNothing()
{
    if (step_->cells_.empty() && step_->shapes_.empty()) return nullptr;
    return finish();
}

std::unique_ptr<SheetStep> SheetRecorder::finish()
{
    // Room reserved for cells that held their text already is given back.
    if (step_->cells_.capacity() - step_->cells_.size() > step_->cells_.size() / 4) step_->cells_.shrink_to_fit();
    // Read after every change, so redo leaves the current cell where the operation left it.
    step_->after_ = {sheet_.fixedRows(), sheet_.fixedCols(), sheet_.col(), sheet_.row()};
    return std::move(step_);
}

std::unique_ptr<SheetStep> SheetStep::cellEdit(const Sheet& sheet, int col, int row, Sheet::TextHandle before,
                                               std::string_view name)
{
    auto step = std::make_unique<SheetStep>();
    step->name_ = name;
    // The edit is already on the sheet, so after is the cell's handle now, and both places make
    // (col, row) the current cell.
    step->before_ = {sheet.fixedRows(), sheet.fixedCols(), col, row};
    step->after_ = step->before_;
    step->cells_.reserve(1);
    step->cells_.push_back({std::uint32_t(col), std::uint32_t(row), before, sheet.handle(col, row)});
    return step;
}
