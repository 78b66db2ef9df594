/*
 * Compares two talk tables, either as edited or as read from files, over the StrRefs they both
 * have. For every entry that differs it collects a mask of TlkField bits. One template serves both
 * table types. Durations are compared as the stored bits, or as nothing when an entry has no
 * duration.
 */
#include "TlkDiff.h"

#include "NumberText.h"

#include <algorithm>

namespace {

// Without a duration this gives nothing, so an entry that has one differs from an entry that has
// none.
std::optional<std::uint32_t> durationOf(const TlkFile& file, std::uint32_t i)
{
    if (!file.hasDuration(i)) return std::nullopt;
    return file.durationBits(i);
}

template <typename Table>
unsigned fieldsApart(const Table& a, std::uint32_t i, const Table& b, std::uint32_t j)
{
    unsigned fields = 0;
    if (a.text(i) != b.text(j)) fields |= TlkTextField;
    if (a.sound(i) != b.sound(j)) fields |= TlkSoundField;
    // Read files are compared on their stored bits. Edited tables go through durationBits, so a
    // typed text and stored bits for the same float compare as equal.
    if constexpr (std::is_same_v<Table, TlkFile>) {
        if (durationOf(a, i) != durationOf(b, j)) fields |= TlkDurationField;
    } else {
        if (durationBits(a, i) != durationBits(b, j)) fields |= TlkDurationField;
    }
    return fields;
}

template <typename Table>
TlkDiff diffTables(const Table& a, const Table& b)
{
    TlkDiff diff;
    diff.countA = a.count();
    diff.countB = b.count();
    // Entries past the shorter table only show in countA and countB, never in changed.
    const std::uint32_t both = std::min(diff.countA, diff.countB);
    for (std::uint32_t i = 0; i < both; ++i)
        if (unsigned fields = fieldsApart(a, i, b, i)) diff.changed.push_back({i, fields});
    return diff;
}

} // namespace

std::optional<std::uint32_t> durationBits(const TlkTable& doc, std::uint32_t i, char decimalSeparator)
{
    const TlkTable::Duration d = doc.duration(i);
    switch (d.kind) {
    case TlkTable::Duration::Stored: return d.bits;
    case TlkTable::Duration::Typed:
        // A typed text that is not a number gives nothing, just as an entry with no duration does.
        if (std::optional<float> value = durationTextToFloat(d.text, decimalSeparator))
            return tlk::floatToBits(*value);
        return std::nullopt;
    default: return std::nullopt;
    }
}

unsigned differentFields(const TlkTable& a, std::uint32_t i, const TlkTable& b, std::uint32_t j)
{
    return fieldsApart(a, i, b, j);
}

unsigned differentFields(const TlkFile& a, std::uint32_t i, const TlkFile& b, std::uint32_t j)
{
    return fieldsApart(a, i, b, j);
}

TlkDiff diffTlk(const TlkTable& a, const TlkTable& b) { return diffTables(a, b); }

TlkDiff diffTlk(const TlkFile& a, const TlkFile& b) { return diffTables(a, b); }
