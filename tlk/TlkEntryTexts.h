#pragma once

#include <string_view>

// What the talk table core says of an entry's fields, and what find and
// replace say of a talk table, in UTF-8.
namespace tlk::text {

// Why a sound reference cannot be stored: %1 its length in bytes.
inline constexpr std::string_view kSoundTooLongText = "is %1 bytes long; a sound reference holds at most 16";
inline constexpr std::string_view kZeroInSoundText = "holds a zero character, which would end the sound reference";

// A replacement refused for an entry: %1 its StrRef, %2 why.
inline constexpr std::string_view kEntryTextRefusedText = "The new text of StrRef %1 %2.";
inline constexpr std::string_view kEntrySoundRefusedText = "The new sound reference of StrRef %1 %2.";
// A search stopped at an entry: %1 its StrRef, %2 why.
inline constexpr std::string_view kSearchStoppedAtEntryText = "The search stopped at StrRef %1: %2.";

} // namespace tlk::text
