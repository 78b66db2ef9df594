/*
 * Runs the three-way merge command. It decides whether the inputs are 2DA sheets or TLK files,
 * reads all three and merges them. Each conflict becomes a ConflictLine carrying its place and the
 * three sides' texts. A write step chosen in the branch then saves the merged file. Afterwards the
 * lines go, with --conflicts, to a JSON file through JsonOutput, and always to standard error
 * through describe. The return value tells a clean or settled merge from one with conflicts left.
 */
#include "MergeCommand.h"

#include "AtomicFileWriter.h"
#include "CliArguments.h"
#include "CliError.h"
#include "CodePage.h"
#include "DisplayText.h"
#include "JsonOutput.h"
#include "SheetMerge.h"
#include "TableFiles.h"
#include "TlkDiff.h"
#include "TlkDiffOutput.h"
#include "TlkMerge.h"
#include "TlkWriter.h"
#include "TwoDaWriter.h"

#include <cstdio>
#include <functional>
#include <optional>

namespace {

// One side's text at a conflict, or nothing when the side has no such place.
struct Texts {
    std::optional<Bytes> base;
    std::optional<Bytes> ours;
    std::optional<Bytes> theirs;
};

// A conflict as the report gives it: where, what, and the three texts.
struct ConflictLine {
    std::string kind;  // "cell", "row-deleted", ... as the JSON names it
    std::string where; // "row 5, column \"Cost\"" or "StrRef 7, text"
    std::string label; // 2DA: the row's label (empty for a column)
    std::string column;
    // -1 for a 2DA line; describe and conflictsJson tell the two kinds apart by a StrRef of 0 or
    // more.
    std::int64_t strRef = -1;
    std::string field;
    Texts texts;
};

std::optional<Bytes> own(std::optional<BytesView> text)
{
    // An owning copy of a view, keeping nothing when there is no text.
    return text ? std::optional<Bytes>(Bytes(*text)) : std::nullopt;
}

const char* sheetKindName(SheetConflict::Kind kind)
{
    switch (kind) {
    case SheetConflict::Kind::Cell: return "cell";
    case SheetConflict::Kind::RowDeleted: return "row-deleted";
    case SheetConflict::Kind::ColumnDeleted: return "column-deleted";
    // Every kind but the three above is named column-renamed.
    default: return "column-renamed";
    }
}

std::vector<ConflictLine> sheetConflicts(const Sheet& base, const Sheet& ours, const Sheet& theirs,
                                         const std::vector<SheetConflict>& conflicts)
{
    std::vector<ConflictLine> lines;
    for (const SheetConflict& c : conflicts) {
        ConflictLine line;
        line.kind = sheetKindName(c.kind);
        // A place is named by OURS, the file the merge starts from, else by
        // the side that has it.
        auto pick = [&](int o, int t, int b, int pickFrom) -> BytesView {
            if (o >= 0) return ours.cell(pickFrom == 0 ? 0 : o, pickFrom == 0 ? o : 0);
            if (b >= 0) return base.cell(pickFrom == 0 ? 0 : b, pickFrom == 0 ? b : 0);
            return theirs.cell(pickFrom == 0 ? 0 : t, pickFrom == 0 ? t : 0);
        };
        // pickFrom 1 reads row 0 of a column, its name; pickFrom 0 reads column 0 of a row, its
        // label. With oursCol -1 and baseCol 3, the name is base.cell(3, 0).
        line.column = std::string(pick(c.oursCol, c.theirsCol, c.baseCol, 1));
        // A renamed column has no row, so its label stays empty.
        if (c.kind != SheetConflict::Kind::ColumnRenamed) line.label = std::string(pick(c.oursRow, c.theirsRow, c.baseRow, 0));
        // Copied out, because the three sheets are destroyed when runMerge's branch ends, and the
        // lines are printed after that.
        line.texts = {own(conflictText(base, c.baseCol, c.baseRow)), own(conflictText(ours, c.oursCol, c.oursRow)),
                      own(conflictText(theirs, c.theirsCol, c.theirsRow))};
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<ConflictLine> tlkConflicts(const TlkFile& base, const TlkFile& ours, const TlkFile& theirs,
                                       const std::vector<TlkConflict>& conflicts)
{
    std::vector<ConflictLine> lines;
    for (const TlkConflict& c : conflicts) {
        // One line for each field the conflict flags: a conflict on text and sound gives two lines
        // with the same StrRef.
        for (TlkField field : {TlkTextField, TlkSoundField, TlkDurationField}) {
            if (!(c.fields & field)) continue;
            auto text = [&](const TlkFile& file) -> std::optional<Bytes> {
                // A StrRef past a side's count means that side lacks the entry, shown as null in
                // JSON and as (none) on standard error.
                if (c.strRef >= file.count()) return std::nullopt;
                if (field == TlkTextField) return Bytes(file.text(c.strRef));
                if (field == TlkSoundField) return Bytes(file.sound(c.strRef));
                return durationText(file, c.strRef);
            };
            ConflictLine line;
            line.kind = c.kind == TlkConflict::Kind::Fields     ? "entry"
                        : c.kind == TlkConflict::Kind::Appended ? "appended"
                                                                : "removed";
            line.strRef = c.strRef;
            line.field = field == TlkTextField ? "text" : field == TlkSoundField ? "sound" : "duration";
            line.texts = {text(base), text(ours), text(theirs)};
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

std::string describe(const ConflictLine& line, const CodePage& page)
{
    static const std::pair<const char*, const char*> kWhat[] = {
        {"cell", "changed differently on both sides"},
        {"row-deleted", "row deleted on one side, changed on the other"},
        {"column-deleted", "column deleted on one side, changed on the other"},
        {"column-renamed", "column renamed differently on both sides"},
        {"entry", "changed differently on both sides"},
        {"appended", "appended differently on both sides"},
        {"removed", "removed on one side, changed or appended after on the other"},
    };
    std::string out;
    if (line.strRef >= 0)
        out = "StrRef " + std::to_string(line.strRef) + ", " + line.field;
    else if (line.kind == "column-renamed")
        out = "column " + quotedText(line.column, page);
    else
        out = "row " + quotedText(line.label, page) + ", column " + quotedText(line.column, page);
    // Each kind has one explanation in the table; a kind not in the table gets none.
    for (auto [kind, what] : kWhat)
        if (line.kind == kind) out += std::string(": ") + what;
    auto text = [&](const std::optional<Bytes>& t) { return t ? quotedText(*t, page) : std::string("(none)"); };
    return out + "; base " + text(line.texts.base) + ", ours " + text(line.texts.ours) + ", theirs " +
           text(line.texts.theirs);
}

Bytes conflictsJson(const std::vector<ConflictLine>& lines, const CodePage& page)
{
    // fd -1 keeps the JSON in memory, so the whole report goes to the file in one piece.
    JsonOutput out(-1, page);
    out.raw(lines.empty() ? "[" : "[\n");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ConflictLine& line = lines[i];
        // Keys, kinds and field names are fixed ASCII and go out raw; labels, column names and
        // texts go through string() to be decoded and escaped.
        out.raw(i ? ",\n{\"kind\": \"" : "{\"kind\": \"");
        out.raw(line.kind);
        out.raw("\"");
        if (line.strRef >= 0) {
            out.raw(", \"strref\": ");
            out.number(std::uint64_t(line.strRef));
            out.raw(", \"field\": \"" + line.field + "\"");
        } else {
            if (line.kind != "column-renamed") {
                out.raw(", \"label\": ");
                out.string(line.label);
            }
            out.raw(", \"column\": ");
            out.string(line.column);
        }
        for (auto [name, text] : {std::pair{"base", &line.texts.base}, std::pair{"ours", &line.texts.ours},
                                  std::pair{"theirs", &line.texts.theirs}}) {
            out.raw(std::string(", \"") + name + "\": ");
            if (*text) out.string(**text);
            else out.raw("null");
        }
        out.raw("}");
    }
    // A report without conflicts is "[]" and a newline.
    out.raw(lines.empty() ? "]\n" : "\n]\n");
    return out.text();
}

} // namespace

int runMerge(const CliArguments& args)
{
    // Expects at least three files: BASE, OURS and THEIRS, in that order.
    const std::string& basePath = args.files[0];
    const std::string& oursPath = args.files[1];
    const std::string& theirsPath = args.files[2];
    const std::string out = args.output.value_or(oursPath);
    // The report names the file as the user knows it: git passes it as --path.
    const std::string name = args.reportPath.value_or(out);
    // The kind is judged from the files together with the name given by --path, because the files
    // git hands a merge driver lack the table's extension.
    const FileKind kind = tableKindOf({basePath, oursPath, theirsPath}, args.reportPath.value_or(out));
    std::vector<ConflictLine> lines;
    std::function<void()> write;
    // Every input is read whole, and the merge made, before anything is written.
    std::optional<SheetMergeResult> sheetResult;
    std::optional<TlkMergeResult> tlkResult;
    if (kind == FileKind::TwoDa) {
        const Sheet base = readWholeSheet(basePath);
        const Sheet ours = readWholeSheet(oursPath);
        const Sheet theirs = readWholeSheet(theirsPath);
        sheetResult = mergeSheets(base, ours, theirs, args.settle);
        lines = sheetConflicts(base, ours, theirs, sheetResult->conflicts);
        // write captures by reference; out and the merge results live until runMerge returns,
        // which is after the call below.
        write = [&] {
            try {
                Write2da(sheetResult->merged, out);
            } catch (const TwoDaWriteError& e) {
                throw CliError(out + ": " + e.what());
            }
        };
    } else {
        const auto base = readWholeTlk(basePath);
        const auto ours = readWholeTlk(oursPath);
        const auto theirs = readWholeTlk(theirsPath);
        try {
            tlkResult = mergeTlk(base, ours, theirs, args.settle);
        } catch (const TlkMergeError& e) {
            // A merge that cannot be made is reported under the name the user knows.
            throw CliError(name + ": " + e.what());
        }
        lines = tlkConflicts(*base, *ours, *theirs, tlkResult->conflicts);
        write = [&] {
            try {
                WriteTlk(tlkResult->merged, out, '.');
            } catch (const std::length_error& e) {
                throw CliError(out + ": " + e.what());
            }
        };
    }
    // The merged file is written before the conflicts file and before any conflict is listed, so a
    // write that throws leaves no report behind.
    write();
    if (args.conflicts) {
        AtomicFileWriter file(*args.conflicts);
        file.write(conflictsJson(lines, *args.codePage));
        file.commit();
    }
    // With --ours or --theirs each conflict was settled for that side, and every conflict line
    // says so.
    const char* settled = args.settle == MergeSide::Ours ? " (settled: ours)"
                          : args.settle == MergeSide::Theirs ? " (settled: theirs)"
                                                             : "";
    for (const ConflictLine& line : lines)
        std::fprintf(stderr, "quellmoor-cli: %s: conflict: %s%s\n", name.c_str(), describe(line, *args.codePage).c_str(),
                     settled);
    // Conflicts settled for a side still count as success; otherwise any conflict gives 1.
    return lines.empty() || args.settle != MergeSide::None ? 0 : 1;
}
