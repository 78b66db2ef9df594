/*
 * Renders one SheetDiff of sheets A and B in three ways: text lines shaped by a DiffStyle, JSON
 * through JsonOutput, and a comma-separated highlighter table with CRLF line ends. All three read
 * the diff's column pairs, where -1 marks a side without that column, and its rows, each with a
 * kind and its indices in A and B. Sheet row 0 holds the column names and column 0 the row labels.
 * forEachRow pairs each row with its cell changes and renumbering, so the text and JSON writers
 * walk the rows once after the column changes.
 */
#include "SheetDiffOutput.h"

#include "CodePage.h"
#include "DisplayText.h"
#include "JsonOutput.h"
#include "Sheet.h"
#include "SheetDiff.h"

#include <algorithm>
#include <vector>

namespace {

using RowKind = SheetDiff::RowKind;

// Unchanged rows the highlighter format shows around a change.
constexpr std::size_t kContextRows = 2;

std::string unquoted(BytesView bytes, const CodePage& page)
{
    const std::string q = quotedText(bytes, page);
    // quotedText's first and last characters are the quotes, so a label is shown bare inside
    // "label ... in A".
    return q.substr(1, q.size() - 2);
}

// The cells of a data row in the order of the sheet's columns, labels left out.
std::string rowCells(const Sheet& sheet, int row, const CodePage& page)
{
    std::string out;
    for (int c = 1; c < sheet.colCount(); ++c) {
        if (c > 1) out += ' ';
        out += quotedText(sheet.cell(c, row), page);
    }
    return out;
}

// Walks the diff's rows with the cell changes and renumberings that belong
// to each.
template <typename OnRow>
void forEachRow(const SheetDiff& diff, OnRow onRow)
{
    // Two cursors run alongside the rows; they expect diff.cells and diff.renumberings sorted by
    // row, with at most one renumbering per row.
    std::size_t cell = 0;
    std::size_t renumbering = 0;
    for (std::size_t r = 0; r < diff.rows.size(); ++r) {
        const SheetDiff::Renumbering* renumbered = nullptr;
        if (renumbering < diff.renumberings.size() && diff.renumberings[renumbering].row == r)
            renumbered = &diff.renumberings[renumbering++];
        const std::size_t first = cell;
        while (cell < diff.cells.size() && diff.cells[cell].row == r) ++cell;
        onRow(diff.rows[r], renumbered, std::span<const SheetDiff::Cell>(diff.cells.data() + first, cell - first));
    }
}

std::string shiftText(int shift)
{
    // Gives +3 for a positive shift, -2 as to_string writes it, and a bare 0.
    return (shift > 0 ? "+" : "") + std::to_string(shift);
}

} // namespace

std::string sheetDiffText(const Sheet& a, const Sheet& b, const SheetDiff& diff, const DiffStyle& style)
{
    const CodePage& page = style.page;
    std::string out;
    // Column lines come first; a column kept on both sides and not renamed prints nothing.
    for (const SheetDiff::Column& c : diff.columns) {
        if (c.a < 0)
            out += "column inserted: " + style.now(quotedText(b.cell(c.b, 0), page)) + "\n";
        else if (c.b < 0)
            out += "column deleted: " + style.old(quotedText(a.cell(c.a, 0), page)) + "\n";
        else if (columnRenamed(a, b, c))
            out += "column renamed: " + style.old(quotedText(a.cell(c.a, 0), page)) + " -> " +
                   style.now(quotedText(b.cell(c.b, 0), page)) + "\n";
    }
    auto inA = [&](int row) { return style.place("label " + unquoted(a.cell(0, row), page) + " in A"); };
    auto inB = [&](int row) { return style.place("label " + unquoted(b.cell(0, row), page) + " in B"); };
    forEachRow(diff, [&](const SheetDiff::Row& row, const SheetDiff::Renumbering* renumbered,
                         std::span<const SheetDiff::Cell> cells) {
        // A renumbering line stands before its row's own line.
        if (renumbered) {
            out += "renumbered: from " + inA(row.a) + " on, rows ";
            out += renumbered->shift == 0 ? "keep their numbers\n"
                                          : "are renumbered by " + style.place(shiftText(renumbered->shift)) + "\n";
        }
        switch (row.kind) {
        case RowKind::Inserted: out += "row inserted: " + inB(row.b) + ": " + style.now(rowCells(b, row.b, page)) + "\n"; break;
        case RowKind::Deleted: out += "row deleted: " + inA(row.a) + ": " + style.old(rowCells(a, row.a, page)) + "\n"; break;
        case RowKind::MovedAway: out += "row moved: " + inA(row.a) + " -> " + inB(row.b) + "\n"; break;
        default: break;
        }
        for (const SheetDiff::Cell& cell : cells) {
            const SheetDiff::Column& c = diff.columns[cell.column];
            // The column is named by B's header; old and new are read through each side's own
            // column and row indices.
            out += "cell changed: " + inA(row.a) + ", " + inB(row.b) + ", column " + quotedText(b.cell(c.b, 0), page) +
                   ": " + style.old(quotedText(a.cell(c.a, row.a), page)) + " -> " +
                   style.now(quotedText(b.cell(c.b, row.b), page)) + "\n";
        }
    });
    return out;
}

void writeSheetDiffJson(const Sheet& a, const Sheet& b, const SheetDiff& diff, JsonOutput& out)
{
    bool first = true;
    auto begin = [&](const char* change) {
        // The first object opens the array; an empty diff never calls begin and gets [] at the
        // end.
        out.raw(first ? "[\n{\"change\": \"" : ",\n{\"change\": \"");
        first = false;
        out.raw(change);
        out.raw("\"");
    };
    auto field = [&](const char* name, BytesView text) {
        out.raw(", \"");
        out.raw(name);
        out.raw("\": ");
        out.string(text);
    };
    auto number = [&](const char* name, int value) {
        out.raw(", \"");
        out.raw(name);
        out.raw("\": ");
        out.number(std::uint64_t(value));
    };
    auto rowOf = [&](const char* side, const Sheet& sheet, int row) {
        // JSON counts data rows from 0: sheet row 1, the first row under the names, is row 0, and
        // columns likewise drop the label column.
        number(side[0] == 'a' ? "row_a" : "row_b", row - 1);
        field(side[0] == 'a' ? "label_a" : "label_b", sheet.cell(0, row));
    };
    auto cells = [&](const Sheet& sheet, int row) {
        out.raw(", \"cells\": [");
        for (int c = 1; c < sheet.colCount(); ++c) {
            if (c > 1) out.raw(", ");
            out.string(sheet.cell(c, row));
        }
        out.raw("]");
    };
    for (const SheetDiff::Column& c : diff.columns) {
        if (c.a < 0) {
            begin("column-inserted");
            number("column_b", c.b - 1);
            field("name", b.cell(c.b, 0));
        } else if (c.b < 0) {
            begin("column-deleted");
            number("column_a", c.a - 1);
            field("name", a.cell(c.a, 0));
        } else if (columnRenamed(a, b, c)) {
            begin("column-renamed");
            number("column_a", c.a - 1);
            number("column_b", c.b - 1);
            field("old", a.cell(c.a, 0));
            field("new", b.cell(c.b, 0));
        } else {
            // An unchanged column skips its closing brace along with the object.
            continue;
        }
        out.raw("}");
    }
    forEachRow(diff, [&](const SheetDiff::Row& row, const SheetDiff::Renumbering* renumbered,
                         std::span<const SheetDiff::Cell> changed) {
        if (renumbered) {
            begin("renumbered");
            rowOf("a", a, row.a);
            out.raw(", \"shift\": ");
            // Written as text, because number() takes an unsigned value and a shift can be
            // negative.
            out.raw(std::to_string(renumbered->shift));
            out.raw("}");
        }
        switch (row.kind) {
        case RowKind::Inserted:
        case RowKind::Deleted: {
            const bool inserted = row.kind == RowKind::Inserted;
            begin(inserted ? "row-inserted" : "row-deleted");
            // An inserted row exists only in B and a deleted one only in A, so each object names
            // one side.
            rowOf(inserted ? "b" : "a", inserted ? b : a, inserted ? row.b : row.a);
            cells(inserted ? b : a, inserted ? row.b : row.a);
            out.raw("}");
            break;
        }
        case RowKind::MovedAway:
            begin("row-moved");
            rowOf("a", a, row.a);
            rowOf("b", b, row.b);
            out.raw("}");
            break;
        default: break;
        }
        for (const SheetDiff::Cell& cell : changed) {
            const SheetDiff::Column& c = diff.columns[cell.column];
            begin("cell");
            rowOf("a", a, row.a);
            rowOf("b", b, row.b);
            field("column", b.cell(c.b, 0));
            field("old", a.cell(c.a, row.a));
            field("new", b.cell(c.b, row.b));
            out.raw("}");
        }
    });
    out.raw(first ? "[]\n" : "\n]\n");
}

std::string sheetDiffHilite(const Sheet& a, const Sheet& b, const SheetDiff& diff, const CodePage& page)
{
    std::string out;
    auto line = [&](const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i) out += ',';
            out += fields[i];
        }
        out += "\r\n";
    };
    // The label column stands first, as the file has it; its name is the
    // corner cell, which is empty.
    const std::size_t width = diff.columns.size() + 2;
    bool schemaChanged = false;
    // Each line has width fields: the marker, the label, then one field per diff column; "!" and
    // "@@" fill the marker of the schema line and the name line.
    std::vector<std::string> schema{"!", ""};
    std::vector<std::string> names{"@@", ""};
    for (const SheetDiff::Column& c : diff.columns) {
        if (c.a < 0) schema.push_back("+++");
        else if (c.b < 0) schema.push_back("---");
        else if (columnRenamed(a, b, c)) schema.push_back(csvQuoted("(" + page.decodeToUtf8(a.cell(c.a, 0)) + ")"));
        else schema.push_back("");
        schemaChanged = schemaChanged || !schema.back().empty();
        // A deleted column takes its name from A.
        names.push_back(c.b >= 0 ? csvField(b.cell(c.b, 0), page) : csvField(a.cell(c.a, 0), page));
    }
    if (schemaChanged) line(schema);
    line(names);

    // Which rows to show: every change, and the unchanged rows near one.
    const std::size_t n = diff.rows.size();
    // shown marks each changed row and kContextRows rows on each side of it: with 10 rows and a
    // change at row 1, rows 0 to 3 are shown.
    std::vector<char> shown(n, 0);
    bool anyChange = false;
    for (std::size_t r = 0; r < n; ++r) {
        if (diff.rows[r].kind == RowKind::Same) continue;
        anyChange = true;
        for (std::size_t k = r >= kContextRows ? r - kContextRows : 0; k <= std::min(n - 1, r + kContextRows); ++k)
            shown[k] = 1;
    }
    // A diff without changes still shows its first rows.
    if (!anyChange)
        for (std::size_t r = 0; r < std::min(n, kContextRows); ++r) shown[r] = 1;

    std::size_t cell = 0;
    bool skipping = false;
    for (std::size_t r = 0; r < n; ++r) {
        const SheetDiff::Row& row = diff.rows[r];
        std::vector<std::size_t> changed;
        // The cell cursor advances on hidden rows too, so it stays at the next row's changes.
        for (; cell < diff.cells.size() && diff.cells[cell].row == r; ++cell) changed.push_back(diff.cells[cell].column);
        if (!shown[r]) {
            // A run of hidden rows becomes a single line of "..." fields.
            if (!skipping) line(std::vector<std::string>(width, "..."));
            skipping = true;
            continue;
        }
        skipping = false;
        // Deleted and moved-away rows are read from A; every other kind is read from B.
        const bool fromA = row.kind == RowKind::Deleted || row.kind == RowKind::MovedAway;
        const Sheet& sheet = fromA ? a : b;
        const int at = fromA ? row.a : row.b;
        // A text holding the arrow makes the row's arrow longer.
        std::string arrow = "->";
        if (!changed.empty()) {
            auto holds = [&](BytesView text) { return page.decodeToUtf8(text).find(arrow) != std::string::npos; };
            // Lengthened until no cell of the row, on either side, holds the arrow: a cell holding
            // "->" makes it "-->", and one holding "-->" as well makes it "--->". This keeps old
            // and new apart in a changed cell.
            for (bool again = true; again;) {
                again = false;
                for (const SheetDiff::Column& c : diff.columns)
                    if ((c.a >= 0 && holds(a.cell(c.a, row.a))) || (c.b >= 0 && holds(b.cell(c.b, row.b)))) {
                        arrow = "-" + arrow;
                        again = true;
                        break;
                    }
            }
        }
        std::vector<std::string> fields;
        switch (row.kind) {
        case RowKind::Inserted:
        case RowKind::MovedHere: fields.push_back("+++"); break;
        case RowKind::Deleted:
        case RowKind::MovedAway: fields.push_back("---"); break;
        // An unchanged row has an empty marker; a row with changed cells shows the arrow there.
        default: fields.push_back(changed.empty() ? "" : arrow); break;
        }
        fields.push_back(csvField(sheet.cell(0, at), page));
        for (std::size_t c = 0; c < diff.columns.size(); ++c) {
            const SheetDiff::Column& column = diff.columns[c];
            const int own = fromA ? column.a : column.b;
            if (std::find(changed.begin(), changed.end(), c) != changed.end()) {
                // A changed cell shows old, arrow and new in one quoted field, such as 5->7.
                fields.push_back(csvQuoted(page.decodeToUtf8(a.cell(column.a, row.a)) + arrow +
                                           page.decodeToUtf8(b.cell(column.b, row.b))));
            } else if (own >= 0) {
                fields.push_back(csvField(sheet.cell(own, at), page));
            } else if (!fromA && row.a >= 0 && column.a >= 0) {
                fields.push_back(csvField(a.cell(column.a, row.a), page)); // a deleted column's old cell
            } else {
                fields.push_back("");
            }
        }
        line(fields);
    }
    return out;
}
