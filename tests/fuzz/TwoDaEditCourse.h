#pragma once

#include "Bytes.h"

// Runs the sheet's edits as a user could: a byte string read as a course of
// operations (set a cell to any text, paste a block, a command of the
// strip, an insert beside the current cell, a command on a block, a sort, a
// rename, freeze, move the current cell, undo, redo) on a sheet it starts
// from. Each of the everyday commands' steps is taken back and made again at
// once, giving back exactly the sheet before and after it. Texts may hold anything, line breaks and NUL bytes included. After
// every operation: a text refused left the sheet as it was, and the sheet
// is written and read back the same by the writer's rules (see
// checkTwoDaRoundTrip); a broken property aborts.
void runTwoDaEditCourse(BytesView course);
