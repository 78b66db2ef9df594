#pragma once

#include <string>
#include <string_view>

class CodePage;

// How a text diff is printed: the code page of the tables' texts, and
// whether changes are coloured (ANSI escapes: red for what went, green for
// what came, cyan for places and renumbering).
struct DiffStyle {
    const CodePage& page;
    bool color = false;

    std::string old(std::string_view text) const { return paint("31", text); }
    std::string now(std::string_view text) const { return paint("32", text); }
    std::string place(std::string_view text) const { return paint("36", text); }
    std::string head(std::string_view text) const { return paint("1", text); }

private:
    std::string paint(const char* code, std::string_view text) const
    {
        if (!color) return std::string(text);
        return "\x1b[" + std::string(code) + "m" + std::string(text) + "\x1b[0m";
    }
};
