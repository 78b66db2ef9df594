#pragma once

#include <QString>

#include <string_view>

// A text of the program's own, kept as UTF-8 in a texts header.
inline QString uiText(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}
