/*
 * Works out the one table kind shared by a diff's or merge's files and reads those files whole. An
 * empty file, or git's /dev/null, never sets the kind, so it takes the kind of the others, or the
 * hint's when every file is empty. It is read as an empty sheet or an empty talk table rather than
 * opened. A 2DA file the reader cannot take whole is refused with CliError, so a diff or merge
 * never works on part of it.
 */
#include "TableFiles.h"

#include "CliError.h"
#include "TwoDaReader.h"

#include <filesystem>
#include <system_error>

namespace {

// git hands /dev/null for the side of a file that does not exist.
bool isEmptyFile(const std::string& path)
{
    if (path == "/dev/null") return true;
    std::error_code error;
    // file_size is asked only once is_regular_file holds. A path that is missing, is not a regular
    // file, or whose size cannot be read counts as not empty and is left to the readers.
    return std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0 && !error;
}

const char* kindName(FileKind kind)
{
    return kind == FileKind::TalkTable ? "a talk table" : "a 2DA file";
}

} // namespace

FileKind tableKindOf(const std::vector<std::string>& paths, const std::string& hint)
{
    FileKind found = FileKind::Unknown;
    std::string foundPath;
    for (const std::string& path : paths) {
        if (isEmptyFile(path)) continue;
        FileKind kind = fileKindOf(path);
        // The file's own bytes and extension come first, and the hint is tried only when they give
        // nothing, as for git's temporary files.
        if (kind == FileKind::Unknown && !hint.empty()) kind = fileKindOf(hint);
        if (kind == FileKind::Unknown)
            throw CliError(path + ": neither a talk table nor a 2DA file (known by the first bytes \"TLK V3.0\" or "
                                  "\"2DA\", or the extension .tlk or .2da)");
        // The first non-empty file fixes the kind. Each later file must match it, and the message
        // names both files.
        if (found != FileKind::Unknown && kind != found)
            throw CliError(path + " is " + kindName(kind) + " but " + foundPath + " is " + kindName(found) +
                           ": only tables of one kind are compared");
        found = kind;
        foundPath = path;
    }
    // Reached with Unknown only when every path was empty or none was given. Then the hint alone
    // decides, and an empty hint ends in the error below.
    if (found == FileKind::Unknown && !hint.empty()) found = fileKindOf(hint);
    if (found == FileKind::Unknown) throw CliError("the files are all empty: there is no table to compare");
    return found;
}

Sheet readWholeSheet(const std::string& path)
{
    Sheet sheet;
    if (isEmptyFile(path)) return sheet;
    // Read2daWhole gives back what it would leave out, or nothing when it read the whole file.
    if (const std::optional<TwoDaLeftOut> leftOut = Read2daWhole(path, sheet))
        throw CliError(path + ": cannot be read whole (" + leftOut->description() +
                       "); a diff or merge never works on part of a file");
    return sheet;
}

std::shared_ptr<const TlkFile> readWholeTlk(const std::string& path)
{
    if (isEmptyFile(path)) return std::make_shared<TlkFile>();
    return ReadTlk(path);
}
