#pragma once

#include "EditorDocument.h"
#include "RecoveryFile.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QCloseEvent;
class SheetsEnd;
class TalkTableEnd;
class QWidget;

// What the frame asks of each editor window it holds, whatever its kind.
class ChildEditor {
public:
    virtual ~ChildEditor();
    // A long loop is running; the editor may not close now.
    virtual bool isBusy() const = 0;
    // A close asked for during a long loop: target is closed once it ends.
    virtual void holdCloseUntilLoopEnds(QWidget* target) = 0;
    // Asked when the frame closes: may the editor go? It asks its questions
    // about unsaved work here; false keeps the whole program open.
    virtual bool mayClose() = 0;

    // The close of the editor's window, as every editor handles it: held
    // while a long loop runs, then refused unless mayClose(); when it goes,
    // closed runs first.
    void handleClose(QWidget& window, QCloseEvent& event, const std::function<void()>& closed);
    // The frame's code page changed: cells, boxes and searches use it from
    // now on. The documents' bytes stay as they are.
    virtual void codePageChanged() = 0;
    // Files for this editor, named on the command line or dropped on the
    // frame: each opened as the editor's Open opens a file once its dialog
    // is answered; those that cannot be opened are told together.
    virtual void openFiles(const QStringList& paths) = 0;

    // The documents the editor holds, in its order.
    virtual std::vector<EditorDocument> documents() = 0;
    // Opens the document of a recovery file of the editor's kind as a
    // modified document under its own path (file names the recovery file in
    // messages); its serial, or nothing when the user kept the document the
    // editor held instead. Throws RecoveryError (or the file layer's
    // errors) when it cannot be put back; the editor is then as it was.
    virtual std::optional<std::uint64_t> openRestored(RecoveryContents contents, const std::string& file) = 0;
    // The editor's end of the links between 2DA cells and talk table
    // entries (see StrRefLinks), if it is one.
    virtual TalkTableEnd* talkTableEnd() { return nullptr; }
    virtual SheetsEnd* sheetsEnd() { return nullptr; }
};
