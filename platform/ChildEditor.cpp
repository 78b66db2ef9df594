/*
 * Implements the close handling shared by every editor window on top of its virtual busy and
 * may-close checks.
 */
#include "ChildEditor.h"
#include "EditorHost.h"

#include <QCloseEvent>
#include <QWidget>

ChildEditor::~ChildEditor() = default;

void ChildEditor::handleClose(QWidget& window, QCloseEvent& event, const std::function<void()>& closed)
{
    if (isBusy()) {
        // Holds the close for the parent window when there is one, else for this window.
        holdCloseUntilLoopEnds(window.parentWidget() ? window.parentWidget() : &window);
        event.ignore();
        return;
    }
    if (!mayClose()) {
        event.ignore();
        return;
    }
    closed();
    event.accept();
}
EditorHost::~EditorHost() = default;
