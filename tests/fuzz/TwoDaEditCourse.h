#pragma once

#include "Bytes.h"

// Runs the sheet's edits as a user could: a byte string read as a course of
// operations (set a cell to any text, paste a block, a command of the
// strip, freeze, move the current cell, undo, redo) on a sheet it starts
// from. Texts may hold anything, line breaks and NUL bytes included. After
// every operation: a text refused left the sheet as it was, and the sheet
// is written and read back the same by the writer's rules (see
// checkTwoDaRoundTrip); a broken property aborts.
void runTwoDaEditCourse(BytesView course);
