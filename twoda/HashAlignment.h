#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// Which items of two sequences of hashes are the same, in order: a longest
// (or, where that would cost too much, a long) common subsequence, as the
// index pairs (in a, in b), both increasing.
//
// Items that occur once in each sequence are matched first where their order
// agrees (the patience way), and Myers' linear-space diff, O((N+M)D), runs
// only in the gaps between them. A 2DA table with one row in two changed
// has D near the row count, which Myers alone would take minutes over; with
// its unique rows as anchors the gaps are a row or two wide. A gap whose
// difference would cost more than a bound is left unmatched.
std::vector<std::pair<int, int>> alignHashes(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b);
