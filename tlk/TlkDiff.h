#pragma once

#include "TlkTable.h"

#include <cstdint>
#include <optional>
#include <vector>

// The fields of a talk table entry that a diff compares.
enum TlkField : unsigned {
    TlkTextField = 1,
    TlkSoundField = 2,
    TlkDurationField = 4,
};

// How talk table B differs from A, entry by entry by StrRef: the entries of
// both whose text, sound reference or duration (by its stored bits) differ,
// and the entries one has past the other's end (added when B is longer,
// removed when it is shorter).
struct TlkDiff {
    struct Change {
        std::uint32_t strRef = 0;
        unsigned fields = 0; // TlkField bits
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> changed; // by StrRef
    std::uint32_t countA = 0;
    std::uint32_t countB = 0;

    bool same() const { return changed.empty() && countA == countB; }
};

// The bits of an entry's duration as the writer stores them; a duration
// typed in the editor counts by the number its text stands for (with
// decimalSeparator), one that is not a number by no bits. Nothing when the
// entry has no duration.
std::optional<std::uint32_t> durationBits(const TlkTable& doc, std::uint32_t i, char decimalSeparator = '.');

// The fields in which entry i of a differs from entry j of b.
unsigned differentFields(const TlkTable& a, std::uint32_t i, const TlkTable& b, std::uint32_t j);
unsigned differentFields(const TlkFile& a, std::uint32_t i, const TlkFile& b, std::uint32_t j);

TlkDiff diffTlk(const TlkTable& a, const TlkTable& b);
// The same for two files as read, straight from their bytes.
TlkDiff diffTlk(const TlkFile& a, const TlkFile& b);
