#pragma once

#include "Bytes.h"

#include <optional>
#include <string>
#include <string_view>

// What no 2DA cell may hold: a line break would cut its row in two in the
// file, and a NUL byte would end the file's text there. Every way text gets
// into a sheet passes this rule, and the writer checks it once more.

// Why text cannot be a cell's ("holds a line break, which a 2DA cell cannot
// hold"), or nothing when it can.
std::optional<std::string_view> cellTextProblem(BytesView text);

// The message for text refused for the cell at (col, row), places counted as
// the sheet counts them (row 0 the header row, column 0 the labels).
std::string cellRefusalText(int col, int row, std::string_view problem);
