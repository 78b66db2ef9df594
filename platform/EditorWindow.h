#pragma once

#include "BlockText.h"
#include "Bytes.h"
#include "ChildEditor.h"
#include "CommandLock.h"
#include "Dialogs.h"
#include "EditorHost.h"
#include "LongLoop.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class CodePage;
class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QToolBar;

// A hint followed by the keys that do the same: "Сохранить (Ctrl+S)".
QString hintWithKeys(std::string_view hint, const QList<QKeySequence>& keys);

// The machinery both editor windows share: the long loop with its throttled
// progress display, the command lock, the history's and the clipboard's
// actions with their menu, the unsaved-work question, the clipboard block
// and the refused-character box. Each editor passes its own captions, texts
// and buttons, so every text and flow stays its own.
class EditorWindow : public QWidget, public ChildEditor {
    Q_OBJECT
public:
    EditorWindow(EditorHost& host, EditorKind kind, int callsPerCheck = 0);

    bool isBusy() const override { return loop_.isBusy(); }
    void holdCloseUntilLoopEnds(QWidget* target) override { loop_.holdCloseUntilLoopEnds(target); }

    // Beyond each editor's own commands: the history and the clipboard.
    QAction* UndoAction = nullptr;
    QAction* RedoAction = nullptr;
    QAction* CopyAction = nullptr;
    QAction* PasteAction = nullptr; // only where the editor pastes

protected:
    // The code page the frame chose, as it is now.
    const CodePage& codePage() const { return host_.codePage(); }

    // A key that reaches this editor only while the focus is inside it (or
    // inside scope, a part of it, when given), so that two editors can both
    // use Ctrl+S and a key of the table does nothing in a list beside it.
    QAction* addEditorKey(const QKeySequence& key, std::function<void()> handler, QWidget* scope = nullptr);

    // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y, Ctrl+C, and (when paste is given)
    // Ctrl+V.
    void buildEditActions(std::function<void()> undo, std::function<void()> redo, std::function<void()> copy,
                          std::function<void()> paste = {});
    // "Undo" and "Redo" followed by the name of the step each would take
    // back or make again (an empty name: there is none, and the action is
    // disabled).
    void nameHistorySteps(std::string_view undoStep, std::string_view redoStep);
    // The grid's right-click menu: the history, then the clipboard, then
    // the editor's own actions.
    void showEditMenu(QWidget* over, const QPoint& at, const QList<QAction*>& more = {});

    // The Open button's drop-down (on the tool bar's button of action): the
    // kind's recent files; choosing one that exists calls open.
    void addRecentFilesMenu(QToolBar* bar, QAction* action, std::function<void(const QString&)> open);

    // The long loop's progress on a label and a bar.
    void setProgressDisplay(QLabel* label, QProgressBar* bar);
    void showProgress(const QString& caption, int maximum, bool resetPosition);
    // After each row: when the pump is due, moves the bar to done and lets
    // window messages run.
    void progress(int done);
    void hideProgress();

    // The unsaved-work question. Yes runs save and counts only when it
    // saved; No lets the work go; Cancel or closing the box keeps it.
    enum class Keep { Saved, Discarded, Kept };
    Keep askAboutUnsavedWork(std::string_view caption, const QString& question, int buttons,
                             const std::function<bool()>& save);

    // An error box with the editors' error caption.
    void showError(const QString& text);
    // The box for a character the code page cannot hold (see characterRefusal).
    void refuseCharacter(std::string_view text, char32_t missing, const QString& place = QString());
    // A block of texts (UTF-8) to the clipboard as tab-separated lines.
    void copyBlock(const TextBlock& block);
    // The clipboard's block as the code page's bytes; nothing when it holds
    // none, or when a character the code page cannot hold was refused with
    // refusedText.
    std::optional<std::vector<std::vector<Bytes>>> clipboardBlock(std::string_view refusedText);

    EditorHost& host_;
    Dialogs& dialogs_;
    const EditorKind kind_;
    LongLoop loop_;
    CommandLock lock_;

private:
    QLabel* progressLabel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
};
