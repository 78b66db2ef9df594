#pragma once

#include "IniFile.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The files of one kind last opened or saved, newest first, at most ten,
// kept in the settings file in a section of their own ("recent files",
// keys such as Tlk1 to Tlk10), so the frame's own keys stay as they are.
// Every change is written at once, the list's keys in one write.
class RecentFiles {
public:
    static constexpr std::size_t kLimit = 10;

    // prefix: the kind's keys ("Tlk", "2da").
    RecentFiles(const IniFile& settings, std::string prefix);

    std::vector<std::string> list() const;
    // path becomes the newest (once only). A path the settings file cannot
    // keep as a value (a line break, blanks at its ends, over 2047 bytes)
    // is left out. Throws IniWriteError.
    void add(const std::string& path);
    // Throws IniWriteError.
    void remove(const std::string& path);

private:
    void store(const std::vector<std::string>& paths);

    const IniFile& settings_;
    std::string prefix_;
};
