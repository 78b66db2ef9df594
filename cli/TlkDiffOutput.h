#pragma once

#include "DiffStyle.h"
#include "TlkFile.h"

#include <string>

class JsonOutput;
struct TlkDiff;

// The diff of talk tables A and B, one line per changed field (StrRef,
// field, both texts), then one per entry added or removed at the end.
std::string tlkDiffText(const TlkFile& a, const TlkFile& b, const TlkDiff& diff, const DiffStyle& style);

// The same as a JSON array of change objects (see the program's help).
void writeTlkDiffJson(const TlkFile& a, const TlkFile& b, const TlkDiff& diff, JsonOutput& out);

// An entry's duration as the editor shows it ("." as separator); empty when
// it has none.
std::string durationText(const TlkFile& file, std::uint32_t i);
