#pragma once

#include "TwoDaProblem.h"

#include <QAbstractTableModel>

#include <vector>

class CodePageChoice;

// The problems of a 2DA document as the problems panel lists them: the code
// and title of each, then its message (where it stands and what it is),
// with the kind's explanation as the tool tip. Messages are made when shown,
// through the code page chosen at that time.
class ProblemListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ProblemListModel(const CodePageChoice& codePage, QObject* parent = nullptr);

    void setProblems(std::vector<TwoDaProblem> problems);
    const std::vector<TwoDaProblem>& problems() const { return problems_; }
    // The texts shown again through the code page chosen now.
    void codePageChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const CodePageChoice& codePage_;
    std::vector<TwoDaProblem> problems_;
};
