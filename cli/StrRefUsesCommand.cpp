#include "StrRefUsesCommand.h"

#include "CliArguments.h"
#include "CliError.h"
#include "CodePage.h"
#include "Sheet.h"
#include "StrRefColumns.h"
#include "StrRefTable.h"
#include "StrRefUses.h"
#include "TlkFile.h"
#include "TlkStrRefTable.h"
#include "TlkTable.h"
#include "TwoDaLeftOut.h"
#include "TwoDaLintCommand.h"

#include <cstdio>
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

// A field of a line, a tab, a line break and a backslash written \t, \n
// (\r for a carriage return) and \\, so that every line holds one entry or
// reference and its fields split at tabs.
void appendField(std::string& out, std::string_view text)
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

// A text of the files, through the code page.
void appendText(std::string& out, BytesView bytes, const CodePage& page)
{
    appendField(out, page.decodeToUtf8(bytes));
}

// The entry's text; none for a StrRef past the table.
BytesView entryText(const TlkTable& table, std::uint64_t strRef)
{
    return strRef < table.count() ? table.text(std::uint32_t(strRef)) : BytesView();
}

} // namespace

int strRefUses(const CliArguments& a)
{
    if (a.files.size() < 2) throw CliError("strref-uses takes a talk table and one 2DA file or more: strref-uses TLK 2DA...");
    if (a.strRefColumns.empty())
        throw CliError("strref-uses needs --strref-column NAME: the columns that hold StrRefs");
    const StrRefColumns columns(strRefColumnNames(a));
    const CodePage& page = *a.codePage;
    TlkTable table;
    table.assign(ReadTlk(a.files[0]));
    // Which entries the files use, for --unused.
    std::vector<bool> used(a.unused ? table.count() : 0);
    Output out;
    bool leftOut = false;
    for (std::size_t f = 1; f < a.files.size(); ++f) {
        const std::string& path = a.files[f];
        Sheet sheet;
        leftOut = bool(read2da(path, sheet)) || leftOut;
        forEachStrRef(sheet, columns.columnsOf(sheet), 1, sheet.rowCount(), [&](int col, int row, std::uint64_t strRef) {
            if (a.unused) {
                if (strRef < used.size()) used[std::size_t(strRef)] = true;
                return;
            }
            std::string& line = out.text();
            appendField(line, path);
            line += '\t';
            appendText(line, sheet.cell(0, row), page);
            line += '\t';
            appendText(line, sheet.cell(col, 0), page);
            line += '\t';
            line += std::to_string(strRef);
            line += '\t';
            appendText(line, entryText(table, strRef), page);
            line += '\n';
            out.flushIfLarge();
        });
    }
    if (a.unused) {
        const TlkStrRefTable entries(table);
        for (std::uint32_t i = 0; i < table.count(); ++i) {
            if (used[i] || entries.isBlank(i)) continue;
            std::string& line = out.text();
            line += std::to_string(i);
            line += '\t';
            appendText(line, table.text(i), page);
            line += '\n';
            out.flushIfLarge();
        }
    }
    out.finish();
    return leftOut ? 2 : 0;
}
