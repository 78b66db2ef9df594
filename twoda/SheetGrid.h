#pragma once

#include "SheetGridModel.h"
#include "StringGrid.h"

#include <memory>

class CodePageChoice;
class Sheet;
class SheetCompareView;
class SheetComparison;
class TwoDaDocument;

// The grid of one 2DA tab: a view of the tab's document (which owns the
// sheet with its counts, frozen counts and current cell, its history and
// its path) through a SheetGridModel, and of a comparison with another file
// while one is shown.
class SheetGrid : public StringGrid {
    Q_OBJECT
public:
    SheetGrid(QWidget* parent, TwoDaDocument& document, const CodePageChoice& codePage);
    ~SheetGrid() override;

    TwoDaDocument& document() { return document_; }
    Sheet& sheet();
    SheetGridModel& sheetModel() { return model_; }

    // The comparison shown on the grid, or nullptr.
    const SheetCompareView* comparison() const { return comparison_.get(); }
    // Shows the differences from another file's sheet (in place of any
    // shown before) until dropComparison or the sheet's first edit.
    void compareWith(std::unique_ptr<SheetComparison> comparison, const QString& otherName);
    // byEdit: the sheet changed, and comparisonDropped tells so.
    void dropComparison(bool byEdit = false);

signals:
    // An edit ended the comparison with the file of that name.
    void comparisonDropped(const QString& otherName);

private:
    TwoDaDocument& document_;
    const CodePageChoice& codePage_;
    SheetGridModel model_;
    std::unique_ptr<SheetCompareView> comparison_;
};
