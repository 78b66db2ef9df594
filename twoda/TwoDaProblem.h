#pragma once

#include "Bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CodePage;

// The kinds of problem the 2DA lint finds; each has a stable code, in this
// order: 2DA001 to 2DA008, then the StrRef checks 2DA101 to 2DA103.
enum class TwoDaProblemKind : unsigned char {
    LineLeftOut,         // a line the reader left out
    TextAfterNul,        // the text after a NUL byte, which the reader does not read
    DuplicateColumnName, // a column named as an earlier one
    EmptyColumnName,     // a column without a name
    LabelNotRowNumber,   // a label the writer will replace by its row's number
    MissingCells,        // a row with fewer cells than columns
    UnendedLastLine,     // a file ending without a line end
    TabSeparators,       // tabs between cells
    StrRefPastEnd,       // a StrRef at or past the talk table's entry count
    StrRefBlankEntry,    // a StrRef to a blank entry
    StrRefNotNumber,     // a StrRef cell that is not a whole number
};
inline constexpr std::size_t kTwoDaProblemKindCount = 11;

// One problem, placed in the file, in the sheet, or both.
struct TwoDaProblem {
    TwoDaProblemKind kind = TwoDaProblemKind::LineLeftOut;
    // The line of the file (the first is 1); 0 when not placed on a line.
    std::size_t line = 0;
    // The cell (row 0 the header row, column 0 the labels); -1 when not in a
    // cell. MissingCells: the first cell the row lacks.
    int col = -1;
    int row = -1;
    // The cell's text: the column name, the label, the StrRef cell.
    Bytes text;
    // TextAfterNul: the bytes before the NUL byte; LabelNotRowNumber: the
    // label saving gives; MissingCells: the column count; TabSeparators: the
    // lines with tabs; StrRefPastEnd: the talk table's entry count;
    // StrRefBlankEntry: the StrRef. Else 0.
    std::uint64_t value = 0;
    // DuplicateColumnName: the column first so named; else -1.
    int otherCol = -1;
    // LineLeftOut: why the line was left out, as the reader says it.
    std::string reason;

    bool operator==(const TwoDaProblem&) const = default;
};

// "2DA003"
std::string_view twoDaProblemCode(TwoDaProblemKind kind);
// "duplicate column name"
std::string_view twoDaProblemTitle(TwoDaProblemKind kind);
// One line on what the problem means and what saving does about it.
std::string_view twoDaProblemExplanation(TwoDaProblemKind kind);
// The kind of a code, in any case ("2da003"); nothing for an unknown code.
std::optional<TwoDaProblemKind> twoDaProblemKindOf(std::string_view code);
// The one-line message for a problem, in UTF-8, its texts decoded by the
// code page: "column 4 is named "Name", as column 2 is".
std::string twoDaProblemMessage(const TwoDaProblem& problem, const CodePage& page);
