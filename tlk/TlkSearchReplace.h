#pragma once

#include "Bytes.h"
#include "SearchPump.h"

#include <cstdint>
#include <optional>
#include <vector>

class TextMatcher;
class TextReplacement;
class TlkTable;

// Find and replace over a talk table's entries, without a window; beside the
// editor's Find (TlkSearch), whose rules stay as they are. An entry matches
// when the field searched holds a match of the matcher (see TextMatcher):
// blank fields never do, so blank entries are never found nor changed.
// Every function may throw SearchError naming the entry, before anything
// changes, when a regular expression takes too long on an entry's text.

// The field searched: the text or the sound reference.
enum class TlkField { Text, Sound };

struct TlkHit {
    std::uint32_t strRef = 0;
    // The search passed the last entry and went on from StrRef 0.
    bool wrapped = false;
};

bool entryMatches(const TlkTable& doc, TlkField field, std::uint32_t strRef, const TextMatcher& matcher);

// The first matching entry after from (with no from, from StrRef 0 on). With
// wrap, a search that reaches the last entry goes on from StrRef 0 up to
// from itself. Calls pump after every entry.
std::optional<TlkHit> findInTlk(const TlkTable& doc, TlkField field, const TextMatcher& matcher,
                                std::optional<std::uint32_t> from, bool wrap, const SearchPump& pump = {});

// An entry's new text or sound reference (the field replaced), which the
// caller applies (a Replace All as one step of the table's history).
struct TlkEntryEdit {
    std::uint32_t strRef = 0;
    Bytes value;
    bool operator==(const TlkEntryEdit&) const = default;
};

// The field with every match replaced, or nothing when it does not match or
// would stay the same. Throws SearchError naming the entry when the code page
// cannot hold the replacement, or a sound reference would be longer than 16
// bytes or hold a zero byte.
std::optional<Bytes> replaceInEntry(const TlkTable& doc, TlkField field, std::uint32_t strRef,
                                    const TextReplacement& replacement);

// Every entry replaceInEntry changes, in StrRef order, with its new field;
// nothing is applied. Throws as replaceInEntry does for the first entry
// refused, so that nothing changes.
std::vector<TlkEntryEdit> replaceAllInTlk(const TlkTable& doc, TlkField field, const TextReplacement& replacement,
                                          const SearchPump& pump = {});
