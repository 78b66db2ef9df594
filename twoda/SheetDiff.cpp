#include "SheetDiff.h"

#include "HashAlignment.h"
#include "Placeholder.h"
#include "Sheet.h"
#include "SheetHash.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <unordered_map>
#include <utility>

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Columns paired by name, as sheet columns.
Pairs matchColumnsByName(const Sheet& a, const Sheet& b)
{
    std::vector<std::uint64_t> namesA;
    std::vector<std::uint64_t> namesB;
    for (int c = 1; c < a.colCount(); ++c) namesA.push_back(cellHash(a.cell(c, 0)));
    for (int c = 1; c < b.colCount(); ++c) namesB.push_back(cellHash(b.cell(c, 0)));
    Pairs out;
    for (auto [x, y] : alignHashes(namesA, namesB))
        if (sameCellText(a.cell(x + 1, 0), b.cell(y + 1, 0))) out.emplace_back(x + 1, y + 1);
    return out;
}

bool sameCells(const Sheet& a, int ra, const Sheet& b, int rb, const Pairs& columns)
{
    for (auto [ca, cb] : columns)
        if (!sameCellText(a.cell(ca, ra), b.cell(cb, rb))) return false;
    return true;
}

int sameCellCount(const Sheet& a, int ra, const Sheet& b, int rb, const Pairs& columns)
{
    int n = 0;
    for (auto [ca, cb] : columns) n += sameCellText(a.cell(ca, ra), b.cell(cb, rb));
    return n;
}

class RowAligner {
public:
    RowAligner(const Sheet& a, const Sheet& b, const Pairs& columns)
        : a_(a), b_(b), columns_(columns)
    {
        std::vector<int> colsA;
        std::vector<int> colsB;
        for (auto [ca, cb] : columns) {
            colsA.push_back(ca);
            colsB.push_back(cb);
        }
        // The two sheets are hashed side by side: hashing is a third of the
        // comparison of two 100,000 x 60 sheets, and each thread only reads
        // its own sheet. The thread is joined however the constructor ends.
        std::exception_ptr failure;
        {
            std::jthread other([&] {
                try {
                    hashesB_ = rowHashes(b, colsB);
                } catch (...) {
                    failure = std::current_exception();
                }
            });
            hashesA_ = rowHashes(a, colsA);
        }
        if (failure) std::rethrow_exception(failure);
    }

    std::vector<SheetDiff::Row> align()
    {
        // Sheet rows from 1; the hashes' indexes from 0.
        Pairs matched = alignHashes(hashesA_, hashesB_);
        movedA_.assign(hashesA_.size(), -1);
        movedB_.assign(hashesB_.size(), -1);
        findMoves(matched);
        std::vector<SheetDiff::Row> rows;
        rows.reserve(std::max(hashesA_.size(), hashesB_.size()) + 16);
        int i = 0;
        int j = 0;
        for (auto [x, y] : matched) {
            gap(i, x, j, y, rows);
            rows.push_back({SheetDiff::RowKind::Same, x + 1, y + 1});
            i = x + 1;
            j = y + 1;
        }
        gap(i, int(hashesA_.size()), j, int(hashesB_.size()), rows);
        return rows;
    }

private:
    // A row left over in A that is the same as one left over in B has moved;
    // equal rows pair in their order.
    void findMoves(const Pairs& matched)
    {
        std::vector<char> inA(hashesA_.size(), 0);
        std::vector<char> inB(hashesB_.size(), 0);
        for (auto [x, y] : matched) {
            inA[std::size_t(x)] = 1;
            inB[std::size_t(y)] = 1;
        }
        std::unordered_map<std::uint64_t, std::vector<int>> leftB;
        for (std::size_t y = 0; y < hashesB_.size(); ++y)
            if (!inB[y]) leftB[hashesB_[y]].push_back(int(y));
        if (leftB.empty()) return;
        std::unordered_map<std::uint64_t, std::size_t> taken;
        for (std::size_t x = 0; x < hashesA_.size(); ++x) {
            if (inA[x]) continue;
            auto it = leftB.find(hashesA_[x]);
            if (it == leftB.end()) continue;
            std::size_t& next = taken[hashesA_[x]];
            for (; next < it->second.size(); ++next) {
                const int y = it->second[next];
                if (sameCells(a_, int(x) + 1, b_, y + 1, columns_)) {
                    movedA_[x] = y;
                    movedB_[std::size_t(y)] = int(x);
                    ++next;
                    break;
                }
            }
        }
    }

    // The cells the rows agree in, or -1 when fewer than half: too few for
    // the rows to be one row changed.
    int similarity(int x, int y) const
    {
        const int n = int(columns_.size());
        const int same = sameCellCount(a_, x + 1, b_, y + 1, columns_);
        return n > 0 && 2 * same >= n ? same : -1;
    }

    // Pairs rows of the gap by similarity, keeping their order: the most
    // pairs, then the most equal cells, by dynamic programming where the gap
    // is small; else each A row with the first similar B row of the next few.
    Pairs pairSimilar(const std::vector<int>& xs, const std::vector<int>& ys) const
    {
        Pairs pairs;
        const std::size_t k = xs.size();
        const std::size_t m = ys.size();
        if (k == 0 || m == 0) return pairs;
        // One row for one in the same place is that row changed, however
        // much: a narrow table has few cells to agree in.
        if (k == 1 && m == 1) return {{0, 0}};
        if (k * m * (columns_.size() + 1) > 4'000'000) {
            std::size_t j = 0;
            for (std::size_t i = 0; i < k && j < m; ++i) {
                for (std::size_t t = j; t < std::min(m, j + 8); ++t) {
                    if (similarity(xs[i], ys[t]) >= 0) {
                        pairs.emplace_back(int(i), int(t));
                        j = t + 1;
                        break;
                    }
                }
            }
            return pairs;
        }
        // score[i][j]: best over xs[i..], ys[j..]; a pair weighs more than
        // all the cells any pairing could add.
        const long long pairWeight = (long long)(columns_.size() + 1) * (long long)(std::min(k, m) + 1);
        std::vector<long long> score((k + 1) * (m + 1), 0);
        std::vector<int> weight(k * m, -1);
        auto at = [&](std::size_t i, std::size_t j) -> long long& { return score[i * (m + 1) + j]; };
        for (std::size_t i = k; i-- > 0;) {
            for (std::size_t j = m; j-- > 0;) {
                long long best = std::max(at(i + 1, j), at(i, j + 1));
                const int same = similarity(xs[i], ys[j]);
                if (same >= 0) {
                    weight[i * m + j] = same;
                    best = std::max(best, at(i + 1, j + 1) + pairWeight + same);
                }
                at(i, j) = best;
            }
        }
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < k && j < m) {
            const int w = weight[i * m + j];
            if (w >= 0 && at(i, j) == at(i + 1, j + 1) + pairWeight + w) {
                pairs.emplace_back(int(i), int(j));
                ++i;
                ++j;
            } else if (at(i, j) == at(i + 1, j)) {
                ++i;
            } else {
                ++j;
            }
        }
        return pairs;
    }

    // The rows of A in [i, x) and of B in [j, y), none matched by content.
    void gap(int i, int x, int j, int y, std::vector<SheetDiff::Row>& rows) const
    {
        std::vector<int> xs;
        std::vector<int> ys;
        for (int r = i; r < x; ++r)
            if (movedA_[std::size_t(r)] < 0) xs.push_back(r);
        for (int r = j; r < y; ++r)
            if (movedB_[std::size_t(r)] < 0) ys.push_back(r);
        Pairs pairs = pairSimilar(xs, ys);
        pairs.emplace_back(int(xs.size()), int(ys.size())); // the end of the gap
        int nextA = i;
        int nextB = j;
        for (auto [p, q] : pairs) {
            const int untilA = p < int(xs.size()) ? xs[std::size_t(p)] : x;
            const int untilB = q < int(ys.size()) ? ys[std::size_t(q)] : y;
            for (; nextA < untilA; ++nextA) {
                const int to = movedA_[std::size_t(nextA)];
                rows.push_back(to < 0 ? SheetDiff::Row{SheetDiff::RowKind::Deleted, nextA + 1, -1}
                                      : SheetDiff::Row{SheetDiff::RowKind::MovedAway, nextA + 1, to + 1});
            }
            for (; nextB < untilB; ++nextB) {
                const int from = movedB_[std::size_t(nextB)];
                rows.push_back(from < 0 ? SheetDiff::Row{SheetDiff::RowKind::Inserted, -1, nextB + 1}
                                        : SheetDiff::Row{SheetDiff::RowKind::MovedHere, from + 1, nextB + 1});
            }
            if (untilA < x && untilB < y) {
                rows.push_back({SheetDiff::RowKind::Changed, untilA + 1, untilB + 1});
                ++nextA;
                ++nextB;
            }
        }
    }

    const Sheet& a_;
    const Sheet& b_;
    const Pairs& columns_;
    std::vector<std::uint64_t> hashesA_;
    std::vector<std::uint64_t> hashesB_;
    std::vector<int> movedA_;
    std::vector<int> movedB_;
};

bool paired(const SheetDiff::Row& row)
{
    return row.kind == SheetDiff::RowKind::Same || row.kind == SheetDiff::RowKind::Changed;
}

bool sameColumnCells(const Sheet& a, int ca, const Sheet& b, int cb, const std::vector<SheetDiff::Row>& rows)
{
    // Moved rows count too: they are B's rows made of A's cells.
    for (const SheetDiff::Row& row : rows)
        if ((paired(row) || row.kind == SheetDiff::RowKind::MovedAway) &&
            !sameCellText(a.cell(ca, row.a), b.cell(cb, row.b)))
            return false;
    return true;
}

// The aligned columns: the ones paired by name, and between two of them the
// ones left over, a deleted and an inserted one becoming one renamed column
// when its cells did not change.
std::vector<SheetDiff::Column> alignColumns(const Sheet& a, const Sheet& b, const Pairs& byName,
                                            const std::vector<SheetDiff::Row>& rows)
{
    std::vector<SheetDiff::Column> columns;
    int ca = 1;
    int cb = 1;
    auto gap = [&](int untilA, int untilB) {
        std::vector<SheetDiff::Column> inserted;
        int nextB = cb;
        for (; ca < untilA; ++ca) {
            int renamedTo = -1;
            for (int y = nextB; y < untilB; ++y) {
                if (sameColumnCells(a, ca, b, y, rows)) {
                    renamedTo = y;
                    break;
                }
            }
            if (renamedTo < 0) {
                columns.push_back({ca, -1});
                continue;
            }
            for (; nextB < renamedTo; ++nextB) columns.push_back({-1, nextB});
            columns.push_back({ca, renamedTo});
            nextB = renamedTo + 1;
        }
        for (; nextB < untilB; ++nextB) columns.push_back({-1, nextB});
        cb = untilB;
    };
    for (auto [x, y] : byName) {
        gap(x, y);
        columns.push_back({x, y});
        ca = x + 1;
        cb = y + 1;
    }
    gap(a.colCount(), b.colCount());
    return columns;
}

} // namespace

bool sameCellText(BytesView x, BytesView y)
{
    return (x.empty() ? kPlaceholder : x) == (y.empty() ? kPlaceholder : y);
}

bool columnRenamed(const Sheet& a, const Sheet& b, const SheetDiff::Column& column)
{
    return column.a >= 0 && column.b >= 0 && !sameCellText(a.cell(column.a, 0), b.cell(column.b, 0));
}

bool SheetDiff::same(const Sheet& a, const Sheet& b) const
{
    for (const Column& c : columns)
        if (c.a < 0 || c.b < 0 || columnRenamed(a, b, c)) return false;
    for (const Row& r : rows)
        if (r.kind != RowKind::Same) return false;
    return true;
}

SheetDiff diffSheets(const Sheet& a, const Sheet& b)
{
    SheetDiff diff;
    const Pairs byName = matchColumnsByName(a, b);
    diff.rows = RowAligner(a, b, byName).align();
    diff.columns = alignColumns(a, b, byName, diff.rows);

    // Every pair of rows is compared cell by cell, so that the result never
    // rests on a hash alone.
    std::vector<std::size_t> both;
    for (std::size_t c = 0; c < diff.columns.size(); ++c)
        if (diff.columns[c].a >= 0 && diff.columns[c].b >= 0) both.push_back(c);
    int shift = 0;
    for (std::size_t r = 0; r < diff.rows.size(); ++r) {
        SheetDiff::Row& row = diff.rows[r];
        if (!paired(row)) continue;
        const std::size_t before = diff.cells.size();
        for (std::size_t c : both)
            if (!sameCellText(a.cell(diff.columns[c].a, row.a), b.cell(diff.columns[c].b, row.b)))
                diff.cells.push_back({r, c});
        row.kind = diff.cells.size() > before ? SheetDiff::RowKind::Changed : SheetDiff::RowKind::Same;
        if (row.b - row.a != shift) {
            shift = row.b - row.a;
            diff.renumberings.push_back({r, shift});
        }
    }
    return diff;
}
