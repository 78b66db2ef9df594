/*
 * Finds the problems a 2DA lint reports, in two parts: lintReadNotes turns what the reader noted
 * of the file's bytes into problems placed on lines, while lintColumnNames and lintRows read the
 * sheet and place problems in cells. lintTwoDa runs the three in that order into one list.
 * lintAsRead also gives every cell problem the line of its row and sorts the whole list by line.
 * Every check builds its problem only when the options look for its kind.
 */
#include "TwoDaLint.h"

#include "ColumnName.h"
#include "StrRefColumns.h"
#include "Placeholder.h"
#include "Sheet.h"
#include "StrRefCell.h"
#include "StrRefTable.h"
#include "TwoDaReadNotes.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <unordered_map>

namespace {

using Kind = TwoDaProblemKind;

// No byte but blanks and controls, or the placeholder the writer puts for
// an empty name.
bool isEmptyName(BytesView name)
{
    // An empty name passes the all_of too, since no byte fails it.
    if (name == kPlaceholder) return true;
    return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

TwoDaProblem cellProblem(Kind kind, int col, int row, BytesView text)
{
    TwoDaProblem p;
    p.kind = kind;
    p.col = col;
    p.row = row;
    p.text = text;
    return p;
}

void lintLabel(const Sheet& sheet, int row, const TwoDaLintOptions& options, std::vector<TwoDaProblem>& out)
{
    char digits[16];
    // Data row 1 is row 0 of the file's numbering, so row 3 should read "2"; a label "02" differs
    // and is reported with value 2.
    const auto end = std::to_chars(digits, digits + sizeof digits, row - 1).ptr;
    const BytesView number(digits, static_cast<std::size_t>(end - digits));
    const BytesView label = sheet.cell(0, row);
    if (label == number || !options.looksFor(Kind::LabelNotRowNumber)) return;
    TwoDaProblem p = cellProblem(Kind::LabelNotRowNumber, 0, row, label);
    p.value = static_cast<std::uint64_t>(row - 1);
    out.push_back(std::move(p));
}

// The reader leaves the cells a short line lacks empty; a cell present in a
// line is never empty (an empty quoted cell reads as a blank), and the
// commands fill with "****". So an empty last cell marks a row the writer
// will pad, in a sheet as read and as edited alike.
void lintMissingCells(const Sheet& sheet, int row, std::vector<TwoDaProblem>& out)
{
    int first = sheet.colCount();
    while (first > 0 && sheet.cell(first - 1, row).empty()) --first;
    // No empty last cell means the row is full.
    if (first == sheet.colCount()) return;
    TwoDaProblem p = cellProblem(Kind::MissingCells, first, row, {});
    p.value = static_cast<std::uint64_t>(sheet.colCount());
    out.push_back(std::move(p));
}

void lintStrRef(const Sheet& sheet, int col, int row, const TwoDaLintOptions& options,
                std::vector<TwoDaProblem>& out)
{
    const BytesView cell = sheet.cell(col, row);
    // The look-up runs even when its kind is ignored; the kind is only known from its result.
    const StrRefCell ref = lookUpStrRef(cell, options.talkTable);
    Kind kind;
    std::uint64_t value = 0;
    switch (ref.kind) {
    case StrRefCell::Kind::NotNumber: kind = Kind::StrRefNotNumber; break;
    case StrRefCell::Kind::PastEnd:
        kind = Kind::StrRefPastEnd;
        // PastEnd comes only from a look-up against a given talk table, so the pointer is set
        // here.
        value = options.talkTable->entryCount();
        break;
    case StrRefCell::Kind::Blank:
        kind = Kind::StrRefBlankEntry;
        value = ref.strRef;
        break;
    // Any other kind of cell is no problem.
    default: return;
    }
    if (!options.looksFor(kind)) return;
    TwoDaProblem p = cellProblem(kind, col, row, cell);
    p.value = value;
    out.push_back(std::move(p));
}

TwoDaProblem lineProblem(Kind kind, std::size_t line)
{
    TwoDaProblem p;
    p.kind = kind;
    p.line = line;
    return p;
}

} // namespace

void lintReadNotes(const TwoDaReadNotes& notes, const TwoDaLintOptions& options, std::vector<TwoDaProblem>& out)
{
    // Only the problems added here are sorted, so problems already in out keep their place.
    const std::size_t start = out.size();
    for (const TwoDaLeftOut& piece : notes.leftOut) {
        const bool afterNul = piece.kind == TwoDaLeftOut::Kind::AfterNul;
        TwoDaProblem p = lineProblem(afterNul ? Kind::TextAfterNul : Kind::LineLeftOut, piece.line);
        if (!options.looksFor(p.kind)) continue;
        if (afterNul)
            p.value = piece.byte;
        else
            p.reason = piece.reasonText();
        out.push_back(std::move(p));
    }
    if (notes.tabLines > 0 && options.looksFor(Kind::TabSeparators)) {
        TwoDaProblem p = lineProblem(Kind::TabSeparators, notes.firstTabLine);
        p.value = notes.tabLines;
        out.push_back(std::move(p));
    }
    if (notes.unendedLine > 0 && options.looksFor(Kind::UnendedLastLine))
        out.push_back(lineProblem(Kind::UnendedLastLine, notes.unendedLine));
    // Stable, so on one line the left-out pieces stay before the tab note and that before the
    // unended line, as they were pushed.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
                     [](const TwoDaProblem& a, const TwoDaProblem& b) { return a.line < b.line; });
}

void lintColumnNames(const Sheet& sheet, const TwoDaLintOptions& options, std::vector<TwoDaProblem>& out)
{
    std::unordered_map<Bytes, int> firstNamed;
    // Column 0 holds the labels and has no name to check.
    for (int c = 1; c < sheet.colCount(); ++c) {
        const BytesView name = sheet.cell(c, 0);
        // Empty names never enter the map, so two empty names give two EmptyColumnName problems
        // and no duplicate.
        if (isEmptyName(name)) {
            if (options.looksFor(Kind::EmptyColumnName)) out.push_back(cellProblem(Kind::EmptyColumnName, c, 0, name));
            continue;
        }
        // Keyed by columnNameKey, so "Name" in column 1 and "name" in column 2 collide;
        // try_emplace keeps column 1, which the duplicate points to.
        auto [first, isNew] = firstNamed.try_emplace(columnNameKey(name), c);
        if (isNew || !options.looksFor(Kind::DuplicateColumnName)) continue;
        TwoDaProblem p = cellProblem(Kind::DuplicateColumnName, c, 0, name);
        p.otherCol = first->second;
        out.push_back(std::move(p));
    }
}

void lintRows(const Sheet& sheet, int first, int end, const TwoDaLintOptions& options, std::vector<TwoDaProblem>& out)
{
    first = std::max(first, 1);
    end = std::min(end, sheet.rowCount());
    // The StrRef columns are found once per call, not per row.
    const std::vector<int> strRefColumns = StrRefColumns(options.strRefColumns).columnsOf(sheet);
    const bool missingCells = options.looksFor(Kind::MissingCells);
    for (int row = first; row < end; ++row) {
        lintLabel(sheet, row, options, out);
        for (int col : strRefColumns) lintStrRef(sheet, col, row, options, out);
        if (missingCells) lintMissingCells(sheet, row, out);
    }
}

std::vector<TwoDaProblem> lintTwoDa(const Sheet& sheet, const TwoDaReadNotes* notes, const TwoDaLintOptions& options)
{
    std::vector<TwoDaProblem> out;
    if (notes) lintReadNotes(*notes, options, out);
    lintColumnNames(sheet, options, out);
    // Read problems first, then names, then rows: the order lintAsRead sorts stably.
    lintRows(sheet, 1, sheet.rowCount(), options, out);
    return out;
}

std::vector<TwoDaProblem> lintAsRead(const Sheet& sheet, const TwoDaReadNotes& notes, const TwoDaLintOptions& options)
{
    std::vector<TwoDaProblem> out = lintTwoDa(sheet, &notes, options);
    for (TwoDaProblem& p : out)
        if (p.line == 0 && p.row >= 0) p.line = notes.lineOfRow(p.row);
    // Stable, so cell problems sharing a line keep their left-to-right order.
    std::stable_sort(out.begin(), out.end(), [](const TwoDaProblem& a, const TwoDaProblem& b) { return a.line < b.line; });
    return out;
}
