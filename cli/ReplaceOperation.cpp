/*
 * Collects the options that shape one --replace and builds its TextReplacement from them. take()
 * gathers the options and their spelling until the --replace comes. makeReplacement compiles FIND
 * and REPLACEMENT under those options. The remaining functions turn options left unused,
 * replacements the page cannot hold, and change counts into messages.
 */
#include "ReplaceOperation.h"

#include "CliError.h"
#include "SearchErrors.h"

bool ReplaceOptions::take(const EditOperationArgs& given)
{
    // --column counts only with exactly one argument; otherwise, like any unknown option, it
    // returns false and is left to the caller.
    if (given.option == "--regex")
        match.regex = true;
    else if (given.option == "--match-case")
        match.matchCase = true;
    else if (given.option == "--whole-cell")
        match.whole = true;
    else if (given.option == "--sound")
        sound = true;
    else if (given.option == "--column" && given.args.size() == 1)
        column = given.args[0];
    else
        return false;
    // Each option adds itself and a blank, so the text reads "--regex --column Cost " ahead of a
    // message.
    spelled += spellOperation(given) + " ";
    return true;
}

TextReplacement makeReplacement(const EditOperationArgs& given, const ReplaceOptions& options, const CodePage& page,
                                const std::string& spelled)
{
    try {
        return TextReplacement(TextMatcher(given.args.at(0), options.match, page), given.args.at(1));
    } catch (const PatternError& e) {
        throw CliError(spelled + ": " + e.what());
    }
}

void refuseUnholdableReplacement(const TextReplacement& replacement, const std::string& where)
{
    if (replacement.problem()) throw CliError(where + ": REPLACEMENT " + *replacement.problem());
}

void requireNoOptionsLeft(const ReplaceOptions& options)
{
    if (!options.empty())
        throw CliError(options.spelled + "applies to the --replace after it, and none follows");
}

// A count of 3 with "cell" and "cells" gives "3 cells changed"; only 1 takes the singular, so 0
// gives "0 cells changed".
std::string changedReport(const std::string& spelled, std::size_t count, const char* one, const char* many)
{
    return spelled + ": " + std::to_string(count) + " " + (count == 1 ? one : many) + " changed";
}
