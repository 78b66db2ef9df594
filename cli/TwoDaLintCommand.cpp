/*
 * Runs the 2DA lint command. Options are checked first, a talk table is read once when --tlk is
 * given, and then each file is linted in turn. Problems go to standard output, either as text
 * lines or as a single JSON array. A file that cannot be read is reported on standard error and
 * still gets its JSON element, with an error in place of problems. The exit status is 2 when any
 * file was unread, otherwise 1 when any problem was found, otherwise 0. The help text listing
 * problem codes is also built here.
 */
#include "TwoDaLintCommand.h"

#include "CliArguments.h"
#include "CliError.h"
#include "CodePage.h"
#include "FileError.h"
#include "Sheet.h"
#include "TlkTable.h"
#include "TlkFile.h"
#include "TlkStrRefTable.h"
#include "TwoDaCellText.h"
#include "TwoDaLint.h"
#include "TwoDaReadNotes.h"
#include "TwoDaReader.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

TwoDaLintOptions lintOptions(const CliArguments& a)
{
    TwoDaLintOptions options;
    // Each --ignore code must name a problem kind; setting its bit in ignored makes a repeated
    // code harmless.
    for (const std::string& code : a.ignore) {
        std::optional<TwoDaProblemKind> kind = twoDaProblemKindOf(code);
        if (!kind) throw CliError("--ignore " + code + ": no such problem code (see quellmoor-cli --help)");
        options.ignored.set(static_cast<std::size_t>(*kind));
    }
    options.strRefColumns = strRefColumnNames(a);
    if (a.tlk && a.strRefColumns.empty())
        throw CliError("--tlk needs --strref-column NAME: the columns whose StrRefs it checks");
    return options;
}

bool wantsJson(const CliArguments& a)
{
    // No --format means text, and any value other than text or json is refused.
    if (!a.format || *a.format == "text") return false;
    if (*a.format == "json") return true;
    throw CliError("--format " + *a.format + ": take text or json");
}

// One file's problems, or why it could not be read.
struct FileLint {
    std::vector<TwoDaProblem> problems;
    std::optional<std::string> error;
};

FileLint lintFile(const std::string& path, const TwoDaLintOptions& options)
{
    FileLint out;
    try {
        Sheet sheet;
        TwoDaReadNotes notes;
        // The read notes are kept so that lintAsRead can report what the reader met in the file.
        Read2da(path, sheet, {}, {}, &notes);
        out.problems = lintAsRead(sheet, notes, options);
    } catch (const FileError& e) {
        out.error = e.what();
    } catch (const std::bad_alloc&) {
        out.error = path + ": there is not enough memory";
    } catch (const std::exception& e) {
        out.error = path + ": " + e.what();
    }
    return out;
}

void put(const std::string& text)
{
    // A short write means output was lost, so it becomes a CliError rather than a silent gap.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        throw CliError("standard output cannot be written");
}

// FILE:LINE: CODE TITLE: MESSAGE
std::string textOf(const std::string& path, const std::vector<TwoDaProblem>& problems, const CodePage& page)
{
    std::string out;
    for (const TwoDaProblem& p : problems) {
        out += path;
        // A line of 0 means the problem has no line, so only the path is printed before the code.
        if (p.line > 0) out.append(":").append(std::to_string(p.line));
        out.append(": ").append(twoDaProblemCode(p.kind)).append(" ").append(twoDaProblemTitle(p.kind));
        out.append(": ").append(twoDaProblemMessage(p, page)).append("\n");
    }
    return out;
}

nlohmann::ordered_json jsonOf(const TwoDaProblem& p, const CodePage& page)
{
    nlohmann::ordered_json out = {{"code", twoDaProblemCode(p.kind)},
                          {"title", twoDaProblemTitle(p.kind)},
                          {"explanation", twoDaProblemExplanation(p.kind)},
                          {"message", twoDaProblemMessage(p, page)}};
    if (p.line > 0) out["line"] = p.line;
    // A negative row means the problem concerns no cell, so row, column and text are left out.
    if (p.row >= 0) {
        out["row"] = p.row;
        out["column"] = p.col;
        // The cell's bytes are decoded from the code page so that the JSON holds UTF-8.
        out["text"] = page.decodeToUtf8(p.text);
    }
    return out;
}

std::string jsonOf(const std::string& path, const FileLint& lint, const CodePage& page)
{
    nlohmann::ordered_json out = {{"file", path}};
    if (lint.error) {
        out["error"] = *lint.error;
    } else {
        nlohmann::ordered_json& problems = out["problems"] = nlohmann::ordered_json::array();
        for (const TwoDaProblem& p : lint.problems) problems.push_back(jsonOf(p, page));
    }
    // A file name need not be UTF-8; its other bytes become U+FFFD.
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace

std::vector<Bytes> strRefColumnNames(const CliArguments& a)
{
    std::vector<Bytes> names;
    for (const std::string& name : a.strRefColumns) {
        Bytes bytes;
        std::string problem;
        if (!encodeCellText(name, *a.codePage, bytes, problem))
            throw CliError("--strref-column " + name + ": the name " + problem);
        names.push_back(std::move(bytes));
    }
    return names;
}

int lint2da(const CliArguments& a)
{
    TwoDaLintOptions options = lintOptions(a);
    const bool json = wantsJson(a);
    TlkTable talkTable;
    std::optional<TlkStrRefTable> strRefTable;
    if (a.tlk) {
        talkTable.assign(ReadTlk(*a.tlk));
        // options.talkTable points into strRefTable, which stays alive until every file has been
        // linted.
        options.talkTable = &strRefTable.emplace(talkTable);
    }
    const CodePage& page = *a.codePage;
    bool problems = false;
    bool unread = false;
    // In JSON mode the brackets enclose all files, and each element starts on its own line, after
    // a comma from the second one on.
    if (json) put("[");
    for (std::size_t i = 0; i < a.files.size(); ++i) {
        const std::string& path = a.files[i];
        FileLint lint = lintFile(path, options);
        if (lint.error) {
            unread = true;
            reportCliError(*lint.error);
        }
        // An unread file has no problems, so it raises the status through unread only.
        problems = problems || !lint.problems.empty();
        if (json)
            put((i ? ",\n" : "\n") + jsonOf(path, lint, page));
        else
            put(textOf(path, lint.problems, page));
    }
    if (json) put("\n]\n");
    // Output is flushed before the status is returned, so a failed write still becomes an error.
    if (std::fflush(stdout) != 0) throw CliError("standard output cannot be written");
    // For example, one unread file plus another file with problems exits with 2.
    return unread ? 2 : problems ? 1 : 0;
}

std::string twoDaLintCodesHelp()
{
    // Explanations are wrapped greedily at 78 columns under a six-space indent.
    constexpr std::size_t kWidth = 78;
    const std::string indent(6, ' ');
    std::string out;
    for (std::size_t k = 0; k < kTwoDaProblemKindCount; ++k) {
        const auto kind = static_cast<TwoDaProblemKind>(k);
        out.append("  ").append(twoDaProblemCode(kind)).append(" ").append(twoDaProblemTitle(kind)).append("\n");
        // The explanation's words in lines as wide as the rest of the help.
        std::string line = indent;
        std::string_view rest = twoDaProblemExplanation(kind);
        while (!rest.empty()) {
            const std::size_t blank = rest.find(' ');
            const std::string_view word = rest.substr(0, blank);
            rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
            // A word starts a new line only when the current line already holds a word, so a word
            // wider than the line stays on a line of its own.
            if (line.size() > indent.size() && line.size() + 1 + word.size() > kWidth) {
                out.append(line).append("\n");
                line = indent;
            }
            if (line.size() > indent.size()) line += ' ';
            line.append(word);
        }
        out.append(line).append("\n");
    }
    return out;
}
