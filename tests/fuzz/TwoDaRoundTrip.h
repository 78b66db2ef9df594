#pragma once

#include "Bytes.h"

class Sheet;

// Writes the sheet with the 2DA writer, reads the bytes back and checks that
// only the writer's own changes happened: the corner cell becomes a blank,
// the labels 0, 1, ..., every other empty cell "****". A sheet of one column
// with data rows is refused (its first data line would become the header):
// nothing is returned then. Then checks that the sheet read back is a fixed
// point: written and read again it stays the same. Returns the bytes first
// written.
Bytes checkTwoDaRoundTrip(const Sheet& sheet);

// Whether two sheets have the same size and cells.
bool sameSheet(const Sheet& a, const Sheet& b);
