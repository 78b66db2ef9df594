/*
 * Each command narrows the selection to its data cells with dataCellsIn, returns nullptr when none
 * remain, and otherwise records its writes through a SheetRecorder named for the step, returning
 * what finishOrNothing gives. fillBlock writes the text once into the block's first cell and gives
 * every other cell that cell's handle. fillDown and fillRight copy the handles of the block's top
 * row or left column, so no text is copied or checked a second time.
 */
#include "SheetBlockEdits.h"

#include "Placeholder.h"
#include "Sheet.h"
#include "SheetError.h"
#include "TwoDaTexts.h"

using namespace twoda::text;

namespace {

std::size_t cellsOf(const CellRect& block)
{
    // Both spans are inclusive, hence the + 1: left 2, right 4, top 1, bottom 1 gives 3 * 1 = 3
    // cells; each factor becomes size_t before the product, so a large block is not multiplied in
    // int.
    return std::size_t(block.right - block.left + 1) * std::size_t(block.bottom - block.top + 1);
}

std::unique_ptr<SheetStep> fill(Sheet& sheet, const CellRect& block, BytesView text, std::string_view stepName)
{
    SheetRecorder rec(sheet, stepName);
    fillBlock(rec, block, text);
    return rec.finishOrNothing();
}

} // namespace

void fillBlock(SheetRecorder& rec, const CellRect& block, BytesView text, SameText same)
{
    rec.reserveCells(cellsOf(block));
    // Only this write passes the text itself, so the text rule runs once here, and a refused text
    // throws before any other cell is touched.
    rec.changeCell(block.left, block.top, text);
    // Read after the write, so the handle names the text as the sheet stored it, which every later
    // cell shares.
    const Sheet::TextHandle kept = rec.sheet().handle(block.left, block.top);
    for (int r = block.top; r <= block.bottom; ++r)
        for (int c = r == block.top ? block.left + 1 : block.left; c <= block.right; ++c) {
            if (same == SameText::LeftOut)
                rec.changeCell(c, r, kept);
            else
                rec.setCellHandle(c, r, kept);
        }
}

std::unique_ptr<SheetStep> blankCells(Sheet& sheet, CellRect block, std::string_view stepName)
{
    const std::optional<CellRect> data = dataCellsIn(sheet, block);
    if (!data) return nullptr;
    return fill(sheet, *data, kPlaceholder, stepName);
}

std::unique_ptr<SheetStep> fillCells(Sheet& sheet, CellRect block, BytesView text)
{
    const std::optional<CellRect> data = dataCellsIn(sheet, block);
    if (!data) return nullptr;
    return fill(sheet, *data, text, kFillCellsStepName);
}

std::unique_ptr<SheetStep> fillDown(Sheet& sheet, CellRect block)
{
    const std::optional<CellRect> data = dataCellsIn(sheet, block);
    if (!data) return nullptr;
    SheetRecorder rec(sheet, kFillDownStepName);
    rec.reserveCells(cellsOf(*data));
    // Row after row, as the cells lie in memory.
    for (int r = data->top + 1; r <= data->bottom; ++r)
        for (int c = data->left; c <= data->right; ++c) rec.changeCell(c, r, sheet.handle(c, data->top));
    return rec.finishOrNothing();
}

std::unique_ptr<SheetStep> fillRight(Sheet& sheet, CellRect block)
{
    const std::optional<CellRect> data = dataCellsIn(sheet, block);
    if (!data) return nullptr;
    SheetRecorder rec(sheet, kFillRightStepName);
    rec.reserveCells(cellsOf(*data));
    for (int r = data->top; r <= data->bottom; ++r)
        for (int c = data->left + 1; c <= data->right; ++c) rec.changeCell(c, r, sheet.handle(data->left, r));
    return rec.finishOrNothing();
}
