#pragma once

#include <string_view>

// What find and replace say to the user, in UTF-8, for both editors and the
// command-line program.
namespace search::text {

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

} // namespace search::text
