#pragma once

#include "DocumentChange.h"
#include "TwoDaLint.h"
#include "TwoDaProblem.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

class Sheet;
struct TwoDaReadNotes;

// The lint of a sheet as it is being edited, kept up to date a block of rows
// at a time so that a window can run it between its events: the read's
// problems are made once, the column names are checked again at every change
// (a look at each name), and the rows from the first one a change touched are
// checked again in blocks. Measured here on a 100,000 by 60 sheet, a block of
// 10,000 rows takes about 2 ms with three StrRef columns to look at, so the
// whole sheet is ten turns of the event loop; the 2DA window then waits at
// most 5 ms between its messages (bench/twodawindow).
class TwoDaLiveLint {
public:
    static constexpr int kRowsPerBlock = 10000;

    // The sheet is watched by the caller, who passes its changes on; notes
    // may be nullptr. Nothing is linted before the first advance().
    TwoDaLiveLint(const Sheet& sheet, const TwoDaReadNotes* notes, TwoDaLintOptions options = {});

    // Other notes (nullptr: none), or other options: the problems they
    // concern are made again.
    void setNotes(const TwoDaReadNotes* notes);
    void setOptions(TwoDaLintOptions options);
    // The talk table of the options as it is now, where a window holds it
    // only from one message to the next; its entries are the same (a change
    // of them comes with setOptions).
    void setTalkTable(const StrRefTable* table) { options_.talkTable = table; }

    // The sheet changed so: the names are checked at once, and the rows
    // changed wait for advance(). A change of the counts (rows or columns put
    // in or taken out anywhere) and a change of the header row have every row
    // checked again.
    void changed(const DocumentChange& change);
    // Checks up to this many more rows; true when every row is checked.
    bool advance(int rows = kRowsPerBlock);
    bool complete() const;

    // The problems found so far: the read's in the order of their lines, the
    // names' left to right, then the rows', row after row. Once complete(),
    // the same as lintTwoDa gives.
    std::vector<TwoDaProblem> problems() const;

private:
    void restartRowsAt(int row);

    const Sheet& sheet_;
    const TwoDaReadNotes* notes_;
    TwoDaLintOptions options_;
    std::vector<TwoDaProblem> readProblems_;
    std::vector<TwoDaProblem> nameProblems_;
    // Of the rows before next_, in row order.
    std::vector<TwoDaProblem> rowProblems_;
    int next_ = 1;
    // Rows before next_ changed since they were checked (first and last),
    // checked again at the next advance().
    std::optional<std::pair<int, int>> again_;
};
