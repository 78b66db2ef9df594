#pragma once

#include "Bytes.h"
#include "SheetCommands.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CodePage;
class Sheet;

// One operation of 2da-edit as the command line gives it: the option and the
// arguments after it.
struct TwoDaOperationArgs {
    std::string option;
    std::vector<std::string> args;
};

// How many arguments an operation option takes, or nothing when the option
// is no operation.
std::optional<std::size_t> twoDaOperationArgCount(std::string_view option);

// An operation checked and ready to run: one of the editor's commands, or
// setting a cell's text.
struct TwoDaEdit {
    std::string spelled; // the option and its arguments, for messages
    std::optional<SheetCommand> command; // nothing for --set
    bool usesCol = false;
    bool usesRow = false;
    int col = 0;
    int row = 0;
    Bytes text;
};

// Checks the operations before any file is read. Throws CliError naming the
// operation when an argument is missing, a position is not a decimal number
// or the text cannot be a cell's in the code page.
std::vector<TwoDaEdit> parseTwoDaEdits(const std::vector<TwoDaOperationArgs>& operations, const CodePage& page);

// Runs the operation as the editor's command of the same name does (the
// deletes without a question). Throws CliError naming the file and the
// operation when its row or column is outside the sheet, changing nothing.
void applyTwoDaEdit(Sheet& sheet, const TwoDaEdit& edit, const std::string& path);
