/*
 * Keeps three lists of problems for one sheet: the read's, made whenever notes are set; the column
 * names', made again at every change that touches cells or counts; and the rows', built up from
 * row 1 in blocks by advance(). next_ is the first row not yet checked, and again_ is one span of
 * rows before it that a change touched, checked again first at the next advance(). restartRowsAt
 * drops the row problems from a row on, so that those rows are checked anew. problems() joins the
 * three lists in that order.
 */
#include "TwoDaLiveLint.h"

#include "Sheet.h"

#include <algorithm>
#include <utility>

TwoDaLiveLint::TwoDaLiveLint(const Sheet& sheet, const TwoDaReadNotes* notes, TwoDaLintOptions options)
    : sheet_(sheet), notes_(nullptr), options_(std::move(options))
{
    setNotes(notes);
    lintColumnNames(sheet_, options_, nameProblems_);
}

void TwoDaLiveLint::setNotes(const TwoDaReadNotes* notes)
{
    notes_ = notes;
    readProblems_.clear();
    if (notes_) lintReadNotes(*notes_, options_, readProblems_);
}

void TwoDaLiveLint::setOptions(TwoDaLintOptions options)
{
    options_ = std::move(options);
    // Calling setNotes with the notes already held makes the read's problems again under the new
    // options.
    setNotes(notes_);
    nameProblems_.clear();
    lintColumnNames(sheet_, options_, nameProblems_);
    restartRowsAt(1);
}

void TwoDaLiveLint::changed(const DocumentChange& change)
{
    const bool counts = change.has(DocumentChange::Counts);
    // A change whose lastRow is below its firstRow touched no cells.
    const bool cells = change.lastRow >= change.firstRow;
    if (!counts && !cells) return;
    nameProblems_.clear();
    lintColumnNames(sheet_, options_, nameProblems_);
    // The header row names the StrRef columns, which the rows' checks follow.
    if (counts || change.firstRow == 0) {
        restartRowsAt(1);
        return;
    }
    // A row's checks read that row alone: of the rows checked already, only
    // those changed are checked again (typing in row 10 of 100,000 rows
    // checks row 10 once more, not every row below it).
    const int last = std::min(change.lastRow, next_ - 1);
    if (change.firstRow > last) return;
    // Only one span is kept, so a new one widens it to cover both: a span of 5 to 8 and a change
    // of 20 to 22 give 5 to 22, and rows 9 to 19 are checked again too.
    again_ = again_ ? std::pair{std::min(again_->first, change.firstRow), std::max(again_->second, last)}
                    : std::pair{change.firstRow, last};
}

void TwoDaLiveLint::restartRowsAt(int row)
{
    // Row 0 is the header row, which the row checks never look at.
    row = std::max(row, 1);
    // Rows from next_ on have no problems yet, so there is nothing to drop.
    if (row >= next_) return;
    auto from = std::lower_bound(rowProblems_.begin(), rowProblems_.end(), row,
                                 [](const TwoDaProblem& p, int r) { return p.row < r; });
    rowProblems_.erase(from, rowProblems_.end());
    next_ = row;
    // The part of the span from row on is dropped, because those rows will now be checked in turn.
    if (again_ && again_->first >= row) again_.reset();
    if (again_) again_->second = std::min(again_->second, row - 1);
}

bool TwoDaLiveLint::advance(int rows)
{
    if (again_) {
        auto byRow = [](const TwoDaProblem& p, int r) { return p.row < r; };
        auto from = std::lower_bound(rowProblems_.begin(), rowProblems_.end(), again_->first, byRow);
        auto to = std::lower_bound(from, rowProblems_.end(), again_->second + 1, byRow);
        std::vector<TwoDaProblem> checked;
        lintRows(sheet_, again_->first, again_->second + 1, options_, checked);
        // The span's old problems are replaced in place, so rowProblems_ stays in row order.
        rowProblems_.insert(rowProblems_.erase(from, to), checked.begin(), checked.end());
        again_.reset();
    }
    if (complete()) return true;
    // The block stops at the sheet's last row.
    const int end = next_ + std::min(rows, sheet_.rowCount() - next_);
    lintRows(sheet_, next_, end, options_, rowProblems_);
    next_ = end;
    return complete();
}

bool TwoDaLiveLint::complete() const
{
    // Reaching the last row is not enough while a touched span still waits to be checked.
    return next_ >= sheet_.rowCount() && !again_;
}

std::vector<TwoDaProblem> TwoDaLiveLint::problems() const
{
    std::vector<TwoDaProblem> all;
    all.reserve(readProblems_.size() + nameProblems_.size() + rowProblems_.size());
    all.insert(all.end(), readProblems_.begin(), readProblems_.end());
    all.insert(all.end(), nameProblems_.begin(), nameProblems_.end());
    all.insert(all.end(), rowProblems_.begin(), rowProblems_.end());
    return all;
}
