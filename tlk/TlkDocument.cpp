/*
 * Keeps the table, its path, its disk base and its history together. Read, write and restore each
 * replace them as a set. The history's change hook tells the table's observers that the modified
 * mark changed.
 */
#include "TlkDocument.h"

TlkDocument::TlkDocument(std::string newPath)
    : path_(std::move(newPath))
{
    history_.onChanged = [this] { table_.changes().notify(DocumentChange::Modified); };
}

void TlkDocument::reset(std::string newPath)
{
    // openedFromFile_ is left as it was, so a reset does not forget that a file was once opened.
    table_.reset();
    path_ = std::move(newPath);
    pathChosen_ = false;
    diskBase_.reset();
    history_.clear();
}

void TlkDocument::read(const std::string& path, const TlkReadPoints& points)
{
    // The stamp before the read: a change while it reads counts as one
    // after it.
    const std::optional<FileStamp> stamp = FileStamp::of(path);
    // ReadTlk runs before any member changes, so a throw leaves the whole document as it was.
    std::shared_ptr<const TlkFile> file = ReadTlk(path, points);
    diskBase_ = std::make_shared<TlkDiskBase>(file, stamp);
    table_.assign(std::move(file));
    path_ = path;
    openedFromFile_ = true;
    pathChosen_ = true;
    history_.clear();
}

void TlkDocument::write(const std::string& path, char decimalSeparator, const TlkWritePoints& points)
{
    ContentDigest digest;
    // WriteTlk runs first and fills digest, so a failed write changes neither the disk base, the
    // path nor the save point.
    WriteTlk(table_, path, decimalSeparator, points, &digest);
    // The stamp is taken after the write, so it describes the file just written.
    diskBase_ = std::make_shared<TlkDiskBase>(table_, FileStamp::of(path), digest);
    path_ = path;
    pathChosen_ = true;
    history_.markSaved();
}

void TlkDocument::restore(TlkTable table, std::string path, bool openedFromFile, bool pathChosen,
                          std::shared_ptr<const TlkDiskBase> base)
{
    {
        // The batch groups the notifications, and Counts tells observers that the number of
        // entries may differ from before.
        ChangeNotifier::Batch batch(table_.changes());
        table_ = std::move(table); // the observers stay with the document's table
        table_.changes().notify(DocumentChange::Counts);
    }
    path_ = std::move(path);
    openedFromFile_ = openedFromFile;
    pathChosen_ = pathChosen;
    diskBase_ = std::move(base);
    history_.clear();
    // The history is cleared first and then marked modified, so the restored table counts as
    // unsaved.
    history_.markModified();
}
