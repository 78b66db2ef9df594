/*
 * Runs the editor's Append step by step. It checks that StrRefs are left, lets the user choose a
 * file and proves it opens, then asks for the starting StrRef. Under the form's lock loop it then
 * reads the whole file and appends it to the table. Each check that fails shows an error and stops
 * before the table is touched. The append becomes one history step only when it succeeds.
 */
#include "TlkAppendFlow.h"

#include "Appendtlkunit.h"
#include "ErrorDisplay.h"
#include "InputFile.h"
#include "PathParts.h"
#include "TLMDSpinEdit.h"
#include "TlkFile.h"
#include "TlkOperations.h"
#include "TlkTexts.h"
#include "Tlkeditunit.h"
#include "UiText.h"

#include <exception>

using namespace tlk::text;

TlkAppendFlow::TlkAppendFlow(TTlkEditForm& form)
    : form_(form)
{
}

void TlkAppendFlow::run()
{
    TTlkEditForm& f = form_;
    // Nothing happens while another long operation holds the form.
    if (f.isBusy()) return;
    // A table already at kMaxEntries leaves no StrRef for even one more entry.
    if (f.doc_.table().count() >= tlk::kMaxEntries) {
        f.showError(uiText(kNoStrRefLeftText));
        return;
    }
    FileDialogRequest request;
    request.filter = uiText(kTlkFilter);
    request.folder = f.openDialogFolder_;
    request.defaultExt = uiText(kOpenDefaultExt);
    const QStringList chosen = f.dialogs_.openFiles(request);
    if (chosen.isEmpty()) return;
    const QString path = chosen.first();
    try {
        // Opening and closing the file at once reports an unreadable path before the user is asked
        // for a StrRef.
        InputFile(localPath(path)).close();
    } catch (const std::exception&) {
        f.showError(uiText(kCannotOpenText) + path);
        return;
    }

    int start;
    {
        TAppendTlkForm dialog(&f);
        // The start can be no lower than the current count, so appended entries go at or past the
        // end. It begins right after the last entry.
        dialog.LMDSpinEdit1->setMinValue(int(f.doc_.table().count()));
        dialog.LMDSpinEdit1->setValue(int(f.doc_.table().count()));
        // The modal dialog runs the event loop, so the form may have become busy before it closed;
        // that is checked again.
        if (dialog.exec() != QDialog::Accepted || f.isBusy()) return;
        start = dialog.LMDSpinEdit1->value();
    }

    // The lock loop lasts until run returns, covering both the read and the append.
    TTlkEditForm::LockedFileLoop loop(f);
    // The whole file is read and checked before any row is added, so a
    // damaged file changes nothing.
    std::shared_ptr<const TlkFile> file;
    try {
        file = ReadTlk(localPath(path), f.pumpingReadPoints());
    } catch (const std::exception& e) {
        f.showError(exceptionText(e));
        return;
    }

    TlkAppendProgress progress;
    // The begin callback names the phase, either blank rows filling up to the start or the entries
    // read, with its total. The row callback reports how many are done.
    progress.begin = [&f](TlkAppendProgress::Phase phase, std::uint32_t total) {
        f.showProgress(phase == TlkAppendProgress::BlankRows ? uiText(kBlankRowsProgress) : uiText(kOpeningProgress),
                       int(total), false);
    };
    progress.row = [&f](TlkAppendProgress::Phase, std::uint32_t done) { f.progress(int(done)); };
    try {
        // The step is recorded only when appendTlk returns; an exception is shown and nothing is
        // recorded.
        f.doc_.record(appendTlk(f.doc_.table(), std::move(file), start, progress));
    } catch (const std::exception& e) {
        f.showError(exceptionText(e));
    }
}
