#pragma once

struct CliArguments;

// merge BASE OURS THEIRS [-o OUT]: writes the three-way merge to OUT (OURS
// when not given) and lists each conflict on standard error (and, with
// --conflicts FILE, as JSON). Returns 0 for a clean merge or one settled by
// --ours or --theirs, 1 when conflicts remain (OUT holds OURS there).
// Throws CliError (or the readers' and writers' errors) on trouble, with
// nothing written.
int runMerge(const CliArguments& args);
