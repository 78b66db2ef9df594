#pragma once

#include "Bytes.h"
#include "SheetStep.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Sheet;

// A block of cell texts to paste, row by row, every row as wide.
using CellBlock = std::vector<std::vector<Bytes>>;

// Why a block of rows x cols cells cannot be pasted with its top-left
// corner at (col, row): it passes the sheet's edge, or the corner is a
// frozen cell. Nothing when it fits. The text says the block's size and the
// room there is.
std::optional<std::string> pasteRefusal(const Sheet& sheet, int col, int row, std::size_t rows, std::size_t cols);

// Writes the block with its top-left corner at (col, row), which
// pasteRefusal has accepted; returns the step it made. The sheet's
// observers hear of it once. Throws CellTextError, writing nothing, when a
// text is one no cell may hold.
std::unique_ptr<SheetStep> writeBlock(Sheet& sheet, int col, int row, const CellBlock& block);
