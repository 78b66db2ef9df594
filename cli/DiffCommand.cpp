/*
 * Carries out diff, git-diff and textconv. diffFiles settles whether the inputs are 2DA sheets or
 * talk tables, reads both whole, computes the diff and hands three renderers to the show lambda,
 * which picks one by format. JSON and hilite output are written whether or not the tables differ;
 * text is written only when they do, after the optional header. runTextconv instead reads a single
 * table and prints it as plain lines.
 */
#include "DiffCommand.h"

#include "CliArguments.h"
#include "CliError.h"
#include "CodePage.h"
#include "DisplayText.h"
#include "JsonOutput.h"
#include "SheetDiff.h"
#include "SheetDiffOutput.h"
#include "TableFiles.h"
#include "TlkDiff.h"
#include "TlkDiffOutput.h"

#include <cstdio>
#include <unistd.h>

namespace {

enum class Format { Text, Json, Hilite };

Format formatOf(const CliArguments& args)
{
    const std::string name = args.format.value_or("text");
    if (name == "text") return Format::Text;
    if (name == "json") return Format::Json;
    if (name == "hilite") return Format::Hilite;
    throw CliError("unknown --format \"" + name + "\": use text, json or hilite");
}

void print(const std::string& text)
{
    // A short write or a failed flush becomes a CliError rather than a silently shortened output.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        throw CliError("cannot write the output");
}

// Compares two files and prints the diff; returns whether they differ.
bool diffFiles(const std::string& pathA, const std::string& pathB, const CliArguments& args, Format format,
               const std::string& header = {})
{
    // Only git-diff passes a header, and then the repository path args.files[0] goes to
    // tableKindOf as well as the two files compared.
    const FileKind kind = tableKindOf({pathA, pathB}, header.empty() ? std::string() : args.files[0]);
    if (format == Format::Hilite && kind != FileKind::TwoDa)
        throw CliError("--format hilite is for 2DA files; " + pathA + " and " + pathB + " are talk tables");
    // --color or --no-color decides; with neither, colour is used only when standard output is a
    // terminal.
    const DiffStyle style{*args.codePage, args.color.value_or(::isatty(STDOUT_FILENO) == 1)};
    auto show = [&](bool same, auto text, auto json, auto hilite) {
        if (format == Format::Json) {
            JsonOutput out(STDOUT_FILENO, *args.codePage);
            json(out);
            out.finish();
        } else if (format == Format::Hilite) {
            print(hilite());
        } else if (!same) {
            print(header + text());
        }
        // The result is whether the tables differ, for every format, even when nothing was
        // printed.
        return !same;
    };
    if (kind == FileKind::TwoDa) {
        const Sheet a = readWholeSheet(pathA);
        const Sheet b = readWholeSheet(pathB);
        const SheetDiff diff = diffSheets(a, b);
        return show(
            diff.same(a, b), [&] { return sheetDiffText(a, b, diff, style); },
            [&](JsonOutput& out) { writeSheetDiffJson(a, b, diff, out); },
            [&] { return sheetDiffHilite(a, b, diff, *args.codePage); });
    }
    const auto a = readWholeTlk(pathA);
    const auto b = readWholeTlk(pathB);
    const TlkDiff diff = diffTlk(*a, *b);
    return show(
        diff.same(), [&] { return tlkDiffText(*a, *b, diff, style); },
        [&](JsonOutput& out) { writeTlkDiffJson(*a, *b, diff, out); }, [] { return std::string(); });
}

} // namespace

int runDiff(const CliArguments& args)
{
    // Exit status 1 when the tables differ, 0 when they are the same.
    return diffFiles(args.files[0], args.files[1], args, formatOf(args)) ? 1 : 0;
}

int runGitDiff(const CliArguments& args)
{
    if (args.files.size() != 7 && args.files.size() != 9)
        throw CliError("git-diff takes the 7 (or 9) arguments git gives an external diff driver");
    const std::string& path = args.files[0];
    // With 9 arguments git names a new path at index 7; with 7 the path is the same on both sides.
    const std::string newPath = args.files.size() == 9 ? args.files[7] : path;
    // Indices 1 and 4 are the old and new files; the diff result is dropped so that git always
    // gets 0.
    diffFiles(args.files[1], args.files[4], args, Format::Text,
              "diff --quellmoor a/" + path + " b/" + newPath + "\n");
    return 0;
}

int runTextconv(const CliArguments& args)
{
    const std::string& path = args.files[0];
    const CodePage& page = *args.codePage;
    std::string out;
    if (tableKindOf({path}) == FileKind::TwoDa) {
        // Labels are left out: every save renumbers them.
        const Sheet sheet = readWholeSheet(path);
        for (int r = 0; r < sheet.rowCount(); ++r) {
            // Column 0 holds the labels, so each row starts at column 1 and commas go only before
            // later columns.
            for (int c = 1; c < sheet.colCount(); ++c) {
                if (c > 1) out += ',';
                out += csvField(sheet.cell(c, r), page);
            }
            out += "\n";
        }
    } else {
        const auto file = readWholeTlk(path);
        for (std::uint32_t i = 0; i < file->count(); ++i) {
            out += std::to_string(i) + ": " + quotedText(file->text(i), page) + " sound " +
                   quotedText(file->sound(i), page) + " duration " +
                   (file->hasDuration(i) ? durationText(*file, i) : std::string("none")) + "\n";
            // Prints and clears the buffer once it reaches 1 << 20 bytes (1 MiB), so a large talk
            // table is not held as one string.
            if (out.size() >= (1u << 20)) {
                print(out);
                out.clear();
            }
        }
    }
    print(out);
    return 0;
}
