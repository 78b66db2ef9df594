#pragma once

struct CliArguments;

// strref-uses TLK 2DA...: every StrRef in the 2DA files' columns named by
// --strref-column, as "file<TAB>label<TAB>column<TAB>strref<TAB>text"
// lines; with --unused, the talk table's entries that are not blank and
// that no file refers to, as "strref<TAB>text" lines. Returns 0, or 2 when
// the reader left lines of a 2DA file out (each named on standard error).
// Throws CliError for a command line it cannot take, and as the readers do
// for a file that cannot be read.
int strRefUses(const CliArguments& args);
