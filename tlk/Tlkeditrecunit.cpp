/*
 * A dialog for editing one talk table entry: a text box, a StrRef spin box, a sound reference box
 * and a duration box. Ok runs two checks in order: the duration must pass checkDuration with the
 * given decimal separator, then the text and the sound reference must both convert to the table's
 * code page. A failed check shows an error and leaves the dialog open; only when both pass does
 * the dialog accept. Cancel rejects it with no check.
 */
#include "Tlkeditrecunit.h"

#include "PlatformTexts.h"
#include "Dialogs.h"
#include "TLMDSpinEdit.h"
#include "TextCodec.h"
#include "TlkOperations.h"
#include "TlkTexts.h"
#include "UiText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

using namespace platform::text;
using namespace tlk::text;

TTERForm::TTERForm(QWidget* owner, Dialogs& dialogs, const CodePage& codePage, char decimalSeparator)
    : QDialog(owner, Qt::Tool), dialogs_(dialogs), codePage_(codePage), sep_(decimalSeparator)
{
    setWindowTitle(uiText(kRecordCaption));
    setSizeGripEnabled(true);
    resize(520, 340);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);
    LMDSpinEdit1 = new TLMDSpinEdit(this);
    // 16777215 is the largest StrRef, so the spin box cannot go beyond the last entry a talk table
    // can hold.
    LMDSpinEdit1->setMaxValue(16777215);
    Edit1 = new QLineEdit(this);
    // A sound reference holds at most 16, so the box stops typing at 16 characters.
    Edit1->setMaxLength(16);
    // Without this, eventFilter never sees Edit1's keys and typed letters keep their case.
    Edit1->installEventFilter(this);
    Edit2 = new QLineEdit(this);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), uiText(kOkCaption), this);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), uiText(kCancelCaption), this);
    // With neither button default, Enter in one of the boxes does not press Ok and close the
    // dialog before the checks are wanted.
    for (QPushButton* b : {BitBtn1, BitBtn2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(BitBtn1, &QPushButton::clicked, this, &TTERForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(uiText(kStringTextLabel), this), 0, 0, 1, 3);
    grid->addWidget(Memo1, 1, 0, 1, 3);
    grid->setRowStretch(1, 1);
    grid->addWidget(new QLabel(uiText(kStrRefLabel), this), 2, 0);
    grid->addWidget(new QLabel(uiText(kSoundLabel), this), 2, 1);
    grid->addWidget(new QLabel(uiText(kDurationLabel), this), 2, 2);
    grid->addWidget(LMDSpinEdit1, 3, 0);
    grid->addWidget(Edit1, 3, 1);
    grid->addWidget(Edit2, 3, 2);
    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(uiText(kStrRefNote), this), 1);
    foot->addWidget(BitBtn1);
    foot->addWidget(BitBtn2);
    grid->addLayout(foot, 4, 0, 1, 3);

    setTabOrder(Memo1, LMDSpinEdit1);
    setTabOrder(LMDSpinEdit1, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    Memo1->setFocus();
}

// Letters typed into the sound reference box go in lower case; a loaded
// reference keeps its letters until the user types.
bool TTERForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only a printable key whose text changes when lowered counts: Shift+A gives "A" and
        // inserts "a"; digits, "_" and Ctrl or Alt shortcuts pass through unchanged.
        if (!text.isEmpty() && text.at(0).isPrint() && text != text.toLower() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            Edit1->insert(text.toLower());
            // Returning true swallows the key, so the upper-case letter is not inserted too.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TTERForm::BitBtn1Click()
{
    if (auto failure = checkDuration(Edit2->text().toStdString(), sep_)) {
        dialogs_.messageBox(uiText(kErrorCaption), QString::fromStdString(*failure), mbOK, MsgIcon::Error);
        // Focus goes back to the duration box so the user can correct it at once.
        Edit2->setFocus();
        return;
    }
    const struct {
        QString text;
        std::string_view what;
    } fields[] = {{Memo1->toPlainText(), kStringTextLabel}, {Edit1->text(), kSoundLabel}};
    for (const auto& f : fields) {
        QChar missing;
        // On failure, missing holds the refused character: "é", for instance, fills in as U+00E9,
        // padded to four hex digits.
        if (!fromQString(f.text, codePage_, &missing)) {
            dialogs_.messageBox(uiText(kErrorCaption),
                                uiText(kCharacterRefusedText)
                                    .arg(missing)
                                    .arg(missing.unicode(), 4, 16, QChar('0'))
                                    .arg(uiText(f.what))
                                    .arg(QString::fromStdString(codePage_.name())),
                                mbOK, MsgIcon::Error);
            return;
        }
    }
    // Reached only when the duration and both texts have passed.
    accept();
}
