#pragma once

struct CliArguments;

// git-setup [--write]: prints the .gitattributes lines and the git
// configuration that make git diff, git log -p and git merge use this
// program for *.2da and *.tlk; with --write adds what is missing to the
// repository of the current folder (.git/config and the top .gitattributes),
// changes nothing already there, and says what it added.
int runGitSetup(const CliArguments& args);
