#include "Tlkeditunit.h"

#include "BlockText.h"
#include "ErrorDisplay.h"
#include "ImageLists.h"
#include "InputFile.h"
#include "PathParts.h"
#include "PlatformTexts.h"
#include "StringGrid.h"
#include "TextCodec.h"
#include "SaveCheck.h"
#include "TlkAppendFlow.h"
#include "TlkDiskFollow.h"
#include "TlkFile.h"
#include "TlkRecovery.h"
#include "TlkLinks.h"
#include "TlkReplaceDialog.h"
#include "TlkRowCommands.h"
#include "TlkSearchBar.h"
#include "TlkTexts.h"
#include "TlkWriter.h"
#include "UiText.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>
#include <functional>

using namespace platform::text;
using namespace tlk::text;

TTlkEditForm* TlkEditForm = nullptr;

namespace {

const QColor kInfoColor(255, 255, 232); // 15269887

char systemDecimalSeparator()
{
    QString p = QLocale::system().decimalPoint();
    return p.size() == 1 && p[0].unicode() < 0x80 ? char(p[0].unicode()) : '.';
}

QString shownPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

TTlkEditForm::TTlkEditForm(EditorHost& host)
    : EditorWindow(host, EditorKind::Tlk), sep_(systemDecimalSeparator())
{
    rows_ = std::make_unique<TlkRowCommands>(*this);
    search_ = std::make_unique<TlkSearchBar>(*this);
    append_ = std::make_unique<TlkAppendFlow>(*this);
    setWindowTitle(uiText(kDesignCaption));
    setWindowIcon(actionImages().value(0));
    resize(813, 540);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    layout->addWidget(ToolBar1);
    follow_ = std::make_unique<TlkDiskFollow>(*this);
    layout->addWidget(follow_->bar());

    StringGrid1 = new StringGrid(this);
    StringGrid1->setFrameShape(QFrame::NoFrame);
    StringGrid1->setCellColor(kInfoColor);
    StringGrid1->setDefaultRowHeight(18);
    StringGrid1->setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect |
                            goColSizing | goRowSelect | goThumbTracking);
    // The design's widths, widened where this platform's font needs more
    // room for a caption.
    const int widths[] = {64, 455, 111, 104};
    const QFontMetrics metrics(StringGrid1->font());
    for (int c = 0; c < 4; ++c)
        StringGrid1->setColWidth(c, qMax(widths[c], metrics.horizontalAdvance(TlkGridModel::caption(c)) + 10));
    model_ = std::make_unique<TlkGridModel>(doc_.table(), host_, sep_);
    StringGrid1->setModel(model_.get());
    StringGrid1->onSelectCell = [this](int col, int row) { return StringGrid1SelectCell(col, row); };
    connect(StringGrid1, &StringGrid::doubleClicked, this, &TTlkEditForm::tbEditRowClick);
    // The row commands' keys belong to the grid: in the boxes of the tool
    // bar, Enter and Delete act on the text.
    for (QAction* a : {tbAddRow, tbEditRow, tbClearRow}) {
        a->setShortcutContext(Qt::WidgetShortcut);
        StringGrid1->addAction(a);
    }
    layout->addWidget(StringGrid1, 1);
    links_ = new TlkLinks(*this);
    layout->addWidget(links_->usesPanel());

    buildPanel();
    layout->addWidget(Panel1);
    setProgressDisplay(ProgressLabel, ProgressBar1);

    buildEditActions([this] { undo(); }, [this] { redo(); }, [this] { copyRows(); });
    ReplaceAction = addEditorKey(QKeySequence(Qt::CTRL | Qt::Key_H), [this] { TlkReplaceDialog::open(*this); });
    ReplaceAction->setText(uiText(kReplaceMenuText));
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        refreshHistoryActions();
        showEditMenu(StringGrid1->viewport(), at, links_->menuActions() << ReplaceAction);
    });
    doc_.changes().subscribe([this](const DocumentChange& change) { documentChanged(change); });
    tbNewFileClick();
    // Never so narrow that a control of the tool bar falls into its
    // overflow, out of sight.
    setMinimumWidth(sizeHint().width());
    // The keys of the row commands work as soon as the window opens.
    StringGrid1->setFocus();
}

TTlkEditForm::~TTlkEditForm()
{
    if (TlkEditForm == this) TlkEditForm = nullptr;
    // The grid goes with the window's children, after the model it shows.
    StringGrid1->setModel(nullptr);
}

QString TTlkEditForm::FileName() const { return shownPath(doc_.path()); }

void TTlkEditForm::buildToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setFixedHeight(30);
    const QList<QIcon> images = childImages();
    auto button = [&](std::string_view hint, int picture, void (TTlkEditForm::*handler)(),
                      const QList<QKeySequence>& keys = {}) {
        QAction* a = ToolBar1->addAction(images.value(picture), uiText(hint));
        a->setToolTip(keys.isEmpty() ? uiText(hint) : hintWithKeys(hint, keys));
        a->setStatusTip(uiText(hint));
        a->setShortcuts(keys);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    tbNewFile = button(kNewFileHint, ciNewFile, &TTlkEditForm::tbNewFileClick, {QKeySequence(Qt::CTRL | Qt::Key_N)});
    tbOpenFile = button(kOpenFileHint, ciOpen, &TTlkEditForm::tbOpenFileClick, {QKeySequence(Qt::CTRL | Qt::Key_O)});
    addRecentFilesMenu(ToolBar1, tbOpenFile, [this](const QString& path) { openFile(path); });
    ToolBar1->addSeparator();
    tbAppendFile = button(kAppendFileHint, ciAppendFile, &TTlkEditForm::tbAppendFileClick);
    ToolBar1->addSeparator();
    tbSave = button(kSaveHint, ciSave, &TTlkEditForm::tbSaveClick, {QKeySequence(Qt::CTRL | Qt::Key_S)});
    tbSaveAs = button(kSaveAsHint, ciSaveAs, &TTlkEditForm::tbSaveAsClick,
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    ToolBar1->addSeparator();
    tbAddRow = button(kAddRowHint, ciAddRow, &TTlkEditForm::tbAddRowClick, {QKeySequence(Qt::Key_Insert)});
    tbEditRow = button(kEditRowHint, ciEditRow, &TTlkEditForm::tbEditRowClick,
                       {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_F2)});
    tbClearRow = button(kClearRowHint, ciClearRow, &TTlkEditForm::tbClearRowClick, {QKeySequence(Qt::Key_Delete)});
    ToolBar1->addSeparator();
    // The file commands' keys reach this editor wherever its focus is, and
    // only then: the frame's other editor has the same keys for its own.
    for (QAction* a : {tbNewFile, tbOpenFile, tbSave, tbSaveAs}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    lock_.define(FileAndRowCommands,
                 {tbNewFile, tbOpenFile, tbAppendFile, tbSave, tbSaveAs, tbAddRow, tbEditRow, tbClearRow});
    // A save leaves Edit Row and Clear Row as they are: their dialog and
    // question change nothing until the save has ended.
    lock_.define(SaveCommands, {tbNewFile, tbOpenFile, tbAppendFile, tbSave, tbSaveAs, tbAddRow});
    search_->build();
}

// The find result appears at the tool bar's end only after a search; the
// window's width counts it from the start, so that it never lands in the
// tool bar's overflow where nobody sees it.
QSize TTlkEditForm::sizeHint() const
{
    return search_->widenedHint(QWidget::sizeHint());
}

void TTlkEditForm::buildPanel()
{
    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(125);
    auto* label2 = new QLabel(uiText(kStringTextLabel), Panel1);
    label2->move(12, 4);
    Label1 = new QLabel(uiText(kModifiedLabel), Panel1);
    Label1->setStyleSheet("color: red;");
    Label1->move(760, 4);
    Label1->hide();
    ProgressLabel = new QLabel(uiText(kOpeningProgress), Panel1);
    ProgressLabel->setGeometry(337, 2, 121, 16);
    ProgressLabel->setAlignment(Qt::AlignCenter);
    ProgressLabel->hide();
    ProgressBar1 = new QProgressBar(Panel1);
    ProgressBar1->setGeometry(458, 2, 283, 16);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    StaticText1 = new QLabel(Panel1);
    StaticText1->setTextFormat(Qt::PlainText);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setWordWrap(true);
    StaticText1->setAutoFillBackground(true);
    QPalette pal = StaticText1->palette();
    pal.setColor(QPalette::Window, kInfoColor);
    StaticText1->setPalette(pal);
    StaticText1->setFrameShape(QFrame::StyledPanel);
    StaticText1->setGeometry(4, 20, 798, 101);
    StaticText1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Panel1->installEventFilter(this);
}

bool TTlkEditForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Panel1 && event->type() == QEvent::Resize) {
        // The text display stretches with the panel's width.
        StaticText1->setFixedWidth(qMax(40, Panel1->width() - 8));
        Label1->move(qMax(100, Panel1->width() - 53), 4);
    } else if (search_->takesKey(watched, event)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TTlkEditForm::documentChanged(const DocumentChange& change)
{
    if (change.has(DocumentChange::Modified)) {
        Label1->setVisible(doc_.modified());
        refreshHistoryActions();
    }
    // The text below the grid is always the current entry's.
    const int row = StringGrid1->row();
    if (change.has(DocumentChange::Counts) || change.cellChanged(TlkTable::TextField, int(std::max<std::int64_t>(
                                                                                         currentEntry(), -1))))
        StaticText1->setText(rowText(row));
}

void TTlkEditForm::refreshHistoryActions()
{
    const auto* undoStep = doc_.history().undoStep();
    const auto* redoStep = doc_.history().redoStep();
    nameHistorySteps(undoStep ? undoStep->name() : std::string_view(), redoStep ? redoStep->name() : std::string_view());
}

void TTlkEditForm::showStepRow(int entry)
{
    if (doc_.table().count() == 0) return;
    selectRow(TlkGridModel::rowOf(std::min(std::uint32_t(std::max(entry, 0)), doc_.table().count() - 1)));
    StaticText1->setText(rowText(StringGrid1->row()));
}

void TTlkEditForm::undo()
{
    const auto* step = doc_.history().undoStep();
    if (isBusy() || !step) return;
    const int entry = step->where();
    doc_.undo();
    showStepRow(entry);
}

void TTlkEditForm::redo()
{
    const auto* step = doc_.history().redoStep();
    if (isBusy() || !step) return;
    const int entry = step->where();
    doc_.redo();
    showStepRow(entry);
}

void TTlkEditForm::copyRows()
{
    const GridRect rows = StringGrid1->selection();
    if (rows.isEmpty()) return;
    const TlkTable& table = doc_.table();
    TextBlock block;
    for (int r = rows.top; r <= rows.bottom; ++r) {
        const std::int64_t strRef = model_->strRefOf(r);
        if (strRef < 0) continue;
        const auto i = std::uint32_t(strRef);
        block.push_back({std::to_string(i), codePage().decodeToUtf8(table.text(i)),
                         codePage().decodeToUtf8(table.sound(i)), codePage().decodeToUtf8(table.durationText(i, sep_))});
    }
    if (!block.empty()) copyBlock(block);
}

void TTlkEditForm::setDecimalSeparator(char sep)
{
    sep_ = sep;
    StringGrid1->setModel(nullptr);
    model_ = std::make_unique<TlkGridModel>(doc_.table(), host_, sep_);
    StringGrid1->setModel(model_.get());
}

void TTlkEditForm::FormatTitle()
{
    // The fresh table's name is no file of the user's: nothing to say of it.
    const QString mark = doc_.pathChosen() ? DiskWatch::mark(doc_.path(), doc_.diskStamp()) : QString();
    setWindowTitle(uiText(kTitleFormat).arg(FileName()) + mark);
}

std::vector<EditorDocument> TTlkEditForm::documents()
{
    // Only a file the user chose is watched: the fresh table's name may be
    // some other file's.
    return {{doc_.changes().serial(), doc_.changes().revision(), doc_.modified(),
             doc_.pathChosen() ? doc_.path() : std::string(), doc_.diskStamp(),
             snapshotOf<TlkRecoverySnapshot>(doc_)}};
}

std::optional<std::uint64_t> TTlkEditForm::openRestored(RecoveryContents contents, const std::string& file)
{
    if (!newTable()) return std::nullopt;
    {
        LockedFileLoop loop(*this);
        restoreTlk(contents, file, doc_, readingPoints());
    }
    FormatTitle();
    StaticText1->setText(rowText(StringGrid1->row()));
    follow_->watch().lookSoon();
    return doc_.changes().serial();
}

QString TTlkEditForm::rowText(int row) const
{
    const std::int64_t strRef = model_->strRefOf(row);
    if (strRef < 0) return {};
    return toQString(doc_.table().text(std::uint32_t(strRef)), codePage());
}

std::int64_t TTlkEditForm::currentEntry() const
{
    return model_->strRefOf(StringGrid1->row());
}

bool TTlkEditForm::StringGrid1SelectCell(int /*col*/, int row)
{
    StaticText1->setText(rowText(row));
    return true;
}

void TTlkEditForm::selectRow(int row)
{
    StringGrid1->setCurrentCell(StringGrid1->col() < 0 ? 0 : StringGrid1->col(), row);
}

// ---- new, open, save ---------------------------------------------------------

void TTlkEditForm::tbNewFileClick() { newTable(); }

bool TTlkEditForm::mayDiscardTable()
{
    if (!Modified()) return true;
    // Closing the box is no No: the edits would go without the user's word.
    return askAboutUnsavedWork(kQuestionCaption, uiText(kModifiedQuestion), mbYes | mbNo | mbClosedIsCancel,
                               [this] { return saveAs(); }) != Keep::Kept;
}

bool TTlkEditForm::newTable()
{
    // The table stays as it is while a long loop reads or writes it.
    if (isBusy() || !mayDiscardTable()) return false;
    // "modified" tells of the table on screen, and nobody has changed the
    // fresh one (whatever became of the one before it).
    doc_.reset(localPath(host_.initialFolder(EditorKind::Tlk) + uiText(kNewFileName)));
    StaticText1->setText(rowText(StringGrid1->row()));
    FormatTitle();
    return true;
}

void TTlkEditForm::tbOpenFileClick()
{
    if (!newTable()) return;
    FileDialogRequest request;
    request.filter = uiText(kTlkFilter);
    request.folder = host_.initialFolder(EditorKind::Tlk);
    request.defaultExt = uiText(kOpenDefaultExt);
    openDialogFolder_ = request.folder;
    const QStringList chosen = dialogs_.openFiles(request);
    if (chosen.isEmpty()) return;
    readFile(chosen.first());
}

void TTlkEditForm::openFile(const QString& path)
{
    if (newTable()) readFile(path);
}

void TTlkEditForm::openFiles(const QStringList& paths)
{
    if (paths.isEmpty()) return;
    openFile(paths.first());
    if (paths.size() > 1) showError(uiText(kTalkTablesNotOpenedText) + paths.mid(1).join("\n"));
}

void TTlkEditForm::readFile(const QString& path)
{
    // Shown once the tool bar is unlocked and the progress hidden.
    QString failure;
    try {
        LockedFileLoop loop(*this);
        InputFile(localPath(path)).close(); // a file that cannot be opened ends the command here
        host_.storeInitialFolder(EditorKind::Tlk, folderOf(path));
        loop_.pump().run(); // the settings write waits for the disk
        doc_.read(localPath(path), readingPoints());
        host_.noteRecentFile(EditorKind::Tlk, path);
        FormatTitle();
        // The selection kept its row number; the text below is the new table's.
        StaticText1->setText(rowText(StringGrid1->row()));
    } catch (const std::exception& e) {
        // The fresh table of the New step stays.
        failure = exceptionText(e);
    }
    if (!failure.isNull()) showError(failure);
    follow_->watch().lookSoon();
}

TlkReadPoints TTlkEditForm::readingPoints()
{
    TlkReadPoints points = pumpingReadPoints();
    points.beforeEntries = [this](std::uint32_t count) { showProgress(uiText(kOpeningProgress), int(count), false); };
    points.afterEntry = [this](std::uint32_t i) { progress(int(i) + 1); };
    return points;
}

TlkReadPoints TTlkEditForm::pumpingReadPoints()
{
    TlkReadPoints points;
    points.duringRead = [this] { loop_.pump().run(); };
    points.afterEntryTable = [this] { loop_.pump().run(); };
    points.afterClose = [this] { loop_.pump().run(); };
    return points;
}

bool TTlkEditForm::writeTable(const QString& path)
{
    LongLoop::Scope loop(loop_);
    std::optional<CommandLock::Scope> lock;
    TlkWritePoints points;
    points.start = [&] {
        lock.emplace(lock_, SaveCommands);
        showProgress(uiText(kSavingProgress), int(doc_.table().count()), true);
    };
    points.entry = [this](std::uint32_t) { loop_.pump().pump(); };
    points.text = [this](std::uint32_t i) { progress(int(i) + 1); };
    points.end = [&] {
        // The last texts since the pump last ran, before the file is synced
        // and renamed into place.
        if (std::uncaught_exceptions() == 0) loop_.pump().run();
        lock.reset();
        hideProgress();
    };
    try {
        doc_.write(localPath(path), sep_, points);
        follow_->bar()->withdraw(doc_.changes().serial());
        host_.noteRecentFile(EditorKind::Tlk, path);
        follow_->watch().lookSoon();
        return true;
    } catch (const std::exception& e) {
        showError(uiText(kSaveFailedText) + exceptionText(e));
        return false;
    }
}

void TTlkEditForm::tbSaveClick()
{
    if (isBusy() || !Modified()) return;
    if (!OpenedFromFile() || !doc_.pathChosen()) {
        tbSaveAsClick();
        return;
    }
    switch (checkSave(dialogs_, kQuestionCaption, doc_.path(), doc_.diskStamp())) {
    case SaveWay::SaveAs: tbSaveAsClick(); break;
    case SaveWay::Cancel: break;
    case SaveWay::Write:
        writeTable(FileName());
        FormatTitle();
        break;
    }
}

void TTlkEditForm::tbSaveAsClick() { saveAs(); }

bool TTlkEditForm::saveAs()
{
    if (isBusy()) return false;
    FileDialogRequest request;
    request.title = uiText(kSaveAsTitle);
    request.filter = uiText(kTlkFilter);
    request.defaultExt = uiText(kSaveDefaultExt);
    request.confirmOverwrite = true;
    if (OpenedFromFile()) {
        request.fileName = FileName();
    } else {
        request.folder = host_.initialFolder(EditorKind::Tlk);
        request.fileName = lastSaveAsName_;
    }
    const QString chosen = dialogs_.saveFile(request);
    bool written = false;
    if (!chosen.isEmpty()) {
        lastSaveAsName_ = chosen;
        written = writeTable(chosen);
    }
    FormatTitle();
    return written;
}

// ---- closing ------------------------------------------------------------------

bool TTlkEditForm::FormCloseQuery()
{
    // The user asked for his work to be kept: a save he cancelled or that
    // failed keeps the window, and the program, open.
    if (Modified() && askAboutUnsavedWork(kQuestionCaption, uiText(kCloseQuestion), mbYes | mbNo | mbCancel,
                                          [this] { return saveAs(); }) == Keep::Kept)
        return false;
    host_.setWaitCursor(true);
    host_.showStatus(uiText(kCleaningUpStatus));
    host_.showStatus(uiText(kReadyStatus));
    loop_.pump().run();
    return true;
}

void TTlkEditForm::FormClose()
{
    host_.setWaitCursor(false);
    host_.editorClosed(EditorKind::Tlk);
}

bool TTlkEditForm::mayClose() { return FormCloseQuery(); }

void TTlkEditForm::codePageChanged()
{
    model_->codePageChanged();
    StaticText1->setText(rowText(StringGrid1->row()));
}

TalkTableEnd* TTlkEditForm::talkTableEnd()
{
    return links_;
}

void TTlkEditForm::closeEvent(QCloseEvent* event)
{
    handleClose(*this, *event, [this] { FormClose(); });
}

// ---- the jobs of their own ----------------------------------------------------

void TTlkEditForm::tbAddRowClick() { rows_->addRow(); }
void TTlkEditForm::tbEditRowClick() { rows_->editRow(); }
void TTlkEditForm::tbClearRowClick() { rows_->clearRow(); }
void TTlkEditForm::SpeedButton1Click() { search_->gotoStrRef(); }
void TTlkEditForm::SpeedButton2Click() { search_->find(); }
void TTlkEditForm::Timer1Timer() { search_->hideResult(); }
void TTlkEditForm::tbAppendFileClick() { append_->run(); }
