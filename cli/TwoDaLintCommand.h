#pragma once

#include "Bytes.h"

#include <string>
#include <vector>

struct CliArguments;

// 2da-lint: lists the problems of each file given, as text or as JSON (the
// shape is in the program's help), on standard output. Returns 0 when no
// file has a problem looked for, 1 when one has, 2 when a file could not be
// read (the others are linted all the same). Throws CliError for options it
// cannot take and for a talk table that cannot be read, before any file is
// linted.
int lint2da(const CliArguments& args);

// The names given with --strref-column, as the code page's bytes. Throws
// CliError for a name the code page cannot hold or no cell may hold.
std::vector<Bytes> strRefColumnNames(const CliArguments& args);

// The help's list of the problem codes: each code and title, then its
// explanation indented below it.
std::string twoDaLintCodesHelp();
