#pragma once

#include <string_view>

// The 2DA lint's texts, in UTF-8, in the order of TwoDaProblemKind.
namespace twoda::lint::text {

// A kind of problem: its stable code, its title, a one-line explanation, and
// the message for one problem, in which %1 and %2 stand for the row and the
// column of its cell (row 0 the header row, column 0 the labels), %3 for its
// line in the file, %4 for the text concerned, %5 for a number of its kind
// (see TwoDaProblem), %6 for another column, %7 for the reader's reason.
struct KindTexts {
    std::string_view code;
    std::string_view title;
    std::string_view explanation;
    std::string_view message;
};

inline constexpr KindTexts kKinds[] = {
    {"2DA001", "line left out", "The reader could not place the line in the table; saving the file drops it.",
     "%7"},
    {"2DA002", "text after a NUL byte",
     "A NUL byte ends the text of a 2DA file; saving the file drops what follows it.",
     "the text after byte %5 was not read"},
    {"2DA003", "duplicate column name",
     "An earlier column has this name (capitals and small letters alike), so a look-up by name finds only one "
     "of them.",
     "column %2 is named \"%4\", as column %6 is"},
    {"2DA004", "empty column name", "A column without a name (empty, blanks or \"****\") cannot be looked up by name.",
     "column %2 is named \"%4\""},
    {"2DA005", "label not the row's number",
     "Rows are known by their position; saving labels them 0, 1, 2 and so on, whatever they were labelled.",
     "row %1 is labelled \"%4\"; saving labels it %5"},
    {"2DA006", "row with fewer cells than columns",
     "The row ends before the last column; saving writes \"****\" in the cells it lacks.",
     "row %1 has %2 of %5 cells; saving writes \"****\" in the rest"},
    {"2DA007", "no line end at the end of the file",
     "The file's last line has no line end; saving ends every line with one.", "line %3 has no line end"},
    {"2DA008", "tabs used as separators", "Tabs separate cells as blanks do; saving separates cells with blanks.",
     "a tab stands between cells on line %3 (lines with tabs: %5)"},
    {"2DA101", "StrRef past the last entry", "The cell refers to a talk table entry that does not exist.",
     "row %1, column %2: %4 is past the last entry of the talk table (%5 entries)"},
    {"2DA102", "StrRef to a blank entry",
     "The cell refers to a talk table entry with no text, no sound and no duration.",
     "row %1, column %2: entry %5 of the talk table is blank"},
    {"2DA103", "StrRef cell not a whole number",
     "A StrRef cell holds decimal digits only (leading zeros allowed, no sign), or \"****\" for no reference.",
     "row %1, column %2: \"%4\" is not a StrRef"},
};

} // namespace twoda::lint::text
