#include "SheetMerge.h"

#include "SheetDiff.h"
#include "TwoDaWriter.h"

#include <functional>
#include <map>

namespace {

// An item (row or column) of one side in that side's order: its place in
// BASE (-1 when the side inserted it) and in the side.
struct Entry {
    int base = -1;
    int own = -1;
};
// An item of the merged sheet, with its place in each sheet.
struct Item {
    int base = -1;
    int ours = -1;
    int theirs = -1;
};

// What one side did to BASE's rows or columns.
struct SideItems {
    std::vector<Entry> order; // the side's items in its order
    std::vector<int> ofBase;  // by BASE place: the side's place, or -1 when deleted
    bool moved = false;
};

SideItems sideRows(const SheetDiff& diff, int baseRows)
{
    SideItems side;
    side.ofBase.assign(std::size_t(baseRows), -1);
    for (const SheetDiff::Row& row : diff.rows) {
        if (row.a >= 0 && row.b >= 0) side.ofBase[std::size_t(row.a)] = row.b;
        if (row.kind == SheetDiff::RowKind::MovedHere) side.moved = true;
        if (row.b < 0 || row.kind == SheetDiff::RowKind::MovedAway) continue;
        side.order.push_back({row.kind == SheetDiff::RowKind::Inserted ? -1 : row.a, row.b});
    }
    return side;
}

SideItems sideColumns(const SheetDiff& diff, int baseCols)
{
    SideItems side;
    side.ofBase.assign(std::size_t(baseCols), -1);
    for (const SheetDiff::Column& column : diff.columns) {
        if (column.a >= 0 && column.b >= 0) side.ofBase[std::size_t(column.a)] = column.b;
        if (column.b >= 0) side.order.push_back({column.a, column.b});
    }
    return side;
}

// The merged order of rows or columns: the skeleton side's items in its
// order, less those the merge drops, and after each of them the other
// side's items inserted (or kept against the skeleton's deletion) after the
// same BASE item. A run the other side inserted that equals the skeleton's
// run at that place is taken once.
class Weave {
public:
    using SameInserted = std::function<bool(int skeletonOwn, int otherOwn)>;

    Weave(const SideItems& skeleton, const SideItems& other, bool skeletonIsOurs, const std::vector<char>& present,
          SameInserted sameInserted)
        : skeleton_(skeleton), other_(other), skeletonIsOurs_(skeletonIsOurs), present_(present),
          sameInserted_(std::move(sameInserted))
    {
    }

    std::vector<Item> items()
    {
        collectBlocks();
        int pending = kStart;
        std::size_t runStart = 0;
        for (const Entry& e : skeleton_.order) {
            if (e.base < 0) {
                out_.push_back(fromSkeleton(e));
                continue;
            }
            flush(pending, runStart);
            pending = kNone;
            if (present_[std::size_t(e.base)]) {
                out_.push_back(fromSkeleton(e));
                pending = e.base;
            }
            runStart = out_.size();
        }
        flush(pending, runStart);
        return std::move(out_);
    }

private:
    static constexpr int kStart = -1;
    static constexpr int kNone = -2;

    bool inSkeleton(int base) const { return skeleton_.ofBase[std::size_t(base)] >= 0; }

    void collectBlocks()
    {
        int anchor = kStart;
        for (const Entry& e : other_.order) {
            if (e.base >= 0 && !present_[std::size_t(e.base)]) continue;
            if (e.base >= 0 && inSkeleton(e.base)) {
                anchor = e.base;
                continue;
            }
            blocks_[anchor].push_back(e);
        }
    }

    Item fromSkeleton(const Entry& e) const
    {
        const int other = e.base >= 0 ? other_.ofBase[std::size_t(e.base)] : -1;
        return skeletonIsOurs_ ? Item{e.base, e.own, other} : Item{e.base, other, e.own};
    }

    Item fromOther(const Entry& e) const
    {
        return skeletonIsOurs_ ? Item{e.base, -1, e.own} : Item{e.base, e.own, -1};
    }

    // The other side's block after anchor; the skeleton's inserted run
    // after the anchor is out_[runStart..].
    void flush(int anchor, std::size_t runStart)
    {
        auto it = blocks_.find(anchor);
        if (it == blocks_.end()) return;
        const std::vector<Entry>& block = it->second;
        if (block.size() == out_.size() - runStart && sameRun(block, runStart)) {
            for (std::size_t k = 0; k < block.size(); ++k)
                (skeletonIsOurs_ ? out_[runStart + k].theirs : out_[runStart + k].ours) = block[k].own;
        } else {
            for (const Entry& e : block) out_.push_back(fromOther(e));
        }
        blocks_.erase(it);
    }

    bool sameRun(const std::vector<Entry>& block, std::size_t runStart) const
    {
        for (std::size_t k = 0; k < block.size(); ++k) {
            const Item& item = out_[runStart + k];
            const int own = skeletonIsOurs_ ? item.ours : item.theirs;
            if (block[k].base >= 0 || item.base >= 0 || !sameInserted_(own, block[k].own)) return false;
        }
        return true;
    }

    const SideItems& skeleton_;
    const SideItems& other_;
    bool skeletonIsOurs_;
    const std::vector<char>& present_;
    SameInserted sameInserted_;
    std::map<int, std::vector<Entry>> blocks_;
    std::vector<Item> out_;
};

class SheetMerger {
public:
    SheetMerger(const Sheet& base, const Sheet& ours, const Sheet& theirs, MergeSide settle)
        : base_(base), ours_(ours), theirs_(theirs), settle_(settle)
    {
        const SheetDiff toOurs = diffSheets(base, ours);
        const SheetDiff toTheirs = diffSheets(base, theirs);
        oursRows_ = sideRows(toOurs, base.rowCount());
        theirsRows_ = sideRows(toTheirs, base.rowCount());
        oursCols_ = sideColumns(toOurs, base.colCount());
        theirsCols_ = sideColumns(toTheirs, base.colCount());
    }

    SheetMergeResult merge()
    {
        std::vector<char> presentCols = presentItems(false);
        columns_ = Weave(oursCols_, theirsCols_, true, presentCols, [&](int o, int t) {
                       return sameCellText(ours_.cell(o, 0), theirs_.cell(t, 0));
                   }).items();
        std::vector<char> presentRows = presentItems(true);
        const bool theirsOrder = !oursRows_.moved && theirsRows_.moved;
        const SideItems& skeleton = theirsOrder ? theirsRows_ : oursRows_;
        const SideItems& other = theirsOrder ? oursRows_ : theirsRows_;
        rows_ = Weave(skeleton, other, !theirsOrder, presentRows, [&](int k, int o) {
                    return theirsOrder ? sameInsertedRow(o, k) : sameInsertedRow(k, o);
                }).items();
        return {build(), std::move(conflicts_)};
    }

private:
    bool takeTheirs() const { return settle_ == MergeSide::Theirs; }

    // Whether a side changed a cell of BASE's (baseCol, baseRow), which it
    // has at (col, row).
    static bool changed(const Sheet& base, int baseCol, int baseRow, const Sheet& side, int col, int row)
    {
        return col >= 0 && row >= 0 && !sameCellText(base.cell(baseCol, baseRow), side.cell(col, row));
    }

    // BASE's rows or columns the merged sheet keeps: one deleted on one side
    // goes unless the other side changed a cell of it, which is a conflict
    // (settled by the side that keeps OURS, or THEIRS). The cells looked at
    // are those across it that both sides still have.
    std::vector<char> presentItems(bool rows)
    {
        const SideItems& ours = rows ? oursRows_ : oursCols_;
        const SideItems& theirs = rows ? theirsRows_ : theirsCols_;
        const SideItems& oursAcross = rows ? oursCols_ : oursRows_;
        const SideItems& theirsAcross = rows ? theirsCols_ : theirsRows_;
        const int count = rows ? base_.rowCount() : base_.colCount();
        const int across = rows ? base_.colCount() : base_.rowCount();
        std::vector<char> present(std::size_t(count), 0);
        for (int i = 1; i < count; ++i) {
            const int o = ours.ofBase[std::size_t(i)];
            const int t = theirs.ofBase[std::size_t(i)];
            if (o >= 0 && t >= 0) {
                present[std::size_t(i)] = 1;
                continue;
            }
            if (o < 0 && t < 0) continue;
            bool conflict = false;
            for (int k = 1; k < across; ++k) {
                const int ko = oursAcross.ofBase[std::size_t(k)];
                const int kt = theirsAcross.ofBase[std::size_t(k)];
                // As (base, ours, theirs) rows and columns.
                SheetConflict c = rows ? SheetConflict{SheetConflict::Kind::RowDeleted, i, o, t, k, ko, kt}
                                       : SheetConflict{SheetConflict::Kind::ColumnDeleted, k, ko, kt, i, o, t};
                const bool changedCell = o >= 0 ? changed(base_, c.baseCol, c.baseRow, ours_, c.oursCol, c.oursRow)
                                                : changed(base_, c.baseCol, c.baseRow, theirs_, c.theirsCol, c.theirsRow);
                if (!changedCell) continue;
                conflicts_.push_back(c);
                conflict = true;
            }
            present[std::size_t(i)] = conflict ? (takeTheirs() ? t >= 0 : o >= 0) : 0;
        }
        return present;
    }

    // Rows both sides inserted at one place are one row when their cells
    // agree in every column both sides have.
    bool sameInsertedRow(int o, int t) const
    {
        for (const Item& column : columns_)
            if (column.ours >= 0 && column.theirs >= 0 &&
                !sameCellText(ours_.cell(column.ours, o), theirs_.cell(column.theirs, t)))
                return false;
        return true;
    }

    BytesView cell(const Item& row, const Item& column)
    {
        const std::optional<BytesView> b = row.base >= 0 && column.base >= 0
                                               ? std::optional<BytesView>(base_.cell(column.base, row.base))
                                               : std::nullopt;
        const std::optional<BytesView> o = conflictText(ours_, column.ours, row.ours);
        const std::optional<BytesView> t = conflictText(theirs_, column.theirs, row.theirs);
        if (o && t) {
            if (sameCellText(*o, *t)) return *o;
            if (b && sameCellText(*o, *b)) return *t;
            if (b && sameCellText(*t, *b)) return *o;
            const auto kind = row.base == 0 ? SheetConflict::Kind::ColumnRenamed : SheetConflict::Kind::Cell;
            conflicts_.push_back({kind, row.base, row.ours, row.theirs, column.base, column.ours, column.theirs});
            return takeTheirs() ? *t : *o;
        }
        if (o) return *o;
        if (t) return *t;
        return b.value_or(BytesView());
    }

    Sheet build()
    {
        Sheet merged = ours_; // shares OURS's texts, so its cells are not copied
        merged.setRowCount(1);
        merged.setColCount(int(columns_.size()) + 1);
        merged.setCell(0, 0, {});
        const Item header{0, 0, 0};
        for (std::size_t c = 0; c < columns_.size(); ++c) merged.setCell(int(c) + 1, 0, cell(header, columns_[c]));
        merged.reserveRows(rows_.size());
        std::vector<BytesView> texts(columns_.size() + 1);
        for (const Item& row : rows_) {
            for (std::size_t c = 0; c < columns_.size(); ++c) texts[c + 1] = cell(row, columns_[c]);
            merged.appendRow(texts);
        }
        relabel2da(merged);
        return merged;
    }

    const Sheet& base_;
    const Sheet& ours_;
    const Sheet& theirs_;
    MergeSide settle_;
    SideItems oursRows_, theirsRows_, oursCols_, theirsCols_;
    std::vector<Item> columns_;
    std::vector<Item> rows_;
    std::vector<SheetConflict> conflicts_;
};

} // namespace

std::optional<BytesView> conflictText(const Sheet& sheet, int col, int row)
{
    if (col < 0 || row < 0) return std::nullopt;
    return sheet.cell(col, row);
}

SheetMergeResult mergeSheets(const Sheet& base, const Sheet& ours, const Sheet& theirs, MergeSide settle)
{
    return SheetMerger(base, ours, theirs, settle).merge();
}
