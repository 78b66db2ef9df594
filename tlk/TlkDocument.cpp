#include "TlkDocument.h"

TlkDocument::TlkDocument(std::string newPath)
    : path_(std::move(newPath))
{
    history_.onChanged = [this] { table_.changes().notify(DocumentChange::Modified); };
}

void TlkDocument::reset(std::string newPath)
{
    table_.reset();
    path_ = std::move(newPath);
    pathChosen_ = false;
    history_.clear();
}

void TlkDocument::read(const std::string& path, const TlkReadPoints& points)
{
    std::shared_ptr<const TlkFile> file = ReadTlk(path, points);
    table_.assign(std::move(file));
    path_ = path;
    openedFromFile_ = true;
    pathChosen_ = true;
    history_.clear();
}

void TlkDocument::write(const std::string& path, char decimalSeparator, const TlkWritePoints& points)
{
    WriteTlk(table_, path, decimalSeparator, points);
    path_ = path;
    pathChosen_ = true;
    history_.markSaved();
}
