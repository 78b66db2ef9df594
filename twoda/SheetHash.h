#pragma once

#include "Bytes.h"

#include <cstdint>
#include <span>
#include <vector>

class Sheet;

// A 64-bit hash of a cell's text as the diff compares it (an empty text as
// "****"), eight bytes at a step: the diff hashes every cell of both sheets,
// and a byte-at-a-time hash took longer than reading the files.
std::uint64_t cellHash(BytesView text);

// One hash per data row (sheet rows 1 on) over the cells of the columns
// given, in their order.
std::vector<std::uint64_t> rowHashes(const Sheet& sheet, std::span<const int> columns);
