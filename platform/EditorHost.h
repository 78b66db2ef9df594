#pragma once

#include "CodePageChoice.h"

#include <QString>
#include <QStringList>

class Dialogs;
class StrRefLinks;

// The two kinds of editor the frame holds, one window of each at a time.
enum class EditorKind { Tlk, TwoDa };

// What an editor window needs of the frame that holds it: the dialogs, its
// kind's initial folder, the code page, and telling the frame that it goes.
class EditorHost : public CodePageChoice {
public:
    virtual ~EditorHost();
    virtual Dialogs& dialogs() const = 0;
    // The folder the kind's file dialogs start in, ending in "/" (or empty).
    virtual QString initialFolder(EditorKind kind) const = 0;
    // Keeps folder for the kind and writes it at once to the settings file;
    // a write that fails is shown by the frame, and the folder is kept for
    // the session all the same.
    virtual void storeInitialFolder(EditorKind kind, const QString& folder) = 0;
    // The editor's window is going: its action becomes available again.
    virtual void editorClosed(EditorKind kind) = 0;
    // The frame's wait cursor and status text while an editor frees a
    // large document.
    virtual void setWaitCursor(bool wait) = 0;
    virtual void showStatus(const QString& text) = 0;
    // The kind's recent files, newest first.
    virtual QStringList recentFiles(EditorKind kind) const = 0;
    // A file of the kind was opened or saved: the newest of the kind's
    // recent files and of the desktop's. A list that cannot be written is
    // left as it is.
    virtual void noteRecentFile(EditorKind kind, const QString& path) = 0;
    virtual void forgetRecentFile(EditorKind kind, const QString& path) = 0;
    // The links between 2DA cells and talk table entries, which lead from
    // one editor to the other through the frame.
    virtual StrRefLinks& strRefLinks() = 0;
    // codePage(): the code page the editors show, take and find texts
    // through. When it changes, the frame tells each editor
    // (ChildEditor::codePageChanged).
};
