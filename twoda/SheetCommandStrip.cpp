/*
 * Builds the strip of controls beside the sheet: a list of commands, a button to run the chosen
 * one, a check box for freezing the header and a spin edit for the count of frozen left columns.
 * Only the check box is wired here: its event filter turns a press, a double click or the space
 * key into fixateHeaderPressed and swallows those events, so the box never toggles itself.
 */
#include "SheetCommandStrip.h"

#include "TLMDSpinEdit.h"
#include "TwoDaTexts.h"
#include "UiText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

using namespace twoda::text;

namespace {

const QColor kSheetColor(255, 255, 232); // 15269887

} // namespace

SheetCommandStrip::SheetCommandStrip(QWidget* parent)
    : QWidget(parent)
{
    auto* strip = new QHBoxLayout(this);
    strip->setContentsMargins(2, 0, 2, 0);
    strip->setSpacing(6);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(false);
    ComboBox1->setToolTip(uiText(kCommandListHint));
    // One palette with the sheet colour as base and button colour serves both the list and the
    // spin edit.
    QPalette yellow = ComboBox1->palette();
    yellow.setColor(QPalette::Base, kSheetColor);
    yellow.setColor(QPalette::Button, kSheetColor);
    ComboBox1->setPalette(yellow);
    // The items follow kSheetCommandTexts, so an index of the list is an index of that table.
    for (std::string_view item : kSheetCommandTexts) ComboBox1->addItem(uiText(item));
    ComboBox1->setCurrentIndex(0);
    strip->addWidget(ComboBox1);

    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setText(uiText(kDoItCaption));
    SpeedButton2->setToolTip(uiText(kDoItHint));
    SpeedButton2->setAutoRaise(true);
    // The grid keeps the focus and its current cell while the button is clicked.
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    strip->addWidget(SpeedButton2);

    chkFixateHeader = new QCheckBox(uiText(kFixateHeaderCaption), this);
    // The filter sees the check box's mouse and key events before the box does.
    chkFixateHeader->installEventFilter(this);
    strip->addWidget(chkFixateHeader);

    Label1 = new QLabel(uiText(kFixateLabel), this);
    strip->addWidget(Label1);
    Bevel2 = new QFrame(this);
    Bevel2->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* bevel = new QHBoxLayout(Bevel2);
    bevel->setContentsMargins(1, 1, 1, 1);
    seFixateColumns = new TLMDSpinEdit(Bevel2);
    seFixateColumns->setMinValue(0);
    // The spin edit takes frozen column counts from 0 to 100.
    seFixateColumns->setMaxValue(100);
    seFixateColumns->setEditorEnabled(false);
    seFixateColumns->setFrame(false);
    seFixateColumns->setPalette(yellow);
    seFixateColumns->setValue(0);
    bevel->addWidget(seFixateColumns);
    strip->addWidget(Bevel2);
    Label2 = new QLabel(uiText(kLeftColumnsLabel), this);
    strip->addWidget(Label2);
}

bool SheetCommandStrip::eventFilter(QObject* watched, QEvent* event)
{
    // Events of any other watched object get the base handling.
    if (watched != chkFixateHeader) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Returning true keeps the press from the check box, so it never starts its own click.
        emit fixateHeaderPressed();
        return true;
    case QEvent::MouseButtonRelease:
        return true; // the press has set the tick; the click does not toggle it again
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys other than space reach the check box as usual.
        if (key->key() != Qt::Key_Space) break;
        // Space does what a press of the mouse does.
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) emit fixateHeaderPressed();
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
