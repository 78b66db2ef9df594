#pragma once

#include "Bytes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile;

// The 2DA columns marked as holding StrRefs, as the settings file keeps
// them: a section of their own, one key per column name, "1" for a marked
// name and "0" for one unmarked since. Keys match without regard to the case
// of ASCII letters, as column names do.

// The marked names, in the file's order.
std::vector<Bytes> readStrRefColumnNames(const IniFile& settings);
// Writes the name's mark at once. Throws IniWriteError.
void writeStrRefColumn(IniFile& settings, BytesView name, bool holds);

// A name as a key: its bytes, those a key cannot hold as they are (blanks,
// controls, bytes from 0x80 on, which mean different letters in different
// code pages, and '%', '=', '[', ']', ';', '#') written as %XX.
std::string strRefColumnKey(BytesView name);
// The name of a key; nothing for a key that no name gives.
std::optional<Bytes> strRefColumnName(std::string_view key);
