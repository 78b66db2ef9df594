#include "CliArguments.h"

#include "CliError.h"
#include "CodePage.h"

namespace {

// "cp874, cp1250, ..., cp1258"
std::string codePageNames()
{
    std::string names;
    for (const CodePage* page : CodePage::all())
        names += (names.empty() ? "" : ", ") + page->name();
    return names;
}

} // namespace

CliArguments parseCliArguments(const std::vector<std::string>& args)
{
    CliArguments out;
    out.codePage = &CodePage::cp1251();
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
        } else if (a == "--format" || a == "--path" || a == "--conflicts") {
            if (i + 1 == args.size()) throw CliError(a + " needs a value (see quellmoor-cli --help)");
            std::optional<std::string>& value = a == "--format" ? out.format : a == "--path" ? out.reportPath : out.conflicts;
            if (value) throw CliError(a + " is given twice");
            value = args[++i];
        } else if (a == "--color" || a == "--no-color") {
            out.color = a == "--color";
        } else if (a == "--ours" || a == "--theirs") {
            const MergeSide side = a == "--ours" ? MergeSide::Ours : MergeSide::Theirs;
            if (out.settle != MergeSide::None && out.settle != side) throw CliError("--ours and --theirs exclude each other");
            out.settle = side;
        } else if (a == "--write") {
            out.write = true;
        } else if (auto count = twoDaOperationArgCount(a)) {
            TwoDaOperationArgs operation{a, {}};
            for (std::size_t k = 0; k < *count && i + 1 < args.size(); ++k) operation.args.push_back(args[++i]);
            out.operations.push_back(std::move(operation));
        } else {
            throw CliError("unknown option " + a + " (see quellmoor-cli --help)");
        }
    }
    return out;
}
