#pragma once

#include "EditSession.h"
#include "FileStamp.h"
#include "Sheet.h"
#include "SheetStep.h"
#include "TwoDaProgress.h"
#include "TwoDaReadNotes.h"
#include "TwoDaReader.h"

#include <cstddef>
#include <memory>
#include <string>

// One 2DA file being edited, with or without a window: its sheet, the file
// it belongs to, its history with the modified mark, and what the reading
// noted of the file (the part it left out among it). Observers of changes() hear of the sheet's changes
// and of the modified mark (DocumentChange::Modified).
class TwoDaDocument {
public:
    // What the reading left out of the file: lines that did not fit, and
    // whether the text after a NUL byte.
    struct PartNotRead {
        std::size_t lines = 0;
        bool afterNul = false;
        std::string path; // the file that still holds it
        bool any() const { return lines > 0 || afterNul; }
    };

    // A new sheet: one empty cell, no file, unmodified.
    TwoDaDocument();
    TwoDaDocument(const TwoDaDocument&) = delete;
    TwoDaDocument& operator=(const TwoDaDocument&) = delete;

    Sheet& sheet() { return sheet_; }
    const Sheet& sheet() const { return sheet_; }
    ChangeNotifier& changes() { return sheet_.changes(); }

    // The file's path as the system takes it; empty for a new sheet.
    const std::string& path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }

    // Reads the file at path into the document, as Read2da does (it tells
    // onLeftOut of each piece it leaves out); the history starts afresh.
    // Throws FileError (or the reader's error) leaving the document as it was.
    void read(const std::string& path, const TwoDaLineError& onLeftOut = {}, const TwoDaProgress& onProgress = {});
    // Writes the sheet to path as Write2da does; on success the document
    // belongs to path, is unmodified and the save point is here, and its
    // observers hear of the modified mark even when it was clear already.
    // Throws TwoDaWriteError leaving the document (and its mark) as it was.
    void write(const std::string& path, const TwoDaProgress& onProgress = {});

    // The stamp of the file as the document last read or wrote it (none
    // for a new sheet): what tells another program's change of the file
    // from the document's own save.
    const std::optional<FileStamp>& diskStamp() const { return diskStamp_; }
    // A sheet put back from a recovery file becomes the document, modified,
    // with a fresh history; it belongs to path, whose file is as it is now,
    // and notes are the read's notes of the file at notesPath.
    void restore(Sheet sheet, std::string path, TwoDaReadNotes notes, std::string notesPath);

    // Taken from the read's notes, which stay with the file read until a
    // save replaces it.
    PartNotRead partNotRead() const;
    // The part not read is gone from the file (the user agreed to write over it).
    void forgetPartNotRead() { notes_.leftOut.clear(); }
    // What the read of the document's file noted that only its bytes show
    // (see TwoDaReadNotes), for the lint of the document as edited; nullptr
    // for a new sheet, and once the document was written to its file or
    // belongs to another one.
    const TwoDaReadNotes* readNotes() const;

    EditSession<Sheet>& history() { return history_; }
    const EditSession<Sheet>& history() const { return history_; }
    bool modified() const { return history_.modified(); }
    void markModified() { history_.markModified(); }
    // A step the sheet has just been changed by.
    void record(std::unique_ptr<SheetStep> step) { history_.record(std::move(step)); }
    void undo() { history_.undo(sheet_); }
    void redo() { history_.redo(sheet_); }

private:
    // A recovery file keeps the read's notes as they are.
    friend class TwoDaRecoverySnapshot;
    Sheet sheet_;
    std::string path_;
    // The notes of the file at notesPath_; a write to that file empties them.
    TwoDaReadNotes notes_;
    std::string notesPath_;
    std::optional<FileStamp> diskStamp_;
    EditSession<Sheet> history_;
};
