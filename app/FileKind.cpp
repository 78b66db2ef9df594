/*
 * Decides which editor gets a file. The first eight bytes are tried first, and the extension
 * decides only when they name no kind, so a talk table renamed ".2da" still opens as a talk table.
 */
#include "FileKind.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace {

FileKind kindByContents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char head[8] = {};
    in.read(head, sizeof head);
    // gcount is the number of bytes the read got. A short or unopenable file gives a shorter
    // start: "TLK V3.0" needs all eight bytes, and "2DA" needs three.
    const std::string start(head, std::size_t(std::max<std::streamsize>(in.gcount(), 0)));
    if (start == "TLK V3.0" || start == "TLK\tV3.0") return FileKind::TalkTable;
    if (start.compare(0, 3, "2DA") == 0) return FileKind::TwoDa;
    return FileKind::Unknown;
}

FileKind kindByExtension(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder, so "a.d/file" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return FileKind::Unknown;
    std::string ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".tlk") return FileKind::TalkTable;
    if (ext == ".2da") return FileKind::TwoDa;
    return FileKind::Unknown;
}

} // namespace

FileKind fileKindOf(const std::string& path)
{
    const FileKind byContents = kindByContents(path);
    return byContents != FileKind::Unknown ? byContents : kindByExtension(path);
}
