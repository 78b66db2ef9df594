/*
 * Finds why a save to a path would be refused, checking the mount, then the file, then its folder,
 * and words each reason.
 */
#include "WriteAccess.h"

#include "CommonTexts.h"
#include "TextFormat.h"

#include <cerrno>
#include <sys/statvfs.h>
#include <unistd.h>

WriteRefusal writeRefusal(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // Examples: "a.tlk" gives ".", "/a.tlk" gives "/", and "/x/a.tlk" gives "/x".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY)) return WriteRefusal::FileSystem;
    // access() asks as the user the program runs as, the file system's own
    // rules included (a sysctl file refuses even the superuser).
    if (::access(path.c_str(), W_OK) != 0 && errno != ENOENT)
        return errno == EROFS ? WriteRefusal::FileSystem : WriteRefusal::File;
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return errno == EROFS ? WriteRefusal::FileSystem : WriteRefusal::Folder;
    return WriteRefusal::None;
}

std::string writeRefusalText(WriteRefusal refusal, const std::string& path)
{
    using namespace common::text;
    switch (refusal) {
    case WriteRefusal::File: return fillIn(kFileReadOnlyText, {path});
    case WriteRefusal::Folder: return fillIn(kFolderReadOnlyText, {path});
    case WriteRefusal::FileSystem: return fillIn(kFileSystemReadOnlyText, {path});
    case WriteRefusal::None: break;
    }
    return {};
}
