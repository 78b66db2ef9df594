/*
 * Parses the command line, looks the command up in a fixed table, checks every given option
 * against what that command admits, and only then runs its handler. Handlers read a talk table or
 * 2DA file through the toolkit's readers, apply edits in order, and either print JSON on standard
 * output or write through the writers. Every failure travels as an exception up to runCli, which
 * prints it as one line and picks the exit status. The status comes from the command's
 * TroubleIsTwo flag, so run hands the command name back by reference before anything else can
 * throw.
 */
#include "Cli.h"

#include "CliArguments.h"
#include "CliError.h"
#include "CodePage.h"
#include "DiffCommand.h"
#include "GitSetup.h"
#include "JsonOutput.h"
#include "MergeCommand.h"
#include "ReplaceOperation.h"
#include "Sheet.h"
#include "TlkEdit.h"
#include "TlkTable.h"
#include "TlkFile.h"
#include "TlkJson.h"
#include "TlkWriter.h"
#include "TwoDaEdit.h"
#include "TwoDaJson.h"
#include "StrRefUsesCommand.h"
#include "TwoDaLeftOut.h"
#include "TwoDaLintCommand.h"
#include "TwoDaReader.h"
#include "TwoDaWriter.h"

#include <cstdio>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Printed by --help with twoDaLintCodesHelp() right after it, which is why the text ends on the
// "Problem codes of 2da-lint:" heading with nothing under it.
const char kHelp[] = R"(quellmoor-cli: talk tables and 2DA files as JSON, through the toolkit's own
readers and writers.

Usage: quellmoor-cli COMMAND FILES... [OPTIONS]

Commands:
  tlk-to-json TLK
      Prints the talk table as a JSON array, one object per entry in StrRef
      order: {"strref": N, "text": "...", "sound": "...", "duration": "..."}.
      "text", "sound" and "duration" are present only when that cell is not
      empty, exactly as the editor shows it (the duration with "." as decimal
      separator).
  json-to-tlk JSON TLK
      Writes the talk table that the JSON array describes. "strref" may be left
      out (the next StrRef); when given it must not be below the next StrRef,
      and a gap becomes blank entries. "duration" must be a number as the
      record dialog takes it, with "." as decimal separator; "sound" holds at
      most 16 bytes. Other keys are refused.
  2da-to-json 2DA
      Prints the sheet exactly as the reader builds it: a JSON array of rows,
      header row first (corner cell included), each row an array of as many
      strings as the sheet has columns. Every line the reader leaves out, and
      the text after a NUL byte (which ends a file's text), is named on
      standard error and the exit status is then 2.
  json-to-2da JSON 2DA
      Writes the sheet that the JSON array of rows describes with the 2DA
      writer; shorter rows are padded with empty cells. The writer numbers the
      rows from 0 and empties the corner cell.
  2da-normalize IN OUT
      Reads IN and writes it to OUT with the 2DA writer. When the reader left
      lines or the text after a NUL byte out, OUT is not written and the exit
      status is 2, unless --force is given (OUT is then written, and the
      status is still 2).
  2da-edit IN [OPERATION...] [-o OUT]
      Reads IN, runs the operations in the order given, each on the sheet as
      the ones before it left it, and prints the sheet as 2da-to-json does;
      with -o, writes it to OUT with the 2DA writer instead, which refuses and
      forces as 2da-normalize does. Cells are named by their place in the
      sheet: row 0 is the header row, column 0 the label column, both
      counted from 0. The operations are the 2DA editor's commands:
        --append-row          a last row labelled with the next number, its
                              other cells "****"
        --append-column       a last column of "****", its name included
        --blank-cell COL ROW  the cell becomes "****"
        --blank-row ROW       the row's cells but the label become "****"
        --blank-column COL    the column's cells but the name become "****"
        --delete-row ROW      the rows below move up, and every label from
                              ROW on is renumbered; --delete-row 0 leaves the
                              header row empty and drops the first data row
                              too
        --delete-column COL   the columns to the right move left;
                              --delete-column 0 leaves the label column empty
                              and drops the first data column too
        --set COL ROW TEXT    the cell's text becomes TEXT
        --replace FIND REPLACEMENT
                              every match of FIND in every cell (the header
                              row and the labels too) is replaced; the number
                              of cells changed is told on standard error.
                              These options before it apply to it alone:
          --regex             FIND is a regular expression (RE2's syntax);
                              \1 to \9 in REPLACEMENT stand for its groups,
                              \0 for the whole match, \\ for a backslash; only
                              non-empty matches count
          --match-case        letters match only in the same case (otherwise
                              case is folded by the code page's letters)
          --whole-cell        FIND must match a cell's whole text
          --column NAME       only the cells below the name of each column
                              named NAME
      An operation takes the arguments after it as they stand, so TEXT may
      begin with "-". A row or column that is not in the sheet when its
      operation runs is an error, and nothing is printed or written; so is a
      replacement that the code page cannot hold, or that would put a line
      break or a zero character into a cell.
  tlk-edit IN [OPERATION...] -o OUT
      Reads the talk table IN, runs the operations in the order given and
      writes the table to OUT as the editor saves it. A STRREF is an entry's
      number; it may be the number of entries (a new last entry), not more.
        --set-text STRREF TEXT      the entry's text becomes TEXT
        --set-sound STRREF REF      its sound reference (at most 16 bytes)
        --set-duration STRREF SECONDS
                                    its duration, a number as the record dialog
                                    takes it with "." as decimal separator (an
                                    empty SECONDS removes it)
        --clear STRREF              the entry becomes blank
        --replace FIND REPLACEMENT  every match in every entry's text is
                                    replaced (blank texts never match); the
                                    number of entries changed is told on
                                    standard error; --regex, --match-case and
                                    --whole-cell before it apply as for
                                    2da-edit, and --sound searches the sound
                                    references instead
        --append TLK                the entries of the talk table TLK after the
                                    last entry, as the editor's Append adds them
      An error (a StrRef beyond the next, a text the code page cannot hold, a
      sound reference over 16 bytes) names the operation and the entry, and
      nothing is written.
  2da-lint FILE...
      Lists the problems of each 2DA file, one line each, in the order of
      their lines:
        FILE:LINE: CODE TITLE: MESSAGE
      LINE is the line of the file (the first is 1); rows and columns in a
      message are places in the sheet, counted as 2da-edit counts them. The
      codes are listed at the end of this text. Its options:
        --ignore CODE         does not look for problems of that code
                              (repeatable)
        --strref-column NAME  the column so named (capitals and small letters
                              alike) holds StrRefs, numbers of talk table
                              entries (repeatable): each of its cells below
                              the header must be decimal digits only or
                              "****" (2DA103)
        --tlk TLK             with --strref-column: each StrRef must be an
                              entry of this talk table (2DA101) that is not
                              blank (2DA102)
        --format json         prints one JSON array instead, an object per
                              file in the order given:
                                {"file": FILE, "problems": [PROBLEM...]}
                              or, for a file that could not be read,
                                {"file": FILE, "error": MESSAGE}
                              each PROBLEM an object with "code", "title",
                              "explanation" and "message" (strings); "line"
                              (a number) when it is on a line of the file;
                              "row" and "column" (numbers) and "text" (the
                              cell's text) when it is in a cell
      Exit status: 0 no problem, 1 problems, 2 a file (or the talk table)
      could not be read or the command line is wrong; a file that cannot be
      read is named on standard error and the others are linted.

  diff A B
      Compares two tables of one kind (known by the first bytes, "TLK V3.0" or
      "2DA", else by the extension) and prints one line per change. Exit
      status 0 the same, 1 different, 2 trouble: a file that cannot be read,
      or whose reading would leave lines or the text after a NUL byte out (a
      diff never works on part of a file), or of another kind.
      2DA files: columns are matched by name, in order (a column whose name
      alone changed is renamed); rows by their cells, not their labels, which
      every save renumbers. Reported: columns inserted, deleted and renamed;
      rows inserted, deleted and moved; each changed cell with the row's
      label in A and in B, the column and both texts; and "renumbered: from
      label L in A on, rows are renumbered by +K", since other tables refer to
      rows by number. Blanks, alignment, the corner cell, the labels' own
      texts and an empty cell against "****" are no differences.
      Talk tables: entry by entry by StrRef, the text, the sound and the
      duration (by its stored bits), and entries added or removed at the end.
      --format text     (the default) one line per change, coloured on a
                        terminal; --color and --no-color decide it
      --format json     an array of objects, each with "change":
                        2DA: "column-inserted" (column_b, name),
                        "column-deleted" (column_a, name), "column-renamed"
                        (column_a, column_b, old, new), "row-inserted" (row_b,
                        label_b, cells), "row-deleted" (row_a, label_a,
                        cells), "row-moved" (row_a, label_a, row_b, label_b),
                        "cell" (row_a, label_a, row_b, label_b, column, old,
                        new), "renumbered" (row_a, label_a, shift); rows and
                        columns count from 0 among the data rows and columns.
                        Talk tables: "entry" (strref, field: "text", "sound"
                        or "duration", old, new), "entry-added" and
                        "entry-removed" (strref, text, sound, duration); a
                        duration is its text, or null when there is none.
      --format hilite   2DA only: the tabular "highlighter" diff format
                        (version 0.8) as CSV, which its renderers show: an
                        action column, then the labels, then the columns; a
                        "!" row marks inserted (+++), deleted (---) and
                        renamed ((old name)) columns; the "@@" row names them;
                        data rows are "+++" inserted, "---" deleted, "->"
                        changed (a cell "old->new"; the arrow grows to "-->"
                        and on when a text of the row holds it), "" unchanged
                        context and "..." rows left out.
  merge BASE OURS THEIRS [-o OUT]
      Combines the changes BASE->OURS and BASE->THEIRS of one table and writes
      the result to OUT (default OURS, as git's merge driver wants), whole and
      in the writer's format, or not at all. 2DA files merge cell by cell,
      their rows and columns aligned to BASE as diff aligns them; talk tables
      entry by entry and field by field. A change on one side is taken, the
      same change on both taken once. Conflicts: a cell or an entry's field
      changed differently on both sides; a row deleted on one side and changed
      on the other; a column deleted on one side while a cell of it changed on
      the other; a column renamed differently on each side; talk table
      entries appended on both sides that are not the same (their StrRefs
      would collide), or removed at the end on one side and changed on the
      other. OUT then holds OURS there, each conflict is named on standard
      error with the three texts, and the exit status is 1.
      --ours, --theirs  settle every conflict that way (status 0)
      --path P          name P in the report (git's %P) instead of the files
      --conflicts FILE  also write the conflicts to FILE as a JSON array of
                        {"kind", "label", "column" | "strref", "field",
                        "base", "ours", "theirs"}; kind is "cell",
                        "row-deleted", "column-deleted", "column-renamed",
                        "entry", "appended" or "removed"; a text the side
                        does not have is null
      Exit status 0 merged, 1 conflicts left, 2 trouble (nothing written).
  strref-uses TLK 2DA... --strref-column NAME [--strref-column NAME...]
      Prints every StrRef (a number of a talk table entry) in the 2DA files'
      columns so named (capitals and small letters alike; repeatable), one
      line each, in the order of the files, their rows and columns:
        FILE<TAB>LABEL<TAB>COLUMN<TAB>STRREF<TAB>TEXT
      LABEL is the row's label, COLUMN the column's name, STRREF the number
      (without leading zeros) and TEXT the entry's text in TLK (empty for a
      number past its last entry). A StrRef cell holds decimal digits only;
      other cells ("****" among them) refer to no entry. In every field a tab,
      a line break and a backslash are written \t, \n (a carriage return
      \r) and \\.
        --unused  prints instead the entries of TLK that are not blank and
                  that no file refers to, one line each:
                    STRREF<TAB>TEXT
      Lines the reader leaves out of a 2DA file are named on standard error
      and give the exit status 2; a file that cannot be read ends the command
      with status 1.
  git-setup [--write]
      Prints the .gitattributes lines and the git configuration that make git
      diff, git log -p and git merge use this program for *.2da and *.tlk.
      With --write, adds them to the repository of the current folder (the
      configuration to .git/config, naming this program by its absolute path
      when the PATH does not find it; the lines to the top .gitattributes),
      changes nothing already there, and says what it added.
  git-diff PATH OLD OLD-HEX OLD-MODE NEW NEW-HEX NEW-MODE
      git's external diff driver (set up by git-setup): diff OLD NEW as text
      under a header naming PATH; status 0 whether they differ or not.
  textconv FILE
      The table as lines for git's line diff (git log -p): a 2DA file as CSV
      rows without labels, a talk table one line per entry.

Options (anywhere after the program name):
  --encoding NAME
      The code page of the files' texts (default cp1251): cp874 (Thai), cp1250
      (Central European), cp1251 (Cyrillic), cp1252 (Western European), cp1253
      (Greek), cp1254 (Turkish), cp1255 (Hebrew), cp1256 (Arabic), cp1257
      (Baltic) or cp1258 (Vietnamese); windows-1252 and the like, and capitals,
      are taken too. JSON text is the file's bytes decoded by it, each of the
      256 bytes to its own character (a byte the code page leaves undefined to
      the control character of the same value, or above 0x9F to U+F0A0-U+F0FF,
      both written as \u escapes), so every byte comes back unchanged.
  --force     2da-normalize and 2da-edit: write OUT even when lines or the
              text after a NUL byte were left out.
  -o OUT      2da-edit, tlk-edit and merge: the file to write.
  --unused    strref-uses: the entries no file refers to.
  --format, --color, --no-color: diff (--format also 2da-lint).  --ours,
              --theirs, --path, --conflicts: merge.  --write: git-setup.
  --help      Prints this text.
  --          Ends the options; later arguments are file names.

Exit status: 0 done; 1 error (one line on standard error naming the file and
the entry or line; no output file is created or changed); 2 the 2DA reader
left lines, or the text after a NUL byte, out. 2da-lint, diff, merge and the
git commands give their own statuses above (2 for any trouble, a wrong command
line included).

Problem codes of 2da-lint:
)";

// One row of the dispatch table: run picks the row whose name equals the command exactly, and
// checkOptions judges the arguments by its fields.
struct Command {
    // Compared exactly in run and failureStatusOf, and also searched for as a substring of
    // operationCommands' text to decide whether an edit operation belongs to this command.
    const char* name;
    // Used only to end the wrong-file-count message, e.g. "diff takes two files: diff A B".
    const char* files; // as the usage names them
    // Checked only when options holds neither OneFileOrMore nor AnyFileCount; the file count must
    // then equal it exactly, so git-setup's 0 means no file at all.
    std::size_t fileCount; // 0: one or more
    // Only the 2da-normalize and 2da-edit rows set it; for any other command --force is refused.
    bool takesForce;
    // When false and MergeOptions is absent, -o is refused; edit operations are checked through
    // operationCommands, not through this flag.
    bool edits; // takes -o and the operations
    // Returns the exit status on success; failures are thrown, not returned.
    std::function<int(const CliArguments&)> run;
    // Defaults to 0 so that table rows without extra options can leave it out of their
    // initializer.
    unsigned options = 0; // what else it takes and how it fails (CommandOption)
};

// Options of the commands beyond the file and edit ones.
enum CommandOption : unsigned {
    // Distinct bits so that rows combine them with |; DiffOptions also admits --format, which
    // LintOptions shares.
    DiffOptions = 1,   // --format, --color, --no-color
    MergeOptions = 2,  // -o, --ours, --theirs, --path, --conflicts
    WriteOption = 4,   // --write
    // Skips the count test entirely, so git-diff's 7 and strref-uses' 0 only appear in the usage
    // text.
    AnyFileCount = 8,  // the command checks its file count itself
    // Read by failureStatusOf: such a command fails with 2, any other with 1.
    TroubleIsTwo = 16, // a failure, a wrong command line too, gives status 2
    LintOptions = 32,  // --format, --ignore, --tlk, --strref-column
    // Takes precedence over the exact count: only an empty file list is then refused.
    OneFileOrMore = 64, // takes any number of files but none
    StrRefOptions = 128 // --strref-column, --unused
};

// Reads the whole talk table before any output starts, so a read failure prints nothing;
// JsonOutput decodes texts with the chosen code page and finish() comes after the whole array has
// been written.
int tlkToJson(const CliArguments& a)
{
    TlkTable doc;
    doc.assign(ReadTlk(a.files[0]));
    JsonOutput out(STDOUT_FILENO, *a.codePage);
    writeTlkJson(doc, out);
    out.finish();
    return 0;
}

// Wraps writes so that the one exception the writer does not tie to a file gets the path in front;
// every other exception passes through to runCli unchanged.
void writeTlk(const TlkTable& doc, const std::string& path)
{
    try {
        WriteTlk(doc, path, '.');
    } catch (const std::length_error& e) { // texts past 4 GB; a FileError names the file itself
        throw CliError(path + ": " + e.what());
    }
}

// readTlkJson runs to the end before writeTlk starts, so a refused JSON key or StrRef leaves the
// output file untouched.
int jsonToTlk(const CliArguments& a)
{
    writeTlk(readTlkJson(a.files[0], *a.codePage), a.files[1]);
    return 0;
}

// One line, whatever the failure's text holds.
void report(std::string message)
{
    for (char& c : message)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "quellmoor-cli: %s\n", message.c_str());
}

// The writer's message does not name the file.
void write2da(Sheet& sheet, const std::string& path)
{
    try {
        Write2da(sheet, path);
    } catch (const TwoDaWriteError& e) {
        throw CliError(path + ": " + e.what());
    }
}

// Shared by 2da-to-json and by 2da-edit without -o, so both print the same shape.
void printSheetJson(const Sheet& sheet, const CodePage& page)
{
    JsonOutput out(STDOUT_FILENO, page);
    writeSheetJson(sheet, out);
    out.finish();
}

// The sheet is printed even when the reader left parts out; that loss shows only as status 2, with
// the left-out lines named on standard error as the help describes.
int twoDaToJson(const CliArguments& a)
{
    Sheet sheet;
    LeftOut leftOut = read2da(a.files[0], sheet);
    printSheetJson(sheet, *a.codePage);
    return leftOut ? 2 : 0;
}

// JSON errors throw before write2da runs, so the 2DA file is created only from a complete parse.
int jsonTo2da(const CliArguments& a)
{
    Sheet sheet = readSheetJson(a.files[0], *a.codePage);
    write2da(sheet, a.files[1]);
    return 0;
}

// Whether out may be written although parts of in were left out; if not,
// says so.
bool mayWriteAfterLoss(const LeftOut& leftOut, bool force, const std::string& in, const std::string& out)
{
    // Nothing lost, or --force given: writing goes ahead without a message.
    if (!leftOut || force) return true;
    std::string lost;
    if (leftOut.lines) lost = std::to_string(leftOut.lines) + (leftOut.lines == 1 ? " line" : " lines");
    if (leftOut.lines && leftOut.afterNul) lost += " and ";
    if (leftOut.afterNul) lost += "the text after a NUL byte";
    report(out + ": not written, since " + lost + " of " + in + " would be lost (--force writes it all the same)");
    return false;
}

// Still returns 2 after a forced write, so a script can tell that the output lacks part of the
// input.
int normalize2da(const CliArguments& a)
{
    Sheet sheet;
    LeftOut leftOut = read2da(a.files[0], sheet);
    if (!mayWriteAfterLoss(leftOut, a.force, a.files[0], a.files[1])) return 2;
    write2da(sheet, a.files[1]);
    return leftOut ? 2 : 0;
}

// Steps run in a fixed order: option check, parsing of every operation, reading, editing, output,
// then the counts of changed cells.
int edit2da(const CliArguments& a)
{
    // Without -o nothing is written, so --force would have no effect; it is refused instead.
    if (a.force && !a.output) throw CliError("--force applies to 2da-edit only with -o");
    // Checked before the file is read, so that a mistyped operation costs no read.
    std::vector<TwoDaEdit> edits = parseTwoDaEdits(a.operations, *a.codePage);
    Sheet sheet;
    LeftOut leftOut = read2da(a.files[0], sheet);
    // Told once everything has been written, so that an error stays one line.
    std::vector<std::string> changed;
    // Each edit sees the sheet as the previous ones left it; an edit that throws ends the command
    // before anything is printed or written. Only an edit whose result holds a count, such as
    // --replace, adds a report line.
    for (const TwoDaEdit& edit : edits)
        if (auto count = applyTwoDaEdit(sheet, edit, a.files[0]))
            changed.push_back(a.files[0] + ": " + changedReport(edit.spelled, *count, "cell", "cells"));
    if (!a.output) {
        printSheetJson(sheet, *a.codePage);
    } else {
        // The loss check comes after the edits have run, so a refused write returns 2 without the
        // counts of changed cells being reported.
        if (!mayWriteAfterLoss(leftOut, a.force, a.files[0], *a.output)) return 2;
        write2da(sheet, *a.output);
    }
    // Reported only after the output succeeded; a failed write throws first, so the error stays
    // the single line on standard error.
    for (const std::string& line : changed) report(line);
    return leftOut ? 2 : 0;
}

// Unlike edit2da, -o is required and the talk table reader has no left-out state, so success is
// always status 0.
int editTlk(const CliArguments& a)
{
    if (!a.output) throw CliError("tlk-edit needs -o OUT, the file to write");
    std::vector<TlkEdit> edits = parseTlkEdits(a.operations, *a.codePage);
    TlkTable doc;
    doc.assign(ReadTlk(a.files[0]));
    std::vector<std::string> changed;
    for (const TlkEdit& edit : edits)
        if (auto count = applyTlkEdit(doc, edit, a.files[0]))
            changed.push_back(a.files[0] + ": " + changedReport(edit.spelled, *count, "entry", "entries"));
    // Written only after every edit succeeded; an edit that throws leaves OUT untouched.
    writeTlk(doc, *a.output);
    for (const std::string& line : changed) report(line);
    return 0;
}

// Built once on first use as a function-local static; the names are all distinct, so the order
// only sets the scan order in run and failureStatusOf.
const std::vector<Command>& commands()
{
    static const std::vector<Command> list = {
        {"tlk-to-json", "TLK", 1, false, false, tlkToJson},
        {"json-to-tlk", "JSON TLK", 2, false, false, jsonToTlk},
        {"2da-to-json", "2DA", 1, false, false, twoDaToJson},
        {"json-to-2da", "JSON 2DA", 2, false, false, jsonTo2da},
        {"2da-normalize", "IN OUT", 2, true, false, normalize2da},
        {"2da-edit", "IN [OPERATION...] [-o OUT]", 1, true, true, edit2da},
        {"2da-lint", "FILE...", 0, false, false, lint2da, LintOptions | OneFileOrMore | TroubleIsTwo},
        {"tlk-edit", "IN [OPERATION...] -o OUT", 1, false, true, editTlk},
        {"diff", "A B", 2, false, false, runDiff, DiffOptions | TroubleIsTwo},
        {"merge", "BASE OURS THEIRS [-o OUT]", 3, false, false, runMerge, MergeOptions | TroubleIsTwo},
        {"git-setup", "[--write]", 0, false, false, runGitSetup, WriteOption},
        {"git-diff", "PATH OLD OLD-HEX OLD-MODE NEW NEW-HEX NEW-MODE", 7, false, false, runGitDiff,
         DiffOptions | AnyFileCount | TroubleIsTwo},
        {"textconv", "FILE", 1, false, false, runTextconv, TroubleIsTwo},
        {"strref-uses", "TLK 2DA...", 0, false, false, strRefUses, StrRefOptions | AnyFileCount},
    };
    return list;
}

// An unknown or empty command name gives 1, e.g. when parsing failed before a name was known;
// "diff" gives 2 and "2da-edit" gives 1.
int failureStatusOf(const std::string& command)
{
    for (const Command& c : commands())
        if (command == c.name) return c.options & TroubleIsTwo ? 2 : 1;
    return 1;
}

// Counts 0 to 3 as words, larger ones as digits: 7 gives "7 files".
std::string fileCountText(std::size_t n)
{
    static const char* const kWords[] = {"no file", "one file", "two files", "three files"};
    return n < 4 ? kWords[n] : std::to_string(n) + " files";
}

// Each test refuses one option that the command's flags do not admit; with several wrong options,
// the first test in this order decides the message.
void checkOptions(const Command& c, const CliArguments& a)
{
    // The conditional binds loosest: with OneFileOrMore only an empty list fails; otherwise a
    // count different from fileCount fails unless AnyFileCount is set.
    if (c.options & OneFileOrMore ? a.files.empty() : a.files.size() != c.fileCount && !(c.options & AnyFileCount))
        throw CliError(a.command + " takes " + (c.options & OneFileOrMore ? "one file or more" : fileCountText(c.fileCount)) +
                       ": " + c.name + " " + c.files);
    if (a.force && !c.takesForce) throw CliError("--force applies only to 2da-normalize and 2da-edit");
    if (!c.edits && !(c.options & MergeOptions) && a.output)
        throw CliError("-o applies only to 2da-edit, tlk-edit and merge");
    // Each operation lists the commands that take it; the command is accepted when its name occurs
    // in that text.
    for (const EditOperationArgs& operation : a.operations) {
        const std::string takers = operationCommands(operation.option);
        if (takers.find(c.name) == std::string::npos) throw CliError(operation.option + " applies only to " + takers);
    }
    if (!(c.options & (DiffOptions | LintOptions)) && a.format)
        throw CliError("--format applies only to diff and 2da-lint");
    if (!(c.options & DiffOptions) && a.color) throw CliError("--color and --no-color apply only to diff");
    if (!(c.options & LintOptions)) {
        // When both are given, --ignore is named rather than --tlk.
        const char* option = !a.ignore.empty() ? "--ignore" : a.tlk ? "--tlk" : nullptr;
        if (option) throw CliError(std::string(option) + " applies only to 2da-lint");
    }
    if (!(c.options & (LintOptions | StrRefOptions)) && !a.strRefColumns.empty())
        throw CliError("--strref-column applies only to 2da-lint and strref-uses");
    if (!(c.options & StrRefOptions) && a.unused) throw CliError("--unused applies only to strref-uses");
    // Any one of the four merge-only settings is enough to refuse the command line.
    if (!(c.options & MergeOptions) && (a.settle != MergeSide::None || a.reportPath || a.conflicts))
        throw CliError("--ours, --theirs, --path and --conflicts apply only to merge");
    if (!(c.options & WriteOption) && a.write) throw CliError("--write applies only to git-setup");
}

// command is set right after parsing, so every later failure is judged by the right command's
// status rule.
int run(const std::vector<std::string>& args, std::string& command)
{
    CliArguments a = parseCliArguments(args);
    command = a.command;
    // --help wins over any command and its checks; the status is 1 only when flushing standard
    // output fails.
    if (a.help) {
        std::fputs(kHelp, stdout);
        std::fputs(twoDaLintCodesHelp().c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (a.command.empty()) throw CliError("no command given (see quellmoor-cli --help)");
    // The first row whose name matches exactly is checked and run; if none matches, the loop ends
    // and the command is unknown.
    for (const Command& c : commands()) {
        if (a.command != c.name) continue;
        checkOptions(c, a);
        return c.run(a);
    }
    throw CliError("unknown command \"" + a.command + "\" (see quellmoor-cli --help)");
}

} // namespace

// Gives other parts of the program the same one-line, prefixed format that runCli uses.
void reportCliError(const std::string& message)
{
    report(message);
}

// argv[0] is dropped, so args begins with what follows the program name.
int runCli(int argc, char** argv)
{
    std::string command;
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc), command);
    } catch (const CliArgumentError& e) {
        report(e.what());
        return failureStatusOf(e.command());
    } catch (const std::bad_alloc&) {
        report("there is not enough memory");
    } catch (const std::exception& e) {
        // CliError, FileError and the readers' format errors all name the file.
        report(e.what());
    }
    // Reached after a memory failure or any other exception; command is empty only when parsing
    // failed, which gives 1.
    return failureStatusOf(command);
}
