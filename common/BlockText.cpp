/*
 * Turns a TextBlock into tab-separated clipboard text and back. formatBlock quotes only the cells
 * that need it, so plain cells pass through unchanged. parseBlock walks the text once, gathering
 * the current cell and row and closing them at tabs and line ends, then pads the rows to the
 * widest.
 */
#include "BlockText.h"

#include <algorithm>

namespace {

// A mark that is not at a cell's start needs no quotes, because parseBlock opens a quoted cell
// only at a cell's first character; a"b is written and read back as it stands.
bool needsQuotes(std::string_view cell)
{
    return (!cell.empty() && cell.front() == '"') || cell.find_first_of("\t\r\n") != std::string_view::npos;
}

} // namespace

std::string formatBlock(const TextBlock& block)
{
    std::string out;
    for (const auto& row : block) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) out += '\t';
            const std::string& cell = row[c];
            if (!needsQuotes(cell)) {
                out += cell;
                continue;
            }
            out += '"';
            // Example: the cell "x is written as """x" (the opening mark, the doubled mark, x,
            // then the closing mark).
            for (char ch : cell) {
                if (ch == '"') out += '"';
                out += ch;
            }
            out += '"';
        }
        out += '\n';
    }
    return out;
}

TextBlock parseBlock(std::string_view text)
{
    TextBlock block;
    std::vector<std::string> row;
    std::string cell;
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Set once a row has begun, so text without a final line end still gives its last row; empty
    // text leaves it false and gives no rows.
    bool rowOpen = false;
    auto endCell = [&] {
        row.push_back(std::move(cell));
        cell.clear();
    };
    auto endRow = [&] {
        endCell();
        block.push_back(std::move(row));
        row.clear();
        rowOpen = false;
    };
    while (i < n) {
        rowOpen = true;
        if (cell.empty() && text[i] == '"') {
            // A quoted cell: up to the mark that is not followed by another.
            ++i;
            while (i < n) {
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += text[i++];
            }
            // Anything after the closing mark up to a separator is kept as it is.
            while (i < n && text[i] != '\t' && text[i] != '\n' && text[i] != '\r') cell += text[i++];
            continue;
        }
        const char c = text[i];
        if (c == '\t') {
            endCell();
            ++i;
        } else if (c == '\n' || c == '\r') {
            endRow();
            i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
        } else {
            cell += c;
            ++i;
        }
    }
    if (rowOpen) endRow();
    std::size_t width = 0;
    for (const auto& r : block) width = std::max(width, r.size());
    for (auto& r : block) r.resize(width);
    return block;
}
