/*
 * Builds the git settings that send diffs and merges of tables through this program. Without
 * --write it prints them with the .gitattributes lines; with --write it adds the missing ones to
 * the repository. settings() fixes the command each driver runs, naming the program so that the
 * shell git uses can find it. printSetup formats the keys as configuration sections. writeSetup
 * asks git for each value already present and appends only the attribute lines that are absent;
 * values already set differently are reported and kept.
 */
#include "GitSetup.h"

#include "AtomicFileWriter.h"
#include "CliArguments.h"
#include "CliError.h"
#include "CodePage.h"
#include "GitProcess.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "quellmoor-cli";
// Both kinds go to one driver, which knows a file by its first bytes: git
// hands a merge driver temporary files without the table's extension.
// -text keeps git from changing line ends, so the repository holds the
// bytes the toolkit wrote.
constexpr const char* kAttributes[] = {
    "*.2da diff=quellmoor merge=quellmoor -text",
    "*.tlk diff=quellmoor merge=quellmoor -text",
};

struct Setting {
    std::string key;
    std::string value;
};

// Text made only of these characters needs no quoting; anything else goes in single quotes, with
// each quote written as '\''. A path "/opt/my tools/quellmoor-cli" becomes '/opt/my
// tools/quellmoor-cli'.
std::string shellQuoted(const std::string& text)
{
    if (text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+") == std::string::npos)
        return text;
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The program by its name when the PATH finds this very program, else by
// its absolute path.
std::string programName()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the bare name is used and left to PATH at the time git runs it.
    if (error) return kProgram;
    if (const char* path = std::getenv("PATH")) {
        std::stringstream dirs(path);
        std::string dir;
        while (std::getline(dirs, dir, ':')) {
            if (dir.empty()) continue;
            const fs::path candidate = fs::path(dir) / kProgram;
            // equivalent compares the files themselves, so a PATH entry that is a link to this
            // program still counts.
            if (fs::exists(candidate, error) && fs::equivalent(candidate, self, error)) return kProgram;
        }
    }
    return shellQuoted(self.string());
}

std::vector<Setting> settings(const CliArguments& args)
{
    std::string program = programName();
    // Only a code page other than cp1251 is passed on, as --encoding, so the drivers decode as
    // this run does.
    if (args.codePage != &CodePage::cp1251()) program += " --encoding " + args.codePage->name();
    return {
        {"diff.quellmoor.command", program + " git-diff"},
        {"diff.quellmoor.textconv", program + " textconv"},
        {"merge.quellmoor.name", "Quellmoor tables, merged cell by cell and entry by entry"},
        {"merge.quellmoor.driver", program + " merge %O %A %B --path %P"},
    };
}

std::string trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

int printSetup(const std::vector<Setting>& wanted)
{
    std::string out = "# In .gitattributes, in the repository's top folder:\n";
    for (const char* line : kAttributes) out += std::string(line) + "\n";
    out += "# In the repository's git configuration (.git/config); quellmoor-cli git-setup --write adds both:\n";
    std::string section;
    for (const Setting& s : wanted) {
        // A key splits at its first and last dot into section, subsection and name:
        // "diff.quellmoor.command" gives [diff "quellmoor"] and command.
        const std::size_t dot1 = s.key.find('.');
        const std::size_t dot2 = s.key.rfind('.');
        std::string head = "[";
        head += s.key.substr(0, dot1);
        head += " \"";
        head += s.key.substr(dot1 + 1, dot2 - dot1 - 1);
        head += "\"]";
        // A header is printed only when it differs from the last one, so the keys of one section
        // must stay together in settings().
        if (head != section) out += head + "\n";
        section = head;
        out += '\t';
        out += s.key.substr(dot2 + 1);
        out += " = " + s.value + "\n";
    }
    std::fputs(out.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int writeSetup(const std::vector<Setting>& wanted)
{
    const std::optional<std::string> top = gitOutput({"rev-parse", "--show-toplevel"});
    if (!top) throw CliError("git-setup --write: the current folder is not in a git repository (or git cannot run)");
    std::string report;
    for (const Setting& s : wanted) {
        // git config --get exits nonzero for a key that is not set, and gitOutput reports that as
        // nothing, so any failure here counts as absent.
        const std::optional<std::string> present = gitOutput({"config", "--local", "--get", s.key});
        if (present && trimmed(*present) == s.value) {
            report += "already in .git/config: " + s.key + "\n";
        } else if (present) {
            report += "left as it is in .git/config: " + s.key + " = " + trimmed(*present) + " (git-setup would set " +
                      s.value + ")\n";
        } else {
            if (!gitOutput({"config", "--local", s.key, s.value}))
                throw CliError("git-setup --write: git could not set " + s.key + " in .git/config");
            report += "added to .git/config: " + s.key + " = " + s.value + "\n";
        }
    }
    const fs::path attributes = fs::path(trimmed(*top)) / ".gitattributes";
    std::string text;
    {
        std::ifstream in(attributes, std::ios::binary);
        // A missing .gitattributes reads as empty text, and the file is created below if anything
        // is added.
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> lines;
    std::stringstream existing(text);
    // Trimmed before comparing, so a line ending in CR or blanks still matches an attribute line.
    for (std::string line; std::getline(existing, line);) lines.push_back(trimmed(line));
    std::string added;
    for (const char* line : kAttributes) {
        if (std::find(lines.begin(), lines.end(), line) != lines.end()) {
            report += std::string("already in .gitattributes: ") + line + "\n";
            continue;
        }
        added += std::string(line) + "\n";
        report += std::string("added to .gitattributes: ") + line + "\n";
    }
    if (!added.empty()) {
        // Without this newline, the first added line would join the file's unterminated last line.
        if (!text.empty() && text.back() != '\n') text += "\n";
        AtomicFileWriter file(attributes.string());
        file.write(text + added);
        file.commit();
    }
    std::fputs(report.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int runGitSetup(const CliArguments& args)
{
    const std::vector<Setting> wanted = settings(args);
    return args.write ? writeSetup(wanted) : printSetup(wanted);
}
