#pragma once

#include <string_view>

// What find and replace say of a 2DA sheet, in UTF-8.
namespace twoda::text {

// A search stopped at a cell: %1 its column, %2 its row (the header row is
// row 0, the labels column 0), %3 why.
inline constexpr std::string_view kSearchStoppedAtCellText = "The search stopped at the cell in column %1, row %2: %3.";

} // namespace twoda::text
