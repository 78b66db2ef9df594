/*
 * Paints a SheetComparison onto a SheetGrid as one of its decorations. The constructor registers
 * with the grid and subscribes to the document's changes, so the first change of cells or counts
 * makes the grid drop it; the destructor undoes both. For each cell in view the grid asks
 * background, lineBelow and toolTip, and each answer is a look-up in the comparison. Texts of the
 * other sheet are decoded through the shared code page choice, and summary gives the status line's
 * text.
 */
#include "SheetCompareView.h"

#include "CodePageChoice.h"
#include "SheetGrid.h"
#include "TextCodec.h"
#include "TwoDaDocument.h"
#include "TwoDaTexts.h"
#include "UiText.h"

#include <QStringList>

using namespace twoda::text;

namespace {

const QColor kChangedColour(255, 226, 140);
const QColor kInsertedColour(196, 236, 196);
const QColor kMovedColour(200, 222, 250);
const QColor kDeletedLineColour(210, 40, 40);

// A deleted row's cells in a tool tip: a few rows, each cut short.
constexpr int kDeletedRowsShown = 5;
// Characters kept of a deleted row's joined cells before an ellipsis is added: a row of 300
// characters shows 200 and "…".
constexpr qsizetype kDeletedRowLength = 200;

} // namespace

SheetCompareView::SheetCompareView(SheetGrid& grid, std::unique_ptr<SheetComparison> comparison,
                                   const QString& otherName, const CodePageChoice& codePage)
    : grid_(grid), comparison_(std::move(comparison)), otherName_(otherName), codePage_(codePage)
{
    // What the comparison says of each cell holds only for the sheet as it
    // was compared: the first change of a text or of the counts ends it.
    subscription_ = grid_.document().changes().subscribe([this](const DocumentChange& change) {
        // Changes that carry neither flag leave the comparison shown.
        if (change.has(DocumentChange::Cells) || change.has(DocumentChange::Counts)) grid_.dropComparison(true);
    });
    grid_.addDecoration(this);
}

SheetCompareView::~SheetCompareView()
{
    // The subscription's handler captures this, so it must be removed before the object goes.
    grid_.document().changes().unsubscribe(subscription_);
    grid_.removeDecoration(this);
}

QString SheetCompareView::text(BytesView bytes) const
{
    // The code page is read from the choice at each call, so texts follow the choice as it stands
    // when asked.
    return toQString(bytes, codePage_.codePage());
}

QString SheetCompareView::summary() const
{
    // Equal tables give a one-line text. Otherwise the text gives the count of differences, then
    // the names of the other sheet's deleted columns, taken from its header row and joined by
    // commas.
    if (comparison_->same()) return uiText(kComparedSameText).arg(otherName_);
    QString out = uiText(kComparedSummaryText).arg(otherName_).arg(comparison_->differenceCount());
    QStringList names;
    for (int col : comparison_->deletedColumns()) names << text(comparison_->other().cell(col, 0));
    if (!names.isEmpty()) out += uiText(kComparedDeletedColumnsText).arg(otherName_, names.join(", "));
    return out;
}

QColor SheetCompareView::background(int col, int row) const
{
    switch (comparison_->mark(col, row)) {
    case SheetComparison::Mark::Changed:
        return kChangedColour;
    case SheetComparison::Mark::Inserted:
        return kInsertedColour;
    case SheetComparison::Mark::Moved:
        return kMovedColour;
    case SheetComparison::Mark::None:
        break;
    }
    // None, and any column outside the sheet, yield a default, invalid QColor.
    return {};
}

QColor SheetCompareView::lineBelow(int row) const
{
    // The line goes under row r when the other sheet has rows following r that this sheet lacks.
    return comparison_->deletedBelow(row).empty() ? QColor() : kDeletedLineColour;
}

QString SheetCompareView::toolTip(int col, int row) const
{
    QStringList lines;
    const SheetComparison& c = *comparison_;
    switch (c.mark(col, row)) {
    case SheetComparison::Mark::Changed:
        lines << uiText(row == 0 ? kComparedNameText : kComparedCellText).arg(otherName_, text(*c.otherText(col, row)));
        break;
    case SheetComparison::Mark::Inserted:
        // An inserted cell lies in an inserted row when its row's label cell is inserted too. The
        // label column has no diff entry, so otherwise the mark comes from an inserted column.
        lines << uiText(c.mark(0, row) == SheetComparison::Mark::Inserted ? kComparedInsertedRowText
                                                                            : kComparedInsertedColumnText)
                     .arg(otherName_);
        break;
    case SheetComparison::Mark::Moved:
        // A moved row's tip names the other sheet's label at the row it came from.
        lines << uiText(kComparedMovedText).arg(text(c.other().cell(0, c.movedFrom(row))), otherName_);
        break;
    case SheetComparison::Mark::None:
        break;
    }
    // Deleted rows are added after any mark's line, since a cell can have both.
    const std::span<const int> deleted = c.deletedBelow(row);
    if (!deleted.empty()) {
        lines << uiText(kComparedDeletedRowsText).arg(otherName_);
        const Sheet& other = c.other();
        // At most five rows are listed, each with all the other sheet's columns joined by two
        // spaces. Eight deleted rows, for example, give five lines and a note of 3 more.
        for (std::size_t i = 0; i < deleted.size() && i < std::size_t(kDeletedRowsShown); ++i) {
            QStringList cells;
            for (int col2 = 0; col2 < other.colCount(); ++col2) cells << text(other.cell(col2, deleted[i]));
            QString line = cells.join("  ");
            if (line.size() > kDeletedRowLength) line = line.left(kDeletedRowLength) + QChar(0x2026);
            lines << line;
        }
        if (deleted.size() > std::size_t(kDeletedRowsShown))
            lines << uiText(kComparedMoreDeletedText).arg(deleted.size() - std::size_t(kDeletedRowsShown));
    }
    return lines.join("\n");
}
