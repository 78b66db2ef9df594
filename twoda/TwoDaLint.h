#pragma once

#include "Bytes.h"
#include "TwoDaProblem.h"

#include <bitset>
#include <vector>

class Sheet;
class StrRefTable;
struct TwoDaReadNotes;

// What the lint looks for.
struct TwoDaLintOptions {
    // The kinds not looked for, by TwoDaProblemKind.
    std::bitset<kTwoDaProblemKindCount> ignored;
    // The columns that hold StrRefs, by name (as ColumnName.h matches
    // names). Their cells below the header row get the StrRef checks:
    // StrRefNotNumber always, StrRefPastEnd and StrRefBlankEntry against the
    // talk table when one is given.
    std::vector<Bytes> strRefColumns;
    const StrRefTable* talkTable = nullptr;

    bool looksFor(TwoDaProblemKind kind) const { return !ignored.test(static_cast<std::size_t>(kind)); }
};

// The lint of a 2DA document comes in two parts. The file's bytes show some
// problems only while they are read: the reader notes them (TwoDaReadNotes)
// and lintReadNotes turns them into problems placed on lines. The others are
// read off the sheet at any time, as it is edited: the column names and the
// rows, which lintColumnNames and lintRows check and place in cells. The sheet
// checks look at each label, the last cell of each row and each StrRef cell
// once; they only read the sheet, so they may run on a copy of it on another
// thread (a copy shares the texts and costs 8 bytes a cell).

// Problems of the read: pieces left out, tabs, the last line end; in the
// file's order.
void lintReadNotes(const TwoDaReadNotes& notes, const TwoDaLintOptions& options, std::vector<TwoDaProblem>& out);
// Duplicate and empty column names, left to right.
void lintColumnNames(const Sheet& sheet, const TwoDaLintOptions& options, std::vector<TwoDaProblem>& out);
// The problems of data rows [first, end) (row 0 is the header row; rows
// outside the sheet are skipped): labels, missing cells, StrRef cells; row
// after row, each left to right.
void lintRows(const Sheet& sheet, int first, int end, const TwoDaLintOptions& options,
              std::vector<TwoDaProblem>& out);

// All of them: the read's (when notes are given), the names, every row.
std::vector<TwoDaProblem> lintTwoDa(const Sheet& sheet, const TwoDaReadNotes* notes, const TwoDaLintOptions& options);
// For a sheet exactly as the read that made the notes left it (as the
// command-line lint has it): every problem also on the line of its row, and
// all in the order of their lines.
std::vector<TwoDaProblem> lintAsRead(const Sheet& sheet, const TwoDaReadNotes& notes, const TwoDaLintOptions& options);
