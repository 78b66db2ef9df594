/*
 * Implements the machinery both editor windows share: edit actions bound as focus-scoped
 * shortcuts, the right-click edit menu, the recent-files drop-down, progress on a label and bar,
 * the unsaved-work box, and clipboard blocks converted through the frame's code page.
 * buildEditActions must run before nameHistorySteps or showEditMenu, which use the undo, redo and
 * copy actions it creates. setProgressDisplay must run before showProgress or hideProgress, which
 * use the label and bar without checking them. Every box goes through the host's Dialogs, taken
 * once in the constructor.
 */
#include "EditorWindow.h"

#include "PlatformTexts.h"
#include "RecentFilesMenu.h"
#include "TextCodec.h"
#include "UiText.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>

using namespace platform::text;

namespace {

// An empty step gives the command's text alone, with no trailing space.
QString named(std::string_view command, std::string_view step)
{
    return step.empty() ? uiText(command) : uiText(command) + " " + uiText(step);
}

// What a key is called in a tool tip: the main Enter key is Qt's Return.
QString keyName(const QKeySequence& key)
{
    // Only a bare Return is renamed; a Return with modifiers keeps its own name.
    const QKeySequence named = key == QKeySequence(Qt::Key_Return) ? QKeySequence(Qt::Key_Enter) : key;
    return named.toString(QKeySequence::NativeText);
}

} // namespace

QString hintWithKeys(std::string_view hint, const QList<QKeySequence>& keys)
{
    // Keys whose names come out equal are listed once, so Return and Enter together give a single
    // name; an empty list still yields the parentheses.
    QStringList names;
    for (const QKeySequence& key : keys)
        if (!names.contains(keyName(key))) names << keyName(key);
    return uiText(hint) + " (" + names.join(", ") + ")";
}

// A callsPerCheck of zero or less leaves the loop default-constructed; only a positive count is
// passed on to LongLoop.
EditorWindow::EditorWindow(EditorHost& host, EditorKind kind, int callsPerCheck)
    : QWidget(nullptr), host_(host), dialogs_(host.dialogs()), kind_(kind),
      loop_(callsPerCheck > 0 ? LongLoop(callsPerCheck) : LongLoop())
{
}

// The action's parent is scope, so it is deleted with scope; the connection's context is this
// window, so the handler is dropped if the window goes first.
QAction* EditorWindow::addEditorKey(const QKeySequence& key, std::function<void()> handler, QWidget* scope)
{
    if (!scope) scope = this;
    auto* action = new QAction(scope);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(action, &QAction::triggered, this, std::move(handler));
    scope->addAction(action);
    return action;
}

void EditorWindow::buildEditActions(std::function<void()> undo, std::function<void()> redo,
                                    std::function<void()> copy, std::function<void()> paste)
{
    UndoAction = addEditorKey(QKeySequence(Qt::CTRL | Qt::Key_Z), std::move(undo));
    RedoAction = addEditorKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), std::move(redo));
    // addEditorKey set one key; setShortcuts replaces it with both Redo keys, and the first stays
    // the one shown in menus.
    RedoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    CopyAction = addEditorKey(QKeySequence(Qt::CTRL | Qt::Key_C), std::move(copy));
    CopyAction->setText(uiText(kCopyText));
    // Without paste, PasteAction stays null, which showEditMenu checks before adding it.
    if (paste) {
        PasteAction = addEditorKey(QKeySequence(Qt::CTRL | Qt::Key_V), std::move(paste));
        PasteAction->setText(uiText(kPasteText));
    }
    // The history starts empty, so Undo and Redo start disabled.
    nameHistorySteps({}, {});
}

void EditorWindow::nameHistorySteps(std::string_view undoStep, std::string_view redoStep)
{
    UndoAction->setText(named(kUndoText, undoStep));
    RedoAction->setText(named(kRedoText, redoStep));
    UndoAction->setEnabled(!undoStep.empty());
    RedoAction->setEnabled(!redoStep.empty());
}

void EditorWindow::showEditMenu(QWidget* over, const QPoint& at, const QList<QAction*>& more)
{
    // The menu lives on the stack because exec blocks until it closes; the shared actions are not
    // its children and outlive it.
    QMenu menu(this);
    menu.addAction(UndoAction);
    menu.addAction(RedoAction);
    menu.addSeparator();
    menu.addAction(CopyAction);
    if (PasteAction) menu.addAction(PasteAction);
    if (!more.isEmpty()) {
        menu.addSeparator();
        menu.addActions(more);
    }
    menu.exec(over->mapToGlobal(at));
}

void EditorWindow::addRecentFilesMenu(QToolBar* bar, QAction* action, std::function<void(const QString&)> open)
{
    // widgetForAction gives null when the action is not shown on the bar as a button; then no
    // drop-down is added.
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    if (!button) return;
    auto* menu = new QMenu(button);
    // The entries are rebuilt each time the menu is about to show, so they follow the host's
    // current list.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, open = std::move(open)] {
        QList<RecentFile> files;
        for (const QString& path : host_.recentFiles(kind_))
            files.push_back({path, [this, open, path] {
                                 // A file chosen while a long loop runs is ignored rather than
                                 // opened.
                                 if (!isBusy()) open(path);
                             },
                             [this, path] { host_.forgetRecentFile(kind_, path); }});
        fillRecentFilesMenu(*menu, files, dialogs_);
    });
    button->setMenu(menu);
    // MenuButtonPopup keeps a click on the button running its action; the list opens only from the
    // arrow.
    button->setPopupMode(QToolButton::MenuButtonPopup);
}

void EditorWindow::setProgressDisplay(QLabel* label, QProgressBar* bar)
{
    progressLabel_ = label;
    progressBar_ = bar;
}

void EditorWindow::showProgress(const QString& caption, int maximum, bool resetPosition)
{
    progressLabel_->setText(caption);
    progressBar_->setMaximum(maximum);
    // Passing false keeps the bar where it is, so a new caption can continue the same count.
    if (resetPosition) progressBar_->setValue(0);
    progressLabel_->show();
    progressBar_->show();
}

void EditorWindow::progress(int done)
{
    // Calls between due points return here at once; the bar is skipped when no display was set,
    // but the pump still runs.
    if (!loop_.pump().due()) return;
    if (progressBar_) progressBar_->setValue(done);
    loop_.pump().run();
}

void EditorWindow::hideProgress()
{
    progressLabel_->hide();
    progressBar_->hide();
}

EditorWindow::Keep EditorWindow::askAboutUnsavedWork(std::string_view caption, const QString& question, int buttons,
                                                     const std::function<bool()>& save)
{
    switch (dialogs_.messageBox(uiText(caption), question, buttons, MsgIcon::Question)) {
    case mbYes:
        // A save that fails keeps the work: the answer becomes Kept, so the caller does not go on
        // as if it were saved.
        return save() ? Keep::Saved : Keep::Kept;
    case mbNo:
        return Keep::Discarded;
    default:
        return Keep::Kept;
    }
}

void EditorWindow::showError(const QString& text)
{
    dialogs_.messageBox(uiText(kErrorCaption), text, mbOK, MsgIcon::Error);
}

void EditorWindow::refuseCharacter(std::string_view text, char32_t missing, const QString& place)
{
    showError(characterRefusal(text, missing, codePage(), place));
}

void EditorWindow::copyBlock(const TextBlock& block)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(formatBlock(block)));
}

std::optional<std::vector<std::vector<Bytes>>> EditorWindow::clipboardBlock(std::string_view refusedText)
{
    // toStdString yields UTF-8, the form encodeUtf8 below takes.
    const TextBlock text = parseBlock(QGuiApplication::clipboard()->text().toStdString());
    // An empty parse means nothing to paste.
    if (text.empty()) return std::nullopt;
    std::vector<std::vector<Bytes>> block;
    block.reserve(text.size());
    for (const auto& line : text) {
        std::vector<Bytes>& cells = block.emplace_back();
        for (const std::string& cell : line) {
            char32_t missing = 0;
            std::optional<Bytes> bytes = codePage().encodeUtf8(cell, &missing);
            // The first cell that cannot be encoded refuses the whole block: one box names its
            // character, and no partial block comes back. Three lines with a bad cell in the
            // second show one box and return nothing.
            if (!bytes) {
                refuseCharacter(refusedText, missing);
                return std::nullopt;
            }
            cells.push_back(std::move(*bytes));
        }
    }
    return block;
}
