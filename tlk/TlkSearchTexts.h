#pragma once

#include <string_view>

// What find and replace say of a talk table, in UTF-8.
namespace tlk::text {

// A replacement refused for an entry: %1 its StrRef, %2 why.
inline constexpr std::string_view kEntryTextRefusedText = "The text of StrRef %1 %2.";
inline constexpr std::string_view kEntrySoundRefusedText = "The sound reference of StrRef %1 %2.";
// Why a sound reference is refused: %1 its length in bytes.
inline constexpr std::string_view kSoundTooLongText = "would be %1 bytes long; a sound reference holds at most 16";
inline constexpr std::string_view kZeroInSoundText = "would hold a zero character, which would end the sound reference";
// A search stopped at an entry: %1 its StrRef, %2 why.
inline constexpr std::string_view kSearchStoppedAtEntryText = "The search stopped at StrRef %1: %2.";

} // namespace tlk::text
