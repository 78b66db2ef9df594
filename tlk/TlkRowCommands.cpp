/*
 * Carries out Add Row, Edit Row and Clear Row on the editor form. Each one checks that the form is
 * not busy, then shows the record dialog or a question, and checks busy again after that modal
 * wait. It then hands the operation's step to the document's history. recordOf turns the dialog's
 * fields into code-page bytes.
 */
#include "TlkRowCommands.h"

#include "StringGrid.h"
#include "TLMDSpinEdit.h"
#include "TextCodec.h"
#include "TlkOperations.h"
#include "TlkTexts.h"
#include "Tlkeditrecunit.h"
#include "Tlkeditunit.h"
#include "UiText.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace tlk::text;

TlkRowCommands::TlkRowCommands(TTlkEditForm& form)
    : form_(form)
{
}

bool TlkRowCommands::refuseWhenFull()
{
    // A table that already holds tlk::kMaxEntries entries is refused before the dialog opens. The
    // message is shown here, and true tells the caller to stop.
    if (form_.doc_.table().count() < tlk::kMaxEntries) return false;
    form_.showError(uiText(kNoStrRefLeftText));
    return true;
}

TlkRecord TlkRowCommands::recordOf(const TTERForm& dialog) const
{
    // The dialog has checked that every text fits the code page.
    const CodePage& page = form_.codePage();
    TlkRecord r;
    // A text that fails to convert becomes empty bytes rather than stopping the command. The text
    // also passes through normaliseText.
    r.text = normaliseText(fromQString(dialog.Memo1->toPlainText(), page).value_or(Bytes()));
    r.sound = fromQString(dialog.Edit1->text(), page).value_or(Bytes());
    r.duration = fromQString(dialog.Edit2->text(), page).value_or(Bytes());
    return r;
}

void TlkRowCommands::addRow()
{
    TTlkEditForm& f = form_;
    if (f.isBusy() || refuseWhenFull()) return;
    const int n = int(f.doc_.table().count());
    TTERForm dialog(&f, f.dialogs_, f.codePage(), f.sep_);
    // The spin box starts at the current count, so by default the new entry goes right after the
    // last one. For example, with 500 entries it offers StrRef 500, and nothing lower.
    dialog.LMDSpinEdit1->setMinValue(n);
    dialog.LMDSpinEdit1->setMaxValue(int(tlk::kMaxStrRef));
    dialog.LMDSpinEdit1->setValue(n);
    // The modal dialog lets other events run, so busy is checked again before the table is
    // touched.
    if (dialog.exec() != QDialog::Accepted || f.isBusy()) return;
    const int strRef = dialog.LMDSpinEdit1->value();
    f.doc_.record(addRecord(f.doc_.table(), strRef, recordOf(dialog)));
    f.selectRow(TlkGridModel::rowOf(std::uint32_t(strRef)));
}

void TlkRowCommands::editRow()
{
    TTlkEditForm& f = form_;
    const std::int64_t entry = f.currentEntry();
    // A negative current entry means there is no row to act on.
    if (f.isBusy() || entry < 0) return;
    const auto i = std::uint32_t(entry);
    const TlkTable& table = f.doc_.table();
    TTERForm dialog(&f, f.dialogs_, f.codePage(), f.sep_);
    dialog.LMDSpinEdit1->setValue(int(i));
    // The StrRef is fixed while editing. The dialog is filled with the entry's text split into
    // lines, its sound, and its duration as text.
    dialog.LMDSpinEdit1->setEnabled(false);
    QStringList lines;
    for (const Bytes& line : splitLines(table.text(i))) lines << toQString(line, f.codePage());
    dialog.Memo1->setPlainText(lines.join('\n'));
    dialog.Edit1->setText(toQString(table.sound(i), f.codePage()));
    dialog.Edit2->setText(toQString(table.durationText(i, f.sep_), f.codePage()));
    if (dialog.exec() != QDialog::Accepted || f.isBusy()) return;
    f.doc_.record(editRecord(f.doc_.table(), i, recordOf(dialog)));
}

void TlkRowCommands::clearRow()
{
    TTlkEditForm& f = form_;
    const std::int64_t entry = f.currentEntry();
    if (f.isBusy() || entry < 0) return;
    if (f.dialogs_.messageBox(uiText(kQuestionCaption), uiText(kClearRowQuestion), mbYes | mbNo, MsgIcon::Question) !=
        mbYes)
        return;
    // The question box is modal too, so busy is checked once more after the answer.
    if (f.isBusy()) return;
    f.doc_.record(clearRecord(f.doc_.table(), std::uint32_t(entry)));
}
