/*
 * Builds the 2DA editor's find bar from three rows: the find text with its scope and step buttons,
 * the options with a status label, and a replace row that can be hidden. The bar does no
 * searching. Its buttons' actions, edits, boxes and scope list are wired to its own signals, and a
 * listener turns those signals into work. It reads back the texts, options and scope, shows a
 * status line, and turns Return, Enter and Escape passed on by its edits into step and close
 * signals.
 */
#include "SheetFindBar.h"

#include "EditorWindow.h"
#include "PlatformTexts.h"
#include "TwoDaTexts.h"
#include "UiText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace platform::text;
using namespace twoda::text;

namespace {

// Only shown in the step buttons' tool tips; keyPressEvent is what acts on Return, and on Enter as
// well.
const QKeySequence kEnter(Qt::Key_Return);
const QKeySequence kShiftEnter(Qt::SHIFT | Qt::Key_Return);

// Tight margins keep each row short; the layout belongs to the row widget it is made on.
QHBoxLayout* rowLayout(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->setSpacing(6);
    return layout;
}

// A button of the bar: it leaves the focus where it is, in the text typed.
QToolButton* button(QWidget* parent, std::string_view caption, const QString& hint)
{
    // The action, not the button, carries the tool tip and the click: the constructor connects its
    // triggered signal, and actions() hands it out so a long search can lock it.
    auto* action = new QAction(uiText(caption), parent);
    action->setToolTip(hint);
    auto* b = new QToolButton(parent);
    b->setDefaultAction(action);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

SheetFindBar::SheetFindBar(QWidget* parent)
    : QWidget(parent)
{
    // The window's own colour, as the tab strip has, not the sheets' grey.
    setAutoFillBackground(true);
    // Auto fill paints the Window role, so that role is set from the application palette rather
    // than the inherited one.
    QPalette plain = palette();
    plain.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    setPalette(plain);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    // The find text with the steps, the options with what the last step
    // came to, then the replace row: narrow enough for the window's least
    // width.
    auto* findRow = new QWidget(this);
    QHBoxLayout* find = rowLayout(findRow);
    auto* findLabel = new QLabel(uiText(kFindLabel), findRow);
    find->addWidget(findLabel);
    FindEdit = new QLineEdit(findRow);
    FindEdit->setToolTip(hintWithKeys(kFindHint, {QKeySequence(Qt::CTRL | Qt::Key_F)}));
    findLabel->setBuddy(FindEdit);
    find->addWidget(FindEdit, 1);
    Scope = new QComboBox(findRow);
    // scope() turns the current index straight into a FindScope, so these items must stay in the
    // order of that enum's values.
    for (std::string_view item : kScopeItems) Scope->addItem(uiText(item));
    Scope->setToolTip(uiText(kScopeHint));
    find->addWidget(Scope);
    PreviousButton = button(findRow, kFindPreviousCaption,
                            hintWithKeys(kFindPreviousHint, {QKeySequence(Qt::SHIFT | Qt::Key_F3), kShiftEnter}));
    NextButton = button(findRow, kFindNextCaption, hintWithKeys(kFindNextHint, {QKeySequence(Qt::Key_F3), kEnter}));
    find->addWidget(PreviousButton);
    find->addWidget(NextButton);
    CloseButton = button(findRow, kCloseTabCaption, hintWithKeys(kCloseFindBarHint, {QKeySequence(Qt::Key_Escape)}));
    find->addWidget(CloseButton);
    rows->addWidget(findRow);

    auto* optionRow = new QWidget(this);
    QHBoxLayout* option = rowLayout(optionRow);
    auto* indent = new QWidget(optionRow); // under the label, so the boxes stand under the text
    option->addWidget(indent);
    MatchCase = new QCheckBox(uiText(kMatchCaseCaption), optionRow);
    WholeCell = new QCheckBox(uiText(kWholeCellCaption), optionRow);
    RegularExpression = new QCheckBox(uiText(kRegexCaption), optionRow);
    for (QCheckBox* box : {MatchCase, WholeCell, RegularExpression}) {
        option->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &SheetFindBar::queryChanged);
    }
    Status = new QLabel(optionRow);
    // A long reason is cut at the window's edge rather than widen it; its
    // tool tip holds all of it.
    Status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    option->addWidget(Status, 1);
    rows->addWidget(optionRow);

    ReplaceRow = new QWidget(this);
    QHBoxLayout* replace = rowLayout(ReplaceRow);
    auto* replaceLabel = new QLabel(uiText(kReplaceWithLabel), ReplaceRow);
    replace->addWidget(replaceLabel);
    ReplaceEdit = new QLineEdit(ReplaceRow);
    ReplaceEdit->setToolTip(hintWithKeys(kReplaceWithHint, {QKeySequence(Qt::CTRL | Qt::Key_H)}));
    replaceLabel->setBuddy(ReplaceEdit);
    replace->addWidget(ReplaceEdit, 1);
    ReplaceButton = button(ReplaceRow, kReplaceButtonCaption, uiText(kReplaceHint));
    ReplaceAllButton = button(ReplaceRow, kReplaceAllCaption, uiText(kReplaceAllHint));
    replace->addWidget(ReplaceButton);
    replace->addWidget(ReplaceAllButton);
    replace->addStretch(1);
    rows->addWidget(ReplaceRow);
    // The labels line up, so the two texts do.
    const int labelWidth = qMax(findLabel->sizeHint().width(), replaceLabel->sizeHint().width());
    // The empty indent on the option row gets the same width, which puts the check boxes under the
    // start of the find text.
    for (QWidget* w : {static_cast<QWidget*>(findLabel), indent, static_cast<QWidget*>(replaceLabel)})
        w->setFixedWidth(labelWidth);

    // Typed text and the three option boxes all emit queryChanged; only the scope list emits
    // scopeChanged.
    connect(FindEdit, &QLineEdit::textChanged, this, &SheetFindBar::queryChanged);
    connect(Scope, &QComboBox::currentIndexChanged, this, &SheetFindBar::scopeChanged);
    connect(PreviousButton->defaultAction(), &QAction::triggered, this, &SheetFindBar::previousRequested);
    connect(NextButton->defaultAction(), &QAction::triggered, this, &SheetFindBar::nextRequested);
    connect(ReplaceButton->defaultAction(), &QAction::triggered, this, &SheetFindBar::replaceRequested);
    connect(ReplaceAllButton->defaultAction(), &QAction::triggered, this, &SheetFindBar::replaceAllRequested);
    connect(CloseButton->defaultAction(), &QAction::triggered, this, &SheetFindBar::closeRequested);
    // Tab goes from the find text to the replacement, then to the options,
    // the scope and the buttons (a hidden replace row is passed over).
    QWidget* chain[] = {FindEdit,  ReplaceEdit,    MatchCase,  WholeCell,        RegularExpression, Scope,
                        PreviousButton, NextButton, ReplaceButton, ReplaceAllButton, CloseButton};
    for (std::size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);
    // Giving the bar focus gives it to the find text.
    setFocusProxy(FindEdit);
}

QList<QAction*> SheetFindBar::actions() const
{
    // Close is left out of this list, so it is not among the actions a search locks through this
    // call.
    return {PreviousButton->defaultAction(), NextButton->defaultAction(), ReplaceButton->defaultAction(),
            ReplaceAllButton->defaultAction()};
}

MatchOptions SheetFindBar::options() const
{
    return {MatchCase->isChecked(), WholeCell->isChecked(), RegularExpression->isChecked()};
}

// An empty list reports -1, which is raised to 0 so the cast gives the first scope.
FindScope SheetFindBar::scope() const { return FindScope(qMax(0, Scope->currentIndex())); }

// toStdString gives UTF-8; the code page that turns it into a sheet's bytes is passed beside it to
// the session.
std::string SheetFindBar::findText() const { return FindEdit->text().toStdString(); }

std::string SheetFindBar::replacement() const { return ReplaceEdit->text().toStdString(); }

void SheetFindBar::showReplaceRow(bool shown) { ReplaceRow->setVisible(shown); }

// isVisibleTo asks about the row relative to the bar, so it stays true while the whole bar is
// hidden, and reopening can keep the row as it was.
bool SheetFindBar::replaceRowShown() const { return ReplaceRow->isVisibleTo(this); }

void SheetFindBar::setStatus(const QString& text, bool error)
{
    Status->setText(text);
    Status->setToolTip(text);
    // An empty style sheet drops the red again for a plain status.
    Status->setStyleSheet(error ? "color: rgb(192, 0, 0);" : QString());
}

void SheetFindBar::keyPressEvent(QKeyEvent* event)
{
    // The boxes leave these keys to the bar.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Shift with either key steps back, matching the Shift+Enter shown on the Previous button.
        if (event->modifiers() & Qt::ShiftModifier)
            emit previousRequested();
        else
            emit nextRequested();
        return;
    case Qt::Key_Escape:
        emit closeRequested();
        return;
    default:
        // Other keys go to QWidget, which ignores them so they travel on to the parent window.
        QWidget::keyPressEvent(event);
    }
}
