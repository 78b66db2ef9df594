#include "TwoDaDocument.h"

#include "TwoDaWriter.h"

TwoDaDocument::TwoDaDocument()
{
    history_.onChanged = [this] { sheet_.changes().notify(DocumentChange::Modified); };
}

void TwoDaDocument::read(const std::string& path, const TwoDaLineError& onLeftOut, const TwoDaProgress& onProgress)
{
    // Read into a sheet of its own, so that a file that cannot be read
    // changes nothing.
    Sheet sheet;
    TwoDaReadNotes notes;
    // The stamp before the read: a change while it reads counts as one
    // after it.
    const std::optional<FileStamp> stamp = FileStamp::of(path);
    Read2da(path, sheet, onLeftOut, onProgress, &notes);
    sheet_ = std::move(sheet);
    path_ = path;
    notes_ = std::move(notes);
    notesPath_ = path;
    diskStamp_ = stamp;
    history_.clear();
}

void TwoDaDocument::write(const std::string& path, const TwoDaProgress& onProgress)
{
    Write2da(sheet_, path, onProgress);
    path_ = path;
    diskStamp_ = FileStamp::of(path);
    // The file written has none of what the read noted.
    if (path == notesPath_) {
        notes_ = {};
        notesPath_.clear();
    }
    const bool wasModified = history_.modified();
    history_.markSaved();
    // A document written unmodified is told too: its file and notes changed.
    if (!wasModified) sheet_.changes().notify(DocumentChange::Modified);
}

TwoDaDocument::PartNotRead TwoDaDocument::partNotRead() const
{
    PartNotRead part;
    for (const TwoDaLeftOut& piece : notes_.leftOut) {
        if (piece.kind == TwoDaLeftOut::Kind::AfterNul)
            part.afterNul = true;
        else
            ++part.lines;
    }
    if (part.any()) part.path = notesPath_;
    return part;
}

const TwoDaReadNotes* TwoDaDocument::readNotes() const
{
    return !path_.empty() && path_ == notesPath_ ? &notes_ : nullptr;
}

void TwoDaDocument::restore(Sheet sheet, std::string path, TwoDaReadNotes notes, std::string notesPath)
{
    sheet_ = std::move(sheet);
    diskStamp_ = path.empty() ? std::nullopt : FileStamp::of(path);
    path_ = std::move(path);
    notes_ = std::move(notes);
    notesPath_ = std::move(notesPath);
    history_.clear();
    history_.markModified();
}
