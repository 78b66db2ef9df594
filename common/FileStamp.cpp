/*
 * Fills a FileStamp from stat, giving nothing for a missing path or a directory.
 */
#include "FileStamp.h"

#include <sys/stat.h>

std::optional<FileStamp> FileStamp::of(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
    FileStamp stamp;
    stamp.device = std::uint64_t(st.st_dev);
    stamp.inode = std::uint64_t(st.st_ino);
    stamp.size = std::uint64_t(st.st_size);
    // Seconds 2 and nanoseconds 5 give 2000000005.
    stamp.modifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}
