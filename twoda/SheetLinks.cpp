/*
 * The editor form's end of the StrRef links: it makes the status line under the grid, the menu's
 * tick and "Go to string" actions and the F12 key, gives each new grid a StrRefDecoration, and
 * answers StrRefLinks' calls over the form's sheets. menuActions records the clicked grid and cell
 * in menuGrid_, menuCol_ and menuRow_, which the two actions read when triggered, so a menu must
 * be built before either action can act. The status line shows the current grid's decoration text
 * for its current cell and is refreshed on tab change, cell change, the decoration's own callback
 * and linksChanged.
 */
#include "SheetLinks.h"

#include "Edit2daunit.h"
#include "ProblemsPanel.h"
#include "SheetGrid.h"
#include "StrRefColumns.h"
#include "TalkTableEntries.h"
#include "StrRefDecoration.h"
#include "TextCodec.h"
#include "TwoDaDocument.h"
#include "TwoDaTexts.h"
#include "UiText.h"

#include <QAction>
#include <QLabel>
#include <QTabBar>

using namespace twoda::text;

SheetLinks::SheetLinks(TEdit2daForm& form)
    : QObject(&form), form_(form)
{
    // Parented to the form, so Qt deletes it with the form.
    statusLine_ = new QLabel(&form);
    statusLine_->setTextFormat(Qt::PlainText);
    statusLine_->setFrameShape(QFrame::StyledPanel);
    statusLine_->setFrameShadow(QFrame::Sunken);
    statusLine_->setMargin(2);
    // A long text is cut at the window's edge, never widening it.
    statusLine_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Without auto-fill the palette's Window colour, here the form's Button colour, would not be
    // painted.
    statusLine_->setAutoFillBackground(true);
    QPalette plain = statusLine_->palette();
    plain.setColor(QPalette::Window, form.palette().color(QPalette::Button));
    statusLine_->setPalette(plain);
    // A space rather than nothing, so the label has its height from the start.
    statusLine_->setText(" ");
    // The problems panel checks the marked columns against the open talk
    // table, as 2da-lint --strref-column NAME --tlk FILE does.
    form_.problems_->setOptionsSource([this] {
        // Built anew on each call, so every check sees the columns marked and the talk table open
        // at that moment.
        TwoDaLintOptions options;
        const StrRefLinks& links = form_.host_.strRefLinks();
        options.strRefColumns = links.strRefColumns().names();
        options.talkTable = links.openTalkTable();
        return options;
    });

    const QKeySequence key(Qt::Key_F12);
    holdsStrRefs_ = new QAction(uiText(kColumnHoldsStrRefsCaption), this);
    holdsStrRefs_->setCheckable(true);
    // The tick's checked state is ignored; toggleMark flips the mark from what StrRefLinks holds.
    connect(holdsStrRefs_, &QAction::triggered, this, [this] { toggleMark(); });
    // In the menu the key is only named: F12 itself acts on the current
    // cell, the menu's item on the cell clicked.
    goToString_ = new QAction(uiText(kGoToStringCaption) + '\t' + key.toString(QKeySequence::NativeText), this);
    // menuGrid_ is a QPointer: if that grid has been destroyed since the menu opened it reads null
    // and the action does nothing.
    connect(goToString_, &QAction::triggered, this, [this] {
        if (menuGrid_) goToString(*menuGrid_, menuCol_, menuRow_);
    });
    form.addEditorKey(key, [this] { goToString(); });
    connect(form.TabControl1, &QTabBar::currentChanged, this, [this] { refreshStatus(); });
}

void SheetLinks::gridAdded(SheetGrid& grid)
{
    // The lambdas can outlive the grid; the QPointer reads null once the grid is destroyed.
    QPointer<SheetGrid> shown(&grid);
    auto* decoration = new StrRefDecoration(grid, form_.host_.strRefLinks(), form_.host_, [this, shown] {
        if (shown && shown == form_.currentGrid()) refreshStatus();
    });
    grid.addDecoration(decoration);
    connect(&grid, &StringGrid::currentCellChanged, this, [this, shown] {
        if (shown == form_.currentGrid()) refreshStatus();
    });
}

StrRefDecoration* SheetLinks::decorationOf(SheetGrid& grid) const
{
    // The first direct child of that type, whatever its object name; null when the grid has none,
    // which every caller checks.
    return grid.findChild<StrRefDecoration*>(QString(), Qt::FindDirectChildrenOnly);
}

QList<QAction*> SheetLinks::menuActions(SheetGrid& grid, const QPoint& at)
{
    int col, row;
    StrRefDecoration* decoration = decorationOf(grid);
    // Points outside any cell and the label column give no items.
    if (!decoration || !grid.cellAt(at, &col, &row) || col < 1) return {};
    menuGrid_ = &grid;
    menuCol_ = col;
    menuRow_ = row;
    // The header row gets the tick; other rows get "Go to string" only in a marked column.
    if (row == 0) {
        // A column without a name has nothing to be known by.
        holdsStrRefs_->setEnabled(!grid.sheet().cell(col, 0).empty());
        holdsStrRefs_->setChecked(decoration->isMarked(col));
        return {holdsStrRefs_};
    }
    if (decoration->isMarked(col)) return {goToString_};
    return {};
}

void SheetLinks::toggleMark()
{
    // The sheet may have lost columns between the menu opening and the click.
    if (!menuGrid_ || menuCol_ >= menuGrid_->sheet().colCount()) return;
    const Bytes name(menuGrid_->sheet().cell(menuCol_, 0));
    if (name.empty()) return;
    StrRefLinks& links = form_.host_.strRefLinks();
    // The mark is kept by column name in the shared StrRefLinks, not by this grid's column index.
    links.markStrRefColumn(name, !links.strRefColumns().holds(name));
}

void SheetLinks::goToString()
{
    // Waits, as the editor's other commands do, while a long loop runs.
    if (form_.isBusy()) return;
    SheetGrid* grid = form_.currentGrid();
    // A row below 0 means the grid has no current cell.
    if (!grid || grid->row() < 0) return;
    goToString(*grid, grid->col(), grid->row());
}

void SheetLinks::goToString(SheetGrid& grid, int col, int row)
{
    if (form_.isBusy()) return;
    StrRefDecoration* decoration = decorationOf(grid);
    const Sheet& sheet = grid.sheet();
    if (!decoration || col >= sheet.colCount() || row >= sheet.rowCount()) return;
    if (!decoration->isMarked(col)) {
        // The column's name is decoded with the form's code page for the message.
        statusLine_->setText(uiText(kNotStrRefColumnText).arg(toQString(sheet.cell(col, 0), form_.codePage())));
        return;
    }
    const StrRefCell ref = decoration->lookUp(col, row);
    // Number and PastEnd leave the decoration's own explanation; Blank and Entry go on to the
    // jump; any other kind says the cell holds no StrRef.
    switch (ref.kind) {
    case StrRefCell::Kind::Number:
    case StrRefCell::Kind::PastEnd: statusLine_->setText(decoration->statusText(col, row)); return;
    case StrRefCell::Kind::Blank:
    case StrRefCell::Kind::Entry: break;
    default: statusLine_->setText(uiText(kNoStrRefInCellText)); return;
    }
    // On Done the status line is left as it was; every other outcome says why the jump did not
    // happen.
    switch (form_.host_.strRefLinks().showTalkTableEntry(std::uint32_t(ref.strRef))) {
    case StrRefLinks::Jump::Done: break;
    case StrRefLinks::Jump::NotOpen: statusLine_->setText(uiText(kNoTalkTableText)); break;
    case StrRefLinks::Jump::Busy: statusLine_->setText(uiText(kTalkTableBusyText)); break;
    case StrRefLinks::Jump::Gone: statusLine_->setText(decoration->statusText(col, row)); break;
    }
}

void SheetLinks::refreshStatus()
{
    SheetGrid* grid = form_.currentGrid();
    StrRefDecoration* decoration = grid ? decorationOf(*grid) : nullptr;
    // No grid, no decoration or no current cell gives empty text.
    const QString text = decoration && grid->row() >= 0 ? decoration->statusText(grid->col(), grid->row()) : QString();
    // An empty label would take no height, and the grid would jump.
    statusLine_->setText(text.isEmpty() ? QStringLiteral(" ") : text);
}

std::vector<LinkedSheet> SheetLinks::linkedSheets()
{
    std::vector<LinkedSheet> sheets;
    // Sheets in tab order, so index i is also the tab index showCell selects.
    for (std::uint32_t i = 0; i < form_.sheets_.Count(); ++i) {
        SheetGrid* grid = *form_.sheets_.Grids.get(i);
        sheets.push_back({&grid->document(), form_.fileNameOf(*grid), &grid->sheet()});
    }
    return sheets;
}

std::unique_ptr<LongLoop::Scope> SheetLinks::holdSheets()
{
    return std::make_unique<LongLoop::Scope>(form_.loop_);
}

bool SheetLinks::showCell(const void* id, int col, int row)
{
    for (std::uint32_t i = 0; i < form_.sheets_.Count(); ++i) {
        SheetGrid* grid = *form_.sheets_.Grids.get(i);
        // id is the document address that linkedSheets hands out.
        if (&grid->document() != id) continue;
        const Sheet& sheet = grid->sheet();
        // A place outside the sheet is refused before the tab changes.
        if (col < 0 || row < 0 || col >= sheet.colCount() || row >= sheet.rowCount()) return false;
        form_.TabControl1->setCurrentIndex(int(i));
        grid->finishEditing();
        // Frozen cells are not made current, only scrolled into view.
        if (col >= sheet.fixedCols() && row >= sheet.fixedRows()) grid->setCurrentCell(col, row);
        grid->scrollCellIntoView(col, row);
        grid->setFocus();
        return true;
    }
    return false;
}

void SheetLinks::linksChanged()
{
    // Every grid redraws its decorations, as a mark applies to each sheet's column of that name.
    for (std::uint32_t i = 0; i < form_.sheets_.Count(); ++i) {
        (*form_.sheets_.Grids.get(i))->decorationsChanged();
    }
    refreshStatus();
    form_.problems_->optionsChanged();
}
