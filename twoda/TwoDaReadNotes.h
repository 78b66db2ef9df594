#pragma once

#include "TwoDaReader.h"

#include <cstddef>
#include <vector>

// What only a 2DA file's bytes show, noted while the file is read into a
// sheet: what the reader left out, and what the writer will do otherwise than
// the file did (separate cells with blanks, end the last line). A document
// keeps these from its open until a save replaces the file (the file written
// then has none of them), so that its problems can be listed while it is being
// edited. A few dozen bytes, plus one entry per piece left out and per run of
// rows whose lines do not follow one another.
struct TwoDaReadNotes {
    // Every piece of the file the reader left out, in the file's order.
    std::vector<TwoDaLeftOut> leftOut;
    // The lines on which a tab stands between or around cells (a tab inside a
    // quoted cell is text), and the first of them; 0 when there is none.
    std::size_t tabLines = 0;
    std::size_t firstTabLine = 0;
    // The file's last line, when the file ends without a line end; 0 when it
    // ends with one, is empty, or its text is cut short by a NUL byte.
    std::size_t unendedLine = 0;

    // The file line that row of the sheet came from (the first line is 1),
    // for the sheet exactly as the read left it; 0 for a row no line gave (the
    // header row of a file without one). Rows moved by an edit are not
    // followed.
    std::size_t lineOfRow(int row) const;
    // The row that came from line, or from the last line before it that gave
    // a row (a line left out shows as the row above it), for the sheet as
    // the read left it; -1 when no line up to it gave a row.
    int rowAtLine(std::size_t line) const;
    // Tells the notes that row came from line; rows are noted in order.
    void noteRow(int row, std::size_t line);

private:
    // From row on, rows come from consecutive lines beginning with line.
    struct Run {
        int row;
        std::size_t line;
    };
    std::vector<Run> runs_;
};
