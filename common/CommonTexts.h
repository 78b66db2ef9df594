#pragma once

#include <string_view>

namespace common::text {

// The shared core's texts, in UTF-8.

// The code pages' names as a menu lists them.

inline constexpr std::string_view kThaiCodePageText = "Thai (Windows-874)";
inline constexpr std::string_view kCentralEuropeanCodePageText = "Central European (Windows-1250)";
inline constexpr std::string_view kCyrillicCodePageText = "Cyrillic (Windows-1251)";
inline constexpr std::string_view kWesternCodePageText = "Western European (Windows-1252)";
inline constexpr std::string_view kGreekCodePageText = "Greek (Windows-1253)";
inline constexpr std::string_view kTurkishCodePageText = "Turkish (Windows-1254)";
inline constexpr std::string_view kHebrewCodePageText = "Hebrew (Windows-1255)";
inline constexpr std::string_view kArabicCodePageText = "Arabic (Windows-1256)";
inline constexpr std::string_view kBalticCodePageText = "Baltic (Windows-1257)";
inline constexpr std::string_view kVietnameseCodePageText = "Vietnamese (Windows-1258)";

// The file layer's failures: the path (and, where it says so, the system's
// reason) follows.
inline constexpr std::string_view kCannotOpenFileText = "Cannot open file ";
inline constexpr std::string_view kCannotReadFileText = "Cannot read file";
inline constexpr std::string_view kUnexpectedEndText = "Unexpected end of file ";
inline constexpr std::string_view kCannotCreateFileText = "Cannot create file";
inline constexpr std::string_view kCannotWriteFileText = "Cannot write file";
inline constexpr std::string_view kCannotReplaceFileText = "Cannot replace file";

} // namespace common::text
