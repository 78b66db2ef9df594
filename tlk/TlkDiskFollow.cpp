/*
 * Connects the form to a DiskWatch, whose hooks list the documents, tell whether the form is busy,
 * reload, offer the change bar and update the title. Reload rereads the document's own path inside
 * the form's lock loop, then puts the selection and the scroll position back.
 */
#include "TlkDiskFollow.h"

#include "ErrorDisplay.h"
#include "PathParts.h"
#include "PlatformTexts.h"
#include "StringGrid.h"
#include "Tlkeditunit.h"
#include "UiText.h"

#include <QLabel>

#include <algorithm>
#include <exception>

TlkDiskFollow::TlkDiskFollow(TTlkEditForm& form)
    : form_(form)
{
    bar_ = new DiskChangeBar(&form, [this](std::uint64_t) { reload(); });
    DiskWatch::Hooks hooks;
    hooks.documents = [this] { return form_.documents(); };
    hooks.busy = [this] { return form_.isBusy(); };
    hooks.reload = [this](std::uint64_t) { reload(); };
    hooks.changedUnderEdits = [this](std::uint64_t serial) { bar_->offer(serial, fileNameOf(form_.FileName())); };
    hooks.stateChanged = [this](std::uint64_t) { form_.FormatTitle(); };
    watch_ = new DiskWatch(std::move(hooks), &form);
}

void TlkDiskFollow::reload()
{
    // Withdraws any bar offered for the document's current change serial before the table is
    // replaced.
    bar_->withdraw(form_.doc_.changes().serial());
    StringGrid& grid = *form_.StringGrid1;
    // The row and the top row are saved first, because the read replaces the grid's contents.
    const int row = grid.row(), top = grid.topRow();
    const QString path = form_.FileName();
    QString failure;
    try {
        TTlkEditForm::LockedFileLoop loop(form_);
        form_.doc_.read(form_.doc_.path(), form_.readingPoints());
    } catch (const std::exception& e) {
        failure = exceptionText(e);
    }
    // On failure the error is shown and the selection, the title and the status are left alone.
    if (!failure.isNull()) {
        form_.showError(failure);
        return;
    }
    if (const int rows = grid.model()->rowCount(); rows > 1) {
        // Row 0 is not selectable. A former row 50 in a grid of 10 rows becomes row 9, and a grid
        // with only row 0 gets no selection.
        form_.selectRow(std::clamp(row, 1, rows - 1));
        grid.setTopRow(top);
    }
    form_.FormatTitle();
    form_.StaticText1->setText(form_.rowText(grid.row()));
    form_.host_.showStatus(uiText(platform::text::kReloadedStatus).arg(fileNameOf(path)));
}
