/*
 * Turns 2da-edit command line operations into TwoDaEdit values and runs them on a sheet.
 * kOperations lists each option with its argument names. parseTwoDaEdits checks every argument
 * against that table before any file is read; an operation that options.take accepts is held in a
 * ReplaceOptions until the next --replace. applyTwoDaEdit handles a replacement by computing all
 * of its cell edits first and then writing them in one Sheet::Batch. Any other operation gets a
 * bounds check on its column and row, then runs its editor command or sets the cell.
 */
#include "TwoDaEdit.h"

#include "CliError.h"
#include "JsonReader.h"
#include "ReplaceOperation.h"
#include "SearchErrors.h"
#include "Sheet.h"
#include "SheetSearch.h"
#include "TwoDaCellText.h"

namespace {

// One row of the operation table; command is nothing for --set, for --replace and for the options
// that only qualify a --replace.
struct Operation {
    std::string_view option;
    std::string_view args; // as the usage names them
    std::optional<SheetCommand> command;
};

// parseTwoDaEdits reads each argument by the name given here: TEXT is encoded for the code page,
// COL becomes a column number and ROW a row number.
constexpr Operation kOperations[] = {
    {"--append-row", "", SheetCommand::AppendRow},
    {"--append-column", "", SheetCommand::AppendColumn},
    {"--blank-cell", "COL ROW", SheetCommand::BlankCell},
    {"--blank-row", "ROW", SheetCommand::BlankRow},
    {"--blank-column", "COL", SheetCommand::BlankColumn},
    {"--delete-row", "ROW", SheetCommand::DeleteRow},
    {"--delete-column", "COL", SheetCommand::DeleteColumn},
    {"--set", "COL ROW TEXT", std::nullopt},
    {"--replace", "FIND REPLACEMENT", std::nullopt},
    {"--regex", "", std::nullopt},
    {"--match-case", "", std::nullopt},
    {"--whole-cell", "", std::nullopt},
    {"--column", "NAME", std::nullopt},
};

// Only the upper bound is tested; for example, a sheet of 3 rows refuses row 3 and the message
// names rows 0 to 2.
void checkInside(int index, int count, const char* what, const TwoDaEdit& edit, const std::string& path)
{
    if (index < count) return;
    throw CliError(path + ": " + edit.spelled + ": the sheet has " + what + " 0 to " + std::to_string(count - 1) + " only");
}

// Encodes a TEXT or NAME argument as cell bytes and turns any problem into a CliError that names
// the operation.
Bytes cellText(const std::string& utf8, std::string_view name, const CodePage& page, const std::string& spelled)
{
    Bytes bytes;
    std::string problem;
    if (!encodeCellText(utf8, page, bytes, problem)) throw CliError(spelled + ": " + std::string(name) + " " + problem);
    return bytes;
}

// The edits of a --replace; in the named columns, the cells below their names.
std::vector<CellEdit> replaceEdits(const Sheet& sheet, const TwoDaEdit& edit, const std::string& path)
{
    const TwoDaReplace& replace = *edit.replace;
    // Without --column the replacement covers SheetScope::wholeSheet().
    if (!replace.column) return replaceAllInSheet(sheet, SheetScope::wholeSheet(), replace.replacement);
    std::vector<CellEdit> edits;
    bool named = false;
    for (int c = 0; c < sheet.colCount(); ++c) {
        // Row 0 holds the column names, and every column whose name matches is searched, not only
        // the first.
        if (sheet.cell(c, 0) != *replace.column) continue;
        named = true;
        // A sheet with only the name row has no cells below it, but the column still counts as
        // named.
        if (sheet.rowCount() < 2) continue;
        std::vector<CellEdit> more =
            replaceAllInSheet(sheet, SheetScope::block({c, 1}, {c, sheet.rowCount() - 1}), replace.replacement);
        edits.insert(edits.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    // Thrown only when no column matched; a matched column with nothing to change just adds no
    // edits.
    if (!named) throw CliError(path + ": " + edit.spelled + ": no column is named \"" + printable(*replace.column) + "\"");
    return edits;
}

} // namespace

std::optional<std::size_t> twoDaOperationArgCount(std::string_view option)
{
    return operationArgCount(kOperations, option);
}

std::vector<TwoDaEdit> parseTwoDaEdits(const std::vector<EditOperationArgs>& operations, const CodePage& page)
{
    std::vector<TwoDaEdit> edits;
    ReplaceOptions options;
    for (const EditOperationArgs& given : operations) {
        TwoDaEdit edit;
        edit.spelled = spellOperation(given);
        const Operation& o = checkedOperation(kOperations, given, edit.spelled);
        edit.command = o.command;
        // An operation held by options only qualifies the following --replace and makes no edit of
        // its own.
        if (options.take(given)) continue;
        if (given.option == "--replace") {
            // The held options' spelling is put in front, so messages show the whole replace as it
            // was given.
            edit.spelled = options.spelled + edit.spelled;
            std::optional<Bytes> column;
            if (options.column) column = cellText(*options.column, "NAME", page, edit.spelled);
            edit.replace = TwoDaReplace{makeReplacement(given, options, page, edit.spelled), std::move(column)};
            // Reset so the next --replace starts with no options.
            options = {};
            edits.push_back(std::move(edit));
            continue;
        }
        std::vector<std::string_view> argNames = argumentNames(o.args);
        for (std::size_t i = 0; i < argNames.size(); ++i) {
            const std::string& arg = given.args[i];
            if (argNames[i] == "TEXT") {
                edit.text = cellText(arg, "TEXT", page, edit.spelled);
            } else if (argNames[i] == "COL") {
                edit.usesCol = true;
                edit.col = requireNumber(arg, argNames[i], edit.spelled);
            } else {
                edit.usesRow = true;
                edit.row = requireNumber(arg, argNames[i], edit.spelled);
            }
        }
        edits.push_back(std::move(edit));
    }
    // Options left after the last --replace have no operation to qualify.
    requireNoOptionsLeft(options);
    return edits;
}

std::optional<std::size_t> applyTwoDaEdit(Sheet& sheet, const TwoDaEdit& edit, const std::string& path)
{
    if (edit.replace) {
        std::vector<CellEdit> edits;
        try {
            // A SearchError becomes a CliError naming the file and the operation; the sheet is
            // untouched at this point.
            edits = replaceEdits(sheet, edit, path);
        } catch (const SearchError& e) {
            throw CliError(path + ": " + edit.spelled + ": " + e.what());
        }
        if (edits.empty()) refuseUnholdableReplacement(edit.replace->replacement, path + ": " + edit.spelled);
        // All writes happen after every edit has been computed, and inside one batch, so a refusal
        // above leaves the sheet unchanged.
        Sheet::Batch batch(sheet);
        for (const CellEdit& e : edits) sheet.setCell(e.col, e.row, e.text);
        return edits.size();
    }
    // Both checks run before anything changes; for example, --blank-cell 4 0 on a 4-column sheet
    // fails because its columns are 0 to 3.
    if (edit.usesCol) checkInside(edit.col, sheet.colCount(), "columns", edit, path);
    if (edit.usesRow) checkInside(edit.row, sheet.rowCount(), "rows", edit, path);
    // --replace has already returned, so an edit without a command here is --set, which writes its
    // text at the checked column and row.
    if (edit.command)
        runSheetCommand(sheet, *edit.command, edit.col, edit.row);
    else
        sheet.setCell(edit.col, edit.row, edit.text);
    return std::nullopt;
}
