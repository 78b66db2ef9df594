#pragma once

#include "Bytes.h"

#include <optional>

class Sheet;
class SheetRecorder;

// Rows are known by their position, and a data row's label is its number:
// row 1 is labelled 0, row 2 is labelled 1, and so on (the writer labels
// them so whatever they hold).

// Labels every data row from row on (row 0, the header row, is skipped) with
// its number, whatever it held; labels that are right already are left out
// of the step.
void renumberLabels(SheetRecorder& rec, int row);

// The first data row whose label is exactly this text; nothing when no row
// has it.
std::optional<int> rowLabelled(const Sheet& sheet, BytesView label);
