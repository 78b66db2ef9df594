#pragma once

#include <string_view>

// The main frame's texts, in UTF-8.

inline constexpr std::string_view kCodePageMenuCaption = "&Кодировка";
