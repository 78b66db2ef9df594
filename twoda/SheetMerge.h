#pragma once

#include "Bytes.h"
#include "MergeSide.h"
#include "Sheet.h"

#include <optional>
#include <vector>

// A place where both sides changed the same thing differently. Places are
// the sheets' own (row 0 the header row, column 0 the labels); -1 where the
// side has no such row or column.
struct SheetConflict {
    enum class Kind {
        Cell,          // a cell changed differently (or added differently) on both sides
        RowDeleted,    // a row deleted on one side, this cell of it changed on the other
        ColumnDeleted, // a column deleted on one side, this cell of it changed on the other
        ColumnRenamed, // a column renamed differently on both sides (row 0)
    };
    Kind kind = Kind::Cell;
    int baseRow = -1;
    int oursRow = -1;
    int theirsRow = -1;
    int baseCol = -1;
    int oursCol = -1;
    int theirsCol = -1;
};

// The text a side has at the conflict's place, if it has the place.
std::optional<BytesView> conflictText(const Sheet& sheet, int col, int row);

struct SheetMergeResult {
    Sheet merged;
    std::vector<SheetConflict> conflicts;
};

// Combines the changes BASE->OURS and BASE->THEIRS cell by cell, rows and
// columns aligned to BASE as diffSheets aligns them. A change made on one
// side is taken; the same change made on both is taken once; rows and
// columns inserted on one side stand after the row or column they follow
// there (after OURS's own insertions at the same place). The order of rows
// is OURS's unless only THEIRS moved rows. Where both sides conflict (see
// SheetConflict) the merged sheet holds OURS, or THEIRS when settle says
// so; every conflict is listed either way. The merged sheet is labelled as
// the writer labels it.
SheetMergeResult mergeSheets(const Sheet& base, const Sheet& ours, const Sheet& theirs, MergeSide settle);
