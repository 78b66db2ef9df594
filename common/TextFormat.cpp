/*
 * Fills %1 to %9 in one pass, copying every other character as it is.
 */
#include "TextFormat.h"

std::string fillIn(std::string_view text, std::initializer_list<std::string_view> args)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // With one argument, "%2" gives n = 1, which is not below 1, so it stays unchanged.
        const std::size_t n = std::size_t(next - '1');
        if (text[i] == '%' && next >= '1' && next <= '9' && n < args.size()) {
            out += *(args.begin() + n);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
