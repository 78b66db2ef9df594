#pragma once

#include "DiffStyle.h"

#include <string>

class CodePage;
class JsonOutput;
class Sheet;
struct SheetDiff;

// The diff of sheets A and B, one line per change: columns inserted,
// deleted and renamed, then in the rows' order rows inserted, deleted and
// moved, each changed cell (labels in A and B, column, both texts) and where
// the rows are renumbered.
std::string sheetDiffText(const Sheet& a, const Sheet& b, const SheetDiff& diff, const DiffStyle& style);

// The same as a JSON array of change objects (see the program's help).
void writeSheetDiffJson(const Sheet& a, const Sheet& b, const SheetDiff& diff, JsonOutput& out);

// The same in the tabular "highlighter" diff format, version 0.8, as CSV:
// an action column first; a "!" row marking inserted (+++), deleted (---)
// and renamed ((old name)) columns when columns changed; the "@@" row of
// column names; then rows "+++", "---", "->" (changed cells "old->new", the
// arrow made longer for a row whose texts hold it) and "" for context,
// unchanged rows further than two from a change left out behind "...".
std::string sheetDiffHilite(const Sheet& a, const Sheet& b, const SheetDiff& diff, const CodePage& page);
