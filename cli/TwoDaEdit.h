#pragma once

#include "Bytes.h"
#include "EditOperations.h"
#include "SheetCommands.h"
#include "TextReplacement.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CodePage;
class Sheet;

// How many arguments a 2da-edit operation option takes, or nothing when the
// option is no operation of 2da-edit.
std::optional<std::size_t> twoDaOperationArgCount(std::string_view option);

// --replace as 2da-edit runs it: over the whole sheet, or over the cells
// below the name of every column named column.
struct TwoDaReplace {
    TextReplacement replacement;
    std::optional<Bytes> column;
};

// An operation checked and ready to run: one of the editor's commands,
// setting a cell's text or a replacement.
struct TwoDaEdit {
    std::string spelled; // the option and its arguments, for messages
    std::optional<SheetCommand> command; // nothing for --set and --replace
    bool usesCol = false;
    bool usesRow = false;
    int col = 0;
    int row = 0;
    Bytes text;
    std::optional<TwoDaReplace> replace;
};

// Checks the operations before any file is read. Throws CliError naming the
// operation when an argument is missing, a position is not a decimal number,
// the text cannot be a cell's in the code page, a regular expression does
// not compile, or options for a --replace have none after them.
std::vector<TwoDaEdit> parseTwoDaEdits(const std::vector<EditOperationArgs>& operations, const CodePage& page);

// Runs the operation as the editor's command of the same name does (the
// deletes without a question); returns how many cells a --replace changed.
// Throws CliError naming the file and the operation when its row or column
// is outside the sheet, no column has the name given, or a replacement is
// refused; nothing has changed then.
std::optional<std::size_t> applyTwoDaEdit(Sheet& sheet, const TwoDaEdit& edit, const std::string& path);
