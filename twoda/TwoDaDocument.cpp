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
    PartNotRead part;
    // The stamp before the read: a change while it reads counts as one
    // after it.
    const std::optional<FileStamp> stamp = FileStamp::of(path);
    Read2da(
        path, sheet,
        [&](const TwoDaLeftOut& piece) {
            if (piece.kind == TwoDaLeftOut::Kind::AfterNul)
                part.afterNul = true;
            else
                ++part.lines;
            if (onLeftOut) onLeftOut(piece);
        },
        onProgress);
    sheet_ = std::move(sheet);
    path_ = path;
    part.path = path;
    partNotRead_ = part;
    diskStamp_ = stamp;
    history_.clear();
}

void TwoDaDocument::write(const std::string& path, const TwoDaProgress& onProgress)
{
    Write2da(sheet_, path, onProgress);
    path_ = path;
    diskStamp_ = FileStamp::of(path);
    history_.markSaved();
}

void TwoDaDocument::restore(Sheet sheet, std::string path, PartNotRead partNotRead)
{
    sheet_ = std::move(sheet);
    diskStamp_ = path.empty() ? std::nullopt : FileStamp::of(path);
    path_ = std::move(path);
    partNotRead_ = std::move(partNotRead);
    history_.clear();
    history_.markModified();
}
