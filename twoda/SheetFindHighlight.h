#pragma once

#include "GridDecoration.h"

class SheetFindSession;
class TwoDaDocument;

// The find bar's marks on one tab's grid while the bar is open: every
// match in view, and the current match (also in a frozen cell) stronger.
class SheetFindHighlight : public GridDecoration {
public:
    // shown: whether the bar is open; read at every paint.
    SheetFindHighlight(const SheetFindSession& session, const TwoDaDocument& document, const bool& shown);

    QColor background(int col, int row) const override;

private:
    const SheetFindSession& session_;
    const TwoDaDocument& document_;
    const bool& shown_;
};
