/*
 * Provides a modeless Replace dialog for a TTlkEditForm. open reuses the one dialog a form holds.
 * Each button builds a TextMatcher from the Find text and options, then hands its work to run. run
 * holds the form's LockedFileLoop and shows a progress bar only once the work lasts long enough.
 * Searches and replacements act on the form's table in the chosen field, and every change goes
 * into the document's history as one step through applyEntryEdits and record. Pattern errors
 * appear in the status line and search errors in a message box.
 */
#include "TlkReplaceDialog.h"

#include "EditorWindow.h"
#include "PlatformTexts.h"
#include "SearchErrors.h"
#include "TextReplacement.h"
#include "TlkReplaceStep.h"
#include "TlkTexts.h"
#include "Tlkeditunit.h"
#include "UiText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using namespace platform::text;
using namespace tlk::text;

// Parenting the dialog to the form lets open find it as a child, and Qt deletes it along with the
// form.
TlkReplaceDialog::TlkReplaceDialog(TTlkEditForm& form)
    : QDialog(&form), form_(form)
{
    setWindowTitle(uiText(kReplaceCaption));
    FindEdit = new QLineEdit(this);
    FindEdit->setMinimumWidth(260);
    ReplaceEdit = new QLineEdit(this);
    ReplaceEdit->setToolTip(uiText(kReplaceWithHint));
    MatchCase = new QCheckBox(uiText(kMatchCaseCaption), this);
    WholeText = new QCheckBox(uiText(kWholeTextCaption), this);
    RegularExpression = new QCheckBox(uiText(kRegexCaption), this);
    Field = new QComboBox(this);
    for (std::string_view item : kFieldItems) Field->addItem(uiText(item));
    FindNextButton = new QPushButton(uiText(kFindNextCaption), this);
    ReplaceButton = new QPushButton(uiText(kReplaceButtonCaption), this);
    ReplaceAllButton = new QPushButton(uiText(kReplaceAllCaption), this);
    CloseButton = new QPushButton(uiText(kCloseCaption), this);
    // Enter finds the next match, as it does in the Find box.
    for (QPushButton* b : {ReplaceButton, ReplaceAllButton, CloseButton}) b->setAutoDefault(false);
    // With auto-default off on the other buttons, a focused button cannot take Enter away from
    // Find Next.
    FindNextButton->setDefault(true);
    Status = new QLabel(this);

    auto* grid = new QGridLayout(this);
    auto* findLabel = new QLabel(uiText(kReplaceFindLabel), this);
    findLabel->setBuddy(FindEdit);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(FindEdit, 0, 1);
    grid->addWidget(FindNextButton, 0, 2);
    auto* replaceLabel = new QLabel(uiText(kReplaceWithLabel), this);
    replaceLabel->setBuddy(ReplaceEdit);
    grid->addWidget(replaceLabel, 1, 0);
    grid->addWidget(ReplaceEdit, 1, 1);
    grid->addWidget(ReplaceButton, 1, 2);
    auto* options = new QHBoxLayout;
    for (QCheckBox* box : {MatchCase, WholeText, RegularExpression}) options->addWidget(box);
    options->addStretch(1);
    grid->addLayout(options, 2, 1);
    grid->addWidget(ReplaceAllButton, 2, 2);
    auto* fieldLabel = new QLabel(uiText(kFieldLabel), this);
    fieldLabel->setBuddy(Field);
    grid->addWidget(fieldLabel, 3, 0);
    grid->addWidget(Field, 3, 1, Qt::AlignLeft);
    grid->addWidget(CloseButton, 3, 2);
    // The status line spans all three columns under the controls.
    grid->addWidget(Status, 4, 0, 1, 3);

    connect(FindNextButton, &QPushButton::clicked, this, &TlkReplaceDialog::findNext);
    connect(ReplaceButton, &QPushButton::clicked, this, &TlkReplaceDialog::replace);
    connect(ReplaceAllButton, &QPushButton::clicked, this, &TlkReplaceDialog::replaceAll);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Showing, raising and activating bring back a hidden or buried dialog; selecting the Find text
// lets typing replace it.
TlkReplaceDialog* TlkReplaceDialog::open(TTlkEditForm& form)
{
    auto* dialog = form.findChild<TlkReplaceDialog*>();
    if (!dialog) dialog = new TlkReplaceDialog(form);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    dialog->FindEdit->setFocus();
    dialog->FindEdit->selectAll();
    return dialog;
}

// Index 1 is Sound, and any other index is Text.
TlkField TlkReplaceDialog::field() const { return Field->currentIndex() == 1 ? TlkField::Sound : TlkField::Text; }

void TlkReplaceDialog::setStatus(const QString& text, bool error)
{
    Status->setText(text);
    // An empty style sheet puts back the default colour after an error.
    Status->setStyleSheet(error ? "color: rgb(192, 0, 0);" : QString());
}

// An invalid pattern is reported in the status line, and the empty result tells the caller to do
// nothing.
std::optional<TextMatcher> TlkReplaceDialog::matcher()
{
    try {
        return TextMatcher(FindEdit->text().toStdString(),
                           {MatchCase->isChecked(), WholeText->isChecked(), RegularExpression->isChecked()},
                           form_.codePage());
    } catch (const PatternError& e) {
        setStatus(QString::fromUtf8(e.what()), true);
        return std::nullopt;
    }
}

// The callback that run gives to work counts the entries looked at. Returns true when work
// finishes, false once an error has been reported.
template <typename Work>
bool TlkReplaceDialog::run(std::string_view caption, Work&& work)
{
    try {
        TTlkEditForm::LockedFileLoop loop(form_);
        const std::uint32_t total = form_.doc_.table().count();
        std::uint32_t looked = 0;
        bool shown = false;
        work([&] {
            ++looked;
            if (shown) {
                // Capped at total so the bar never passes its maximum.
                form_.progress(int(std::min(looked, total)));
                return;
            }
            // A search of a few milliseconds shows no progress at all.
            if (!form_.loop_.pump().due()) return;
            shown = true;
            form_.showProgress(uiText(caption), int(total), true);
            form_.loop_.pump().run();
        });
        return true;
    } catch (const PatternError& e) {
        setStatus(QString::fromUtf8(e.what()), true);
    } catch (const SearchError& e) {
        setStatus({});
        form_.showError(QString::fromUtf8(e.what()));
    }
    return false;
}

void TlkReplaceDialog::findNext()
{
    if (form_.isBusy()) return;
    const std::optional<TextMatcher> found = matcher();
    if (!found) return;
    const std::int64_t entry = form_.currentEntry();
    // A negative current entry means no entry is current.
    const std::optional<std::uint32_t> from = entry >= 0 ? std::optional(std::uint32_t(entry)) : std::nullopt;
    std::optional<TlkHit> hit;
    if (!run(kSearchingProgress,
             [&](const SearchPump& pump) { hit = findInTlk(form_.doc_.table(), field(), *found, from, true, pump); }))
        return;
    if (!hit) {
        setStatus(uiText(kNoMatchText));
        return;
    }
    form_.selectRow(TlkGridModel::rowOf(hit->strRef));
    // The status names the StrRef found and notes when the search wrapped around.
    setStatus(uiText(kFoundStrRefText).arg(hit->strRef) + (hit->wrapped ? uiText(kWrappedText) : QString()));
}

// With no current entry, Replace only finds. Otherwise it replaces in the current entry, then
// moves to the next match.
void TlkReplaceDialog::replace()
{
    if (form_.isBusy()) return;
    const std::optional<TextMatcher> found = matcher();
    if (!found) return;
    const std::int64_t entry = form_.currentEntry();
    if (entry >= 0) {
        // The current row, when it matches; else Replace only finds.
        const auto strRef = std::uint32_t(entry);
        TlkTable& table = form_.doc_.table();
        if (!run(kReplacingProgress, [&](const SearchPump&) {
                // Built inside the work, so whatever it throws is reported by run.
                const TextReplacement replacement(*found, ReplaceEdit->text().toStdString());
                // No value when the current entry does not match; nothing is recorded then, and
                // findNext still runs.
                if (std::optional<Bytes> value = replaceInEntry(table, field(), strRef, replacement))
                    form_.doc_.record(applyEntryEdits(table, field(), {{strRef, std::move(*value)}}, form_.sep_,
                                                      kReplaceStepName));
            }))
            return;
    }
    // Skipped only when run has reported an error.
    findNext();
}

// Every edit is collected in one pass and applied as a single history step, so one undo reverts
// them all; no matches records no step.
void TlkReplaceDialog::replaceAll()
{
    if (form_.isBusy()) return;
    const std::optional<TextMatcher> found = matcher();
    if (!found) return;
    TlkTable& table = form_.doc_.table();
    std::size_t changed = 0;
    if (!run(kReplacingProgress, [&](const SearchPump& pump) {
            const TextReplacement replacement(*found, ReplaceEdit->text().toStdString());
            const std::vector<TlkEntryEdit> edits = replaceAllInTlk(table, field(), replacement, pump);
            if (!edits.empty())
                form_.doc_.record(applyEntryEdits(table, field(), edits, form_.sep_, kReplaceAllStepName, pump));
            changed = edits.size();
        }))
        return;
    // Shown even when no entry changed.
    setStatus(uiText(kReplacedEntriesText).arg(changed));
}
