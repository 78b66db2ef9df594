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

// Find and replace, for both editors and the command-line program.

// A regular expression that does not compile: %1 the engine's reason.
inline constexpr std::string_view kPatternRefusedText = "The regular expression cannot be used: %1.";
// A replacement naming a group the expression lacks: %1 the group's number,
// %2 how many groups the expression has.
inline constexpr std::string_view kMissingGroupText =
    "The replacement names group \\%1, but the regular expression has %2 groups.";
// What a replaced text would hold that the code page cannot: %1 the
// character, %2 its code, %3 the code page. Said after the place the text is
// for ("The text for the cell in column 2, row 5 holds ...").
inline constexpr std::string_view kUnholdableCharacterText = "holds the character \"%1\" (U+%2), which %3 cannot hold";

// Matching in one text stopped: a regular expression that keeps finding
// empty or far-reaching matches can take time that grows with the square of
// a long text's length.
inline constexpr std::string_view kRegexTooSlowText = "the regular expression took over half a second on its text";

// Recovery files that cannot be used: %1 the recovery file (%2 the system's
// reason where there is one).
inline constexpr std::string_view kRecoveryUnreadableText = "The recovery file \"%1\" cannot be read: %2.";
inline constexpr std::string_view kRecoveryForeignText = "\"%1\" is not a recovery file of this program.";
inline constexpr std::string_view kRecoveryDamagedText =
    "The recovery file \"%1\" is incomplete or damaged (its writing was cut short).";
inline constexpr std::string_view kRecoveryNewerText =
    "The recovery file \"%1\" was written by a newer version of this program.";
inline constexpr std::string_view kNotEnoughMemoryText = "there is not enough memory";

// Why a file cannot be saved where it is: %1 the file.
inline constexpr std::string_view kFileReadOnlyText = "The file \"%1\" is read-only.";
inline constexpr std::string_view kFolderReadOnlyText =
    "The folder of \"%1\" is read-only, and a save writes a new file beside the old one before it replaces it.";
inline constexpr std::string_view kFileSystemReadOnlyText = "The file \"%1\" lies on a read-only file system.";

} // namespace common::text
