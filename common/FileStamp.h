#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the file system says of a file without reading it: which file it is
// (device and inode, so a file renamed over it counts as another), its size
// and the time it was last written. A document keeps the stamp of the file
// as it read or wrote it, to tell a change made by another program from its
// own save.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0; // since the epoch
    bool operator==(const FileStamp&) const = default;

    // Nothing when there is no such file (or it cannot be looked at).
    static std::optional<FileStamp> of(const std::string& path);
};
