#pragma once

#include "GridDecoration.h"
#include "SheetComparison.h"

#include <QString>

#include <memory>

class CodePageChoice;
class SheetGrid;

// A comparison shown on a 2DA tab's grid: changed cells shaded with the
// other file's text in their tool tips, inserted rows and columns and moved
// rows shaded, and a line below a row where the other file has rows this
// sheet does not (their cells in the row's tool tip). It lives while the
// sheet stays as it was compared: the grid drops it with the first edit.
class SheetCompareView : public GridDecoration {
public:
    SheetCompareView(SheetGrid& grid, std::unique_ptr<SheetComparison> comparison, const QString& otherName,
                     const CodePageChoice& codePage);
    ~SheetCompareView() override;
    SheetCompareView(const SheetCompareView&) = delete;
    SheetCompareView& operator=(const SheetCompareView&) = delete;

    const SheetComparison& comparison() const { return *comparison_; }
    // The other file's name, as the texts name it.
    const QString& otherName() const { return otherName_; }
    // What the comparison found, for the status line.
    QString summary() const;

    QColor background(int col, int row) const override;
    QString toolTip(int col, int row) const override;
    QColor lineBelow(int row) const override;

private:
    QString text(BytesView bytes) const;

    SheetGrid& grid_;
    std::unique_ptr<SheetComparison> comparison_;
    QString otherName_;
    const CodePageChoice& codePage_;
    int subscription_;
};
