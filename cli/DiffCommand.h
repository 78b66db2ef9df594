#pragma once

struct CliArguments;

// diff A B: prints how table B differs from table A; 0 the same, 1
// different. Throws CliError (or the readers' errors) on trouble.
int runDiff(const CliArguments& args);

// git's external diff driver: PATH OLD-FILE OLD-HEX OLD-MODE NEW-FILE
// NEW-HEX NEW-MODE [NEW-PATH SIMILARITY]; prints a header naming PATH and
// the text diff, and returns 0 whether the tables differ or not, as git
// wants of a driver.
int runGitDiff(const CliArguments& args);

// textconv FILE: the table as lines of text for git's line diff (git log
// -p): a 2DA file as CSV rows without their labels, a talk table one line
// per entry.
int runTextconv(const CliArguments& args);
