#pragma once

#include "EditOperations.h"
#include "TextMatcher.h"
#include "TextReplacement.h"

#include <cstddef>
#include <optional>
#include <string>

class CodePage;

// --replace FIND REPLACEMENT of 2da-edit and tlk-edit, and the options before
// it that apply to it alone: --regex, --match-case, --whole-cell, and
// --column NAME (2da-edit) or --sound (tlk-edit).
struct ReplaceOptions {
    MatchOptions match;
    std::optional<std::string> column; // UTF-8, as given
    bool sound = false;
    std::string spelled; // the options as given, each followed by a blank

    // Takes an option that shapes the next --replace; false when the option
    // is none of them.
    bool take(const EditOperationArgs& given);
    bool empty() const { return spelled.empty(); }
};

// Compiles --replace FIND REPLACEMENT under the options given before it.
// Throws CliError naming the operation for an expression that does not
// compile or a replacement naming a group it lacks.
TextReplacement makeReplacement(const EditOperationArgs& given, const ReplaceOptions& options, const CodePage& page,
                                const std::string& spelled);

// A replacement the code page cannot hold is refused at the first text it
// would change, naming it. Called when nothing matched: refused all the
// same (CliError naming the operation), rather than reported as nothing
// changed.
void refuseUnholdableReplacement(const TextReplacement& replacement, const std::string& where);

// Throws CliError when options for a --replace were given and none follows.
void requireNoOptionsLeft(const ReplaceOptions& options);

// What --replace reports on standard error: "<spelled>: 3 cells changed".
std::string changedReport(const std::string& spelled, std::size_t count, const char* one, const char* many);
