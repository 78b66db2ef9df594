#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// A text of a texts header with each mark %1 .. %9 replaced by that value
// (in one pass, so a value holding "%2" stays as it is); a mark with no value
// stays.
inline std::string fillText(std::string_view format, std::initializer_list<std::string_view> values)
{
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        const std::size_t mark = std::size_t(next - '1');
        if (format[i] == '%' && next >= '1' && next <= '9' && mark < values.size()) {
            out += values.begin()[mark];
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}
