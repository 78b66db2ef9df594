/*
 * Helpers that build small Sheets for the diff and merge tests and turn a SheetDiff into readable
 * lines. table lays out column names in row 0 and data rows under numeric labels in column 0, and
 * contentOf reads back everything except that label column. describe walks the diff's columns
 * first, then its rows, moving two cursors through the cells and renumberings as the row index
 * grows. randomSheet and randomEdit draw only from the caller's mt19937, so a fixed seed repeats
 * the same sheets and edits.
 */
#pragma once

#include "Sheet.h"
#include "SheetDiff.h"

#include <random>
#include <string>
#include <vector>

// Small sheets for the diff and merge tests: column names and data rows,
// labelled 0, 1, ... under an empty corner cell.
using Names = std::vector<std::string>;
using Cells = std::vector<std::vector<std::string>>;

// The sheet has one column more than there are names and one row more than there are data rows,
// and the corner cell is left unset; setCell takes column first, then row. Example: names
// {"A","B"} with rows {{"x"}} gives a 3 by 2 sheet with "0" at (0,1), "x" at (1,1) and no value
// for B in that row.
inline Sheet table(const Names& names, const Cells& rows)
{
    Sheet sheet;
    sheet.setColCount(int(names.size()) + 1);
    sheet.setRowCount(int(rows.size()) + 1);
    for (std::size_t c = 0; c < names.size(); ++c) sheet.setCell(int(c) + 1, 0, names[c]);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        sheet.setCell(0, int(r) + 1, std::to_string(r));
        for (std::size_t c = 0; c < rows[r].size(); ++c) sheet.setCell(int(c) + 1, int(r) + 1, rows[r][c]);
    }
    return sheet;
}

// The data of a sheet without its labels: the names, then each row.
inline Cells contentOf(const Sheet& sheet)
{
    Cells out;
    for (int r = 0; r < sheet.rowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 1; c < sheet.colCount(); ++c) {
            std::string text(sheet.cell(c, r));
            // Row 0 is included, so the names come out as the first row; an empty cell reads as
            // "****", so a blank cell and a literal "****" look the same here.
            row.push_back(text.empty() ? "****" : text);
        }
        out.push_back(row);
    }
    return out;
}

// A diff as short lines, sheet places by number:
//   "+col N", "-col N", "col OLD->NEW", "+row bR", "-row aR", "move aR->bR",
//   "cell aR/bR N: OLD->NEW", "renumber aR +K".
inline std::vector<std::string> describe(const Sheet& a, const Sheet& b, const SheetDiff& d)
{
    std::vector<std::string> out;
    for (const SheetDiff::Column& c : d.columns) {
        // A negative a index marks a column that exists only in b, and a negative b index one that
        // exists only in a; a column matched under the same name prints no line.
        if (c.a < 0) out.push_back("+col " + std::string(b.cell(c.b, 0)));
        else if (c.b < 0) out.push_back("-col " + std::string(a.cell(c.a, 0)));
        else if (columnRenamed(a, b, c))
            out.push_back("col " + std::string(a.cell(c.a, 0)) + "->" + std::string(b.cell(c.b, 0)));
    }
    // Both cursors only move forward, so the cell and renumbering lists have to be ordered by diff
    // row for every entry to be printed.
    std::size_t cell = 0;
    std::size_t renumbering = 0;
    for (std::size_t r = 0; r < d.rows.size(); ++r) {
        const SheetDiff::Row& row = d.rows[r];
        const std::string at = "a" + std::to_string(row.a);
        const std::string bt = "b" + std::to_string(row.b);
        // The renumber line comes before the row's own line; a shift of 2 at a3 prints "renumber
        // a3 +2", while a negative shift keeps its own minus sign.
        if (renumbering < d.renumberings.size() && d.renumberings[renumbering].row == r) {
            const int shift = d.renumberings[renumbering++].shift;
            out.push_back("renumber " + at + " " + (shift >= 0 ? "+" : "") + std::to_string(shift));
        }
        switch (row.kind) {
        case SheetDiff::RowKind::Inserted: out.push_back("+row " + bt); break;
        case SheetDiff::RowKind::Deleted: out.push_back("-row " + at); break;
        case SheetDiff::RowKind::MovedAway: out.push_back("move " + at + "->" + bt); break;
        // Rows of any other kind print nothing by themselves, only their cell lines below.
        default: break;
        }
        for (; cell < d.cells.size() && d.cells[cell].row == r; ++cell) {
            // The column name comes from b's header, the old value from a's row and the new value
            // from b's row.
            const SheetDiff::Column& c = d.columns[d.cells[cell].column];
            out.push_back("cell " + at + "/" + bt + " " + std::string(b.cell(c.b, 0)) + ": " +
                          std::string(a.cell(c.a, row.a)) + "->" + std::string(b.cell(c.b, row.b)));
        }
    }
    return out;
}

// A sheet of few distinct texts, so that rows repeat and resemble each other.
inline Sheet randomSheet(std::mt19937& random)
{
    // One to five data columns and zero to 24 data rows, with every cell one of four letters.
    const int cols = 1 + int(random() % 5);
    const int rows = int(random() % 25);
    Names names;
    for (int c = 0; c < cols; ++c) names.push_back("C" + std::to_string(c));
    Cells cells(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(cols)));
    for (auto& row : cells)
        for (auto& cell : row) cell = std::string(1, char('a' + random() % 4));
    return table(names, cells);
}

// A random edit of the kinds a builder makes: cells, rows and columns
// inserted, deleted, moved or renamed.
inline void randomEdit(Sheet& sheet, std::mt19937& random)
{
    // Both counts include the header row and the label column.
    const int rows = sheet.rowCount();
    const int cols = sheet.colCount();
    // Edits draw from five letters, one more than randomSheet uses, so an edit can bring in a
    // value the sheet does not yet hold.
    const std::string text(1, char('a' + random() % 5));
    switch (random() % 7) {
    case 0:
        // Only runs when there is a data row. Column 1 always exists, because column removal below
        // never goes under two columns.
        if (rows > 1) sheet.setCell(1 + int(random() % unsigned(cols - 1)), 1 + int(random() % unsigned(rows - 1)), text);
        break;
    case 1: {
        std::vector<BytesView> cells(std::size_t(cols), text);
        // The position runs from 1 to rows, where rows appends at the end; the label cell gets the
        // same text as the data cells.
        sheet.insertRow(1 + int(random() % unsigned(rows)), cells);
        break;
    }
    case 2:
        if (rows > 1) sheet.removeRow(1 + int(random() % unsigned(rows - 1)));
        break;
    case 3:
        if (rows > 2) {
            // Needs two data rows to move between. The removed cells are copied into strings, and
            // new views are made over those copies before the row goes back in; after the removal
            // the sheet has rows - 1 rows, so any place from 1 to the end is valid.
            std::vector<BytesView> moved = sheet.removeRow(1 + int(random() % unsigned(rows - 1)));
            std::vector<std::string> keep(moved.begin(), moved.end());
            std::vector<BytesView> views(keep.begin(), keep.end());
            sheet.insertRow(1 + int(random() % unsigned(rows - 1)), views);
        }
        break;
    case 4: {
        std::vector<BytesView> cells(std::size_t(rows), text);
        const std::string name = "N" + std::to_string(random() % 100);
        // The header cell of the new column holds the name, and every other cell holds the random
        // text.
        cells[0] = name;
        sheet.insertColumn(1 + int(random() % unsigned(cols)), cells);
        break;
    }
    case 5:
        if (cols > 2) sheet.removeColumn(1 + int(random() % unsigned(cols - 1)));
        break;
    default:
        // Renames a data column to "R" plus a number, which lets describe find renamed columns.
        sheet.setCell(1 + int(random() % unsigned(cols - 1)), 0, "R" + std::to_string(random() % 100));
        break;
    }
}
