#include "Edit2daunit.h"

#include "BlockText.h"
#include "PlatformTexts.h"
#include "CodePage.h"
#include "Dialogs.h"
#include "EditorActions.h"
#include "EditorHost.h"
#include "ErrorDisplay.h"
#include "ImageLists.h"
#include "IniFile.h"
#include "PathParts.h"
#include "SheetCommands.h"
#include "SheetError.h"
#include "SheetGrid.h"
#include "TLMDSpinEdit.h"
#include "TextCodec.h"
#include "TwoDaReader.h"
#include "TwoDaTexts.h"
#include "TwoDaWriter.h"
#include "UiText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <vector>

using namespace platform::text;
using namespace twoda::text;

TEdit2daForm* Edit2daForm = nullptr;

namespace {

const QColor kSheetColor(255, 255, 232); // 15269887
const QColor kWindowGrey(128, 128, 128);

// The wait cursor for as long as it lives.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The hint, then the key that does the same.
QString hintWithKey(std::string_view hint, const QKeySequence& key)
{
    return uiText(hint) + " (" + key.toString(QKeySequence::NativeText) + ")";
}

// Lines of one file that the reader leaves out: a box each for the first
// ones, then one box that counts and lists the rest, so that a badly broken
// file does not ask for thousands of clicks.
class LeftOutLines {
public:
    LeftOutLines(Dialogs& dialogs, const QString& path)
        : dialogs_(dialogs), path_(path)
    {
    }

    void report(const TwoDaLeftOut& leftOut)
    {
        if (leftOut.kind == TwoDaLeftOut::Kind::AfterNul)
            afterNul_ = true;
        else
            ++lines_;
        // The text after a NUL byte is told in a box of its own, whatever came before.
        if (shown_ < kLineBoxesPerFile || leftOut.kind == TwoDaLeftOut::Kind::AfterNul) {
            ++shown_;
            dialogs_.messageBox(uiText(kErrorCaption), QString::fromUtf8(leftOut.message()), mbOK, MsgIcon::Error,
                                uiText(kLineDetailsFile) + path_ + "\n" + uiText(kLineDetailsLine) +
                                    QString::number(leftOut.line));
            return;
        }
        more_.push_back(leftOut.line);
    }

    SheetGrid::PartNotRead partNotRead() const { return {lines_, afterNul_, path_}; }

    void finish()
    {
        if (more_.empty()) return;
        QStringList numbers;
        numbers.reserve(qsizetype(more_.size()));
        for (std::size_t line : more_) numbers << QString::number(line);
        dialogs_.messageBox(uiText(kErrorCaption), uiText(kMoreLinesLeftOutText) + QString::number(more_.size()),
                            mbOK, MsgIcon::Error,
                            uiText(kLineDetailsFile) + path_ + "\n" + uiText(kMoreLinesDetails) + numbers.join(", "));
        more_.clear();
    }

private:
    Dialogs& dialogs_;
    QString path_;
    int shown_ = 0;
    std::vector<std::size_t> more_;
    std::size_t lines_ = 0;
    bool afterNul_ = false;
};

} // namespace

TEdit2daForm::TEdit2daForm(EditorHost& host)
    : QWidget(nullptr), host_(host), dialogs_(host.dialogs()), codePage_(&host.codePage()),
      sheets_(host.dialogs(), *codePage_), loop_(1)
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

    Panel2 = new QFrame(this);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setPalette(grey);
    Panel2->setAutoFillBackground(true);
    auto* sheetLayout = new QVBoxLayout(Panel2);
    sheetLayout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(Panel2, 1);

    openDialogFolder_ = host_.initialFolder(EditorKind::TwoDa);
    // At least 600 by 200, and wide enough that the command strip never
    // loses a control to the tool bar's overflow.
    setMinimumSize(qMax(600, ToolBar1->sizeHint().width()), 200);
    setStripsVisible(false);
    // With no tab, the window itself holds the focus, so that its keys work.
    setFocusPolicy(Qt::StrongFocus);
}

TEdit2daForm::~TEdit2daForm()
{
    if (Edit2daForm == this) Edit2daForm = nullptr;
}

void TEdit2daForm::buildToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setIconSize(QSize(16, 16));
    const QList<QIcon> images = childImages();
    auto button = [&](std::string_view hint, int image, const QKeySequence& key, void (TEdit2daForm::*handler)()) {
        QAction* action = ToolBar1->addAction(images.value(image), QString());
        action->setToolTip(hintWithKey(hint, key));
        action->setShortcut(key);
        // The key reaches this editor only while it has the focus.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    ToolButton1 = button(kNewHint, ciNewFile, QKeySequence::New, &TEdit2daForm::ToolButton1Click);
    ToolButton2 = button(kOpenHint, ciOpen, QKeySequence::Open, &TEdit2daForm::ToolButton2Click);
    ToolBar1->addSeparator(); // ToolButton8
    ToolButton3 = button(kSaveHint, ciSave, QKeySequence(Qt::CTRL | Qt::Key_S), &TEdit2daForm::ToolButton3Click);
    ToolButton4 = button(kSaveAsHint, ciSaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                         &TEdit2daForm::ToolButton4Click);
    ToolBar1->addSeparator(); // ToolButton5
    buildCommandStrip();
    panel3Item_ = ToolBar1->addWidget(Panel3);
}

void TEdit2daForm::buildCommandStrip()
{
    Panel3 = new QWidget(ToolBar1);
    auto* strip = new QHBoxLayout(Panel3);
    strip->setContentsMargins(2, 0, 2, 0);
    strip->setSpacing(6);

    ComboBox1 = new QComboBox(Panel3);
    ComboBox1->setEditable(false);
    ComboBox1->setToolTip(uiText(kCommandListHint));
    QPalette yellow = ComboBox1->palette();
    yellow.setColor(QPalette::Base, kSheetColor);
    yellow.setColor(QPalette::Button, kSheetColor);
    ComboBox1->setPalette(yellow);
    for (std::string_view item : kSheetCommandTexts) ComboBox1->addItem(uiText(item));
    ComboBox1->setCurrentIndex(0);
    strip->addWidget(ComboBox1);

    SpeedButton2 = new QToolButton(Panel3);
    SpeedButton2->setText(uiText(kDoItCaption));
    SpeedButton2->setToolTip(uiText(kDoItHint));
    SpeedButton2->setAutoRaise(true);
    // The grid keeps the focus and its current cell while the button is clicked.
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton2, &QToolButton::clicked, this, &TEdit2daForm::SpeedButton2Click);
    strip->addWidget(SpeedButton2);

    chkFixateHeader = new QCheckBox(uiText(kFixateHeaderCaption), Panel3);
    chkFixateHeader->installEventFilter(this);
    strip->addWidget(chkFixateHeader);

    Label1 = new QLabel(uiText(kFixateLabel), Panel3);
    strip->addWidget(Label1);
    Bevel2 = new QFrame(Panel3);
    Bevel2->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* bevel = new QHBoxLayout(Bevel2);
    bevel->setContentsMargins(1, 1, 1, 1);
    seFixateColumns = new TLMDSpinEdit(Bevel2);
    seFixateColumns->setMinValue(0);
    seFixateColumns->setMaxValue(100);
    seFixateColumns->setEditorEnabled(false);
    seFixateColumns->setFrame(false);
    seFixateColumns->setPalette(yellow);
    seFixateColumns->setValue(0);
    connect(seFixateColumns, &TLMDSpinEdit::valueChanged, this, &TEdit2daForm::seFixateColumnsChange);
    bevel->addWidget(seFixateColumns);
    strip->addWidget(Bevel2);
    Label2 = new QLabel(uiText(kLeftColumnsLabel), Panel3);
    strip->addWidget(Label2);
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
    SpeedButton1->setToolTip(hintWithKey(kCloseTabHint, closeKey));
    connect(SpeedButton1, &QToolButton::clicked, this, &TEdit2daForm::SpeedButton1Click);
    strip->addWidget(SpeedButton1);

    CloseTab = addEditorKey(*this, closeKey, [this] { SpeedButton1Click(); });
    buildHistoryAndClipboard();
    NextTab = addEditorKey(*this, QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { switchTab(1); });
    PreviousTab = addEditorKey(*this, QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { switchTab(-1); });
}

void TEdit2daForm::buildHistoryAndClipboard()
{
    const EditActions actions = addEditActions(*this, [this] { undo(); }, [this] { redo(); }, [this] { copyBlock(); });
    UndoAction = actions.undo;
    RedoAction = actions.redo;
    CopyAction = actions.copy;
    PasteAction = addPasteAction(*this, [this] { pasteBlock(); });
    refreshHistoryActions();
}

void TEdit2daForm::refreshHistoryActions()
{
    SheetGrid* grid = currentGrid();
    const SheetStep* undoStep = grid ? grid->history().undoStep() : nullptr;
    const SheetStep* redoStep = grid ? grid->history().redoStep() : nullptr;
    nameHistorySteps({UndoAction, RedoAction, CopyAction}, undoStep ? undoStep->name() : std::string_view(),
                     redoStep ? redoStep->name() : std::string_view());
}

void TEdit2daForm::showGridMenu(SheetGrid* grid, const QPoint& at)
{
    if (grid != currentGrid()) return;
    refreshHistoryActions();
    QMenu menu(this);
    menu.addAction(UndoAction);
    menu.addAction(RedoAction);
    menu.addSeparator();
    menu.addAction(CopyAction);
    menu.addAction(PasteAction);
    menu.exec(grid->viewport()->mapToGlobal(at));
}

void TEdit2daForm::refuse(const QString& text)
{
    dialogs_.messageBox(uiText(kErrorCaption), text, mbOK, MsgIcon::Error);
}

void TEdit2daForm::undo()
{
    SheetGrid* grid = currentGrid();
    if (isBusy() || !grid || !grid->history().canUndo()) return;
    grid->finishEditing();
    grid->history().undo(grid->sheet());
    GridSetEditText(grid, grid->col(), grid->row(), QString());
    refreshHistoryActions();
}

void TEdit2daForm::redo()
{
    SheetGrid* grid = currentGrid();
    if (isBusy() || !grid || !grid->history().canRedo()) return;
    grid->finishEditing();
    grid->history().redo(grid->sheet());
    GridSetEditText(grid, grid->col(), grid->row(), QString());
    refreshHistoryActions();
}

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
            line.push_back(codePage_->decodeToUtf8(grid->sheet().cell(c, r)));
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(formatBlock(block)));
}

void TEdit2daForm::pasteBlock()
{
    SheetGrid* grid = currentGrid();
    if (isBusy() || !grid) return;
    grid->finishEditing();
    const TextBlock text = parseBlock(QGuiApplication::clipboard()->text().toStdString());
    if (text.empty()) return;
    CellBlock block;
    block.reserve(text.size());
    for (const auto& line : text) {
        std::vector<Bytes>& cells = block.emplace_back();
        for (const std::string& cell : line) {
            char32_t missing = 0;
            std::optional<Bytes> bytes = codePage_->encodeUtf8(cell, &missing);
            if (!bytes) {
                const QString shown = QString::fromUcs4(&missing, 1);
                refuse(uiText(kPasteCharacterRefusedText)
                           .arg(shown)
                           .arg(uint(missing), 4, 16, QChar('0'))
                           .arg(QString::fromStdString(codePage_->name())));
                return;
            }
            cells.push_back(std::move(*bytes));
        }
    }
    Sheet& sheet = grid->sheet();
    const int col = sheet.col();
    const int row = sheet.row();
    if (std::optional<std::string> refusal = pasteRefusal(sheet, col, row, block.size(), block.front().size())) {
        refuse(QString::fromStdString(*refusal));
        return;
    }
    SheetChange change;
    try {
        change = writeBlock(sheet, col, row, block);
    } catch (const CellTextError& e) {
        refuse(QString::fromUtf8(e.what()));
        return;
    }
    grid->history().push(SheetStep::paste(sheet, col, row, block.size(), block.front().size(), std::move(change)));
    GridSetEditText(grid, col, row, QString());
    refreshHistoryActions();
}

void TEdit2daForm::switchTab(int step)
{
    const int count = TabControl1->count();
    if (count < 2) return;
    TabControl1->setCurrentIndex((TabControl1->currentIndex() + step + count) % count);
}

void TEdit2daForm::setStripsVisible(bool visible)
{
    Panel1->setVisible(visible);
    panel3Item_->setVisible(visible);
}

SheetGrid* TEdit2daForm::currentGrid()
{
    const int index = TabControl1->currentIndex();
    if (index < 0) return nullptr;
    return sheets_.GetGrid(std::uint32_t(index));
}

int TEdit2daForm::indexOf(const SheetGrid* grid) const
{
    for (std::uint32_t i = 0; i < sheets_.Count(); ++i)
        if (sheets_.Grids.get(i) == grid) return int(i);
    return -1;
}

void TEdit2daForm::refreshCaption(SheetGrid* grid)
{
    const int index = indexOf(grid);
    if (index < 0) return;
    TabControl1->setTabText(index, (grid->sheet().tag() != 0 ? "*" : "") + grid->fileName());
}

// ---- tabs -------------------------------------------------------------------

SheetGrid* TEdit2daForm::AddTab(const QString& caption)
{
    if (sheets_.full()) return nullptr;
    if (SheetGrid* shown = currentGrid()) shown->hide();
    SheetGrid* grid = sheets_.AddGrid(Panel2);
    quietTabs_ = true;
    TabControl1->setCurrentIndex(TabControl1->addTab(caption));
    quietTabs_ = false;
    grid->sheetModel().onTagChanged = [this, grid] { refreshCaption(grid); };
    connect(grid, &StringGrid::cellTextEdited, this,
            [this, grid](int col, int row, const QString& text) { GridSetEditText(grid, col, row, text); });
    connect(grid, &StringGrid::editingFinished, this, [this, grid](int col, int row) {
        if (std::optional<SheetStep> step = grid->sheetModel().takeEdit(col, row)) {
            grid->history().push(std::move(*step));
            refreshHistoryActions();
        }
        GridSetEditText(grid, col, row, grid->sheetModel().cellText(col, row));
    });
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint& at) { showGridMenu(grid, at); });
    connect(grid, &StringGrid::cellTextRefused, this,
            [this](int, int, const QString& reason) { refuse(reason); });
    setStripsVisible(true);
    return grid;
}

void TEdit2daForm::GridSetEditText(StringGrid*, int, int, const QString&)
{
    if (SheetGrid* grid = currentGrid()) grid->sheet().setTag(1);
}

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
    if (!grid) return;
    grid->show();
    grid->setFocus();
    syncFreezeControls(*grid);
}

void TEdit2daForm::syncFreezeControls(SheetGrid& grid)
{
    chkFixateHeader->setChecked(grid.sheet().fixedRows() != 0);
    seFixateColumns->setValue(grid.sheet().fixedCols());
}

void TEdit2daForm::refuseTooManyTabs(const QStringList& notOpened)
{
    dialogs_.messageBox(uiText(kErrorCaption), uiText(kTooManyTabsText), mbOK, MsgIcon::Error,
                        uiText(kFilesNotOpenedDetails) + "\n" + notOpened.join("\n"));
}

void TEdit2daForm::codePageChanged()
{
    codePage_ = &host_.codePage();
    sheets_.setCodePage(*codePage_);
    for (std::uint32_t i = 0; i < sheets_.Count(); ++i) {
        SheetGrid* grid = *sheets_.Grids.get(i);
        // The in-place editor holds the cell as the old code page showed
        // it: typing on would take all of it through the new one.
        grid->finishEditing();
        grid->sheetModel().setCodePage(*codePage_);
    }
}

// ---- new and open -----------------------------------------------------------

void TEdit2daForm::ToolButton1Click()
{
    if (isBusy()) return;
    const QString name = uiText(kNewSheetName);
    SheetGrid* grid = AddTab(name);
    if (!grid) {
        refuseTooManyTabs({name});
        return;
    }
    grid->show();
    grid->setFocus();
    chkFixateHeader->setChecked(false);
    seFixateColumns->setValue(0);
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
    openEach(chosen, OpenFailure::StopsTheOpen);
}

void TEdit2daForm::openFiles(const QStringList& paths)
{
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
    for (; next < paths.size(); ++next) {
        if (sheets_.full()) break;
        const QString failure = openFile(paths[next]);
        if (failure.isNull()) {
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
    const bool stopped = next < paths.size() && !sheets_.full();
    if (!stopped && next < paths.size()) refuseTooManyTabs(paths.mid(next));
    showCurrentGrid();
    if (!failures.isEmpty())
        dialogs_.messageBox(uiText(kErrorCaption), uiText(kFilesNotOpenedText) + "\n" + failures.join("\n"), mbOK,
                            MsgIcon::Error);
    if (!stopped && !firstOpened.isNull()) {
        try {
            host_.storeInitialFolder(EditorKind::TwoDa, folderOf(firstOpened));
        } catch (const IniWriteError& e) {
            showApplicationError(exceptionText(e));
        }
    }
}

QString TEdit2daForm::openFile(const QString& path)
{
    // The file is read into a sheet of its own first, so that a file that
    // cannot be read leaves no tab behind (one Save would replace the real
    // file with an empty table).
    Sheet sheet;
    LeftOutLines leftOut(dialogs_, path);
    try {
        Read2da(
            localPath(path), sheet, [&](const TwoDaLeftOut& piece) { leftOut.report(piece); },
            [this] { loop_.pump().pump(); });
    } catch (const std::exception& e) {
        leftOut.finish();
        return exceptionText(e);
    }
    leftOut.finish();
    SheetGrid* grid = AddTab(fileNameOf(path));
    grid->setPath(path);
    grid->setPartNotRead(leftOut.partNotRead());
    grid->sheet() = std::move(sheet);
    if (grid->sheet().rowCount() > 1) grid->sheet().setFixedRows(1);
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
    if (grid->fileName() == uiText(kNewSheetName) || grid->path().isEmpty()) return saveAs();
    return writeSheet(*grid, grid->path()) ? SaveResult::Saved : SaveResult::Failed;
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
    request.fileName =
        grid->path().isEmpty() ? host_.initialFolder(EditorKind::TwoDa) + grid->fileName() : grid->path();
    const QString chosen = dialogs_.saveFile(request);
    if (chosen.isEmpty()) return SaveResult::Cancelled;
    return writeSheet(*grid, chosen) ? SaveResult::Saved : SaveResult::Failed;
}

bool TEdit2daForm::mayDropPartNotRead(SheetGrid& grid, const QString& path)
{
    const SheetGrid::PartNotRead& part = grid.partNotRead();
    if (!part.any() || QFileInfo(path).absoluteFilePath() != QFileInfo(part.path).absoluteFilePath()) return true;
    QString what;
    if (part.lines > 0) what = uiText(part.lines == 1 ? kOneLineText : kLinesText).arg(part.lines);
    if (part.lines > 0 && part.afterNul) what += uiText(kAndText);
    if (part.afterNul) what += uiText(kTextAfterNulByteText);
    const QString question = uiText(kPartNotReadQuestion).arg(fileNameOf(part.path), what);
    if (dialogs_.messageBox(uiText(kQuestionCaption), question, mbYes | mbNo | mbDefaultNo, MsgIcon::Question) != mbYes)
        return false;
    grid.setPartNotRead({});
    return true;
}

bool TEdit2daForm::writeSheet(SheetGrid& grid, const QString& path)
{
    // Saving over the file drops what its reading left out: only when the
    // user says so.
    if (!mayDropPartNotRead(grid, path)) return false;
    // Moving the focus away ends an edit in progress, so that its text is
    // in the sheet before it is written.
    ComboBox1->setFocus();
    grid.finishEditing();
    bool written = false;
    {
        // Messages run while a large sheet is written; the sheet stays as
        // it is meanwhile.
        LongLoop::Scope loop(loop_);
        WaitCursor wait;
        grid.setEnabled(false);
        try {
            Write2da(grid.sheet(), localPath(path), [this] { loop_.pump().pump(); });
            written = true;
        } catch (const std::exception& e) {
            dialogs_.messageBox(uiText(kErrorCaption), exceptionText(e), mbOK, MsgIcon::Error);
        }
        grid.setEnabled(true);
    }
    if (written) {
        grid.setPath(path);
        grid.sheet().setTag(0);
        refreshCaption(&grid);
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
    if (!grid || grid->sheet().tag() == 0) return true;
    const QString question = uiText(kCloseQuestionStart) + '"' + grid->fileName() + '"' + uiText(kCloseQuestionEnd);
    // Yes and No as ever; closing the box (Escape) keeps the tab and its
    // work, and stops a close of the window in progress.
    const int answer =
        dialogs_.messageBox(uiText(kQuestionCaption), question, mbYes | mbNo | mbClosedIsCancel, MsgIcon::Question);
    // The user asked to keep the work: a save that did not happen keeps the tab.
    return answer == mbNo || (answer == mbYes && save() == SaveResult::Saved);
}

bool TEdit2daForm::closeCurrentTab()
{
    if (TabControl1->currentIndex() < 0) return true;
    if (!mayCloseCurrentTab()) return false;
    removeCurrentTab();
    return true;
}

void TEdit2daForm::removeCurrentTab()
{
    const int index = TabControl1->currentIndex();
    ComboBox1->setFocus();
    sheets_.DeleteGrid(std::uint32_t(index));
    quietTabs_ = true;
    TabControl1->removeTab(index);
    if (TabControl1->count() > 0) TabControl1->setCurrentIndex(std::min(index, TabControl1->count() - 1));
    quietTabs_ = false;
    if (TabControl1->count() > 0) {
        TabControl1Change();
    } else {
        setStripsVisible(false);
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
        const int index = current + step < count ? current + step : count - 1 - step;
        if ((*sheets_.Grids.get(std::uint32_t(index)))->sheet().tag() == 0) continue;
        // The tab asked about is the one shown, and the one a Yes saves.
        TabControl1->setCurrentIndex(index);
        if (!mayCloseCurrentTab()) {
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
    const auto command = SheetCommand(ComboBox1->currentIndex());
    const int col = sheet.col();
    const int row = sheet.row();
    if (std::optional<std::string_view> question = sheetCommandQuestion(command, col, row);
        question && dialogs_.messageBox(uiText(kQuestionCaption), uiText(*question), mbYes | mbNo,
                                        MsgIcon::Question) != mbYes)
        return; // nothing changes, and the tab stays as it was
    grid->history().push(SheetStep::command(command, col, row, runSheetCommand(sheet, command, col, row)));
    refreshHistoryActions();
    GridSetEditText(grid, sheet.col(), sheet.row(), grid->sheetModel().cellText(sheet.col(), sheet.row()));
}

bool TEdit2daForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == chkFixateHeader) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            chkFixateHeaderMouseDown();
            return true;
        case QEvent::MouseButtonRelease:
            return true; // the press has set the tick; the click does not toggle it again
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_Space) break;
            // Space does what a press of the mouse does.
            if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) chkFixateHeaderMouseDown();
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TEdit2daForm::chkFixateHeaderMouseDown()
{
    SheetGrid* grid = currentGrid();
    if (isBusy() || !grid) return;
    Sheet& sheet = grid->sheet();
    if (chkFixateHeader->isChecked()) {
        sheet.setFixedRows(0);
        chkFixateHeader->setChecked(false);
    } else {
        try {
            sheet.setFixedRows(1);
        } catch (const SheetError& e) {
            dialogs_.messageBox(uiText(kErrorCaption), uiText(kFixateHeaderFailedText) + QString::fromUtf8(e.what()),
                                mbOK, MsgIcon::Error);
        }
        chkFixateHeader->setChecked(sheet.fixedRows() != 0);
    }
    grid->setFocus();
}

void TEdit2daForm::seFixateColumnsChange()
{
    SheetGrid* grid = currentGrid();
    if (!grid) return;
    Sheet& sheet = grid->sheet();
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
