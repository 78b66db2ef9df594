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
    setNotes(notes_);
    nameProblems_.clear();
    lintColumnNames(sheet_, options_, nameProblems_);
    restartRowsAt(1);
}

void TwoDaLiveLint::changed(const DocumentChange& change)
{
    const bool counts = change.has(DocumentChange::Counts);
    const bool cells = change.lastRow >= change.firstRow;
    if (!counts && !cells) return;
    nameProblems_.clear();
    lintColumnNames(sheet_, options_, nameProblems_);
    // The header row names the StrRef columns, which the rows' checks follow.
    restartRowsAt(counts || change.firstRow == 0 ? 1 : change.firstRow);
}

void TwoDaLiveLint::restartRowsAt(int row)
{
    row = std::max(row, 1);
    if (row >= next_) return;
    auto from = std::lower_bound(rowProblems_.begin(), rowProblems_.end(), row,
                                 [](const TwoDaProblem& p, int r) { return p.row < r; });
    rowProblems_.erase(from, rowProblems_.end());
    next_ = row;
}

bool TwoDaLiveLint::advance(int rows)
{
    if (complete()) return true;
    const int end = next_ + std::min(rows, sheet_.rowCount() - next_);
    lintRows(sheet_, next_, end, options_, rowProblems_);
    next_ = end;
    return complete();
}

bool TwoDaLiveLint::complete() const
{
    return next_ >= sheet_.rowCount();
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
