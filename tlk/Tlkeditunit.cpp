#include "Tlkeditunit.h"

#include "Appendtlkunit.h"
#include "BlockText.h"
#include "PlatformTexts.h"
#include "Dialogs.h"
#include "ImageLists.h"
#include "InputFile.h"
#include "IniFile.h"
#include "EditorActions.h"
#include "EditorHost.h"
#include "PathParts.h"
#include "StringGrid.h"
#include "TLMDSpinEdit.h"
#include "TextCodec.h"
#include "TlkFile.h"
#include "TlkOperations.h"
#include "Tlkeditrecunit.h"
#include "TlkTexts.h"
#include "TlkWriter.h"
#include "UiText.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QClipboard>
#include <QCloseEvent>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <functional>

using namespace platform::text;
using namespace tlk::text;

TTlkEditForm* TlkEditForm = nullptr;

namespace {

const QColor kInfoColor(255, 255, 232); // 15269887

// What a key is called in a tool tip: the main Enter key is Qt's Return.
QString keyName(const QKeySequence& key)
{
    const QKeySequence named = key == QKeySequence(Qt::Key_Return) ? QKeySequence(Qt::Key_Enter) : key;
    return named.toString(QKeySequence::NativeText);
}

// The hint, then the keys that do the same: "Сохранить (Ctrl+S)".
QString hintWithKeys(std::string_view hint, const QList<QKeySequence>& keys)
{
    QStringList names;
    for (const QKeySequence& key : keys)
        if (!names.contains(keyName(key))) names << keyName(key);
    return uiText(hint) + " (" + names.join(", ") + ")";
}

char systemDecimalSeparator()
{
    QString p = QLocale::system().decimalPoint();
    return p.size() == 1 && p[0].unicode() < 0x80 ? char(p[0].unicode()) : '.';
}

} // namespace

// Open and append: a long loop with the file and row commands locked (the
// first eleven tool bar items); however it ends, they are unlocked and the
// progress display hidden.
class TTlkEditForm::LockedFileLoop {
public:
    explicit LockedFileLoop(TTlkEditForm& form) : form_(form), loop_(form.loop_) { form_.SetToolbarItemsEnabled(11, false); }
    ~LockedFileLoop()
    {
        form_.SetToolbarItemsEnabled(11, true);
        form_.hideProgress();
    }

private:
    TTlkEditForm& form_;
    LongLoop::Scope loop_;
};

TTlkEditForm::TTlkEditForm(EditorHost& host)
    : QWidget(nullptr), host_(host), dialogs_(host.dialogs()), codePage_(&host.codePage()),
      sep_(systemDecimalSeparator())
{
    setWindowTitle(uiText(kDesignCaption));
    setWindowIcon(actionImages().value(0));
    resize(813, 540);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    layout->addWidget(ToolBar1);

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
    for (int c = 0; c < 4; ++c) StringGrid1->setColWidth(c, qMax(widths[c], metrics.horizontalAdvance(
        TlkGridModel::caption(c)) + 10));
    model_ = std::make_unique<TlkGridModel>(doc_, *codePage_, sep_);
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

    buildPanel();
    layout->addWidget(Panel1);

    FileName = QString();
    buildHistoryAndClipboard();
    tbNewFileClick();
    // Never so narrow that a control of the tool bar falls into its
    // overflow, out of sight.
    setMinimumWidth(sizeHint().width());
    // The keys of the row commands work as soon as the window opens.
    StringGrid1->setFocus();
}

void TTlkEditForm::buildHistoryAndClipboard()
{
    const EditActions actions = addEditActions(*this, [this] { undo(); }, [this] { redo(); }, [this] { copyRows(); });
    UndoAction = actions.undo;
    RedoAction = actions.redo;
    CopyAction = actions.copy;
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        refreshHistoryActions();
        QMenu menu(this);
        menu.addAction(UndoAction);
        menu.addAction(RedoAction);
        menu.addSeparator();
        menu.addAction(CopyAction);
        menu.exec(StringGrid1->viewport()->mapToGlobal(at));
    });
    refreshHistoryActions();
}

namespace {

std::string_view stepName(const TlkStep& step)
{
    switch (step.kind()) {
    case TlkStep::Kind::EditRow: return kEditRowStepName;
    case TlkStep::Kind::ClearRow: return kClearRowStepName;
    case TlkStep::Kind::AddRow: return kAddRowStepName;
    case TlkStep::Kind::Append: break;
    }
    return kAppendStepName;
}

} // namespace

void TTlkEditForm::refreshHistoryActions()
{
    const TlkStep* undoStep = history_.undoStep();
    const TlkStep* redoStep = history_.redoStep();
    nameHistorySteps({UndoAction, RedoAction, CopyAction}, undoStep ? stepName(*undoStep) : std::string_view(),
                     redoStep ? stepName(*redoStep) : std::string_view());
}

void TTlkEditForm::changed(TlkStep step)
{
    history_.push(std::move(step));
    refreshHistoryActions();
    setModified();
}

void TTlkEditForm::showStep(const TlkStep& step)
{
    documentReset();
    const int row = int(std::min(step.entry(), doc_.count() - 1)) + 1;
    selectRow(row);
    StaticText1->setText(rowText(StringGrid1->row()));
    refreshHistoryActions();
    setModified();
}

void TTlkEditForm::undo()
{
    const TlkStep* step = history_.undoStep();
    if (isBusy() || !step) return;
    const TlkStep taken = *step;
    history_.undo(doc_);
    showStep(taken);
}

void TTlkEditForm::redo()
{
    const TlkStep* step = history_.redoStep();
    if (isBusy() || !step) return;
    const TlkStep made = *step;
    history_.redo(doc_);
    showStep(made);
}

void TTlkEditForm::copyRows()
{
    const GridRect rows = StringGrid1->selection();
    if (rows.isEmpty()) return;
    TextBlock block;
    for (int r = std::max(rows.top, 1); r <= rows.bottom && std::uint32_t(r) <= doc_.count(); ++r) {
        const std::uint32_t i = std::uint32_t(r - 1);
        block.push_back({std::to_string(i), codePage_->decodeToUtf8(doc_.text(i)),
                         codePage_->decodeToUtf8(doc_.sound(i)), codePage_->decodeToUtf8(doc_.durationText(i, sep_))});
    }
    if (!block.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(formatBlock(block)));
}

void TTlkEditForm::focusBox(QLineEdit* box)
{
    box->setFocus(Qt::ShortcutFocusReason);
    box->selectAll();
}

TTlkEditForm::~TTlkEditForm()
{
    if (TlkEditForm == this) TlkEditForm = nullptr;
}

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
        toolbarItems_ << a;
        return a;
    };
    auto separator = [&] { toolbarItems_ << ToolBar1->addSeparator(); };
    auto widget = [&](QWidget* w) { toolbarItems_ << ToolBar1->addWidget(w); };

    tbNewFile = button(kNewFileHint, ciNewFile, &TTlkEditForm::tbNewFileClick, {QKeySequence(Qt::CTRL | Qt::Key_N)});
    tbOpenFile = button(kOpenFileHint, ciOpen, &TTlkEditForm::tbOpenFileClick, {QKeySequence(Qt::CTRL | Qt::Key_O)});
    separator();
    tbAppendFile = button(kAppendFileHint, ciAppendFile, &TTlkEditForm::tbAppendFileClick);
    separator();
    tbSave = button(kSaveHint, ciSave, &TTlkEditForm::tbSaveClick, {QKeySequence(Qt::CTRL | Qt::Key_S)});
    tbSaveAs = button(kSaveAsHint, ciSaveAs, &TTlkEditForm::tbSaveAsClick,
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    separator();
    tbAddRow = button(kAddRowHint, ciAddRow, &TTlkEditForm::tbAddRowClick, {QKeySequence(Qt::Key_Insert)});
    tbEditRow = button(kEditRowHint, ciEditRow, &TTlkEditForm::tbEditRowClick,
                       {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_F2)});
    tbClearRow = button(kClearRowHint, ciClearRow, &TTlkEditForm::tbClearRowClick, {QKeySequence(Qt::Key_Delete)});
    separator();
    // The file commands' keys reach this editor wherever its focus is, and
    // only then: the frame's other editor has the same keys for its own.
    for (QAction* a : {tbNewFile, tbOpenFile, tbSave, tbSaveAs}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }

    widget(new QLabel(uiText(kGotoLabel), ToolBar1));
    Edit1 = new QLineEdit(ToolBar1);
    Edit1->setFixedWidth(70);
    const QKeySequence gotoKey(Qt::CTRL | Qt::Key_G);
    Edit1->setToolTip(hintWithKeys(kGotoHint, {gotoKey}));
    Edit1->installEventFilter(this);
    // The box shows what is typed in lower case.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toLower()) {
            int pos = Edit1->cursorPosition();
            Edit1->setText(t.toLower());
            Edit1->setCursorPosition(pos);
        }
    });
    widget(Edit1);
    SpeedButton1 = new QToolButton(ToolBar1);
    SpeedButton1->setText(uiText(kGoCaption));
    SpeedButton1->setAutoRaise(true);
    connect(SpeedButton1, &QToolButton::clicked, this, &TTlkEditForm::SpeedButton1Click);
    widget(SpeedButton1);
    separator();
    widget(new QLabel(uiText(kFindLabel), ToolBar1));
    Edit2 = new QLineEdit(ToolBar1);
    Edit2->setFixedWidth(120);
    const QKeySequence findKey(Qt::CTRL | Qt::Key_F);
    Edit2->setToolTip(hintWithKeys(kFindHint, {findKey}));
    Edit2->installEventFilter(this);
    widget(Edit2);
    widget(new QLabel(uiText(kWhereLabel), ToolBar1));
    ComboBox1 = new QComboBox(ToolBar1);
    for (std::string_view item : kWhereItems) ComboBox1->addItem(uiText(item));
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setToolTip(uiText(kWhereHint));
    widget(ComboBox1);
    SpeedButton2 = new QToolButton(ToolBar1);
    SpeedButton2->setText(uiText(kGoCaption));
    SpeedButton2->setAutoRaise(true);
    const QKeySequence findNextKey(Qt::Key_F3);
    SpeedButton2->setToolTip(hintWithKeys(kFindButtonHint, {findNextKey}));
    connect(SpeedButton2, &QToolButton::clicked, this, &TTlkEditForm::SpeedButton2Click);
    widget(SpeedButton2);
    addEditorKey(*this, gotoKey, [this] { focusBox(Edit1); });
    addEditorKey(*this, findKey, [this] { focusBox(Edit2); });
    addEditorKey(*this, findNextKey, [this] { SpeedButton2Click(); });
    Label6 = new QLabel(uiText(kFoundText), ToolBar1);
    QFont resultFont("Comic Sans MS");
    resultFont.setBold(true);
    resultFont.setPixelSize(13);
    Label6->setFont(resultFont);
    Label6->setAlignment(Qt::AlignCenter);
    // One width for both results, so the window can keep room for it.
    const QFontMetrics resultMetrics(resultFont);
    Label6->setFixedWidth(qMax(80, qMax(resultMetrics.horizontalAdvance(uiText(kFoundText)),
                                        resultMetrics.horizontalAdvance(uiText(kNotFoundText))) + 8));
    Label6->setStyleSheet("color: rgb(255, 0, 255);");
    label6Item_ = ToolBar1->addWidget(Label6);
    toolbarItems_ << label6Item_;
    label6Item_->setVisible(false);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1500);
    connect(Timer1, &QTimer::timeout, this, &TTlkEditForm::Timer1Timer);
}

// The find result appears at the tool bar's end only after a search; the
// window's width counts it from the start, so that it never lands in the
// tool bar's overflow where nobody sees it.
QSize TTlkEditForm::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    if (!label6Item_->isVisible()) {
        const int spacing = ToolBar1->style()->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, ToolBar1);
        hint.setWidth(qMax(hint.width(), ToolBar1->sizeHint().width() + Label6->width() + spacing));
    }
    return hint;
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
    } else if ((watched == Edit1 || watched == Edit2) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == Edit1) SpeedButton1Click();
            else SpeedButton2Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TTlkEditForm::setDecimalSeparator(char sep)
{
    sep_ = sep;
    model_ = std::make_unique<TlkGridModel>(doc_, *codePage_, sep_);
    StringGrid1->setModel(model_.get());
}

void TTlkEditForm::SetToolbarItemsEnabled(int count, bool enabled)
{
    for (int i = 0; i < count && i < toolbarItems_.size(); ++i) toolbarItems_[i]->setEnabled(enabled);
}

void TTlkEditForm::FormatTitle() { setWindowTitle(uiText(kTitleFormat).arg(FileName)); }

void TTlkEditForm::setModified()
{
    Modified = true;
    Label1->show();
}

void TTlkEditForm::documentReset()
{
    StringGrid1->modelReset();
}

void TTlkEditForm::showProgress(const QString& caption, int maximum, bool resetPosition)
{
    ProgressLabel->setText(caption);
    ProgressBar1->setMaximum(maximum);
    if (resetPosition) ProgressBar1->setValue(0);
    ProgressLabel->show();
    ProgressBar1->show();
}

void TTlkEditForm::hideProgress()
{
    ProgressLabel->hide();
    ProgressBar1->hide();
}

QString TTlkEditForm::rowText(int row) const
{
    if (row < 1 || std::uint32_t(row - 1) >= doc_.count()) return {};
    return toQString(doc_.text(std::uint32_t(row - 1)), *codePage_);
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

void TTlkEditForm::tbNewFileClick() { newTable(); }

bool TTlkEditForm::mayDiscardTable()
{
    if (!Modified) return true;
    // Closing the box is no No: the edits would go without the user's word.
    switch (dialogs_.messageBox(uiText(kQuestionCaption), uiText(kModifiedQuestion), mbYes | mbNo | mbClosedIsCancel,
                                MsgIcon::Question)) {
    case mbYes:
        return saveAs();
    case mbNo:
        return true;
    default:
        return false;
    }
}

bool TTlkEditForm::newTable()
{
    // The table stays as it is while a long loop reads or writes it.
    if (isBusy() || !mayDiscardTable()) return false;
    doc_.reset();
    history_.clear();
    refreshHistoryActions();
    documentReset();
    // "modified" tells of the table on screen, and nobody has changed the
    // fresh one (whatever became of the one before it).
    Modified = false;
    Label1->hide();
    StaticText1->setText(rowText(StringGrid1->row()));
    FileName = host_.initialFolder(EditorKind::Tlk) + uiText(kNewFileName);
    fileNameChosen_ = false;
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

void TTlkEditForm::readFile(const QString& path)
{
    // Shown once the tool bar is unlocked and the progress hidden.
    QString failure;
    try {
        LockedFileLoop loop(*this);
        InputFile(localPath(path)).close(); // a file that cannot be opened ends the command here
        try {
            host_.storeInitialFolder(EditorKind::Tlk, folderOf(path));
        } catch (const IniWriteError&) {
            // The folder stays known for this session; the open goes on.
        }
        loop_.pump().run(); // the settings write waits for the disk
        TlkReadPoints points = pumpingReadPoints();
        points.beforeEntries = [this](std::uint32_t count) {
            showProgress(uiText(kOpeningProgress), int(count), false);
        };
        points.afterEntry = [this](std::uint32_t i) {
            if (loop_.pump().due()) {
                ProgressBar1->setValue(int(i) + 1);
                loop_.pump().run();
            }
        };
        auto file = ReadTlk(localPath(path), points);
        doc_.assign(std::move(file));
        history_.clear();
        refreshHistoryActions();
        documentReset();
        OpenedFromFile = true;
        FileName = path;
        fileNameChosen_ = true;
        FormatTitle();
        // The selection kept its row number; the text below is the new table's.
        StaticText1->setText(rowText(StringGrid1->row()));
    } catch (const std::exception& e) {
        // The fresh table of the New step stays.
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isNull()) dialogs_.messageBox(uiText(kErrorCaption), failure, mbOK, MsgIcon::Error);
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
    TlkWritePoints points;
    points.start = [this] {
        SetToolbarItemsEnabled(9, false);
        showProgress(uiText(kSavingProgress), int(doc_.count()), true);
    };
    points.entry = [this](std::uint32_t) { loop_.pump().pump(); };
    points.text = [this](std::uint32_t i) {
        if (loop_.pump().due()) {
            ProgressBar1->setValue(int(i) + 1);
            loop_.pump().run();
        }
    };
    points.end = [this] {
        // The last texts since the pump last ran, before the file is synced
        // and renamed into place.
        if (std::uncaught_exceptions() == 0) loop_.pump().run();
        SetToolbarItemsEnabled(9, true);
        hideProgress();
    };
    try {
        WriteTlk(doc_, localPath(path), sep_, points);
        return true;
    } catch (const std::exception& e) {
        dialogs_.messageBox(uiText(kErrorCaption), uiText(kSaveFailedText) + QString::fromUtf8(e.what()),
                            mbOK, MsgIcon::Error);
        return false;
    }
}

void TTlkEditForm::tbSaveClick()
{
    if (isBusy()) return;
    if (!Modified) return;
    if (OpenedFromFile && fileNameChosen_) {
        if (writeTable(FileName)) {
            Modified = false;
            Label1->hide();
        }
    } else {
        tbSaveAsClick();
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
    if (OpenedFromFile) {
        request.fileName = FileName;
    } else {
        request.folder = host_.initialFolder(EditorKind::Tlk);
        request.fileName = lastSaveAsName_;
    }
    const QString chosen = dialogs_.saveFile(request);
    bool written = false;
    if (!chosen.isEmpty()) {
        const QString previous = FileName;
        FileName = chosen;
        lastSaveAsName_ = chosen;
        written = writeTable(chosen);
        if (written) {
            Modified = false;
            Label1->hide();
            fileNameChosen_ = true;
        } else {
            FileName = previous;
        }
    }
    FormatTitle();
    return written;
}

bool TTlkEditForm::FormCloseQuery()
{
    if (Modified) {
        const int answer = dialogs_.messageBox(uiText(kQuestionCaption), uiText(kCloseQuestion),
                                               mbYes | mbNo | mbCancel, MsgIcon::Question);
        if (answer != mbYes && answer != mbNo) return false;
        // The user asked for his work to be kept: a save he cancelled or
        // that failed keeps the window, and the program, open.
        if (answer == mbYes && !saveAs()) return false;
    }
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

void TTlkEditForm::holdCloseUntilLoopEnds(QWidget* target) { loop_.holdCloseUntilLoopEnds(target); }

bool TTlkEditForm::mayClose() { return FormCloseQuery(); }

void TTlkEditForm::codePageChanged()
{
    codePage_ = &host_.codePage();
    model_->setCodePage(*codePage_);
    StaticText1->setText(rowText(StringGrid1->row()));
}

void TTlkEditForm::closeEvent(QCloseEvent* event)
{
    handleClose(*this, *event, [this] { FormClose(); });
}

void TTlkEditForm::Timer1Timer()
{
    label6Item_->setVisible(false);
    Timer1->stop();
}

bool TTlkEditForm::refuseWhenFull()
{
    if (doc_.count() < tlk::kMaxEntries) return false;
    dialogs_.messageBox(uiText(kErrorCaption), uiText(kNoStrRefLeftText), mbOK, MsgIcon::Error);
    return true;
}

TlkRecord TTlkEditForm::recordOf(const TTERForm& form) const
{
    // The dialog has checked that every text fits the code page.
    TlkRecord r;
    r.text = normaliseText(fromQString(form.Memo1->toPlainText(), *codePage_).value_or(Bytes()));
    r.sound = fromQString(form.Edit1->text(), *codePage_).value_or(Bytes());
    r.duration = fromQString(form.Edit2->text(), *codePage_).value_or(Bytes());
    return r;
}

void TTlkEditForm::tbAddRowClick()
{
    if (isBusy() || refuseWhenFull()) return;
    const int n = int(doc_.count());
    TTERForm form(this, dialogs_, *codePage_, sep_);
    form.LMDSpinEdit1->setMinValue(n);
    form.LMDSpinEdit1->setMaxValue(int(tlk::kMaxStrRef));
    form.LMDSpinEdit1->setValue(n);
    if (form.exec() != QDialog::Accepted || isBusy()) return;
    const TlkRecord record = recordOf(form);
    TlkStep step = TlkStep::addRow(doc_, std::uint32_t(form.LMDSpinEdit1->value()), record);
    const int row = addRecord(doc_, form.LMDSpinEdit1->value(), record);
    documentReset();
    selectRow(row);
    StaticText1->setText(rowText(row));
    changed(std::move(step));
}

int TTlkEditForm::entryRow() const
{
    const int row = StringGrid1->row();
    return doc_.count() > 0 && row >= 1 && std::uint32_t(row) <= doc_.count() ? row : -1;
}

void TTlkEditForm::tbEditRowClick()
{
    const int row = entryRow();
    if (isBusy() || row < 0) return;
    TTERForm form(this, dialogs_, *codePage_, sep_);
    const std::uint32_t i = std::uint32_t(row - 1);
    form.LMDSpinEdit1->setValue(int(i));
    form.LMDSpinEdit1->setEnabled(false);
    QStringList lines;
    for (const Bytes& line : splitLines(doc_.text(i))) lines << toQString(line, *codePage_);
    form.Memo1->setPlainText(lines.join('\n'));
    form.Edit1->setText(toQString(doc_.sound(i), *codePage_));
    form.Edit2->setText(toQString(doc_.durationText(i, sep_), *codePage_));
    if (form.exec() != QDialog::Accepted || isBusy()) return;
    const TlkRecord record = recordOf(form);
    TlkStep step = TlkStep::rewrite(TlkStep::Kind::EditRow, doc_, i, record);
    editRecord(doc_, row, record);
    StringGrid1->cellsChanged();
    StaticText1->setText(rowText(StringGrid1->row()));
    changed(std::move(step));
}

void TTlkEditForm::tbClearRowClick()
{
    const int row = entryRow();
    if (isBusy() || row < 0) return;
    if (dialogs_.messageBox(uiText(kQuestionCaption), uiText(kClearRowQuestion), mbYes | mbNo, MsgIcon::Question) != mbYes)
        return;
    if (isBusy()) return;
    TlkStep step = TlkStep::rewrite(TlkStep::Kind::ClearRow, doc_, std::uint32_t(row - 1), {});
    clearRecord(doc_, row);
    StringGrid1->cellsChanged();
    StaticText1->setText(rowText(StringGrid1->row()));
    changed(std::move(step));
}

void TTlkEditForm::SpeedButton1Click()
{
    const TlkGotoResult result = gotoStrRef(Edit1->text().toStdString(), doc_.count());
    if (result.kind != TlkGotoResult::Found) {
        dialogs_.messageBox(uiText(kErrorCaption), QString::fromStdString(result.message), mbOK, MsgIcon::Error);
        if (result.kind == TlkGotoResult::ConversionFailure) Edit1->setFocus();
        return;
    }
    if (result.row != StringGrid1->row()) selectRow(result.row);
    StringGrid1->setFocus();
}

void TTlkEditForm::SpeedButton2Click()
{
    if (searching_) return;
    searching_ = true;
    const auto column = ComboBox1->currentIndex() == 1 ? TlkSearchColumn::Sound : TlkSearchColumn::Text;
    // Text the code page cannot hold occurs in no entry: searched as an
    // empty text, it matches no row.
    const std::optional<Bytes> needle = fromQString(Edit2->text(), *codePage_);
    TlkSearch search(doc_, column, StringGrid1->row(), needle.value_or(Bytes()), *codePage_);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        LongLoop::Scope loop(loop_);
        // The rows the search may select stay where they are while it runs.
        // A search can run inside an open or a save (its controls are never
        // locked), so it gives back the lock it found, not a blanket unlock.
        QList<bool> wasEnabled;
        for (int i = 0; i < 11 && i < toolbarItems_.size(); ++i) wasEnabled << toolbarItems_[i]->isEnabled();
        SetToolbarItemsEnabled(11, false);
        search.run([this] {
            loop_.pump().pump();
            return true;
        });
        for (int i = 0; i < wasEnabled.size(); ++i) toolbarItems_[i]->setEnabled(wasEnabled[i]);
    }
    if (search.state() == TlkSearch::State::Found) {
        selectRow(search.foundRow());
        Label6->setText(uiText(kFoundText));
        Label6->setStyleSheet("color: rgb(255, 0, 255);");
    } else {
        Label6->setText(uiText(kNotFoundText));
        Label6->setStyleSheet("color: rgb(0, 0, 255);");
    }
    label6Item_->setVisible(true);
    Timer1->start();
    QApplication::restoreOverrideCursor();
    searching_ = false;
}

void TTlkEditForm::tbAppendFileClick()
{
    if (isBusy() || refuseWhenFull()) return;
    FileDialogRequest request;
    request.filter = uiText(kTlkFilter);
    request.folder = openDialogFolder_;
    request.defaultExt = uiText(kOpenDefaultExt);
    const QStringList chosen = dialogs_.openFiles(request);
    if (chosen.isEmpty()) return;
    const QString path = chosen.first();
    try {
        InputFile(localPath(path)).close();
    } catch (const std::exception&) {
        dialogs_.messageBox(uiText(kErrorCaption), uiText(kCannotOpenText) + path, mbOK, MsgIcon::Error);
        return;
    }

    int start;
    {
        TAppendTlkForm form(this);
        form.LMDSpinEdit1->setMinValue(int(doc_.count()));
        form.LMDSpinEdit1->setValue(int(doc_.count()));
        if (form.exec() != QDialog::Accepted || isBusy()) return;
        start = form.LMDSpinEdit1->value();
    }

    LockedFileLoop loop(*this);

    // The whole file is read and checked before any row is added, so a
    // damaged file changes nothing.
    std::shared_ptr<const TlkFile> file;
    try {
        file = ReadTlk(localPath(path), pumpingReadPoints());
    } catch (const std::exception& e) {
        dialogs_.messageBox(uiText(kErrorCaption), QString::fromUtf8(e.what()), mbOK, MsgIcon::Error);
        return;
    }

    TlkAppendProgress progress;
    progress.begin = [this](TlkAppendProgress::Phase phase, std::uint32_t total) {
        showProgress(phase == TlkAppendProgress::BlankRows ? uiText(kBlankRowsProgress) : uiText(kOpeningProgress), int(total),
                     false);
    };
    progress.row = [this](TlkAppendProgress::Phase, std::uint32_t done) {
        if (loop_.pump().due()) {
            ProgressBar1->setValue(int(done));
            loop_.pump().run();
        }
    };
    TlkStep step = TlkStep::append(doc_, file, std::uint32_t(start));
    try {
        appendTlk(doc_, std::move(file), start, progress);
    } catch (const std::exception& e) {
        dialogs_.messageBox(uiText(kErrorCaption), QString::fromUtf8(e.what()), mbOK, MsgIcon::Error);
        return;
    }
    documentReset();
    changed(std::move(step));
}
