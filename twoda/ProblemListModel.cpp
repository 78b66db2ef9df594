/*
 * Serves the problems panel a flat two-column table over one held vector of problems. setProblems
 * replaces the whole vector inside a model reset. data builds every text when a view asks for it,
 * through the code page chosen at that moment. So a code page change needs only a dataChanged over
 * all cells for views to read the texts again.
 */
#include "ProblemListModel.h"

#include "CodePageChoice.h"
#include "TwoDaTexts.h"
#include "UiText.h"

using namespace twoda::text;

ProblemListModel::ProblemListModel(const CodePageChoice& codePage, QObject* parent)
    : QAbstractTableModel(parent), codePage_(codePage)
{
}

void ProblemListModel::setProblems(std::vector<TwoDaProblem> problems)
{
    beginResetModel();
    problems_ = std::move(problems);
    endResetModel();
}

void ProblemListModel::codePageChanged()
{
    // With no rows, rowCount() - 1 would give an index at row -1, so an empty list emits nothing.
    if (!problems_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int ProblemListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has children, and so the tree view draws no branches.
    return parent.isValid() ? 0 : int(problems_.size());
}

int ProblemListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ProblemListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || std::size_t(index.row()) >= problems_.size()) return {};
    const TwoDaProblem& problem = problems_[std::size_t(index.row())];
    // The tool tip depends only on the kind, so both columns of a row show the same one.
    if (role == Qt::ToolTipRole) return uiText(twoDaProblemExplanation(problem.kind));
    if (role != Qt::DisplayRole) return {};
    if (index.column() == 0)
        return uiText(twoDaProblemCode(problem.kind)) + ' ' + uiText(twoDaProblemTitle(problem.kind));
    // Every column but 0 gets the message, made through the code page read now rather than when
    // the problem was found.
    return QString::fromStdString(twoDaProblemMessage(problem, codePage_.codePage()));
}

QVariant ProblemListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return uiText(section == 0 ? kProblemColumnCaption : kProblemDetailsCaption);
}
