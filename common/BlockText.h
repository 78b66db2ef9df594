#pragma once

#include <string>
#include <string_view>
#include <vector>

// A rectangle of cell texts as spreadsheets put it on the clipboard: one line
// per row, the cells of a row separated by tabs. A cell holding a tab, a line
// break or a leading quotation mark is enclosed in quotation marks, each mark
// inside doubled. Texts are UTF-8; rows top to bottom, cells left to right.
using TextBlock = std::vector<std::vector<std::string>>;

// Every line ends in a line feed, the last one included.
std::string formatBlock(const TextBlock& block);

// Reads such text back. Lines end at CR LF, LF or CR; a line end at the very
// end gives no further row. A quoted cell runs to the mark that is not
// followed by another one; what follows it up to the next tab or line end
// belongs to the cell as it stands. Rows shorter than the longest are padded
// with empty cells, so the block is a rectangle. Empty text gives no rows.
TextBlock parseBlock(std::string_view text);
