#include "Mainunit.h"

#include "PlatformTexts.h"
#include "EditorWindow.h"
#include "CodePage.h"
#include "Dialogs.h"
#include "Edit2daunit.h"
#include "ErrorDisplay.h"
#include "FileKind.h"
#include "FrameLinks.h"
#include "FrameTexts.h"
#include "ImageLists.h"
#include "PathParts.h"
#include "RecentFiles.h"
#include "RecentFilesMenu.h"
#include "RecentlyUsed.h"
#include "RecoveryKeeper.h"
#include "RecoveryPrompt.h"
#include "Tlkeditunit.h"
#include "UiText.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <algorithm>

using namespace platform::text;
using namespace app::text;

TMainForm* MainForm = nullptr;

namespace {

// The size an editor window opens at, and where the frame last put it.
constexpr const char* kDesignedSizeProperty = "quellmoorDesignedSize";
constexpr const char* kPlacedGeometryProperty = "quellmoorPlacedGeometry";

} // namespace

TMainForm::TMainForm(Dialogs& dialogs, const QString& exeFolder, QWidget* parent)
    : QMainWindow(parent), Settings(""), dialogs_(dialogs), exeFolder_(exeFolder), codePage_(&CodePage::cp1251())
{
    setWindowTitle(uiText(kFrameCaption));
    resize(781, 538);
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setBackground(QColor(128, 128, 128)); // clGray
    setCentralWidget(mdiArea_);
    mdiArea_->viewport()->installEventFilter(this);
    StatusBar1 = statusBar();
    buildMenu();
    registerEditors();
    links_ = std::make_unique<FrameLinks>(
        Settings,
        [this](EditorKind kind) -> EditorWindow* {
            const EditorSlot& slot = editorSlot(kind);
            return slot.action->isEnabled() ? nullptr : slot.window.data();
        },
        [this](EditorKind kind) {
            if (EditorWindow* window = editorSlot(kind).window)
                mdiArea_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        });
    LoadSettings(exeFolder);
    checkCodePageItem();
    setAcceptDrops(true);
    startRecovery();
}

TMainForm::~TMainForm()
{
    if (MainForm == this) MainForm = nullptr;
    // A write in flight ends first; the files stay unless the frame closed.
    recovery_.reset();
}

void TMainForm::startRecovery()
{
    recovery_ = std::make_unique<RecoveryKeeper>([this] {
        std::vector<ChildEditor*> open;
        for (const EditorSlot& slot : editors_)
            if (slot.window) open.push_back(slot.window);
        return open;
    });
    connect(recovery_.get(), &RecoveryKeeper::failed, this,
            [this](const QString& reason) { showStatus(uiText(kRecoveryOffText).arg(reason)); });
    try {
        recovery_->start();
    } catch (const std::exception& e) {
        showStatus(uiText(kRecoveryOffText).arg(exceptionText(e)));
        return;
    }
    QTimer::singleShot(0, this, [this] {
        offerRecovery(dialogs_, *recovery_, [this](RecoveryKind kind) -> ChildEditor* {
            for (const EditorSlot& slot : editors_)
                if (slot.recovered == kind) return editorFor(slot.kind);
            return nullptr;
        });
    });
}

QStringList TMainForm::recentFiles(EditorKind kind) const
{
    QStringList paths;
    for (const std::string& path : RecentFiles(Settings, std::string(editorSlot(kind).recentKey)).list())
        paths << QFile::decodeName(QByteArray::fromStdString(path));
    return paths;
}

void TMainForm::noteRecentFile(EditorKind kind, const QString& path)
{
    const EditorSlot& slot = editorSlot(kind);
    const std::string file = localPath(QFileInfo(path).absoluteFilePath());
    // The lists are a convenience, no work of the user's: one that cannot be
    // written is left as it is, without a box at every open (a settings file
    // that cannot be written is said when the open keeps its folder).
    RecentlyUsed().add(file, std::string(slot.mimeType));
    try {
        RecentFiles(Settings, std::string(slot.recentKey)).add(file);
    } catch (const IniWriteError&) {
    }
}

void TMainForm::forgetRecentFile(EditorKind kind, const QString& path)
{
    try {
        RecentFiles(Settings, std::string(editorSlot(kind).recentKey)).remove(localPath(path));
    } catch (const IniWriteError&) {
    }
}

// Both kinds' recent files, the talk tables first, each opened by its editor.
void TMainForm::fillRecentMenu()
{
    QList<RecentFile> files;
    for (const EditorSlot& slot : editors_) {
        const EditorKind kind = slot.kind;
        for (const QString& path : recentFiles(kind))
            files.push_back({path, [this, kind, path] { editorFor(kind)->openFiles({path}); },
                             [this, kind, path] { forgetRecentFile(kind, path); }});
    }
    fillRecentFilesMenu(*recentMenu_, files, dialogs_);
}

namespace {


bool folderWritable(const QString& folder)
{
    QTemporaryFile probe(folder + "probe-XXXXXX");
    return probe.open();
}

// The user's configuration folder for this program, made if missing.
QString userSettingsFolder()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(base)) base = QDir::homePath() + "/.config";
    const QString folder = base + "/quellmoor-toolkit/";
    QDir().mkpath(folder);
    return folder;
}

} // namespace

// The settings file lives beside the executable. An installed toolkit cannot
// write there: its settings file then lives in the user's configuration
// folder, and the folders start at the user's home.
void TMainForm::LoadSettings(const QString& exeFolder)
{
    QString settingsFolder = exeFolder;
    QString defaultFolder = exeFolder;
    if (!folderWritable(exeFolder)) {
        settingsFolder = userSettingsFolder();
        defaultFolder = QDir::homePath() + "/";
    }
    Settings = IniFile((settingsFolder + uiText(kSettingsFileName)).toStdString());
    const std::string def = defaultFolder.toStdString();
    TlkInitialDirectory = QString::fromStdString(Settings.readString(std::string(kSettingsSection), std::string(kTlkFolderKey), def));
    _2daInitialDirectory = QString::fromStdString(Settings.readString(std::string(kSettingsSection), std::string(k2daFolderKey), def));
    // A name this program does not know leaves the default.
    if (const CodePage* page = CodePage::byName(Settings.readString(std::string(kSettingsSection), std::string(kCodePageKey), "")))
        codePage_ = page;
    links_->loadSettings();
}

void TMainForm::writeSetting(const QString& key, const QString& value)
{
    Settings.writeString(std::string(kSettingsSection), key.toStdString(), value.toStdString());
}

QString TMainForm::initialFolder(EditorKind kind) const
{
    return kind == EditorKind::Tlk ? TlkInitialDirectory : _2daInitialDirectory;
}

void TMainForm::storeInitialFolder(EditorKind kind, const QString& folder)
{
    // The folder is kept for the session whatever becomes of the write.
    (kind == EditorKind::Tlk ? TlkInitialDirectory : _2daInitialDirectory) = folder;
    try {
        writeSetting(uiText(kind == EditorKind::Tlk ? kTlkFolderKey : k2daFolderKey), folder);
    } catch (const IniWriteError& e) {
        showApplicationError(exceptionText(e));
    }
}

void TMainForm::editorClosed(EditorKind kind)
{
    editorSlot(kind).action->setEnabled(true);
    links_->editorClosing(kind);
}

StrRefLinks& TMainForm::strRefLinks()
{
    return *links_;
}

TMainForm::EditorSlot& TMainForm::editorSlot(EditorKind kind)
{
    return const_cast<EditorSlot&>(std::as_const(*this).editorSlot(kind));
}

const TMainForm::EditorSlot& TMainForm::editorSlot(EditorKind kind) const
{
    for (const EditorSlot& slot : editors_)
        if (slot.kind == kind) return slot;
    return editors_.front();
}

void TMainForm::setWaitCursor(bool wait)
{
    if (wait)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void TMainForm::showStatus(const QString& text)
{
    StatusBar1->showMessage(text);
}

void TMainForm::buildMenu()
{
    const QList<QIcon> images = actionImages();

    Exit = new QAction(uiText(kExitCaption), this);
    Exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(Exit, &QAction::triggered, this, &TMainForm::ExitExecute);

    EditTlk = new QAction(images.value(0), uiText(kEditTlkCaption), this);
    EditTlk->setToolTip(uiText(kEditTlkHint));
    EditTlk->setStatusTip(uiText(kEditTlkHint));
    EditTlk->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(EditTlk, &QAction::triggered, this, &TMainForm::EditTlkExecute);

    Edit2da = new QAction(images.value(1), uiText(kEdit2daCaption), this);
    Edit2da->setToolTip(uiText(kEdit2daHint));
    Edit2da->setStatusTip(uiText(kEdit2daHint));
    Edit2da->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(Edit2da, &QAction::triggered, this, &TMainForm::Edit2daExecute);

    // The next child window, as in other MDI programs; in no menu.
    nextChild_ = new QAction(this);
    nextChild_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_F6)});
    connect(nextChild_, &QAction::triggered, mdiArea_, &QMdiArea::activateNextSubWindow);
    addAction(nextChild_);

    QMenu* N1 = menuBar()->addMenu(uiText(kFileMenuCaption));
    recentMenu_ = N1->addMenu(uiText(kRecentMenuCaption));
    connect(recentMenu_, &QMenu::aboutToShow, this, &TMainForm::fillRecentMenu);
    N1->addSeparator();
    N1->addAction(Exit);
    QMenu* N5 = menuBar()->addMenu(uiText(kActionsMenuCaption));
    N5->addAction(EditTlk);
    N5->addAction(Edit2da);
    N7 = menuBar()->addMenu(uiText(kWindowMenuCaption));
    connect(N7, &QMenu::aboutToShow, this, &TMainForm::updateWindowMenu);
    updateWindowMenu();
    buildCodePageMenu();

    ToolBar1 = addToolBar("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->addAction(EditTlk);
    ToolBar1->addAction(Edit2da);
}

// The window menu: a separator, then one entry per open child window.
void TMainForm::updateWindowMenu()
{
    N7->clear();
    N7->addSeparator();
    const auto windows = mdiArea_->subWindowList();
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* w = windows[i];
        QAction* a = N7->addAction(QString("&%1 %2").arg(i + 1).arg(w->windowTitle()));
        a->setCheckable(true);
        a->setChecked(w == mdiArea_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, w] { mdiArea_->setActiveSubWindow(w); });
    }
}

// One item per code page, by its usual name; the current one is checked.
void TMainForm::buildCodePageMenu()
{
    codePageMenu_ = menuBar()->addMenu(uiText(kCodePageMenuCaption));
    codePageItems_ = new QActionGroup(this);
    codePageItems_->setExclusive(true);
    for (const CodePage* page : CodePage::all()) {
        QAction* item = codePageMenu_->addAction(uiText(page->displayName()));
        item->setCheckable(true);
        codePageItems_->addAction(item);
        connect(item, &QAction::triggered, this, [this, page] { setCodePage(*page); });
    }
}

void TMainForm::checkCodePageItem()
{
    const auto pages = CodePage::all();
    const QList<QAction*> items = codePageItems_->actions();
    for (qsizetype i = 0; i < items.size(); ++i) items[i]->setChecked(pages[std::size_t(i)] == codePage_);
}

void TMainForm::setCodePage(const CodePage& page)
{
    if (&page == codePage_) return;
    codePage_ = &page;
    checkCodePageItem();
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
        if (auto* editor = dynamic_cast<ChildEditor*>(sub->widget())) editor->codePageChanged();
    try {
        writeSetting(uiText(kCodePageKey), QString::fromStdString(page.name()));
    } catch (const IniWriteError& e) {
        showApplicationError(exceptionText(e));
    }
}

void TMainForm::ExitExecute() { close(); }

QMdiSubWindow* TMainForm::addEditorWindow(QWidget* form, QSize designed)
{
    // A window opened beside a maximised one is maximised too; it gets its
    // own place all the same, for when it is restored.
    const QMdiSubWindow* active = mdiArea_->activeSubWindow();
    const bool maximized = active && active->isMaximized();
    QMdiSubWindow* sub = mdiArea_->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Ctrl+F4 closes an editor's window, as in other MDI programs; Ctrl+W,
    // the platform's default, closes a tab of the 2DA editor.
    for (QAction* action : sub->systemMenu()->actions())
        if (action->shortcut() == QKeySequence(QKeySequence::Close))
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    sub->setMinimumSize(sub->minimumSizeHint());
    sub->resize(designed.expandedTo(sub->minimumSize()));
    sub->setProperty(kDesignedSizeProperty, designed);
    placeEditorWindow(sub);
    sub->show();
    if (maximized) {
        // The area maximises a window shown beside a maximised one, but one
        // given a size before it was shown keeps that size under the
        // maximised title, its contents in a corner: restored and maximised
        // again, it fills the area.
        sub->showNormal();
        sub->showMaximized();
    }
    form->repaint();
    return sub;
}

void TMainForm::placeEditorWindow(QMdiSubWindow* sub)
{
    // Centred in the frame's client area and wholly inside it, shrunk to fit
    // when the area is smaller (never below the window's minimum).
    const QRect area = mdiArea_->viewport()->rect();
    const QSize designed = sub->property(kDesignedSizeProperty).toSize();
    const QSize size = designed.boundedTo(area.size()).expandedTo(sub->minimumSize());
    sub->setGeometry(qMax(0, (area.width() - size.width()) / 2), qMax(0, (area.height() - size.height()) / 2),
                     size.width(), size.height());
    // Until the user moves or resizes it, the window keeps its place when the
    // frame's area changes size (a frame maximised after the window opened).
    sub->setProperty(kPlacedGeometryProperty, sub->geometry());
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mdiArea_->viewport() && event->type() == QEvent::Resize) {
        for (QMdiSubWindow* sub : mdiArea_->subWindowList())
            if (!sub->isMaximized() && !sub->isMinimized() &&
                sub->geometry() == sub->property(kPlacedGeometryProperty).toRect())
                placeEditorWindow(sub);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::EditTlkExecute() { openEditor(EditorKind::Tlk); }

void TMainForm::Edit2daExecute() { openEditor(EditorKind::TwoDa); }

EditorWindow* TMainForm::openEditor(EditorKind kind)
{
    EditorSlot& slot = editorSlot(kind);
    EditorWindow* form = slot.make();
    slot.window = form;
    addEditorWindow(form, slot.designedSize(*form));
    slot.action->setEnabled(false);
    links_->editorOpened(kind);
    return form;
}

void TMainForm::registerEditors()
{
    editors_.push_back({EditorKind::Tlk, FileKind::TalkTable, RecoveryKind::TalkTable, kRecentTlkKey, kTlkMimeType, EditTlk,
                        [this]() -> EditorWindow* { return TlkEditForm = new TTlkEditForm(*this); },
                        // The design's 813 by 540, wide enough for the tool bar in this platform's font.
                        [](EditorWindow& form) { return QSize(qMax(813, form.sizeHint().width() + 20), 540); }, {}});
    editors_.push_back({EditorKind::TwoDa, FileKind::TwoDa, RecoveryKind::TwoDa, kRecent2daKey, k2daMimeType, Edit2da,
                        [this]() -> EditorWindow* { return Edit2daForm = new TEdit2daForm(*this); },
                        [](EditorWindow&) { return QSize(784, 540); }, {}});
}

// Every child is asked first; one refusal keeps the whole application open.
// The children then go with the frame without their close handlers.
void TMainForm::closeEvent(QCloseEvent* event)
{
    for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
        auto* editor = dynamic_cast<ChildEditor*>(sub->widget());
        if (!editor) continue;
        if (editor->isBusy()) {
            editor->holdCloseUntilLoopEnds(this);
            event->ignore();
            return;
        }
        if (!editor->mayClose()) {
            event->ignore();
            return;
        }
    }
    // Every document was saved or let go: a clean close, nothing to recover.
    recovery_->finish();
    event->accept();
}

// ---- files from the command line and from drops -----------------------------

EditorWindow* TMainForm::editorFor(EditorKind kind)
{
    EditorSlot& slot = editorSlot(kind);
    // The action is back as soon as the window has closed, before it is freed.
    if (slot.action->isEnabled() || !slot.window) openEditor(kind);
    mdiArea_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(slot.window->parentWidget()));
    return slot.window;
}

void TMainForm::openFiles(const QStringList& paths)
{
    QStringList unknown, folders;
    std::vector<std::pair<EditorSlot*, QStringList>> byEditor;
    for (const QString& path : paths) {
        if (QFileInfo(path).isDir()) {
            folders << path;
            continue;
        }
        const FileKind kind = fileKindOf(localPath(path));
        auto slot = std::find_if(editors_.begin(), editors_.end(), [kind](const EditorSlot& s) { return s.files == kind; });
        if (slot == editors_.end()) {
            unknown << path;
            continue;
        }
        auto group = std::find_if(byEditor.begin(), byEditor.end(), [&](const auto& g) { return g.first == &*slot; });
        if (group == byEditor.end()) group = byEditor.insert(byEditor.end(), {&*slot, {}});
        group->second << path;
    }
    // The editors in the frame's order, the talk table editor first.
    for (EditorSlot& slot : editors_)
        for (const auto& [editor, files] : byEditor)
            if (editor == &slot) editorFor(slot.kind)->openFiles(files);
    if (!unknown.isEmpty())
        dialogs_.messageBox(uiText(kErrorCaption), uiText(kUnknownFilesText) + unknown.join("\n"), mbOK,
                            MsgIcon::Error);
    if (!folders.isEmpty())
        dialogs_.messageBox(uiText(kErrorCaption), uiText(kFoldersNotOpenedText) + folders.join("\n"), mbOK,
                            MsgIcon::Error);
}

void TMainForm::openArguments(const QStringList& arguments)
{
    QStringList paths;
    for (const QString& argument : arguments) paths << QDir::cleanPath(QFileInfo(argument).absoluteFilePath());
    openFiles(paths);
}

namespace {

// The local files of a drop; other things dropped are left out.
QStringList droppedFiles(const QMimeData* data)
{
    QStringList paths;
    if (!data) return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    return paths;
}

} // namespace

bool TMainForm::anyEditorBusy() const
{
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
        if (auto* editor = dynamic_cast<ChildEditor*>(sub->widget()); editor && editor->isBusy()) return true;
    return false;
}

// An editor in a long loop cannot open a file: the drag is refused at once,
// rather than a drop that does nothing.
void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFiles(event->mimeData()).isEmpty() && !anyEditorBusy()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event)
{
    const QStringList paths = droppedFiles(event->mimeData());
    if (paths.isEmpty() || anyEditorBusy()) return;
    event->acceptProposedAction();
    // The questions and messages of an open come after the drop has ended,
    // so that the program the files came from is not kept waiting.
    QTimer::singleShot(0, this, [this, paths] { openFiles(paths); });
}
