/*
 * Builds the disk watch and the change bar for the form's tabs, and reloads a tab's file into its
 * document. Each hook and the bar's callback find the tab's grid by its document's change serial
 * and do nothing when no grid has it. Reloading takes the view before the read and puts it back
 * afterwards, clamped to the new sheet.
 */
#include "SheetDiskFollow.h"

#include "Edit2daunit.h"
#include "ErrorDisplay.h"
#include "LeftOutLines.h"
#include "PathParts.h"
#include "PlatformTexts.h"
#include "SheetGrid.h"
#include "TwoDaDocument.h"
#include "UiText.h"
#include "WaitCursor.h"

#include <algorithm>
#include <exception>

SheetDiskFollow::SheetDiskFollow(TEdit2daForm& form)
    : form_(form)
{
    // The bar's callback reloads just as the watch's reload hook does.
    bar_ = new DiskChangeBar(&form, [this](std::uint64_t serial) {
        if (SheetGrid* grid = form_.gridOf(serial)) reload(*grid);
    });
    DiskWatch::Hooks hooks;
    hooks.documents = [this] { return form_.documents(); };
    hooks.busy = [this] { return form_.isBusy(); };
    hooks.reload = [this](std::uint64_t serial) {
        if (SheetGrid* grid = form_.gridOf(serial)) reload(*grid);
    };
    hooks.changedUnderEdits = [this](std::uint64_t serial) {
        if (SheetGrid* grid = form_.gridOf(serial)) {
            bar_->offer(serial, form_.fileNameOf(*grid));
            // When the changed file is another tab's, the bar is also shown for the current tab's
            // serial.
            if (grid != form_.currentGrid()) bar_->showFor(form_.currentGrid()->document().changes().serial());
        }
    };
    hooks.stateChanged = [this](std::uint64_t serial) {
        if (SheetGrid* grid = form_.gridOf(serial)) form_.refreshCaption(grid);
    };
    watch_ = new DiskWatch(std::move(hooks), &form);
}

void SheetDiskFollow::reload(SheetGrid& grid)
{
    TwoDaDocument& document = grid.document();
    // The tab's offer on the bar goes and an edit in place is cancelled before the read replaces
    // the sheet beneath them.
    bar_->withdraw(document.changes().serial());
    grid.cancelEditing();
    const Sheet& sheet = document.sheet();
    // Frozen counts, current cell and scroll are taken now, from the sheet the read replaces.
    const int fixedRows = sheet.fixedRows(), fixedCols = sheet.fixedCols();
    const int col = sheet.col(), row = sheet.row(), top = grid.topRow(), left = grid.leftCol();
    const QString path = QFile::decodeName(QByteArray::fromStdString(document.path()));
    QString failure;
    {
        // The loop scope and the pump callback keep events flowing during the read; LeftOutLines
        // gets every left-out piece and is finished even after a throw.
        LongLoop::Scope loop(form_.loop_);
        WaitCursor wait;
        LeftOutLines leftOut(form_.dialogs_, path);
        try {
            document.read(
                document.path(), [&](const TwoDaLeftOut& piece) { leftOut.report(piece); },
                [this] { form_.loop_.pump().pump(); });
        } catch (const std::exception& e) {
            failure = exceptionText(e);
        }
        leftOut.finish();
    }
    // A failed read is shown and the view is not restored.
    if (!failure.isNull()) {
        form_.showError(failure);
        return;
    }
    // The view as it was, where the new sheet still has room for it.
    Sheet& fresh = document.sheet();
    // Example: three frozen rows before, two rows now: min(3, 1) freezes one, and the current row
    // clamps to 1.
    fresh.setFixedRows(std::min(fixedRows, fresh.rowCount() - 1));
    fresh.setFixedCols(std::min(fixedCols, fresh.colCount() - 1));
    fresh.setCurrentCell(std::clamp(col, fresh.fixedCols(), fresh.colCount() - 1),
                         std::clamp(row, fresh.fixedRows(), fresh.rowCount() - 1));
    grid.setTopRow(top);
    grid.setLeftCol(left);
    if (&grid == form_.currentGrid()) form_.syncFreezeControls(grid);
    form_.refreshCaption(&grid);
    form_.host_.showStatus(uiText(platform::text::kReloadedStatus).arg(form_.fileNameOf(grid)));
}
