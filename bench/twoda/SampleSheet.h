#pragma once

#include "Sheet.h"

#include <random>
#include <string>

// Sheets as game tables have them, for the benchmarks: numbers,
// placeholders, names, fractions and now and then a text with blanks.
inline std::string randomCell(std::mt19937& random)
{
    unsigned kind = random() % 100;
    if (kind < 40) return std::to_string(random() % 5000);
    if (kind < 65) return "****";
    if (kind < 85) {
        std::string word;
        std::size_t length = 3 + random() % 10;
        for (std::size_t i = 0; i < length; ++i) word += static_cast<char>('a' + random() % 26);
        return word;
    }
    if (kind < 95) return std::to_string(random() % 100) + "." + std::to_string(random() % 100);
    return "some text " + std::to_string(random() % 1000);
}

// rows data rows under a header, cols columns with the labels.
inline Sheet makeSampleSheet(int rows, int cols)
{
    std::mt19937 random(static_cast<unsigned>(rows * 131 + cols));
    Sheet sheet;
    sheet.setColCount(cols);
    sheet.setRowCount(rows + 1);
    for (int c = 1; c < cols; ++c) sheet.setCell(c, 0, "Column" + std::to_string(c));
    for (int r = 1; r <= rows; ++r) {
        sheet.setCell(0, r, std::to_string(r - 1));
        for (int c = 1; c < cols; ++c) sheet.setCell(c, r, randomCell(random));
    }
    return sheet;
}
