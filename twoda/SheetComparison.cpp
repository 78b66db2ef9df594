/*
 * Builds, from the SheetDiff of the other sheet (A) and the shown sheet (B), tables indexed by the
 * shown sheet's rows and columns. With them, mark, otherText and movedFrom cost a few index reads
 * and at most one binary search. The constructor also collects deleted rows keyed by the shown row
 * above them, deleted columns, the difference count and the sorted, unique stops that step walks.
 * Nothing changes after construction, and the shown sheet is read only while building.
 */
#include "SheetComparison.h"

#include <algorithm>

namespace {

// Reading order: by row, then by column within the row.
bool before(CellPlace x, CellPlace y)
{
    return x.row != y.row ? x.row < y.row : x.col < y.col;
}

} // namespace

SheetComparison::SheetComparison(Sheet other, const Sheet& shown)
    : other_(std::move(other)), diff_(diffSheets(other_, shown))
{
    same_ = diff_.same(other_, shown);
    // Entries start at -1; the diff's rows and columns begin at 1, so index 0 (header row, label
    // column) stays -1.
    rowIndex_.assign(std::size_t(std::max(0, shown.rowCount())), -1);
    columnIndex_.assign(std::size_t(std::max(0, shown.colCount())), -1);
    renamed_.assign(diff_.columns.size(), false);
    // With only the header row there is no row 1 to land on, so column and deleted-row stops are
    // not made.
    const bool hasRows = shown.rowCount() > 1;
    for (std::size_t i = 0; i < diff_.columns.size(); ++i) {
        const SheetDiff::Column& column = diff_.columns[i];
        if (column.b < 0) {
            deletedColumns_.push_back(column.a);
            continue;
        }
        columnIndex_[std::size_t(column.b)] = int(i);
        renamed_[i] = column.a >= 0 && columnRenamed(other_, shown, column);
        if (hasRows && (column.a < 0 || renamed_[i])) stops_.push_back({column.b, 1});
    }
    // Holds the last shown row met in diff order, so each deleted row records the row it follows;
    // it is 0 before the first data row, which deletedBelow(0) reports.
    int above = 0;
    for (std::size_t i = 0; i < diff_.rows.size(); ++i) {
        const SheetDiff::Row& row = diff_.rows[i];
        // A MovedAway entry's b is the shown row it went to, which its MovedHere entry already
        // indexes.
        if (row.b >= 0 && row.kind != SheetDiff::RowKind::MovedAway) {
            rowIndex_[std::size_t(row.b)] = int(i);
            above = row.b;
            if (row.kind == SheetDiff::RowKind::Inserted || row.kind == SheetDiff::RowKind::MovedHere)
                stops_.push_back({1, row.b});
        } else if (row.kind == SheetDiff::RowKind::Deleted) {
            // One stop for a run of deleted rows: the row below the line,
            // or the one above it at the end.
            if (hasRows && (deletedAbove_.empty() || deletedAbove_.back() != above))
                stops_.push_back({1, std::min(above + 1, shown.rowCount() - 1)});
            // deletedBelow finds runs with equal_range, which needs deletedAbove_ sorted; above
            // follows shown rows in the diff's order. For example, a run after row 4 of a 6-row
            // sheet stops at row 5, and a run after row 5 stops at min(6, 5) = 5.
            deletedAbove_.push_back(above);
            deletedRows_.push_back(row.a);
        }
    }
    for (const SheetDiff::Cell& cell : diff_.cells)
        stops_.push_back({diff_.columns[cell.column].b, diff_.rows[cell.row].b});
    // Each changed cell, deleted row, deleted column, inserted or moved-in row, inserted column
    // and renamed column counts once. A moved row counts only through its MovedHere entry.
    differences_ = diff_.cells.size() + deletedRows_.size() + deletedColumns_.size() +
                   std::size_t(std::count_if(diff_.rows.begin(), diff_.rows.end(), [](const SheetDiff::Row& r) {
                       return r.kind == SheetDiff::RowKind::Inserted || r.kind == SheetDiff::RowKind::MovedHere;
                   })) +
                   std::size_t(std::count_if(diff_.columns.begin(), diff_.columns.end(),
                                             [](const SheetDiff::Column& c) { return c.a < 0; })) +
                   std::size_t(std::count(renamed_.begin(), renamed_.end(), true));
    std::sort(stops_.begin(), stops_.end(), before);
    // A column stop at (c, 1) and a changed cell at (c, 1) would repeat, so repeats are removed
    // after sorting.
    stops_.erase(std::unique(stops_.begin(), stops_.end()), stops_.end());
}

const SheetDiff::Row* SheetComparison::rowOf(int row) const
{
    // Rows outside the shown sheet, the header and rows without an entry give nullptr.
    if (row < 0 || std::size_t(row) >= rowIndex_.size() || rowIndex_[std::size_t(row)] < 0) return nullptr;
    return &diff_.rows[std::size_t(rowIndex_[std::size_t(row)])];
}

SheetComparison::Mark SheetComparison::mark(int col, int row) const
{
    if (col < 0 || std::size_t(col) >= columnIndex_.size()) return Mark::None;
    const int column = columnIndex_[std::size_t(col)];
    // An inserted column marks all its cells, the header included; for other columns row 0 is
    // Changed only for a new name.
    if (column >= 0 && diff_.columns[std::size_t(column)].a < 0) return Mark::Inserted;
    if (row == 0) return otherText(col, row) ? Mark::Changed : Mark::None;
    const SheetDiff::Row* r = rowOf(row);
    if (!r) return Mark::None;
    switch (r->kind) {
    case SheetDiff::RowKind::Inserted:
        return Mark::Inserted;
    case SheetDiff::RowKind::MovedHere:
        return Mark::Moved;
    case SheetDiff::RowKind::Changed:
        return otherText(col, row) ? Mark::Changed : Mark::None;
    default:
        return Mark::None;
    }
}

std::optional<BytesView> SheetComparison::otherText(int col, int row) const
{
    // The label column never has other text.
    if (col <= 0 || std::size_t(col) >= columnIndex_.size() || columnIndex_[std::size_t(col)] < 0) return std::nullopt;
    const std::size_t column = std::size_t(columnIndex_[std::size_t(col)]);
    const int otherCol = diff_.columns[column].a;
    if (otherCol < 0) return std::nullopt;
    if (row == 0) return renamed_[column] ? std::optional<BytesView>(other_.cell(otherCol, 0)) : std::nullopt;
    const SheetDiff::Row* r = rowOf(row);
    if (!r || r->kind != SheetDiff::RowKind::Changed) return std::nullopt;
    // diff_.cells is searched by (row index, column index), the order diffSheets appends them in.
    const std::size_t rowAt = std::size_t(r - diff_.rows.data());
    const auto at = std::lower_bound(diff_.cells.begin(), diff_.cells.end(), std::pair(rowAt, column),
                                     [](const SheetDiff::Cell& x, const std::pair<std::size_t, std::size_t>& key) {
                                         return x.row != key.first ? x.row < key.first : x.column < key.second;
                                     });
    if (at == diff_.cells.end() || at->row != rowAt || at->column != column) return std::nullopt;
    return other_.cell(otherCol, r->a);
}

int SheetComparison::movedFrom(int row) const
{
    const SheetDiff::Row* r = rowOf(row);
    return r && r->kind == SheetDiff::RowKind::MovedHere ? r->a : -1;
}

std::span<const int> SheetComparison::deletedBelow(int row) const
{
    const auto [first, last] = std::equal_range(deletedAbove_.begin(), deletedAbove_.end(), row);
    // deletedRows_ runs parallel to deletedAbove_, so the same offsets give the other sheet's
    // rows.
    return {deletedRows_.data() + (first - deletedAbove_.begin()), std::size_t(last - first)};
}

std::optional<SheetComparison::Stop> SheetComparison::step(CellPlace from, bool forward, int firstCol) const
{
    const std::size_t n = stops_.size();
    // Stops before from, and the first after it.
    const auto lower = std::lower_bound(stops_.begin(), stops_.end(), from, before);
    const std::size_t below = std::size_t(lower - stops_.begin());
    // below counts the stops before from, and after is the first stop past it; a stop equal to
    // from is skipped either way.
    const std::size_t after = std::size_t(std::upper_bound(lower, stops_.end(), from, before) - stops_.begin());
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t i;
        bool wrapped;
        if (forward) {
            // With 4 stops and from between stops 1 and 2, after is 2: forward visits 2, 3, then 0
            // and 1 wrapped. Going back, below is 2: it visits 1, 0, then 3 and 2 wrapped.
            wrapped = after + k >= n;
            i = wrapped ? after + k - n : after + k;
        } else {
            wrapped = k >= below;
            i = wrapped ? n - 1 - (k - below) : below - 1 - k;
        }
        // Clamping can move a stop onto from: with firstCol 3, a stop at (1, 5) becomes (3, 5),
        // which is skipped if the cursor is already there.
        const CellPlace place{std::max(stops_[i].col, firstCol), stops_[i].row};
        if (place != from) return Stop{place, wrapped};
    }
    // Reached only when there are no stops or every stop lands on from.
    return std::nullopt;
}
