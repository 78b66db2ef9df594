#pragma once

#include "Sheet.h"
#include "SheetRows.h"

#include <gtest/gtest.h>

#include <utility>

// A sheet with its frozen counts and current cell, for building sheets and
// comparing them in tests.
struct SheetState {
    using Cell = std::pair<int, int>; // (col, row)
    SheetRows rows;
    int fixedRows = 0;
    int fixedCols = 0;
    Cell current{0, 0};
};

inline Sheet sheetOf(const SheetState& state)
{
    Sheet sheet = sheetFromRows(state.rows);
    sheet.setFixedRows(state.fixedRows);
    sheet.setFixedCols(state.fixedCols);
    sheet.setCurrentCell(state.current.first, state.current.second);
    return sheet;
}

inline void expectState(const Sheet& sheet, const SheetState& expected)
{
    EXPECT_EQ(rowsOf(sheet), expected.rows);
    EXPECT_EQ(sheet.fixedRows(), expected.fixedRows);
    EXPECT_EQ(sheet.fixedCols(), expected.fixedCols);
    EXPECT_EQ(SheetState::Cell(sheet.col(), sheet.row()), expected.current);
}
