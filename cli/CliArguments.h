#pragma once

#include "EditOperations.h"
#include "MergeSide.h"

#include <optional>
#include <string>
#include <string_view>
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
    // The 2da-edit or tlk-edit operations in the order given; the last may
    // lack arguments when the command line ends early.
    std::vector<EditOperationArgs> operations;
    // 2da-lint and diff: --format (lint: text or json; diff: text, json or
    // hilite).
    std::optional<std::string> format;
    // 2da-lint: each --ignore, --tlk; it and strref-uses: each
    // --strref-column, as given.
    std::vector<std::string> ignore;
    std::optional<std::string> tlk;
    std::vector<std::string> strRefColumns;
    // strref-uses: --unused.
    bool unused = false;
    // diff: --color or --no-color.
    std::optional<bool> color;
    // merge: --ours or --theirs, --path P, --conflicts FILE.
    MergeSide settle = MergeSide::None;
    std::optional<std::string> reportPath;
    std::optional<std::string> conflicts;
    // git-setup: --write.
    bool write = false;
};

// Throws CliArgumentError on an unknown option, an unknown encoding or a
// missing value.
// "--" ends the options, so that a file name may begin with "-". An
// operation takes the arguments after it whatever they look like, so that a
// text may begin with "-".
CliArguments parseCliArguments(const std::vector<std::string>& args);

// The commands that take an operation option: "2da-edit", "tlk-edit" or
// "2da-edit and tlk-edit".
std::string operationCommands(std::string_view option);
