/*
 * Paints the find marks on one grid: while the bar is open, each cell's background comes from the
 * session's mark for this document, lighter for a match, stronger for the current one, and an
 * empty colour otherwise.
 */
#include "SheetFindHighlight.h"

#include "SheetFindSession.h"

namespace {

const QColor kMatchColor(255, 236, 139);
const QColor kCurrentColor(255, 165, 0);

} // namespace

SheetFindHighlight::SheetFindHighlight(const SheetFindSession& session, const TwoDaDocument& document,
                                       const bool& shown)
    : session_(session), document_(document), shown_(shown)
{
}

QColor SheetFindHighlight::background(int col, int row) const
{
    if (!shown_) return {};
    switch (session_.mark(document_, {col, row})) {
    case FindMark::Match:
        return kMatchColor;
    case FindMark::Current:
        return kCurrentColor;
    case FindMark::None:
        break;
    }
    return {};
}
