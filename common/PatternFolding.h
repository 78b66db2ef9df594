#pragma once

#include <string>
#include <string_view>

class CodePage;

// A regular expression (RE2's syntax, UTF-8, one that compiles) rewritten for
// the text a search runs it on: the bytes decoded through the code page, each
// byte one character, and with foldCase the bytes first lowered by
// CodePage::toLower.
//
// With foldCase every literal character becomes its lower case by the code
// page, and every character class the set of lower cases of its members (a
// negated class: every character whose lower case is no member's), written
// out over the 256 characters a text can hold. The expression then matches
// case-insensitively exactly as the literal search does. RE2's own
// case-insensitive mode folds by Unicode instead and disagrees with the code
// pages' letters: measured over every pair of bytes, it takes the final sigma
// for sigma and the micro sign for mu in cp1253, and misses the dotted capital
// I of cp1254, which the code page lowers to "i".
//
// Either way \C (one byte of the UTF-8) becomes one character, so that a
// match never ends inside a character.
std::string rewritePattern(std::string_view pattern, const CodePage& page, bool foldCase);
