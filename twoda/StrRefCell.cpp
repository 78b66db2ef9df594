/*
 * Reads a cell's digits into a number that stops growing at the 64-bit maximum, then sorts that
 * number by the talk table when one is given.
 */
#include "StrRefCell.h"

#include "Placeholder.h"
#include "StrRefTable.h"

#include <limits>

StrRefCell lookUpStrRef(BytesView cell, const StrRefTable* table)
{
    StrRefCell out;
    if (cell.empty() || cell == kPlaceholder) return out;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (char c : cell) {
        if (c < '0' || c > '9') {
            out.kind = StrRefCell::Kind::NotNumber;
            return out;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Saturates: once value * 10 + digit would pass kMax, value becomes kMax, and it stays
        // there, since kMax is past (kMax - digit) / 10.
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    out.strRef = value;
    if (!table)
        out.kind = StrRefCell::Kind::Number;
    else if (value >= table->entryCount())
        out.kind = StrRefCell::Kind::PastEnd;
    else
        out.kind = table->isBlank(static_cast<std::uint32_t>(value)) ? StrRefCell::Kind::Blank : StrRefCell::Kind::Entry;
    return out;
}
