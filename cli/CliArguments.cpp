/*
 * Turns the argument list into a CliArguments in one pass. parseCliArguments sets cp1251 as the
 * code page, runs parseInto, and turns each CliError into a CliArgumentError that carries the
 * command word read so far. The first word that is not an option becomes the command and every
 * later one a file, so options may stand before, between or after them. Operation options are
 * recognised by asking the 2DA and talk-table edit tables, which also say how many following words
 * each consumes.
 */
#include "CliArguments.h"

#include "CliError.h"
#include "CodePage.h"
#include "TlkEdit.h"
#include "TwoDaEdit.h"

namespace {

// "cp874, cp1250, ..., cp1258"
std::string codePageNames()
{
    // Joins the names with ", " between them and nothing before the first, for the error messages
    // below.
    std::string names;
    for (const CodePage* page : CodePage::all())
        names += (names.empty() ? "" : ", ") + page->name();
    return names;
}

// How many arguments an operation of either edit command takes; the
// options both take take as many in each.
std::optional<std::size_t> operationArgCount(std::string_view option)
{
    // The 2DA table is asked first; when both commands know an option their counts agree, so which
    // one answers does not matter.
    if (auto count = twoDaOperationArgCount(option)) return count;
    return tlkOperationArgCount(option);
}

void parseInto(const std::vector<std::string>& args, CliArguments& out)
{
    auto setEncoding = [&](const std::string& name) {
        const CodePage* page = CodePage::byName(name);
        if (!page)
            throw CliError("unknown encoding \"" + name + "\": use one of " + codePageNames() +
                           " (or windows-1252 and the like)");
        out.codePage = page;
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" or an empty word is too short to be an option, so it lands in command or
        // files like any other word, as does every word after "--".
        if (optionsEnded || a.size() < 2 || a[0] != '-') {
            if (out.command.empty())
                out.command = a;
            else
                out.files.push_back(a);
        } else if (a == "--") {
            optionsEnded = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--force") {
            out.force = true;
        } else if (a == "--encoding") {
            if (i + 1 == args.size()) throw CliError("--encoding needs a value: one of " + codePageNames());
            setEncoding(args[++i]);
        } else if (a.rfind("--encoding=", 0) == 0) {
            setEncoding(a.substr(11));
        } else if (a == "-o") {
            if (i + 1 == args.size()) throw CliError("-o needs a value: the file to write");
            if (out.output) throw CliError("-o is given twice");
            out.output = args[++i];
        } else if (a == "--format" || a == "--ignore" || a == "--tlk" || a == "--strref-column" || a == "--path" ||
                   a == "--conflicts") {
            if (i + 1 == args.size()) throw CliError(a + " needs a value (see quellmoor-cli --help)");
            const std::string& value = args[++i];
            if (a == "--ignore") {
                out.ignore.push_back(value);
            } else if (a == "--strref-column") {
                out.strRefColumns.push_back(value);
            } else {
                // Picks the optional this option may fill only once; --conflicts is the remaining
                // case, so a second use of any of these four throws instead of overwriting.
                std::optional<std::string>& once = a == "--format"  ? out.format
                                                   : a == "--tlk"   ? out.tlk
                                                   : a == "--path"  ? out.reportPath
                                                                    : out.conflicts;
                if (once) throw CliError(a + " is given twice");
                once = value;
            }
        } else if (a == "--color" || a == "--no-color") {
            out.color = a == "--color";
        } else if (a == "--ours" || a == "--theirs") {
            const MergeSide side = a == "--ours" ? MergeSide::Ours : MergeSide::Theirs;
            // Giving the same side twice is accepted; only a mix of the two throws.
            if (out.settle != MergeSide::None && out.settle != side) throw CliError("--ours and --theirs exclude each other");
            out.settle = side;
        } else if (a == "--write") {
            out.write = true;
        } else if (a == "--unused") {
            out.unused = true;
        } else if (auto count = operationArgCount(a)) {
            EditOperationArgs operation{a, {}};
            // Takes up to count following words whatever they begin with, stopping at the end of
            // the list, so an operation at the end may keep fewer arguments than it takes.
            for (std::size_t k = 0; k < *count && i + 1 < args.size(); ++k) operation.args.push_back(args[++i]);
            out.operations.push_back(std::move(operation));
        } else {
            throw CliError("unknown option " + a + " (see quellmoor-cli --help)");
        }
    }
}

} // namespace

std::string operationCommands(std::string_view option)
{
    const bool twoDa = twoDaOperationArgCount(option).has_value();
    const bool tlk = tlkOperationArgCount(option).has_value();
    return twoDa && tlk ? "2da-edit and tlk-edit" : twoDa ? "2da-edit" : "tlk-edit";
}

CliArguments parseCliArguments(const std::vector<std::string>& args)
{
    CliArguments out;
    // Set before parsing so that codePage is never null in a returned result, whether or not
    // --encoding appears.
    out.codePage = &CodePage::cp1251();
    try {
        parseInto(args, out);
    } catch (const CliError& e) {
        // command holds whatever was read before the failure, possibly empty, because the exit
        // status of a failure depends on it.
        throw CliArgumentError(e.what(), out.command);
    }
    return out;
}
