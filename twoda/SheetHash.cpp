/*
 * Hashes cell texts eight bytes at a time for the diff, and folds the chosen cells of each data
 * row into one hash per row.
 */
#include "SheetHash.h"

#include "Placeholder.h"
#include "Sheet.h"

#include <cstring>

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

inline std::uint64_t mix(std::uint64_t h)
{
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return h;
}

} // namespace

std::uint64_t cellHash(BytesView text)
{
    // An empty cell hashes exactly as the placeholder text does.
    if (text.empty()) text = kPlaceholder;
    // Seeding with the length keeps apart texts that differ only in trailing zero bytes: "ab" and
    // "ab\0" fill the last word alike but start from different seeds.
    std::uint64_t h = text.size() * kMultiplier;
    const char* p = text.data();
    std::size_t n = text.size();
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        h = mix(h ^ word) * kMultiplier;
    }
    if (n > 0) {
        std::uint64_t word = 0;
        // The last 1 to 7 bytes go into a zeroed word.
        std::memcpy(&word, p, n);
        h = mix(h ^ word) * kMultiplier;
    }
    return mix(h);
}

std::vector<std::uint64_t> rowHashes(const Sheet& sheet, std::span<const int> columns)
{
    std::vector<std::uint64_t> hashes;
    hashes.reserve(std::size_t(sheet.rowCount() - 1));
    for (int r = 1; r < sheet.rowCount(); ++r) {
        std::uint64_t h = 0;
        // The multiply and add after each cell make the order of the columns part of the hash.
        for (int c : columns) h = (h ^ cellHash(sheet.cell(c, r))) * kMultiplier + 1;
        hashes.push_back(mix(h));
    }
    return hashes;
}
