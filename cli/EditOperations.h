#pragma once

#include "CliError.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The operations of 2da-edit and tlk-edit, which each command checks
// against a table of its own.

// One operation as the command line gives it: the option and the arguments
// after it.
struct EditOperationArgs {
    std::string option;
    std::vector<std::string> args;
};

// The row of a command's table for an option (any type with an `option`
// member), or nullptr.
template <typename Operation, std::size_t N>
const Operation* findOperation(const Operation (&table)[N], std::string_view option)
{
    for (const Operation& o : table)
        if (o.option == option) return &o;
    return nullptr;
}

// The names of an operation's arguments from its usage text ("COL ROW TEXT").
std::vector<std::string_view> argumentNames(std::string_view usage);

// How many arguments the table's operation takes (its `args` member is its
// usage), or nothing when the option is none of the table's.
template <typename Operation, std::size_t N>
std::optional<std::size_t> operationArgCount(const Operation (&table)[N], std::string_view option)
{
    const Operation* o = findOperation(table, option);
    if (!o) return std::nullopt;
    return argumentNames(o->args).size();
}

// The option and its arguments as given, on one line, for messages.
std::string spellOperation(const EditOperationArgs& given);

// Throws CliError naming the operation when it lacks arguments of its usage.
void requireArguments(const EditOperationArgs& given, std::string_view usage, const std::string& spelled);

// The table's row for the operation given, with all its arguments; throws
// CliError otherwise.
template <typename Operation, std::size_t N>
const Operation& checkedOperation(const Operation (&table)[N], const EditOperationArgs& given, const std::string& spelled)
{
    const Operation* o = findOperation(table, given.option);
    if (!o) throw CliError("unknown operation " + given.option);
    requireArguments(given, o->args, spelled);
    return *o;
}

// Decimal digits only. A number past the largest int stands for a place no
// sheet or table has: the largest int.
std::optional<int> decimalNumber(const std::string& text);

// A decimal number, or CliError naming the operation and the argument.
int requireNumber(const std::string& text, std::string_view name, const std::string& spelled);
