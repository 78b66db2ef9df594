#pragma once

#include <cstddef>
#include <string>

class Sheet;

// What the reader left out of a 2DA file.
struct LeftOut {
    std::size_t lines = 0;
    bool afterNul = false;
    explicit operator bool() const { return lines > 0 || afterNul; }
};

// Reads a 2DA file as the editor does; each line the reader leaves out, and
// the text after a NUL byte, is reported on standard error. Throws as
// Read2da does.
LeftOut read2da(const std::string& path, Sheet& sheet);
