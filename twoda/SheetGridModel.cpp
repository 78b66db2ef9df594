/*
 * Connects a TwoDaDocument's sheet to the string grid. Counts and the current cell are read
 * straight from the sheet, and texts are converted through the code page chosen now. Document
 * changes other than the modified mark are passed to the grid by notify. Typing writes into the
 * sheet at once, while pending_ keeps the cell's text handle from before the first keystroke;
 * finishEdit compares it with the final text and records one history step. The subscription taken
 * in the constructor is dropped in the destructor.
 */
#include "SheetGridModel.h"

#include "SheetError.h"
#include "SheetLineEdits.h"
#include "TextCodec.h"
#include "TwoDaDocument.h"
#include "TwoDaTexts.h"

#include <utility>

using namespace twoda::text;

SheetGridModel::SheetGridModel(TwoDaDocument& document, const CodePageChoice& codePage)
    : document_(document), codePage_(codePage)
{
    // The lambda captures this, so the unsubscribe in the destructor is what stops it from running
    // once the model is gone.
    subscription_ = document_.changes().subscribe([this](const DocumentChange& change) {
        // The modified mark is no business of the grid's.
        if (change.flags & ~unsigned(DocumentChange::Modified)) notify(change);
    });
}

SheetGridModel::~SheetGridModel()
{
    document_.changes().unsubscribe(subscription_);
}

int SheetGridModel::rowCount() const { return document_.sheet().rowCount(); }
int SheetGridModel::colCount() const { return document_.sheet().colCount(); }
int SheetGridModel::fixedRows() const { return document_.sheet().fixedRows(); }
int SheetGridModel::fixedCols() const { return document_.sheet().fixedCols(); }
int SheetGridModel::currentCol() const { return document_.sheet().col(); }
int SheetGridModel::currentRow() const { return document_.sheet().row(); }

QString SheetGridModel::cellText(int col, int row) const
{
    return toQString(document_.sheet().cell(col, row), codePage_.codePage());
}

QString SheetGridModel::setCellText(int col, int row, const QString& text)
{
    char32_t missing = 0;
    // On failure, missing holds a character the code page cannot hold, and the refusal message
    // names it.
    std::optional<Bytes> bytes = fromQString(text, codePage_.codePage(), &missing);
    if (!bytes) return characterRefusal(kCharacterRefusedText, missing, codePage_.codePage());
    Sheet& sheet = document_.sheet();
    // Taken before setCell, so a refused text leaves any pending edit as it was.
    const Sheet::TextHandle before = sheet.handle(col, row);
    try {
        sheet.setCell(col, row, *bytes);
    } catch (const CellTextError& e) {
        // A non-empty result is the message to show; the empty string returned below means the
        // text was taken.
        return QString::fromUtf8(e.what());
    }
    // Only the first keystroke in a cell stores the old handle, so one step spans the whole edit.
    // A pending edit of another cell is replaced.
    if (!pending_ || pending_->col != col || pending_->row != row) pending_ = PendingEdit{col, row, before};
    return {};
}

void SheetGridModel::finishEdit(int col, int row)
{
    // Cleared first, so the pending edit ends even when this call records nothing.
    std::optional<PendingEdit> edit = std::exchange(pending_, std::nullopt);
    if (!edit || edit->col != col || edit->row != row) return;
    const Sheet& sheet = document_.sheet();
    // Typing and then restoring the old text records no step.
    if (sheet.textOf(edit->before) == sheet.cell(col, row)) return;
    document_.record(SheetStep::cellEdit(sheet, col, row, edit->before, cellEditStepName(col, row)));
}

bool SheetGridModel::moveCurrentCell(int col, int row)
{
    try {
        document_.sheet().setCurrentCell(col, row);
        return true;
    } catch (const SheetError&) {
        return false;
    }
}

void SheetGridModel::codePageChanged()
{
    DocumentChange all;
    // For a sheet of 3 columns and 5 rows this covers (0,0) to (2,4), the header and label cells
    // included.
    all.addCells(0, 0, colCount() - 1, rowCount() - 1);
    notify(all);
}
