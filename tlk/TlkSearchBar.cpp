/*
 * Builds the tool bar's StrRef jump and text search controls on the editor form, and acts on them.
 * build makes the boxes, buttons, result label and timer, and binds Ctrl+G, Ctrl+F and F3 as
 * editor keys. takesKey turns Enter in either box into that box's Go. find runs the search inside
 * the form's long loop with a command lock held, then shows Found or Not found and starts the
 * timer; hideResult hides the label and stops the timer.
 */
#include "TlkSearchBar.h"

#include "ErrorDisplay.h"
#include "StringGrid.h"
#include "TextCodec.h"
#include "TlkOperations.h"
#include "TlkTexts.h"
#include "Tlkeditunit.h"
#include "UiText.h"
#include "WaitCursor.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace tlk::text;

TlkSearchBar::TlkSearchBar(TTlkEditForm& form)
    : form_(form)
{
}

void TlkSearchBar::build()
{
    TTlkEditForm& f = form_;
    QToolBar* bar = f.ToolBar1;
    bar->addWidget(new QLabel(uiText(kGotoLabel), bar));
    f.Edit1 = new QLineEdit(bar);
    f.Edit1->setFixedWidth(70);
    const QKeySequence gotoKey(Qt::CTRL | Qt::Key_G);
    f.Edit1->setToolTip(hintWithKeys(kGotoHint, {gotoKey}));
    f.Edit1->installEventFilter(&f);
    // The box shows what is typed in lower case.
    QObject::connect(f.Edit1, &QLineEdit::textEdited, &f, [&f](const QString& t) {
        // The text is only rewritten when it holds upper case, and the cursor is put back, because
        // setText moves the cursor to the end.
        if (t != t.toLower()) {
            const int pos = f.Edit1->cursorPosition();
            f.Edit1->setText(t.toLower());
            f.Edit1->setCursorPosition(pos);
        }
    });
    bar->addWidget(f.Edit1);
    f.SpeedButton1 = new QToolButton(bar);
    f.SpeedButton1->setText(uiText(kGoCaption));
    f.SpeedButton1->setAutoRaise(true);
    QObject::connect(f.SpeedButton1, &QToolButton::clicked, &f, &TTlkEditForm::SpeedButton1Click);
    bar->addWidget(f.SpeedButton1);
    bar->addSeparator();
    bar->addWidget(new QLabel(uiText(kFindLabel), bar));
    f.Edit2 = new QLineEdit(bar);
    f.Edit2->setFixedWidth(120);
    const QKeySequence findKey(Qt::CTRL | Qt::Key_F);
    f.Edit2->setToolTip(hintWithKeys(kFindHint, {findKey}));
    f.Edit2->installEventFilter(&f);
    bar->addWidget(f.Edit2);
    bar->addWidget(new QLabel(uiText(kWhereLabel), bar));
    f.ComboBox1 = new QComboBox(bar);
    for (std::string_view item : kWhereItems) f.ComboBox1->addItem(uiText(item));
    f.ComboBox1->setCurrentIndex(0);
    f.ComboBox1->setToolTip(uiText(kWhereHint));
    bar->addWidget(f.ComboBox1);
    f.SpeedButton2 = new QToolButton(bar);
    f.SpeedButton2->setText(uiText(kGoCaption));
    f.SpeedButton2->setAutoRaise(true);
    const QKeySequence findNextKey(Qt::Key_F3);
    f.SpeedButton2->setToolTip(hintWithKeys(kFindButtonHint, {findNextKey}));
    QObject::connect(f.SpeedButton2, &QToolButton::clicked, &f, &TTlkEditForm::SpeedButton2Click);
    bar->addWidget(f.SpeedButton2);
    auto focusBox = [](QLineEdit* box) {
        box->setFocus(Qt::ShortcutFocusReason);
        box->selectAll();
    };
    // These keys work anywhere in the editor. They focus a box and select its whole content, so
    // typing replaces it.
    f.addEditorKey(gotoKey, [&f, focusBox] { focusBox(f.Edit1); });
    f.addEditorKey(findKey, [&f, focusBox] { focusBox(f.Edit2); });
    f.addEditorKey(findNextKey, [&f] { f.SpeedButton2Click(); });

    f.Label6 = new QLabel(uiText(kFoundText), bar);
    QFont resultFont("Comic Sans MS");
    resultFont.setBold(true);
    resultFont.setPixelSize(13);
    f.Label6->setFont(resultFont);
    f.Label6->setAlignment(Qt::AlignCenter);
    // One width for both results, so the window can keep room for it.
    const QFontMetrics resultMetrics(resultFont);
    // The width is the wider of the two result texts plus 8 pixels, and never under 80, so the
    // label keeps one size whichever result it shows.
    f.Label6->setFixedWidth(qMax(80, qMax(resultMetrics.horizontalAdvance(uiText(kFoundText)),
                                          resultMetrics.horizontalAdvance(uiText(kNotFoundText))) + 8));
    f.Label6->setStyleSheet("color: rgb(255, 0, 255);");
    resultItem_ = bar->addWidget(f.Label6);
    // The label stays hidden until the first search. The timer's 1.5 second interval is how long a
    // result stays before the timer fires.
    resultItem_->setVisible(false);
    f.Timer1 = new QTimer(&f);
    f.Timer1->setInterval(1500);
    QObject::connect(f.Timer1, &QTimer::timeout, &f, &TTlkEditForm::Timer1Timer);
}

QSize TlkSearchBar::widenedHint(QSize hint) const
{
    // Before build, or while the result shows, the hint is returned as it is. Otherwise the width
    // is raised to the bar's own hint plus the label's width and one item spacing. For example, a
    // 600-pixel bar, a 90-pixel label and a spacing of 6 ask for at least 696.
    if (!resultItem_ || resultItem_->isVisible()) return hint;
    const QToolBar* bar = form_.ToolBar1;
    const int spacing = bar->style()->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, bar);
    hint.setWidth(qMax(hint.width(), bar->sizeHint().width() + form_.Label6->width() + spacing));
    return hint;
}

bool TlkSearchBar::takesKey(QObject* watched, QEvent* event)
{
    // Only key presses in the two boxes count, and both the main Return and the keypad Enter
    // trigger the box's Go.
    if ((watched != form_.Edit1 && watched != form_.Edit2) || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (watched == form_.Edit1)
        form_.SpeedButton1Click();
    else
        form_.SpeedButton2Click();
    return true;
}

void TlkSearchBar::gotoStrRef()
{
    TTlkEditForm& f = form_;
    const TlkGotoResult result = ::gotoStrRef(f.Edit1->text().toStdString(), f.doc_.table().count());
    if (result.kind != TlkGotoResult::Found) {
        f.showError(QString::fromStdString(result.message));
        // Both failure kinds show their message, but only a text that did not convert puts the
        // focus back in the box.
        if (result.kind == TlkGotoResult::ConversionFailure) f.Edit1->setFocus();
        return;
    }
    const int row = TlkGridModel::rowOf(result.strRef);
    // The row is selected only when it is not already current. Either way the grid takes the
    // focus.
    if (row != f.StringGrid1->row()) f.selectRow(row);
    f.StringGrid1->setFocus();
}

void TlkSearchBar::find()
{
    // searching_ stops a second search from starting while the first pumps messages, for example
    // F3 pressed again during the loop.
    if (searching_) return;
    searching_ = true;
    TTlkEditForm& f = form_;
    // Index 1 of the Where box searches sound references; any other index searches the text.
    const auto column = f.ComboBox1->currentIndex() == 1 ? TlkSearchColumn::Sound : TlkSearchColumn::Text;
    // Text the code page cannot hold occurs in no entry: searched as an
    // empty text, it matches no entry.
    const std::optional<Bytes> needle = fromQString(f.Edit2->text(), f.codePage());
    TlkSearch search(f.doc_.table(), column, f.currentEntry(), needle.value_or(Bytes()), f.codePage());
    {
        WaitCursor wait;
        LongLoop::Scope loop(f.loop_);
        // The rows the search may select stay where they are while it runs.
        // A search can run inside an open or a save (its controls are never
        // locked): the lock gives back the states it found.
        CommandLock::Scope lock(f.lock_, TTlkEditForm::FileAndRowCommands);
        // The callback pumps the form's long loop between entries and always returns true.
        search.run([&f] {
            f.loop_.pump().pump();
            return true;
        });
    }
    // Found selects the entry's row and shows the result in magenta; any other state shows Not
    // found in blue. The timer restarts in both cases.
    if (search.state() == TlkSearch::State::Found) {
        f.selectRow(TlkGridModel::rowOf(search.found()));
        f.Label6->setText(uiText(kFoundText));
        f.Label6->setStyleSheet("color: rgb(255, 0, 255);");
    } else {
        f.Label6->setText(uiText(kNotFoundText));
        f.Label6->setStyleSheet("color: rgb(0, 0, 255);");
    }
    resultItem_->setVisible(true);
    f.Timer1->start();
    // The flag is cleared only after the result is shown. By then the wait cursor, loop and lock
    // scopes above have already ended.
    searching_ = false;
}

void TlkSearchBar::hideResult()
{
    resultItem_->setVisible(false);
    form_.Timer1->stop();
}
