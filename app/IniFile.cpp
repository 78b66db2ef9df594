/*
 * Reads and rewrites a small ini file line by line, rereading it from disk on every call.
 * splitLines keeps each line's own ending, so a write puts back every untouched line as it was.
 * locate finds a key's line and the last non-blank line of its section. writeStrings then replaces
 * that key's text, or inserts a line after the section's end, adding the section at the file's end
 * when it is missing.
 */
#include "IniFile.h"

#include "FrameTexts.h"

#include "AtomicFileWriter.h"
#include "FileError.h"
#include "InputFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

struct Line {
    std::string text;  // without its line end
    std::string end;   // "\r\n", "\n", "\r" or "" for a last line without one
};

std::vector<Line> splitLines(const std::string& s)
{
    std::vector<Line> lines;
    size_t i = 0;
    while (i < s.size()) {
        size_t j = s.find_first_of("\r\n", i);
        if (j == std::string::npos) {
            lines.push_back({s.substr(i), ""});
            break;
        }
        // "\r\n" is one ending of two characters, and a lone "\r" or "\n" is one of one. For
        // example, "a\r\nb" gives "a" ending in "\r\n" and then "b" ending in "".
        size_t endLen = (s[j] == '\r' && j + 1 < s.size() && s[j + 1] == '\n') ? 2 : 1;
        lines.push_back({s.substr(i, j - i), s.substr(j, endLen)});
        i = j + endLen;
    }
    return lines;
}

std::string trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

bool sameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::optional<std::string> sectionName(const std::string& text)
{
    std::string t = trim(text);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') return trim(t.substr(1, t.size() - 2));
    return std::nullopt;
}

// The key of a "key=value" line, if it is one.
std::optional<std::string> keyName(const std::string& text)
{
    size_t eq = text.find('=');
    if (eq == std::string::npos) return std::nullopt;
    return trim(text.substr(0, eq));
}

// The file's text, or nothing when there is no file. Throws FileError when
// something is there that cannot be read (a folder, a file without read
// permission): a write must not replace such a file with only its own line.
std::optional<std::string> loadFile(const std::string& path)
{
    struct stat st {};
    // Only a stat failing with ENOENT counts as no file. Anything else goes on to InputFile, so a
    // folder or an unreadable file is not taken as empty.
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return std::nullopt;
    InputFile in(path);
    std::string text(in.size(), '\0');
    in.readAt(0, text.data(), text.size());
    return text;
}

// Finds the key's line and the last line of the section; -1 where missing.
void locate(const std::vector<Line>& lines, const std::string& section, const std::string& key, long& sectionLast,
            long& keyLine)
{
    sectionLast = keyLine = -1;
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (auto name = sectionName(lines[i].text)) {
            inSection = sameName(*name, section);
            // sectionLast starts at the section's first header and moves to each non-blank line
            // inside it, so a new key goes after the last value rather than after trailing blank
            // lines. A repeated section's lines count too, while keyLine keeps the first match.
            if (inSection && sectionLast < 0) sectionLast = long(i);
            continue;
        }
        if (!inSection) continue;
        if (!trim(lines[i].text).empty()) sectionLast = long(i);
        if (keyLine < 0) {
            if (auto k = keyName(lines[i].text); k && sameName(*k, key)) keyLine = long(i);
        }
    }
}

} // namespace

namespace {

std::string valueOf(const std::string& line)
{
    // Callers pass only lines that keyName accepted, so the '=' is found. "k = a=b" gives "a=b".
    std::string value = trim(line.substr(line.find('=') + 1));
    if (value.size() > IniFile::kMaxValue) value.resize(IniFile::kMaxValue);
    return value;
}

// The file's lines, none when it is missing or cannot be read (which counts
// as missing: the defaults are used).
std::vector<Line> linesOf(const std::string& path)
{
    std::optional<std::string> content;
    try {
        content = loadFile(path);
    } catch (const FileError&) {
    }
    return content ? splitLines(*content) : std::vector<Line>();
}

} // namespace

std::vector<std::pair<std::string, std::string>> IniFile::readSection(const std::string& section) const
{
    std::vector<std::pair<std::string, std::string>> out;
    bool inSection = false;
    for (const Line& line : linesOf(path_)) {
        if (auto name = sectionName(line.text)) {
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection) continue;
        const std::optional<std::string> key = keyName(line.text);
        // A key repeated in the section keeps its first line only, matched without regard to case,
        // as readString's lookup does.
        if (!key || std::any_of(out.begin(), out.end(), [&](const auto& seen) { return sameName(seen.first, *key); }))
            continue;
        out.emplace_back(*key, valueOf(line.text));
    }
    return out;
}

std::string IniFile::readString(const std::string& section, const std::string& key, const std::string& def) const
{
    const std::vector<Line> lines = linesOf(path_);
    long sectionLast, keyLine;
    locate(lines, section, key, sectionLast, keyLine);
    if (keyLine < 0) return def;
    return valueOf(lines[size_t(keyLine)].text);
}

void IniFile::writeString(const std::string& section, const std::string& key, const std::string& value)
{
    writeStrings(section, {{key, value}});
}

void IniFile::writeStrings(const std::string& section,
                           const std::vector<std::pair<std::string, std::string>>& values)
{
    std::optional<std::string> content;
    try {
        content = loadFile(path_);
    } catch (const FileError&) {
        throw IniWriteError(std::string(app::text::kUnableToWriteText) + path_);
    }
    auto lines = splitLines(content.value_or(std::string()));
    for (const auto& [key, value] : values) {
        long sectionLast, keyLine;
        locate(lines, section, key, sectionLast, keyLine);
        Line entry{key + "=" + value, "\r\n"};
        if (keyLine >= 0) {
            // Only the text of the key's line changes. Its ending stays, and the key takes the
            // caller's spelling, so "key = x" becomes "Key=value".
            entry.end = lines[size_t(keyLine)].end.empty() ? "" : lines[size_t(keyLine)].end;
            lines[size_t(keyLine)].text = entry.text;
        } else {
            if (sectionLast < 0) {
                // A last line without an ending gets one first, or the new header would join it:
                // "a=1" would become "a=1[s]".
                if (!lines.empty() && lines.back().end.empty()) lines.back().end = "\r\n";
                lines.push_back({"[" + section + "]", "\r\n"});
                sectionLast = long(lines.size()) - 1;
            }
            Line& before = lines[size_t(sectionLast)];
            if (before.end.empty()) before.end = "\r\n";
            // Each pair runs locate on the updated lines, so a later key finds the section an
            // earlier one created. A key given twice ends with its last value.
            lines.insert(lines.begin() + sectionLast + 1, entry);
        }
    }
    std::string out;
    for (const auto& l : lines) out += l.text + l.end;
    try {
        // All pairs go out in one write and one commit, and a FileError there is reported as
        // IniWriteError naming the path.
        AtomicFileWriter w(path_);
        w.write(out);
        w.commit();
    } catch (const FileError&) {
        throw IniWriteError(std::string(app::text::kUnableToWriteText) + path_);
    }
}
