#pragma once

#include <string>

// Why a save to path would fail before a byte of it is written: the file
// may not be written, its folder may not (a save writes a temporary file
// beside the file and renames it over), or the file system is mounted
// read-only. None when a save may go ahead (it can still fail later, a full
// disk say).
enum class WriteRefusal { None, File, Folder, FileSystem };

WriteRefusal writeRefusal(const std::string& path);

// The sentence that says why, naming the file; empty for None.
std::string writeRefusalText(WriteRefusal refusal, const std::string& path);
