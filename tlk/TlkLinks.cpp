/*
 * Links the talk table editor to the open 2DA tabs. Two editor keys either copy the selected
 * StrRef or search the tabs for its uses. The results panel lists each use and jumps to its cell
 * through the host's link service. The TalkTableEnd overrides give the 2DA side the table, its
 * change notifier and a way to select an entry.
 */
#include "TlkLinks.h"

#include "Sheet.h"
#include "StrRefColumns.h"
#include "StrRefUses.h"
#include "StringGrid.h"
#include "TextCodec.h"
#include "TlkTexts.h"
#include "Tlkeditunit.h"
#include "UiText.h"
#include "WaitCursor.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace tlk::text;

namespace {

// Where a use is, kept with its line of the list.
enum UseRole { SheetRole = Qt::UserRole, ColRole, RowRole };

} // namespace

TlkLinks::TlkLinks(TTlkEditForm& form)
    : QObject(&form), form_(form)
{
    // Both actions are editor keys of the form, so they carry the shortcuts and also serve as the
    // grid's menu items through menuActions.
    copyStrRef_ = form.addEditorKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [this] { copyStrRef(); });
    copyStrRef_->setText(uiText(kCopyStrRefCaption));
    findUses_ = form.addEditorKey(QKeySequence(Qt::SHIFT | Qt::Key_F12), [this] { findUses(); });
    findUses_->setText(uiText(kFindUsesCaption));
    findUses_->setToolTip(hintWithKeys(kFindUsesHint, {findUses_->shortcut()}));

    panel_ = new QWidget(&form);
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    auto* header = new QHBoxLayout;
    title_ = new QLabel(panel_);
    title_->setTextFormat(Qt::PlainText);
    // An ignored horizontal size lets a long title shrink with the panel instead of widening it.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    header->addWidget(title_, 1);
    auto* close = new QToolButton(panel_);
    close->setText("X");
    close->setAutoRaise(true);
    close->setToolTip(uiText(kCloseUsesHint));
    // Closing only hides the panel; the list stays until the next search clears it.
    connect(close, &QToolButton::clicked, panel_, &QWidget::hide);
    header->addWidget(close);
    layout->addLayout(header);
    list_ = new QTreeWidget(panel_);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setMaximumHeight(160);
    QStringList captions;
    for (std::string_view caption : kUsesColumnCaptions) captions << uiText(caption);
    list_->setHeaderLabels(captions);
    // A double click, or Enter, goes to the cell.
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (item) goToUse(*item);
    });
    layout->addWidget(list_);
    panel_->hide();
}

void TlkLinks::copyStrRef()
{
    const std::int64_t entry = form_.currentEntry();
    // A negative current entry means none is selected, and nothing is copied.
    if (entry >= 0) QGuiApplication::clipboard()->setText(QString::number(entry));
}

void TlkLinks::findUses()
{
    TTlkEditForm& f = form_;
    const std::int64_t entry = f.currentEntry();
    // While the form is busy or nothing is selected, the search is refused and the panel is left
    // as it was.
    if (f.isBusy() || entry < 0) return;
    StrRefLinks& links = f.host_.strRefLinks();
    const std::vector<LinkedSheet> sheets = links.openSheets();
    const QString number = QString::number(entry);
    // The old list is cleared and the panel shown before any search, so even a result of no uses
    // is visible.
    list_->clear();
    panel_->show();
    if (sheets.empty()) {
        title_->setText(uiText(kNoTwoDaOpenText).arg(number));
        return;
    }
    std::vector<StrRefUse> uses;
    {
        WaitCursor wait;
        // The loop scope and the lock keep file and row commands from running while the pump
        // processes window messages.
        LongLoop::Scope loop(f.loop_);
        // The entry stays as it is while the search runs, and so do the tabs.
        CommandLock::Scope lock(f.lock_, TTlkEditForm::FileAndRowCommands);
        // Holding the sheets keeps the open tabs from closing or changing shape until this block
        // ends.
        const std::unique_ptr<LongLoop::Scope> hold = links.holdSheets();
        std::vector<const Sheet*> searched;
        for (const LinkedSheet& sheet : sheets) searched.push_back(sheet.sheet);
        // The marks as they were when the search began.
        const StrRefColumns columns = links.strRefColumns();
        // The callback pumps the form's loop between rows, so the window stays responsive during a
        // long search.
        uses = findStrRefUses(searched, columns, std::uint64_t(entry), [&f] { f.loop_.pump().pump(); });
        // The tabs are still held: their texts are read before they may go.
        QList<QTreeWidgetItem*> items;
        // Each use's sheet index points into sheets; its row caption comes from column 0 and its
        // column caption from row 0 of that sheet.
        for (const StrRefUse& use : uses) {
            const LinkedSheet& sheet = sheets[use.sheet];
            auto* item = new QTreeWidgetItem(
                {sheet.caption, toQString(sheet.sheet->cell(0, use.row), f.codePage()),
                 toQString(sheet.sheet->cell(use.col, 0), f.codePage())});
            // The sheet's id is stored as an integer so goToUse can hand it back to the link
            // service later.
            item->setData(0, SheetRole, QVariant::fromValue(quintptr(sheet.id)));
            item->setData(0, ColRole, use.col);
            item->setData(0, RowRole, use.row);
            items << item;
        }
        list_->addTopLevelItems(items);
    }
    title_->setText(uses.empty() ? uiText(kNoUsesText).arg(number)
                                 : uiText(kUsesFoundText).arg(number, QString::number(uses.size())));
    // Selecting the first use lets Enter go straight to it.
    if (!uses.empty()) list_->setCurrentItem(list_->topLevelItem(0));
}

void TlkLinks::goToUse(const QTreeWidgetItem& item)
{
    // The id is turned back into the pointer stored by findUses; it is passed on, not dereferenced
    // here.
    const auto* id = reinterpret_cast<const void*>(item.data(0, SheetRole).value<quintptr>());
    switch (form_.host_.strRefLinks().showSheetCell(id, item.data(0, ColRole).toInt(), item.data(0, RowRole).toInt())) {
    case StrRefLinks::Jump::Done: break;
    // A failed jump is reported in the panel title, replacing the search summary.
    case StrRefLinks::Jump::Busy: title_->setText(uiText(kTwoDaBusyText)); break;
    case StrRefLinks::Jump::NotOpen:
    case StrRefLinks::Jump::Gone: title_->setText(uiText(kUseGoneText)); break;
    }
}

const TalkTableEntries& TlkLinks::talkTableEntries() const
{
    // The entries view is rebuilt when missing or when the form's decimal separator has changed
    // since it was made, so durations follow the current separator.
    if (!entries_ || entriesSeparator_ != form_.sep_) {
        entries_.emplace(form_.doc_.table(), form_.sep_);
        entriesSeparator_ = form_.sep_;
    }
    return *entries_;
}

ChangeNotifier& TlkLinks::talkTableChanges()
{
    return form_.doc_.changes();
}

bool TlkLinks::showEntry(std::uint32_t strRef)
{
    // StrRefs past the table's end return false, telling the caller no row was shown.
    if (strRef >= form_.doc_.table().count()) return false;
    // The row is the StrRef plus one because of the header row.
    const int row = TlkGridModel::rowOf(strRef);
    form_.selectRow(row);
    form_.StringGrid1->scrollCellIntoView(0, row);
    form_.StringGrid1->setFocus();
    return true;
}
