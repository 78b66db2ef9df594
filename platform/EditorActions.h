#pragma once

#include <QKeySequence>
#include <QString>

#include <functional>
#include <string_view>

class QAction;
class QWidget;

// A key of an editor window: it reaches the editor only while the focus is
// inside it, so two editors can both use Ctrl+S.
QAction* addEditorKey(QWidget& editor, const QKeySequence& key, std::function<void()> handler);

// The history's and the clipboard's commands of an editor, shared by both
// editors: Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y, Ctrl+C.
struct EditActions {
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* copy = nullptr;
};
EditActions addEditActions(QWidget& editor, std::function<void()> undo, std::function<void()> redo,
                           std::function<void()> copy);
// "Undo" and "Redo" followed by the name of the step each would take back
// or make again (an empty name: there is none, and the action is disabled).
void nameHistorySteps(const EditActions& actions, std::string_view undoStep, std::string_view redoStep);
// Ctrl+V, named "Paste".
QAction* addPasteAction(QWidget& editor, std::function<void()> paste);
