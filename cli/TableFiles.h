#pragma once

#include "FileKind.h"
#include "Sheet.h"
#include "TlkFile.h"

#include <memory>
#include <string>
#include <vector>

// The tables a diff or a merge compares, read whole or not at all.

// The one kind of the files: each by its first bytes, else its extension,
// else (for git's temporary files, which have none) the extension of hint.
// An empty file takes the others' kind. Throws CliError when a file is of
// no known kind or the files are of two kinds.
FileKind tableKindOf(const std::vector<std::string>& paths, const std::string& hint = {});

// The sheet of a 2DA file; an empty file is an empty sheet. Throws CliError
// naming the file and what would be left out when the reader cannot take
// the file whole (a line that does not fit, the text after a NUL byte).
Sheet readWholeSheet(const std::string& path);

// The talk table of a file; an empty file is a table of no entries. Throws
// as ReadTlk does.
std::shared_ptr<const TlkFile> readWholeTlk(const std::string& path);
