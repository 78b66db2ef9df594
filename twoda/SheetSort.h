#pragma once

#include "SheetStep.h"

#include <memory>

class CodePage;
class Sheet;

enum class SortOrder { Ascending, Descending };

// Puts the data rows (every row below the header row) in the order of their
// cells in column col, as one step of the history:
//  - ascending, numbers come first, by value, then other texts by the code
//    page's letters (compared as CodePage::toLower makes them, byte by byte),
//    then "****" and empty cells;
//  - descending, the other texts come first, then the numbers, each from the
//    greatest down, and "****" and empty cells still come last;
//  - rows whose cells are equal keep their order.
// A number is a decimal one: an optional sign, digits, and a fraction after
// a point ("-12", "0.5", "+3."); "0x10" and "1e3" are texts. The labels are
// then renumbered: they stay where they were, and labels that were not their
// row's number become it. The step keeps the order, four bytes a row, and the
// labels it renumbered. Returns nullptr when no row moves and no label
// changes. Throws SheetError "Grid index out of range" for a column outside
// the sheet, changing nothing.
std::unique_ptr<SheetStep> sortRows(Sheet& sheet, int col, SortOrder order, const CodePage& page);
