#pragma once

#include "EditSession.h"
#include "TlkDiskBase.h"
#include "TlkFile.h"
#include "TlkStep.h"
#include "TlkTable.h"
#include "TlkWriter.h"

#include <memory>
#include <string>

// The talk table being edited, with or without a window: its entries, the
// file it belongs to, its history with the modified mark. Observers of
// changes() hear of the entries' changes and of the modified mark
// (DocumentChange::Modified).
class TlkDocument {
public:
    // The fresh table, named newPath.
    explicit TlkDocument(std::string newPath = {});
    TlkDocument(const TlkDocument&) = delete;
    TlkDocument& operator=(const TlkDocument&) = delete;

    TlkTable& table() { return table_; }
    const TlkTable& table() const { return table_; }
    ChangeNotifier& changes() { return table_.changes(); }

    // The file's path as the system takes it.
    const std::string& path() const { return path_; }
    // A file has been opened into the document (since it was made).
    bool openedFromFile() const { return openedFromFile_; }
    // The path is a file the user chose, opened or saved to, not the name
    // the fresh table was given.
    bool pathChosen() const { return pathChosen_; }

    // Back to the fresh table (one blank entry) named newPath, a fresh
    // history, unmodified. Whether a file was ever opened is kept.
    void reset(std::string newPath);
    // The file at path, read as ReadTlk reads it, becomes the document, with
    // a fresh history, unmodified. Throws (FileError, TlkFormatError) leaving
    // the document as it was.
    void read(const std::string& path, const TlkReadPoints& points = {});
    // Writes the table to path as WriteTlk does; on success the document
    // belongs to path, is unmodified and the save point is here. Throws
    // leaving the document (and its mark) as it was.
    void write(const std::string& path, char decimalSeparator, const TlkWritePoints& points = {});

    // What the file at path() holds, as the document last read or wrote
    // it; nullptr for a table never read or written.
    const std::shared_ptr<const TlkDiskBase>& diskBase() const { return diskBase_; }
    // The stamp of the file as the document last read or wrote it.
    std::optional<FileStamp> diskStamp() const { return diskBase_ ? diskBase_->stamp() : std::nullopt; }
    // A table put back from a recovery file becomes the document, modified,
    // with a fresh history; base: what the file at path holds now, when
    // the table was put back on it.
    void restore(TlkTable table, std::string path, bool openedFromFile, bool pathChosen,
                 std::shared_ptr<const TlkDiskBase> base);

    EditSession<TlkTable>& history() { return history_; }
    const EditSession<TlkTable>& history() const { return history_; }
    bool modified() const { return history_.modified(); }
    // A step the table has just been changed by.
    void record(std::unique_ptr<TlkStep> step) { history_.record(std::move(step)); }
    void undo() { history_.undo(table_); }
    void redo() { history_.redo(table_); }

private:
    TlkTable table_;
    std::string path_;
    bool openedFromFile_ = false;
    bool pathChosen_ = false;
    std::shared_ptr<const TlkDiskBase> diskBase_;
    EditSession<TlkTable> history_;
};
