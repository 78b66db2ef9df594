#include "SheetGrid.h"

#include "SheetCompareView.h"
#include "TwoDaDocument.h"

SheetGrid::SheetGrid(QWidget* parent, TwoDaDocument& document, const CodePageChoice& codePage)
    : StringGrid(parent), document_(document), codePage_(codePage), model_(document, codePage)
{
    setModel(&model_);
}

SheetGrid::~SheetGrid() = default;

Sheet& SheetGrid::sheet() { return document_.sheet(); }

void SheetGrid::compareWith(std::unique_ptr<SheetComparison> comparison, const QString& otherName)
{
    comparison_.reset();
    comparison_ = std::make_unique<SheetCompareView>(*this, std::move(comparison), otherName, codePage_);
}

void SheetGrid::dropComparison(bool byEdit)
{
    if (!comparison_) return;
    // Called from the comparison's own watch of the sheet: nothing of it is
    // touched once it is gone.
    const QString name = comparison_->otherName();
    comparison_.reset();
    if (byEdit) emit comparisonDropped(name);
}
