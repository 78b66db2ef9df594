/*
 * Builds the append dialog as one row of fixed size: a caption, a spin edit for the starting
 * StrRef, and a button that accepts the dialog.
 */
#include "Appendtlkunit.h"

#include "TLMDSpinEdit.h"
#include "TlkTexts.h"
#include "UiText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace tlk::text;

TAppendTlkForm::TAppendTlkForm(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(uiText(kAppendCaption));
    Label1 = new QLabel(uiText(kStartStrRefLabel), this);
    LMDSpinEdit1 = new TLMDSpinEdit(this);
    // Caps the starting StrRef at 16777215, the largest value 24 bits hold.
    LMDSpinEdit1->setMaxValue(16777215);
    LMDSpinEdit1->setMinimumWidth(100);
    Button1 = new QPushButton(uiText(kAppendOkCaption), this);
    Button1->setAutoDefault(false);
    Button1->setDefault(false);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout(this);
    row->addWidget(Label1);
    row->addWidget(LMDSpinEdit1);
    row->addWidget(Button1);
    // The layout's size constraint makes the dialog as large as its row needs and no larger.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    LMDSpinEdit1->setFocus();
}
