#pragma once

#include "ContentDigest.h"
#include "FileStamp.h"
#include "TlkTable.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class TlkFile;

// What the file at a talk table document's path holds, as the document
// last read or wrote it: entry i of the file is entry i of the table as it
// stood then. A recovery file names the entries that are still as in the
// file and holds only the rest, so a table of 1.6 GB is journalled in the
// size of its edits. Shared between a document and the snapshots taken of
// it; nothing in it changes once made but the digest, made once.
class TlkDiskBase {
public:
    // A file just read: the table is its entries.
    TlkDiskBase(std::shared_ptr<const TlkFile> file, std::optional<FileStamp> stamp);
    // A table just written, with the digest its writing made.
    TlkDiskBase(const TlkTable& table, std::optional<FileStamp> stamp, ContentDigest digest);

    const std::optional<FileStamp>& stamp() const { return stamp_; }
    std::uint32_t count() const { return count_; }
    const std::vector<TlkTable::Run>& runs() const { return runs_; }
    // Entries the table held a record for then: the file's entry is that
    // record, no file's entry.
    const std::vector<std::uint32_t>& edited() const { return edited_; }
    // The file's digest. For a file read it is made from the entries read
    // the first time it is asked for (a tenth of a second for 1.6 GB), on
    // whichever thread asks.
    ContentDigest digest() const;

private:
    std::uint32_t count_ = 0;
    std::vector<TlkTable::Run> runs_;
    std::vector<std::uint32_t> edited_;
    std::optional<FileStamp> stamp_;
    std::shared_ptr<const TlkFile> read_;
    mutable std::once_flag digestMade_;
    mutable ContentDigest digest_;
};
