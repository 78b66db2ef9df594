#include "StrRefUsesCommand.h"

#include "CliArguments.h"
#include "CliError.h"
#include "CodePage.h"
#include "JsonReader.h"
#include "Sheet.h"
#include "StrRefColumns.h"
#include "StrRefTable.h"
#include "StrRefUses.h"
#include "TlkFile.h"
#include "TlkStrRefTable.h"
#include "TlkTable.h"
#include "TwoDaLeftOut.h"
#include "TwoDaLintCommand.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <future>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Output gathered and written in large pieces: a reference is a line of
// some 60 bytes, and 100 files hold hundreds of thousands of them.
class Output {
public:
    std::string& text() { return text_; }
    void flushIfLarge()
    {
        if (text_.size() >= kPiece) flush();
    }
    void flush()
    {
        if (std::fwrite(text_.data(), 1, text_.size(), stdout) != text_.size())
            throw CliError("standard output cannot be written");
        text_.clear();
    }
    void finish()
    {
        flush();
        if (std::fflush(stdout) != 0) throw CliError("standard output cannot be written");
    }

private:
    static constexpr std::size_t kPiece = 1 << 20;
    std::string text_;
};

// The fields of a line: texts through the code page, with a tab, a line
// break and a backslash written \t, \n (\r for a carriage return) and \\, so
// that every line holds one entry or reference and its fields split at
// tabs. Each byte's UTF-8 is looked up in a table made once: half a million
// lines of references are mostly their texts, and decoding them into
// strings of their own took a third of the command's time.
class FieldWriter {
public:
    explicit FieldWriter(const CodePage& page)
    {
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            std::string utf8;
            switch (byte) {
            case '\t': utf8 = "\\t"; break;
            case '\n': utf8 = "\\n"; break;
            case '\r': utf8 = "\\r"; break;
            case '\\': utf8 = "\\\\"; break;
            default: utf8 = page.decodeToUtf8(BytesView(&byte, 1));
            }
            codes_[b].length = static_cast<unsigned char>(utf8.size());
            std::copy(utf8.begin(), utf8.end(), codes_[b].bytes);
        }
    }
    void append(std::string& out, BytesView text) const
    {
        // Room for the longest, four bytes a character, given back after.
        const std::size_t start = out.size();
        out.resize(start + 4 * text.size());
        char* to = out.data() + start;
        for (char c : text) {
            const Code& code = codes_[static_cast<unsigned char>(c)];
            std::memcpy(to, code.bytes, 4);
            to += code.length;
        }
        out.resize(std::size_t(to - out.data()));
    }
    // A text that is not the files' (a path as given), escaped alone.
    static void appendEscaped(std::string& out, std::string_view text)
    {
        for (char c : text) {
            switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
            }
        }
    }

private:
    struct Code {
        char bytes[4] = {};
        unsigned char length = 0;
    };
    Code codes_[256];
};

// The entry's text; none for a StrRef past the table.
BytesView entryText(const TlkTable& table, std::uint64_t strRef)
{
    return strRef < table.count() ? table.text(std::uint32_t(strRef)) : BytesView();
}

// A 2DA file read, and whether its reader left anything out.
struct LoadedSheet {
    Sheet sheet;
    bool leftOut = false;
};

// Reads a file on a thread of its own: the next file is read while the
// references of this one are looked up and written, and the first while the
// talk table is read (on two cores, 100 files against a million entries take
// two thirds of the time they take one after another).
std::future<std::unique_ptr<LoadedSheet>> loadSheet(const std::string& path)
{
    return std::async(std::launch::async, [path] {
        auto loaded = std::make_unique<LoadedSheet>();
        loaded->leftOut = bool(read2da(path, loaded->sheet));
        return loaded;
    });
}

} // namespace

int strRefUses(const CliArguments& a)
{
    if (a.files.size() < 2) throw CliError("strref-uses takes a talk table and one 2DA file or more: strref-uses TLK 2DA...");
    if (a.strRefColumns.empty())
        throw CliError("strref-uses needs --strref-column NAME: the columns that hold StrRefs");
    const StrRefColumns columns(strRefColumnNames(a));
    const CodePage& page = *a.codePage;
    std::future<std::unique_ptr<LoadedSheet>> next = loadSheet(a.files[1]);
    TlkTable table;
    table.assign(ReadTlk(a.files[0]));
    // Which entries the files use, for --unused.
    std::vector<bool> used(a.unused ? table.count() : 0);
    const FieldWriter fields(page);
    Output out;
    bool leftOut = false;
    // A column name no file has is most likely mistyped: said, rather than
    // taken for a talk table nobody refers to.
    bool anyMarked = false;
    struct Ref {
        int col;
        int row;
        std::uint64_t strRef;
    };
    std::vector<Ref> refs;
    // How many references ahead an entry's text is asked for.
    constexpr std::size_t kAhead = 8;
    for (std::size_t f = 1; f < a.files.size(); ++f) {
        const std::string& path = a.files[f];
        const std::unique_ptr<LoadedSheet> loaded = next.get();
        if (f + 1 < a.files.size()) next = loadSheet(a.files[f + 1]);
        const Sheet& sheet = loaded->sheet;
        leftOut = loaded->leftOut || leftOut;
        const std::vector<int> marked = columns.columnsOf(sheet);
        anyMarked = anyMarked || !marked.empty();
        // What the lines of this file begin with: the file, and each
        // column's name after the label.
        std::string file;
        FieldWriter::appendEscaped(file, path);
        file += '\t';
        std::vector<std::string> names(marked.empty() ? 0 : std::size_t(marked.back()) + 1);
        for (int col : marked) {
            names[std::size_t(col)] = '\t';
            fields.append(names[std::size_t(col)], sheet.cell(col, 0));
            names[std::size_t(col)] += '\t';
        }
        if (a.unused) {
            forEachStrRef(sheet, marked, 1, sheet.rowCount(), [&](int, int, std::uint64_t strRef) {
                if (strRef < used.size()) used[std::size_t(strRef)] = true;
            });
            continue;
        }
        // The references first, so that each entry and its text are asked
        // for a few references before they are written.
        refs.clear();
        forEachStrRef(sheet, marked, 1, sheet.rowCount(),
                      [&](int col, int row, std::uint64_t strRef) { refs.push_back({col, row, strRef}); });
        auto prefetch = [&](std::size_t k, int stage) {
            if (k < refs.size() && refs[k].strRef < table.count()) table.prefetchText(std::uint32_t(refs[k].strRef), stage);
        };
        for (std::size_t k = 0; k < refs.size(); ++k) {
            prefetch(k + 2 * kAhead, 0);
            prefetch(k + kAhead, 1);
            const Ref& ref = refs[k];
            std::string& line = out.text();
            line += file;
            fields.append(line, sheet.cell(0, ref.row));
            line += names[std::size_t(ref.col)];
            if (ref.strRef == std::numeric_limits<std::uint64_t>::max()) {
                // Too large for 64 bits, and held as the largest value: the
                // cell's own digits, without leading zeros, say which.
                const BytesView digits = sheet.cell(ref.col, ref.row);
                line.append(digits.substr(std::min(digits.find_first_not_of('0'), digits.size())));
            } else {
                char number[24];
                line.append(number, std::to_chars(number, number + sizeof number, ref.strRef).ptr);
            }
            line += '\t';
            fields.append(line, entryText(table, ref.strRef));
            line += '\n';
            out.flushIfLarge();
        }
    }
    if (a.unused) {
        const TlkStrRefTable entries(table);
        for (std::uint32_t i = 0; i < table.count(); ++i) {
            if (used[i] || entries.isBlank(i)) continue;
            std::string& line = out.text();
            line += std::to_string(i);
            line += '\t';
            fields.append(line, table.text(i));
            line += '\n';
            out.flushIfLarge();
        }
    }
    out.finish();
    if (!anyMarked) {
        std::string names;
        for (const std::string& name : a.strRefColumns) names += (names.empty() ? "\"" : " or \"") + printable(name) + "\"";
        throw CliError("no file has a column named " + names);
    }
    return leftOut ? 2 : 0;
}
