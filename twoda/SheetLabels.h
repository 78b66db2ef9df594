#pragma once

#include "Bytes.h"

#include <optional>

class Sheet;
class SheetRecorder;

// Rows are known by their position, and a data row's label is its number:
// row 1 is labelled 0, row 2 is labelled 1, and so on (the writer labels
// them so whatever they hold).

// What happened to the rows whose labels are to be renumbered.
enum class RowsWere {
    // Put in or taken out above them: in a sheet labelled as it is written
    // every label from there on is now wrong, so the labels are not read to
    // be compared, each a miss of the processor's cache (deleting the middle
    // row of 100,000 from 12 to 7 ms). One that happens to be right is
    // recorded all the same.
    Shifted,
    // Reordered: in a sheet labelled as it is written none of the labels
    // changes, and those that are right already are left out of the step.
    Reordered,
};

// Labels every data row from row on (row 0, the header row, is skipped) with
// its number, whatever it held.
void renumberLabels(SheetRecorder& rec, int row, RowsWere rows);

// The first data row whose label is exactly this text; nothing when no row
// has it.
std::optional<int> rowLabelled(const Sheet& sheet, BytesView label);
