/*
 * Builds an editor's keyboard actions: each key becomes a QAction added to the editor widget. The
 * undo, redo and copy keys are grouped in EditActions, whose undo and redo texts and enabled
 * states nameHistorySteps keeps up to date.
 */
#include "EditorActions.h"

#include "PlatformTexts.h"
#include "UiText.h"

#include <QAction>
#include <QWidget>

namespace {

using namespace platform::text;

QString named(std::string_view command, std::string_view step)
{
    // With an empty step, only the command's text is shown; otherwise the step's text follows
    // after one space.
    return step.empty() ? uiText(command) : uiText(command) + " " + uiText(step);
}

} // namespace

QAction* addEditorKey(QWidget& editor, const QKeySequence& key, std::function<void()> handler)
{
    auto* action = new QAction(&editor);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(action, &QAction::triggered, &editor, std::move(handler));
    // Adding the action to the widget is what makes its shortcut active at all.
    editor.addAction(action);
    return action;
}

EditActions addEditActions(QWidget& editor, std::function<void()> undo, std::function<void()> redo,
                           std::function<void()> copy)
{
    EditActions actions;
    actions.undo = addEditorKey(editor, QKeySequence(Qt::CTRL | Qt::Key_Z), std::move(undo));
    actions.redo = addEditorKey(editor, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), std::move(redo));
    // Replaces the single shortcut set by addEditorKey with a list holding both redo keys.
    actions.redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    actions.copy = addEditorKey(editor, QKeySequence(Qt::CTRL | Qt::Key_C), std::move(copy));
    actions.copy->setText(uiText(kCopyText));
    // With both step names empty, undo and redo start disabled and are named by their commands
    // alone.
    nameHistorySteps(actions, {}, {});
    return actions;
}

void nameHistorySteps(const EditActions& actions, std::string_view undoStep, std::string_view redoStep)
{
    actions.undo->setText(named(kUndoText, undoStep));
    actions.redo->setText(named(kRedoText, redoStep));
    // An action is enabled only while its step has a name, so callers pass empty names when there
    // is no step.
    actions.undo->setEnabled(!undoStep.empty());
    actions.redo->setEnabled(!redoStep.empty());
}

QAction* addPasteAction(QWidget& editor, std::function<void()> paste)
{
    QAction* action = addEditorKey(editor, QKeySequence(Qt::CTRL | Qt::Key_V), std::move(paste));
    // Paste gets its visible text here; the shortcut and handler come from addEditorKey.
    action->setText(uiText(kPasteText));
    return action;
}
