#pragma once

#include <string_view>

// The main frame's texts, in UTF-8.

inline constexpr std::string_view kCodePageMenuCaption = "&Кодировка";
inline constexpr std::string_view kErrorCaption = "Ошибка";
// Followed by the files, one a line.
inline constexpr std::string_view kTalkTablesNotOpenedText = "Редактор tlk-файлов держит один файл. Не открыты:\n";
inline constexpr std::string_view kUnknownFilesText = "Это не tlk- и не 2da-файлы, они не открыты:\n";
