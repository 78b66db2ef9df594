#include "TwoDaEdit.h"

#include "CliError.h"
#include "JsonReader.h"
#include "Sheet.h"
#include "TwoDaCellText.h"

#include <algorithm>
#include <limits>

namespace {

struct Operation {
    std::string_view option;
    std::string_view args; // as the usage names them
    std::optional<SheetCommand> command;
};

constexpr Operation kOperations[] = {
    {"--append-row", "", SheetCommand::AppendRow},
    {"--append-column", "", SheetCommand::AppendColumn},
    {"--blank-cell", "COL ROW", SheetCommand::BlankCell},
    {"--blank-row", "ROW", SheetCommand::BlankRow},
    {"--blank-column", "COL", SheetCommand::BlankColumn},
    {"--delete-row", "ROW", SheetCommand::DeleteRow},
    {"--delete-column", "COL", SheetCommand::DeleteColumn},
    {"--set", "COL ROW TEXT", std::nullopt},
};

const Operation* find(std::string_view option)
{
    for (const Operation& o : kOperations)
        if (o.option == option) return &o;
    return nullptr;
}

std::vector<std::string_view> names(std::string_view args)
{
    std::vector<std::string_view> out;
    while (!args.empty()) {
        std::size_t blank = args.find(' ');
        out.push_back(args.substr(0, blank));
        args = blank == std::string_view::npos ? std::string_view() : args.substr(blank + 1);
    }
    return out;
}

std::string spell(const TwoDaOperationArgs& operation)
{
    std::string out = operation.option;
    for (const std::string& a : operation.args) {
        out += ' ';
        out += printable(a);
    }
    return out;
}

// Decimal digits only. A number past the largest int stands for a position
// no sheet has.
std::optional<int> position(const std::string& text)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

void checkInside(int index, int count, const char* what, const TwoDaEdit& edit, const std::string& path)
{
    if (index < count) return;
    throw CliError(path + ": " + edit.spelled + ": the sheet has " + what + " 0 to " + std::to_string(count - 1) + " only");
}

} // namespace

std::optional<std::size_t> twoDaOperationArgCount(std::string_view option)
{
    const Operation* o = find(option);
    if (!o) return std::nullopt;
    return names(o->args).size();
}

std::vector<TwoDaEdit> parseTwoDaEdits(const std::vector<TwoDaOperationArgs>& operations, const CodePage& page)
{
    std::vector<TwoDaEdit> edits;
    for (const TwoDaOperationArgs& given : operations) {
        const Operation* o = find(given.option);
        if (!o) throw CliError("unknown operation " + given.option);
        TwoDaEdit edit;
        edit.spelled = spell(given);
        edit.command = o->command;
        std::vector<std::string_view> argNames = names(o->args);
        if (given.args.size() != argNames.size())
            throw CliError(edit.spelled + ": arguments missing: " + given.option + " " + std::string(o->args));
        for (std::size_t i = 0; i < argNames.size(); ++i) {
            const std::string& arg = given.args[i];
            if (argNames[i] == "TEXT") {
                std::string problem;
                if (!encodeCellText(arg, page, edit.text, problem)) throw CliError(edit.spelled + ": TEXT " + problem);
                continue;
            }
            std::optional<int> number = position(arg);
            if (!number)
                throw CliError(edit.spelled + ": " + std::string(argNames[i]) + " must be a decimal number from 0 on, not \"" +
                               printable(arg) + "\"");
            if (argNames[i] == "COL") {
                edit.usesCol = true;
                edit.col = *number;
            } else {
                edit.usesRow = true;
                edit.row = *number;
            }
        }
        edits.push_back(std::move(edit));
    }
    return edits;
}

void applyTwoDaEdit(Sheet& sheet, const TwoDaEdit& edit, const std::string& path)
{
    if (edit.usesCol) checkInside(edit.col, sheet.colCount(), "columns", edit, path);
    if (edit.usesRow) checkInside(edit.row, sheet.rowCount(), "rows", edit, path);
    if (edit.command)
        runSheetCommand(sheet, *edit.command, edit.col, edit.row);
    else
        sheet.setCell(edit.col, edit.row, edit.text);
}
