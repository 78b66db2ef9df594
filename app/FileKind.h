#pragma once

#include <string>

// What a file handed to the program is, and so which editor opens it.
enum class FileKind { Unknown, TalkTable, TwoDa };

// By the first bytes: "TLK V3.0" (or "TLK", a tab, "V3.0") a talk table,
// "2DA" a 2DA table. A file that starts otherwise, or cannot be read, goes
// by its extension, ".tlk" or ".2da" in any case.
FileKind fileKindOf(const std::string& path);
