#pragma once

#include "Bytes.h"

#include <cstddef>
#include <vector>

class Sheet;

// How sheet A lines up with sheet B, and what differs. Columns are matched
// by their names, in order; a column left over in A and one in B between
// the same matched columns is one renamed column when all its cells in the
// matched rows are the same. Rows are matched by their cells in the matched
// columns, never by their labels, which every save renumbers: a row
// inserted in the middle is one inserted row. Rows left over next to each
// other are paired as a changed row when at least half their cells agree;
// a row left over in A that is the same as one left over in B elsewhere has
// moved. Neither the corner cell nor the labels' texts are differences, nor
// an empty cell against "****", which the writer makes of it.
//
// Places are the sheets' own (row 0 the header row, column 0 the labels);
// -1 where the item is not in that sheet. The diff holds no texts: ask the
// sheets, which it was made from.
struct SheetDiff {
    // One data column of the aligned table (the labels are not among them).
    struct Column {
        int a = -1;
        int b = -1;
    };
    enum class RowKind {
        Same,      // a and b, cells equal
        Changed,   // a and b, some cells differ (listed in cells)
        Inserted,  // b only
        Deleted,   // a only
        MovedAway, // A's place of a row that stands at b in B, cells equal
        MovedHere, // B's place of a row that stood at a in A
    };
    // One data row of the aligned table: A's rows in A's order, B's in B's.
    struct Row {
        RowKind kind = RowKind::Same;
        int a = -1;
        int b = -1;
    };
    // A cell of a Changed row in a column of both sheets whose texts differ,
    // as indexes into rows and columns.
    struct Cell {
        std::size_t row = 0;
        std::size_t column = 0;
    };
    // From the row rows[row] on (a row of both sheets), every row of both
    // sheets stands shift places further down in B than in A, up to the
    // next renumbering: what other tables' row numbers must follow.
    struct Renumbering {
        std::size_t row = 0;
        int shift = 0;
    };

    std::vector<Column> columns;
    std::vector<Row> rows;
    std::vector<Cell> cells; // by row, then column
    std::vector<Renumbering> renumberings;

    // Whether the sheets are the same as tables.
    bool same(const Sheet& a, const Sheet& b) const;
};

// The texts equal as table cells: an empty text is the "****" the writer
// makes of it.
bool sameCellText(BytesView x, BytesView y);

// Whether the column of both sheets has another name in B.
bool columnRenamed(const Sheet& a, const Sheet& b, const SheetDiff::Column& column);

SheetDiff diffSheets(const Sheet& a, const Sheet& b);
