/*
 * A disk base made from a file read holds one run covering all the file's entries, and makes its
 * digest lazily. One made from a table written copies that table's runs and edited entries, and
 * takes the digest its writing made.
 */
#include "TlkDiskBase.h"

#include "TlkDigest.h"
#include "TlkFile.h"

TlkDiskBase::TlkDiskBase(std::shared_ptr<const TlkFile> file, std::optional<FileStamp> stamp)
    : count_(file->count()), stamp_(stamp), read_(std::move(file))
{
    // An empty file gets no run at all.
    if (count_ > 0) runs_.push_back({0, count_, read_, 0});
}

TlkDiskBase::TlkDiskBase(const TlkTable& table, std::optional<FileStamp> stamp, ContentDigest digest)
    : count_(table.count()), runs_(table.runs()), edited_(table.editedEntries()), stamp_(stamp)
{
    // Fills the once-flag here, so digest() never reads read_, which is null for a table written.
    std::call_once(digestMade_, [&] { digest_ = digest; });
}

ContentDigest TlkDiskBase::digest() const
{
    std::call_once(digestMade_, [this] { digest_ = digestOf(*read_); });
    return digest_;
}
