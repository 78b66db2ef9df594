#pragma once

#include "Bytes.h"
#include "Sheet.h"
#include "SheetDiff.h"
#include "SheetScope.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

// A sheet shown beside another one it is compared with (a file of the same
// table, older or newer): what each cell of the shown sheet is against the
// other, the other sheet's rows and columns it does not have, and the places
// to step through the differences in reading order. Built once when the
// comparison starts, so that every question is a few look-ups: a grid asks
// for the cells in view only. It holds the other sheet; the shown sheet is
// read while it is built and must not change afterwards (the comparison is
// dropped with the first edit).
class SheetComparison {
public:
    // Compares shown with other (other is A, shown is B of the diff).
    SheetComparison(Sheet other, const Sheet& shown);

    enum class Mark {
        None,
        Changed,  // a cell whose text differs, or a column's new name
        Inserted, // a cell of a row or a column the other sheet does not have
        Moved,    // a cell of a row that stands elsewhere in the other sheet
    };
    Mark mark(int col, int row) const;
    // What a Changed cell (a renamed column's name) holds in the other sheet.
    std::optional<BytesView> otherText(int col, int row) const;
    // A moved row's place in the other sheet, or -1.
    int movedFrom(int row) const;
    // The other sheet's rows, in its order, that the shown sheet does not
    // have and that come after the shown row (row 0, the header: before the
    // first data row).
    std::span<const int> deletedBelow(int row) const;
    // The other sheet's columns the shown sheet does not have.
    const std::vector<int>& deletedColumns() const { return deletedColumns_; }

    const Sheet& other() const { return other_; }
    // Whether the two are the same as tables.
    bool same() const { return same_; }
    // The places to step through, in reading order, one per changed cell,
    // inserted or moved row, run of deleted rows and inserted or renamed
    // column.
    std::size_t stopCount() const { return stops_.size(); }
    // The differences: changed cells, inserted, deleted and moved rows,
    // inserted, deleted and renamed columns.
    std::size_t differenceCount() const { return differences_; }

    struct Stop {
        CellPlace place;
        // The step went past the last difference (the first, going back)
        // and on from the other end.
        bool wrapped = false;
    };
    // The next difference after from in reading order (before it, going
    // back), wrapping around; nothing when there is none. Each place is
    // taken no further left than firstCol (the columns left of it are
    // frozen), and a place that becomes from itself is passed over.
    std::optional<Stop> step(CellPlace from, bool forward, int firstCol) const;

private:
    const SheetDiff::Row* rowOf(int row) const;

    Sheet other_;
    SheetDiff diff_;
    bool same_ = false;
    // The shown sheet's rows and columns: the index into diff_.rows and
    // diff_.columns, or -1 (the header row, the labels column).
    std::vector<int> rowIndex_;
    std::vector<int> columnIndex_;
    // Deleted rows: the shown row above each, and its row in the other
    // sheet, by shown row.
    std::vector<int> deletedAbove_;
    std::vector<int> deletedRows_;
    // Per column of the diff: the shown column's name differs.
    std::vector<bool> renamed_;
    std::vector<int> deletedColumns_;
    std::vector<CellPlace> stops_; // reading order, no repeats
    std::size_t differences_ = 0;
};
