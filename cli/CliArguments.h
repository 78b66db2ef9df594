#pragma once

#include "MergeSide.h"
#include "TwoDaEdit.h"

#include <optional>
#include <string>
#include <vector>

class CodePage;

// The command line as given: the command name, its files, and the options,
// which may stand anywhere after the program name.
struct CliArguments {
    std::string command;
    std::vector<std::string> files;
    const CodePage* codePage = nullptr; // never null after parsing; cp1251 unless --encoding says otherwise
    bool force = false;
    bool help = false;
    std::optional<std::string> output; // -o OUT
    // The 2da-edit operations in the order given; the last may lack
    // arguments when the command line ends early.
    std::vector<TwoDaOperationArgs> operations;
    // diff: --format text|json|hilite, --color or --no-color.
    std::optional<std::string> format;
    std::optional<bool> color;
    // merge: --ours or --theirs, --path P, --conflicts FILE.
    MergeSide settle = MergeSide::None;
    std::optional<std::string> reportPath;
    std::optional<std::string> conflicts;
    // git-setup: --write.
    bool write = false;
};

// Throws CliError on an unknown option, an unknown encoding or a missing value.
// "--" ends the options, so that a file name may begin with "-". An
// operation takes the arguments after it whatever they look like, so that a
// text may begin with "-".
CliArguments parseCliArguments(const std::vector<std::string>& args);
