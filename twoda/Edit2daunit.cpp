/*
 * Holds 2DA sheets in tabs, one TwoDaDocument per tab, with the documents owned in documents_ and
 * their grids made by sheets_ at the same index as the tab in TabControl1. A tab switch hides
 * every grid, then points the history actions, the disk bar, the problems panel and the freeze
 * controls at the current grid and shows it. Opening reads each file into a document of its own
 * before a tab is made. Saving ends an edit in progress, asks before dropping what reading left
 * out, then writes while messages keep running. Closing asks about every unsaved tab before any
 * tab goes, and quietTabs_ keeps tab changes made by the code itself from running the switch
 * handlers midway.
 */
#include "Edit2daunit.h"

#include "BlockText.h"
#include "CodePage.h"
#include "ErrorDisplay.h"
#include "ImageLists.h"
#include "LeftOutLines.h"
#include "PathParts.h"
#include "PlatformTexts.h"
#include "ProblemsPanel.h"
#include "SheetCommandStrip.h"
#include "SheetCompareFlow.h"
#include "SheetCommands.h"
#include "SheetDiskFollow.h"
#include "SheetEditCommands.h"
#include "SheetError.h"
#include "SheetFindBar.h"
#include "SheetFindFlow.h"
#include "SheetGrid.h"
#include "SheetLinks.h"
#include "SheetPaste.h"
#include "TLMDSpinEdit.h"
#include "SaveCheck.h"
#include "TwoDaDocument.h"
#include "TwoDaRecovery.h"
#include "TwoDaTexts.h"
#include "UiText.h"
#include "WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

using namespace platform::text;
using namespace twoda::text;

// The destructor clears this only while it points at that window, so a pointer set to another
// window is left alone.
TEdit2daForm* Edit2daForm = nullptr;

namespace {

const QColor kWindowGrey(128, 128, 128);

// A line of a wide sheet, or a piece of a file, is slow enough that the
// clock is looked at every time.
constexpr int kCallsPerClockCheck = 1;

} // namespace

// The window is built top to bottom: tool bar, tab strip, disk bar, then a splitter with the
// sheets' panel above the problems panel, then the status line. The find bar is inserted at index
// 1 afterwards, so it lands between the tool bar and the tab strip.
TEdit2daForm::TEdit2daForm(EditorHost& host)
    : EditorWindow(host, EditorKind::TwoDa, kCallsPerClockCheck), sheets_(host.dialogs(), host)
{
    setWindowTitle(uiText(kWindowCaption));
    setWindowIcon(actionImages().value(1));
    resize(784, 540);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, kWindowGrey);
    setPalette(grey);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    layout->addWidget(ToolBar1);
    buildTabStrip();
    layout->addWidget(Panel1);
    follow_ = std::make_unique<SheetDiskFollow>(*this);
    layout->addWidget(follow_->bar());

    // The sheets above, the problems panel below.
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setChildrenCollapsible(false);
    Panel2 = new QFrame(split);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setPalette(grey);
    Panel2->setAutoFillBackground(true);
    auto* sheetLayout = new QVBoxLayout(Panel2);
    sheetLayout->setContentsMargins(1, 1, 1, 1);
    split->addWidget(Panel2);
    problems_ = new ProblemsPanel(split, host_);
    split->addWidget(problems_);
    // Only the sheets' panel takes the extra height when the window grows.
    split->setStretchFactor(0, 1);
    layout->addWidget(split, 1);
    // Made after problems_, which it is handed.
    edits_ = std::make_unique<SheetEditCommands>(*this, *problems_);
    // Goes between the tab bar and the close button, which buildTabStrip placed at 0 and 1 of the
    // strip's layout.
    static_cast<QHBoxLayout*>(Panel1->layout())->insertWidget(1, edits_->buildGoToRowBox(Panel1));
    links_ = new SheetLinks(*this);
    layout->addWidget(links_->statusLine());

    find_ = std::make_unique<SheetFindFlow>(*this);
    layout->insertWidget(1, find_->bar()); // under the command strip
    openDialogFolder_ = host_.initialFolder(EditorKind::TwoDa);
    // At least 600 by 360, tall enough for the grid and the problems panel
    // under the strips, and wide enough that the command strip never loses a
    // control to the tool bar's overflow.
    setMinimumSize(qMax(600, ToolBar1->sizeHint().width()), 360);
    // Needs edits_ and panel3Item_, so it comes after both are made; no tab is open yet.
    setStripsVisible(false);
    // With no tab, the window itself holds the focus, so that its keys work.
    setFocusPolicy(Qt::StrongFocus);
}

TEdit2daForm::~TEdit2daForm()
{
    if (Edit2daForm == this) Edit2daForm = nullptr;
    // The problems panel stops looking at any document before the documents and grids go.
    problems_->watch(nullptr);
    // The grids go with their panel, after the documents they show: they
    // are made to let go of them first.
    while (sheets_.Count() > 0) sheets_.DeleteGrid(sheets_.Count() - 1);
}

void TEdit2daForm::buildToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setIconSize(QSize(16, 16));
    const QList<QIcon> images = childImages();
    // Each command is an action in the tool bar, with its key named in the tooltip, and is also
    // added to the window itself so that the key works anywhere inside the editor.
    auto button = [&](std::string_view hint, int image, const QKeySequence& key, void (TEdit2daForm::*handler)()) {
        QAction* action = ToolBar1->addAction(images.value(image), QString());
        action->setToolTip(hintWithKeys(hint, {key}));
        action->setShortcut(key);
        // The key reaches this editor only while it has the focus.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    ToolButton1 = button(kNewHint, ciNewFile, QKeySequence::New, &TEdit2daForm::ToolButton1Click);
    ToolButton2 = button(kOpenHint, ciOpen, QKeySequence::Open, &TEdit2daForm::ToolButton2Click);
    // A recent file that fails to open shows its error at once.
    addRecentFilesMenu(ToolBar1, ToolButton2, [this](const QString& path) { openEach({path}, OpenFailure::StopsTheOpen); });
    ToolBar1->addSeparator(); // ToolButton8
    ToolButton3 = button(kSaveHint, ciSave, QKeySequence(Qt::CTRL | Qt::Key_S), &TEdit2daForm::ToolButton3Click);
    ToolButton4 = button(kSaveAsHint, ciSaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                         &TEdit2daForm::ToolButton4Click);
    ToolBar1->addSeparator(); // ToolButton5

    // The strip's controls are kept in the form's own members so the handlers reach them directly.
    Panel3 = new SheetCommandStrip(ToolBar1);
    ComboBox1 = Panel3->ComboBox1;
    SpeedButton2 = Panel3->SpeedButton2;
    chkFixateHeader = Panel3->chkFixateHeader;
    Label1 = Panel3->Label1;
    Bevel2 = Panel3->Bevel2;
    seFixateColumns = Panel3->seFixateColumns;
    Label2 = Panel3->Label2;
    connect(SpeedButton2, &QToolButton::clicked, this, &TEdit2daForm::SpeedButton2Click);
    // The header box is driven from its press, and chkFixateHeaderMouseDown sets its checked state
    // itself.
    connect(Panel3, &SheetCommandStrip::fixateHeaderPressed, this, &TEdit2daForm::chkFixateHeaderMouseDown);
    connect(seFixateColumns, &TLMDSpinEdit::valueChanged, this, &TEdit2daForm::seFixateColumnsChange);
    // A widget in a tool bar is shown and hidden through the action returned here, not through the
    // widget.
    panel3Item_ = ToolBar1->addWidget(Panel3);
}

void TEdit2daForm::buildTabStrip()
{
    Panel1 = new QWidget(this);
    Panel1->setAutoFillBackground(true);
    QPalette plain = Panel1->palette();
    plain.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    Panel1->setPalette(plain);
    auto* strip = new QHBoxLayout(Panel1);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    TabControl1 = new QTabBar(Panel1);
    TabControl1->setExpanding(false);
    TabControl1->setDocumentMode(true);
    TabControl1->setUsesScrollButtons(true);
    TabControl1->setAttribute(Qt::WA_Hover);
    // Hides every grid, then shows the one now current; skipped while quietTabs_ marks a change
    // the code makes itself.
    connect(TabControl1, &QTabBar::currentChanged, this, [this] {
        if (quietTabs_) return;
        TabControl1Changing();
        TabControl1Change();
    });
    strip->addWidget(TabControl1, 1);

    SpeedButton1 = new QToolButton(Panel1);
    SpeedButton1->setText(uiText(kCloseTabCaption));
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    SpeedButton1->setAutoRaise(true);
    const QKeySequence closeKey(Qt::CTRL | Qt::Key_W);
    SpeedButton1->setToolTip(hintWithKeys(kCloseTabHint, {closeKey}));
    connect(SpeedButton1, &QToolButton::clicked, this, &TEdit2daForm::SpeedButton1Click);
    strip->addWidget(SpeedButton1);

    // Ctrl+W closes the tab like the button; Ctrl+PageDown and Ctrl+PageUp step through the tabs
    // with wrap-around.
    CloseTab = addEditorKey(closeKey, [this] { SpeedButton1Click(); });
    buildEditActions([this] { undo(); }, [this] { redo(); }, [this] { copyBlock(); }, [this] { pasteBlock(); });
    // With no tab yet, both steps are named with an empty name.
    refreshHistoryActions();
    NextTab = addEditorKey(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { switchTab(1); });
    PreviousTab = addEditorKey(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { switchTab(-1); });
    compare_ = std::make_unique<SheetCompareFlow>(*this);
}

void TEdit2daForm::refreshHistoryActions()
{
    // With no tab, or nothing to undo or redo, an empty name is passed for that step.
    SheetGrid* grid = currentGrid();
    const auto* undoStep = grid ? grid->document().history().undoStep() : nullptr;
    const auto* redoStep = grid ? grid->document().history().redoStep() : nullptr;
    nameHistorySteps(undoStep ? undoStep->name() : std::string_view(), redoStep ? redoStep->name() : std::string_view());
}

void TEdit2daForm::undo()
{
    SheetGrid* grid = currentGrid();
    if (isBusy() || !grid || !grid->document().history().canUndo()) return;
    // Ends an edit in progress first, so its text is in the sheet before the history changes it.
    grid->finishEditing();
    grid->document().undo();
}

void TEdit2daForm::redo()
{
    SheetGrid* grid = currentGrid();
    if (isBusy() || !grid || !grid->document().history().canRedo()) return;
    grid->finishEditing();
    grid->document().redo();
}

// Copies the selection row by row, each cell decoded from the current code page to UTF-8. The
// bounds are inclusive: left 2 and right 4 give three cells a line.
void TEdit2daForm::copyBlock()
{
    SheetGrid* grid = currentGrid();
    if (!grid) return;
    const GridRect area = grid->selection();
    if (area.isEmpty()) return;
    TextBlock block;
    for (int r = area.top; r <= area.bottom; ++r) {
        std::vector<std::string>& line = block.emplace_back();
        for (int c = area.left; c <= area.right; ++c)
            line.push_back(codePage().decodeToUtf8(grid->sheet().cell(c, r)));
    }
    EditorWindow::copyBlock(block);
}

// Pastes with the block's top left at the sheet's current cell. pasteRefusal gets the block's row
// count and the length of its first line; a refusal is shown and leaves the sheet untouched.
// Otherwise the change is recorded in the document's history, and a cell text that no cell may
// hold shows its message instead.
void TEdit2daForm::pasteBlock()
{
    SheetGrid* grid = currentGrid();
    if (isBusy() || !grid) return;
    grid->finishEditing();
    const std::optional<CellBlock> block = clipboardBlock(kPasteCharacterRefusedText);
    if (!block) return;
    Sheet& sheet = grid->sheet();
    const int col = sheet.col();
    const int row = sheet.row();
    if (std::optional<std::string> refusal = pasteRefusal(sheet, col, row, block->size(), block->front().size())) {
        showError(QString::fromStdString(*refusal));
        return;
    }
    try {
        grid->document().record(writeBlock(sheet, col, row, *block));
    } catch (const CellTextError& e) {
        showError(QString::fromUtf8(e.what()));
    }
}

void TEdit2daForm::switchTab(int step)
{
    const int count = TabControl1->count();
    // Fewer than two tabs: nothing to switch to.
    if (count < 2) return;
    // Adding count keeps the sum from going below zero: with 3 tabs, a step of -1 from tab 0 gives
    // (0 - 1 + 3) % 3 = 2.
    TabControl1->setCurrentIndex((TabControl1->currentIndex() + step + count) % count);
}

void TEdit2daForm::setStripsVisible(bool visible)
{
    Panel1->setVisible(visible);
    panel3Item_->setVisible(visible);
    edits_->tabsShown(visible);
}

// The tab index is also the index in sheets_ and documents_, which AddTab and removeCurrentTab
// keep in step; -1 means no tab.
SheetGrid* TEdit2daForm::currentGrid()
{
    const int index = TabControl1->currentIndex();
    if (index < 0) return nullptr;
    return sheets_.GetGrid(std::uint32_t(index));
}

// -1 when the grid is not among the tabs.
int TEdit2daForm::indexOf(const SheetGrid* grid) const
{
    for (std::uint32_t i = 0; i < sheets_.Count(); ++i)
        if (sheets_.Grids.get(i) == grid) return int(i);
    return -1;
}

// A document with no path shows the new-sheet name; otherwise the path's bytes are decoded as a
// file name before its name part is taken.
QString TEdit2daForm::fileNameOf(SheetGrid& grid) const
{
    const std::string& path = grid.document().path();
    if (path.empty()) return uiText(kNewSheetName);
    return ::fileNameOf(QFile::decodeName(QByteArray::fromStdString(path)));
}

// The caption is a "*" for unsaved changes, the file name, and whatever DiskWatch::mark gives for
// the path and disk stamp. A grid not among the tabs changes nothing.
void TEdit2daForm::refreshCaption(SheetGrid* grid)
{
    const int index = indexOf(grid);
    if (index < 0) return;
    const TwoDaDocument& document = grid->document();
    TabControl1->setTabText(index, (document.modified() ? "*" : "") + fileNameOf(*grid) +
                                       DiskWatch::mark(document.path(), document.diskStamp()));
}

// The document's change serial names a tab to the host; null when no open document has it.
SheetGrid* TEdit2daForm::gridOf(std::uint64_t serial)
{
    for (std::uint32_t i = 0; i < sheets_.Count(); ++i)
        if (SheetGrid* grid = *sheets_.Grids.get(i); grid->document().changes().serial() == serial) return grid;
    return nullptr;
}

// One entry per open document, in tab order, each with a recovery snapshot of the document.
std::vector<EditorDocument> TEdit2daForm::documents()
{
    std::vector<EditorDocument> all;
    for (const auto& document : documents_)
        all.push_back({document->changes().serial(), document->changes().revision(), document->modified(),
                       document->path(), document->diskStamp(), snapshotOf<TwoDaRecoverySnapshot>(*document)});
    return all;
}

// Shows a recovered document in a new tab and returns its serial. When the tabs are full the
// document is dropped, the refusal names its path, and nothing is returned.
std::optional<std::uint64_t> TEdit2daForm::openRestored(RecoveryContents contents, const std::string& file)
{
    std::unique_ptr<TwoDaDocument> document = restoreTwoDa(std::move(contents), file);
    const QString path = QFile::decodeName(QByteArray::fromStdString(document->path()));
    SheetGrid* grid = AddTab(path.isEmpty() ? uiText(kNewSheetName) : ::fileNameOf(path), std::move(document));
    if (!grid) {
        refuseTooManyTabs({path});
        return std::nullopt;
    }
    refreshCaption(grid);
    showCurrentGrid();
    return grid->document().changes().serial();
}

// ---- tabs -------------------------------------------------------------------

SheetGrid* TEdit2daForm::AddTab(const QString& caption, std::unique_ptr<TwoDaDocument> document)
{
    // The tabs are full: nothing is added, the document goes with the parameter, and the caller
    // shows the refusal.
    if (sheets_.full()) return nullptr;
    // Only the new grid is to show.
    if (SheetGrid* shown = currentGrid()) shown->hide();
    TwoDaDocument& doc = *document;
    // The document, the grid and the tab take the same index.
    documents_.push_back(std::move(document));
    SheetGrid* grid = sheets_.AddGrid(Panel2, doc);
    // addTab and setCurrentIndex emit currentChanged; quietTabs_ keeps the switch handlers off the
    // half-made tab, and the callers call showCurrentGrid afterwards.
    quietTabs_ = true;
    TabControl1->setCurrentIndex(TabControl1->addTab(caption));
    quietTabs_ = false;
    problems_->watch(&doc);
    // The tab's caption and the history's actions follow its document.
    doc.changes().subscribe([this, grid](const DocumentChange& change) {
        if (change.has(DocumentChange::Modified)) {
            refreshCaption(grid);
            if (grid == currentGrid()) refreshHistoryActions();
        }
    });
    find_->gridAdded(*grid);
    // Text typed into a cell marks its document modified.
    connect(grid, &StringGrid::cellTextEdited, this,
            [this, grid](int col, int row, const QString& text) { GridSetEditText(grid, col, row, text); });
    // When the in-place edit ends, the model takes the edit first, then the document is marked
    // modified with the cell's text.
    connect(grid, &StringGrid::editingFinished, this, [this, grid](int col, int row) {
        grid->sheetModel().finishEdit(col, row);
        GridSetEditText(grid, col, row, grid->sheetModel().cellText(col, row));
    });
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // Only the shown grid gets the menu; the history actions are refreshed first so undo and redo
    // carry the names of their steps.
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
        if (grid != currentGrid()) return;
        refreshHistoryActions();
        QList<QAction*> more = links_->menuActions(*grid, at);
        more << compare_->menuAction();
        showEditMenu(grid->viewport(), at, more + find_->menuActions() + edits_->menuActions());
    });
    connect(grid, &SheetGrid::comparisonDropped, this,
            [this](const QString& name) { host_.showStatus(uiText(kComparisonEndedText).arg(name)); });
    connect(grid, &StringGrid::cellTextRefused, this, [this](int, int, const QString& reason) { showError(reason); });
    edits_->attach(*grid);
    links_->gridAdded(*grid);
    // With a tab open, the tab strip and the command strip show.
    setStripsVisible(true);
    return grid;
}

void TEdit2daForm::GridSetEditText(StringGrid* sender, int, int, const QString&)
{
    // Only grids of this editor mark a document; the cell and its text are not used.
    if (auto* grid = qobject_cast<SheetGrid*>(sender)) grid->document().markModified();
}

// currentChanged arrives after the new index is set, so the tab left cannot be found; every
// visible grid is hidden instead.
void TEdit2daForm::TabControl1Changing()
{
    for (std::uint32_t i = 0; i < sheets_.Count(); ++i)
        if (SheetGrid* grid = *sheets_.Grids.get(i); grid->isVisible()) grid->hide();
}

void TEdit2daForm::TabControl1Change()
{
    showCurrentGrid();
}

void TEdit2daForm::showCurrentGrid()
{
    SheetGrid* grid = currentGrid();
    refreshHistoryActions();
    // Serial 0 is passed for the disk bar while no tab is open.
    follow_->bar()->showFor(grid ? grid->document().changes().serial() : 0);
    problems_->watch(grid ? &grid->document() : nullptr);
    if (!grid) return;
    grid->show();
    grid->setFocus();
    // The header box and column count follow the sheet now shown.
    syncFreezeControls(*grid);
}

void TEdit2daForm::syncFreezeControls(SheetGrid& grid)
{
    // The box is checked whenever any row is fixed.
    chkFixateHeader->setChecked(grid.sheet().fixedRows() != 0);
    seFixateColumns->setValue(grid.sheet().fixedCols());
}

void TEdit2daForm::refuseTooManyTabs(const QStringList& notOpened)
{
    // The details list each file not opened, one per line.
    dialogs_.messageBox(uiText(kErrorCaption), uiText(kTooManyTabsText), mbOK, MsgIcon::Error,
                        uiText(kFilesNotOpenedDetails) + "\n" + notOpened.join("\n"));
}

void TEdit2daForm::codePageChanged()
{
    for (std::uint32_t i = 0; i < sheets_.Count(); ++i) {
        SheetGrid* grid = *sheets_.Grids.get(i);
        // The in-place editor holds the cell as the old code page showed
        // it: typing on would take all of it through the new one.
        grid->finishEditing();
        grid->sheetModel().codePageChanged();
    }
    // These follow only after every grid has taken the new code page.
    find_->codePageChanged();
    problems_->codePageChanged();
    links_->linksChanged();
}

SheetsEnd* TEdit2daForm::sheetsEnd()
{
    return links_;
}

// ---- new and open -----------------------------------------------------------

void TEdit2daForm::ToolButton1Click()
{
    if (isBusy()) return;
    const QString name = uiText(kNewSheetName);
    // A new sheet starts as an empty document; when the tabs are full, the refusal names the
    // new-sheet name.
    SheetGrid* grid = AddTab(name, std::make_unique<TwoDaDocument>());
    if (!grid) {
        refuseTooManyTabs({name});
        return;
    }
    // As a tab switch shows it: the history's actions and the disk bar are
    // the new tab's, not the one before.
    showCurrentGrid();
}

void TEdit2daForm::ToolButton2Click()
{
    if (isBusy()) return;
    FileDialogRequest request;
    request.title = uiText(kOpenDialogTitle);
    request.filter = uiText(kTwoDaFilter);
    request.defaultExt = uiText(kTwoDaDefaultExt);
    request.folder = openDialogFolder_;
    request.multiSelect = true;
    const QStringList chosen = dialogs_.openFiles(request);
    if (chosen.isEmpty()) return;
    // The first file that fails shows its error and stops the files after it; those opened before
    // it stay.
    openEach(chosen, OpenFailure::StopsTheOpen);
}

void TEdit2daForm::openFiles(const QStringList& paths)
{
    // Files given from outside: each failure is listed, and the remaining files still open.
    openEach(paths, OpenFailure::IsListed);
}

void TEdit2daForm::openEach(const QStringList& paths, OpenFailure onFailure)
{
    if (isBusy() || paths.isEmpty()) return;
    LongLoop::Scope loop(loop_);
    WaitCursor wait;
    QStringList failures;
    QString firstOpened;
    qsizetype next = 0;
    // The loop ends early when the tabs fill, or at a failure with StopsTheOpen. For five paths
    // with the tabs full after the third, next is 3, stopped is false, and the refusal names the
    // fourth and fifth.
    for (; next < paths.size(); ++next) {
        if (sheets_.full()) break;
        const QString failure = openFile(paths[next]);
        // A null text means the file opened.
        if (failure.isNull()) {
            host_.noteRecentFile(EditorKind::TwoDa, paths[next]);
            if (firstOpened.isNull()) firstOpened = paths[next];
        } else if (onFailure == OpenFailure::StopsTheOpen) {
            showApplicationError(failure);
            break;
        } else {
            // The reason names the file as a rule; where it does not, the file goes first.
            failures << (failure.contains(paths[next]) ? failure : paths[next] + ": " + failure);
        }
        loop_.pump().run(); // the window repaints between files
    }
    // True only when a failure broke the loop: then neither the tabs-full refusal nor the folder
    // is stored.
    const bool stopped = next < paths.size() && !sheets_.full();
    if (!stopped && next < paths.size()) refuseTooManyTabs(paths.mid(next));
    showCurrentGrid();
    if (!failures.isEmpty())
        dialogs_.messageBox(uiText(kErrorCaption), uiText(kFilesNotOpenedText) + "\n" + failures.join("\n"), mbOK,
                            MsgIcon::Error);
    // The folder of the first file opened becomes the initial folder for this kind of editor.
    if (!stopped && !firstOpened.isNull()) host_.storeInitialFolder(EditorKind::TwoDa, folderOf(firstOpened));
    follow_->watch().lookSoon();
}

QString TEdit2daForm::openFile(const QString& path)
{
    // The file is read into a document of its own first, so that a file
    // that cannot be read leaves no tab behind (one Save would replace the
    // real file with an empty table).
    auto document = std::make_unique<TwoDaDocument>();
    // Reports what reading leaves out of the file; finish runs on failure as well as on success.
    LeftOutLines leftOut(dialogs_, path);
    try {
        document->read(
            localPath(path), [&](const TwoDaLeftOut& piece) { leftOut.report(piece); },
            [this] { loop_.pump().pump(); });
    } catch (const std::exception& e) {
        leftOut.finish();
        return exceptionText(e);
    }
    leftOut.finish();
    Sheet& sheet = document->sheet();
    // Row 0 is the header row: a sheet with any row under it gets that row fixed.
    if (sheet.rowCount() > 1) sheet.setFixedRows(1);
    refreshCaption(AddTab(::fileNameOf(path), std::move(document)));
    return {};
}

// ---- save -------------------------------------------------------------------

void TEdit2daForm::ToolButton3Click()
{
    if (!isBusy()) save();
}

void TEdit2daForm::ToolButton4Click()
{
    if (!isBusy()) saveAs();
}

TEdit2daForm::SaveResult TEdit2daForm::save()
{
    SheetGrid* grid = currentGrid();
    if (!grid) return SaveResult::Cancelled;
    // A new sheet, and a file really named so, are saved under a name the
    // user picks.
    if (fileNameOf(*grid) == uiText(kNewSheetName) || grid->document().path().empty()) return saveAs();
    // checkSave decides from the path and the disk stamp whether to write, go to Save As, or stop.
    switch (checkSave(dialogs_, kQuestionCaption, grid->document().path(), grid->document().diskStamp())) {
    case SaveWay::SaveAs: return saveAs();
    case SaveWay::Cancel: return SaveResult::Cancelled;
    case SaveWay::Write: break;
    }
    const QString path = QFile::decodeName(QByteArray::fromStdString(grid->document().path()));
    return writeSheet(*grid, path) ? SaveResult::Saved : SaveResult::Failed;
}

TEdit2daForm::SaveResult TEdit2daForm::saveAs()
{
    SheetGrid* grid = currentGrid();
    if (!grid) return SaveResult::Cancelled;
    FileDialogRequest request;
    request.title = uiText(kSaveDialogTitle);
    request.filter = uiText(kTwoDaFilter);
    request.defaultExt = uiText(kTwoDaDefaultExt);
    request.confirmOverwrite = true;
    const std::string& path = grid->document().path();
    // A document with no path starts in the initial folder under the tab's name; otherwise at its
    // own path.
    request.fileName = path.empty() ? host_.initialFolder(EditorKind::TwoDa) + fileNameOf(*grid)
                                    : QFile::decodeName(QByteArray::fromStdString(path));
    const QString chosen = dialogs_.saveFile(request);
    if (chosen.isEmpty()) return SaveResult::Cancelled;
    return writeSheet(*grid, chosen) ? SaveResult::Saved : SaveResult::Failed;
}

// True without asking when nothing was left out, or when the file written is not the one read,
// compared as absolute paths. Otherwise asks, naming the lines and any text after a NUL byte left
// out: 1 line picks the one-line text, 3 the other with 3 filled in. No is the default; on Yes the
// document forgets the part, so later saves of it do not ask again.
bool TEdit2daForm::mayDropPartNotRead(SheetGrid& grid, const QString& path)
{
    const TwoDaDocument& document = grid.document();
    const TwoDaDocument::PartNotRead& part = document.partNotRead();
    const QString source = QFile::decodeName(QByteArray::fromStdString(part.path));
    if (!part.any() || QFileInfo(path).absoluteFilePath() != QFileInfo(source).absoluteFilePath()) return true;
    QString what;
    if (part.lines > 0) what = uiText(part.lines == 1 ? kOneLineText : kLinesText).arg(part.lines);
    if (part.lines > 0 && part.afterNul) what += uiText(kAndText);
    if (part.afterNul) what += uiText(kTextAfterNulByteText);
    const QString question = uiText(kPartNotReadQuestion).arg(::fileNameOf(source), what);
    if (dialogs_.messageBox(uiText(kQuestionCaption), question, mbYes | mbNo | mbDefaultNo, MsgIcon::Question) != mbYes)
        return false;
    grid.document().forgetPartNotRead();
    return true;
}

bool TEdit2daForm::writeSheet(SheetGrid& grid, const QString& path)
{
    // Moving the focus away ends an edit in progress, so that its text is
    // in the sheet before it is written.
    ComboBox1->setFocus();
    grid.finishEditing();
    // Saving over the file drops what its reading left out: only when the
    // user says so.
    if (!mayDropPartNotRead(grid, path)) return false;
    bool written = false;
    {
        // Messages run while a large sheet is written; the sheet stays as
        // it is meanwhile.
        LongLoop::Scope loop(loop_);
        WaitCursor wait;
        // The grid takes no input while the write runs and messages are pumped; it is enabled
        // again whether the write succeeded or threw.
        grid.setEnabled(false);
        try {
            grid.document().write(localPath(path), [this] { loop_.pump().pump(); });
            written = true;
        } catch (const std::exception& e) {
            showError(exceptionText(e));
        }
        grid.setEnabled(true);
    }
    if (written) {
        refreshCaption(&grid);
        // After a write the disk bar's entry for this document is withdrawn, and the disk is
        // looked at again soon.
        follow_->bar()->withdraw(grid.document().changes().serial());
        host_.noteRecentFile(EditorKind::TwoDa, path);
        follow_->watch().lookSoon();
    }
    grid.setFocus();
    return written;
}

// ---- closing ----------------------------------------------------------------

void TEdit2daForm::SpeedButton1Click()
{
    if (!isBusy()) closeCurrentTab();
}

bool TEdit2daForm::mayCloseCurrentTab()
{
    SheetGrid* grid = currentGrid();
    // No tab, or no unsaved changes: the tab may close without asking.
    if (!grid || !grid->document().modified()) return true;
    const QString question =
        uiText(kCloseQuestionStart) + '"' + fileNameOf(*grid) + '"' + uiText(kCloseQuestionEnd);
    // Yes and No as ever; closing the box (Escape) keeps the tab and its
    // work, and stops a close of the window in progress.
    return askAboutUnsavedWork(kQuestionCaption, question, mbYes | mbNo | mbClosedIsCancel,
                               [this] { return save() == SaveResult::Saved; }) != Keep::Kept;
}

bool TEdit2daForm::closeCurrentTab()
{
    // No tab: nothing to close, which counts as closed.
    if (TabControl1->currentIndex() < 0) return true;
    if (!mayCloseCurrentTab()) return false;
    removeCurrentTab();
    return true;
}

void TEdit2daForm::removeCurrentTab()
{
    const int index = TabControl1->currentIndex();
    // Moving the focus off the grid ends an edit in progress before the grid goes.
    ComboBox1->setFocus();
    follow_->bar()->withdraw(documents_[std::size_t(index)]->changes().serial());
    // The problems panel lets go of the document before it is destroyed.
    problems_->watch(nullptr);
    // Grid, document and tab are removed at the same index, keeping the three in step.
    sheets_.DeleteGrid(std::uint32_t(index));
    documents_.erase(documents_.begin() + index);
    quietTabs_ = true;
    TabControl1->removeTab(index);
    // The tab now at the same place, or the last one: removing index 2 of 3 leaves two tabs and
    // picks index min(2, 1) = 1.
    if (TabControl1->count() > 0) TabControl1->setCurrentIndex(std::min(index, TabControl1->count() - 1));
    quietTabs_ = false;
    if (TabControl1->count() > 0) {
        // The other grids are already hidden, so only the show step is needed.
        TabControl1Change();
    } else {
        setStripsVisible(false);
        refreshHistoryActions();
        setFocus();
    }
}

bool TEdit2daForm::closeAllTabs()
{
    // Every modified tab is asked about before any tab goes, so that a close
    // stopped at one of them leaves all of them open. The order is that of
    // closing the current tab again and again: the current tab, those to its
    // right from left to right, then those to its left from right to left.
    const int count = TabControl1->count();
    const int current = TabControl1->currentIndex();
    for (int step = 0; step < count; ++step) {
        // With 5 tabs and tab 2 current, the steps visit 2, 3, 4, then 5 - 1 - 3 = 1 and 5 - 1 - 4
        // = 0.
        const int index = current + step < count ? current + step : count - 1 - step;
        if (!documents_[std::size_t(index)]->modified()) continue;
        // The tab asked about is the one shown, and the one a Yes saves.
        TabControl1->setCurrentIndex(index);
        if (!mayCloseCurrentTab()) {
            // The tab current before the questions is shown again, and every tab stays.
            TabControl1->setCurrentIndex(current);
            return false;
        }
    }
    while (TabControl1->count() > 0) removeCurrentTab();
    return true;
}

void TEdit2daForm::FormClose()
{
    host_.editorClosed(EditorKind::TwoDa);
}

void TEdit2daForm::closeEvent(QCloseEvent* event)
{
    // handleClose decides whether the window closes; FormClose tells the host when it does.
    handleClose(*this, *event, [this] { FormClose(); });
}

// ---- commands and freezing ---------------------------------------------------

void TEdit2daForm::SpeedButton2Click()
{
    if (isBusy()) return;
    SheetGrid* grid = currentGrid();
    if (!grid) return;
    grid->finishEditing();
    Sheet& sheet = grid->sheet();
    // The combo box's items follow the order of SheetCommand's values, so its index is the
    // command.
    const auto command = SheetCommand(ComboBox1->currentIndex());
    const int col = sheet.col();
    const int row = sheet.row();
    // Some commands at this cell ask first; anything but Yes leaves the sheet as it was.
    if (std::optional<std::string_view> question = sheetCommandQuestion(command, col, row);
        question && dialogs_.messageBox(uiText(kQuestionCaption), uiText(*question), mbYes | mbNo,
                                        MsgIcon::Question) != mbYes)
        return; // nothing changes, and the tab stays as it was
    // The command's change goes into the document's history, so it can be undone.
    grid->document().record(runSheetCommand(sheet, command, col, row));
}

void TEdit2daForm::chkFixateHeaderMouseDown()
{
    SheetGrid* grid = currentGrid();
    if (isBusy() || !grid) return;
    Sheet& sheet = grid->sheet();
    // Acts on the box's state before the press: checked unfixes the header, unchecked tries to fix
    // one row.
    if (chkFixateHeader->isChecked()) {
        sheet.setFixedRows(0);
        chkFixateHeader->setChecked(false);
    } else {
        try {
            sheet.setFixedRows(1);
        } catch (const SheetError& e) {
            showError(uiText(kFixateHeaderFailedText) + QString::fromUtf8(e.what()));
        }
        // Fixing may fail with SheetError, so the box shows what the sheet now has.
        chkFixateHeader->setChecked(sheet.fixedRows() != 0);
    }
    grid->setFocus();
}

void TEdit2daForm::seFixateColumnsChange()
{
    SheetGrid* grid = currentGrid();
    if (!grid) return;
    Sheet& sheet = grid->sheet();
    // While busy, the box goes back to the sheet's count instead of changing the sheet.
    if (isBusy()) {
        seFixateColumns->setValue(sheet.fixedCols());
        return;
    }
    try {
        sheet.setFixedCols(seFixateColumns->value());
    } catch (const SheetError&) {
        // Back to the count the sheet has; that change asks for it again,
        // which changes nothing.
        seFixateColumns->setValue(sheet.fixedCols());
    }
}
