#pragma once

#include "Bytes.h"
#include "TwoDaProgress.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class Sheet;
struct TwoDaReadNotes;

// Text of a file the reader leaves out: a line that cannot be placed in the
// sheet, or everything from a NUL byte on, which ends the text.
struct TwoDaLeftOut {
    enum class Kind { Line, AfterNul };
    Kind kind = Kind::Line;
    // The line left out, or the line holding the NUL byte (the first line is 1).
    std::size_t line = 0;
    // AfterNul: the number of bytes before the NUL byte.
    std::size_t byte = 0;
    // Line: why the line did not fit, as the system says it.
    std::string reason;

    // The text a message box shows: for a line, kAddRowFailedText followed by
    // the reason; for a NUL byte, kTextAfterNulText as a sentence.
    std::string message() const;
    // The same in one line for a report, without the box's sentence.
    std::string description() const;
    // Line: why the line was left out, as a report says it.
    std::string_view reasonText() const;
};
// Told about each piece of the file that is left out, in the file's order.
using TwoDaLineError = std::function<void(const TwoDaLeftOut& leftOut)>;


// Fills a new sheet from a 2DA file: the line after the signature line that
// is not blank is the header row (corner cell " ", then the column names,
// which fix the column count), every later non-blank line a data row. Lines
// end at CR LF, CR or LF; a 0x00 byte ends the text. Cells are separated by
// runs of bytes 0x01-0x20 and may be quoted with '"' ('""' inside stands for
// one mark); an empty text is stored as " ". A data line with more cells than
// columns is reported and left out, as is the text from a 0x00 byte on. Throws FileError when the file cannot be
// opened or read, leaving the sheet as it was. Given notes, replaces them by
// what the bytes showed (see TwoDaReadNotes); without, the read notes nothing.
void Read2da(const std::string& path, Sheet& sheet, const TwoDaLineError& onLineError = {},
             const TwoDaProgress& onProgress = {}, TwoDaReadNotes* notes = nullptr);

// Reads a file that is of use only whole (a comparison never works on part
// of a file): the first piece the reader left out, or nothing when the
// sheet holds all of the file. Throws as Read2da does.
std::optional<TwoDaLeftOut> Read2daWhole(const std::string& path, Sheet& sheet, const TwoDaProgress& onProgress = {});

// The same for file contents already in memory.
void read2daFromMemory(BytesView contents, Sheet& sheet, const TwoDaLineError& onLineError = {},
                       TwoDaReadNotes* notes = nullptr);
