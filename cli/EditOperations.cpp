/*
 * Helpers shared by the edit commands' operation checks. Argument names are split from a usage
 * text, and requireArguments compares their count with what the command line gave, naming the
 * operation as spellOperation writes it. decimalNumber and requireNumber turn an argument into an
 * int; where the first gives nothing, the second throws CliError.
 */
#include "EditOperations.h"

#include "CliError.h"
#include "JsonReader.h"

#include <algorithm>
#include <limits>

std::vector<std::string_view> argumentNames(std::string_view usage)
{
    std::vector<std::string_view> out;
    while (!usage.empty()) {
        std::size_t blank = usage.find(' ');
        out.push_back(usage.substr(0, blank));
        // Past the last blank the rest is the final name, so "COL ROW TEXT" gives three names and
        // a trailing blank adds none.
        usage = blank == std::string_view::npos ? std::string_view() : usage.substr(blank + 1);
    }
    return out;
}

std::string spellOperation(const EditOperationArgs& given)
{
    std::string out = given.option;
    for (const std::string& a : given.args) {
        out += ' ';
        out += printable(a);
    }
    return out;
}

void requireArguments(const EditOperationArgs& given, std::string_view usage, const std::string& spelled)
{
    // The count must match exactly; the names themselves are only counted here.
    if (given.args.size() != argumentNames(usage).size())
        throw CliError(spelled + ": arguments missing: " + given.option + " " + std::string(usage));
}

std::optional<int> decimalNumber(const std::string& text)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        // Checked at each digit, so the long long never overflows: "99999999999" stops at the
        // largest int.
        if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

int requireNumber(const std::string& text, std::string_view name, const std::string& spelled)
{
    if (std::optional<int> number = decimalNumber(text)) return *number;
    throw CliError(spelled + ": " + std::string(name) + " must be a decimal number from 0 on, not \"" + printable(text) +
                   "\"");
}
