/*
 * Paints the viewport from the StringGrid it reads. paint clears the viewport with the cell
 * colour. Then, for each visible row from the geometry, it draws each visible column's cell
 * through paintCell, followed by that cell's grid lines, so cells go left to right and top to
 * bottom. A row's decoration lines come after all its cells, so they cover them. Cell texts are
 * asked of the model only here, and only for cells in view.
 */
#include "GridPainter.h"

#include "GridDecoration.h"
#include "GridModel.h"
#include "StringGrid.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

void GridPainter::paintCell(QPainter& p, int col, int row, const QRect& rect, bool fixed) const
{
    const QPalette& pal = grid_.palette();
    const GridOptions options = grid_.options();
    QColor textColor;
    // The decorations' colour, the last one's that has any; a selected cell
    // shows the selection's instead, and its decorations are not asked.
    auto decorated = [&] {
        QColor colour;
        for (const GridDecoration* d : grid_.decorations_)
            if (const QColor c = d->background(col, row); c.isValid()) colour = c;
        return colour;
    };
    if (fixed) {
        // A frozen cell has no selection, so its decoration, if any, always replaces the button
        // colour.
        const QColor decoration = decorated();
        p.fillRect(rect, decoration.isValid() ? decoration : pal.color(QPalette::Button));
        // Raised header look: light top/left edge, shadow bottom/right.
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(rect.topLeft(), rect.topRight());
        p.drawLine(rect.topLeft(), rect.bottomLeft());
        p.setPen(pal.color(QPalette::Mid));
        p.drawLine(rect.bottomLeft(), rect.bottomRight());
        p.drawLine(rect.topRight(), rect.bottomRight());
        textColor = pal.color(QPalette::ButtonText);
    } else {
        const bool rowSelect = options & goRowSelect;
        const bool current = col == grid_.col() && row == grid_.row();
        // The current cell is highlighted only with row selection or goDrawFocusSelected;
        // otherwise it keeps its plain background and gets the focus frame instead.
        const bool selected =
            grid_.selection().contains(col, row) && (rowSelect || !current || options & goDrawFocusSelected);
        QColor background;
        if (selected) {
            background = pal.color(QPalette::Highlight);
            textColor = pal.color(QPalette::HighlightedText);
        } else {
            background = decorated();
            textColor = pal.color(QPalette::Text);
        }
        // With neither selection nor decoration nothing is filled, so the cell colour paint
        // cleared the viewport with shows through.
        if (background.isValid()) p.fillRect(rect, background);
        // The frame is drawn only in cell selection while the grid has focus; its background falls
        // back to the cell colour when nothing filled the cell.
        if (current && !rowSelect && grid_.hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(&grid_);
            option.rect = rect;
            option.backgroundColor = background.isValid() ? background : grid_.cellColor();
            grid_.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, &grid_);
        }
    }
    QString text = grid_.model()->cellText(col, row);
    // Only what can show is laid out: no character is narrower than 2 pixels.
    const qsizetype shown = rect.width() / 2 + 2;
    // A 64-pixel cell keeps at most 34 characters.
    if (text.size() > shown) text.truncate(shown);
    p.setPen(textColor);
    p.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void GridPainter::paint(QPainter& p) const
{
    p.fillRect(grid_.viewport()->rect(), grid_.cellColor());
    // Without a model, only the cleared viewport shows.
    if (!grid_.model()) return;

    const GridGeometry& geometry = grid_.gridGeometry();
    const GridGeometry::Counts& counts = geometry.counts();
    const GridOptions options = grid_.options();
    const std::vector<GridGeometry::Span> cols = geometry.visibleCols();
    const std::vector<GridGeometry::Span> rows = geometry.visibleRows();
    const int pitch = int(geometry.rowPitch());
    // Each flag is true when the frozen or the scrolled variant is on; the per-cell test then
    // picks the variant that matches the cell.
    const bool vertLines = options & (goFixedVertLine | goVertLine);
    const bool horzLines = options & (goFixedHorzLine | goHorzLine);
    const QColor fixedLineColor = grid_.palette().color(QPalette::Shadow);
    for (const GridGeometry::Span& r : rows) {
        for (const GridGeometry::Span& c : cols) {
            // A cell is frozen if its row or its column is; frozen cells take the fixed line
            // options and the shadow colour.
            const bool fixed = r.index < counts.fixedRows || c.index < counts.fixedCols;
            const QRect rect(c.pos, r.pos, geometry.colWidth(c.index), geometry.rowHeight());
            paintCell(p, c.index, r.index, rect, fixed);
            // QRect's right() is the cell's last pixel, so the vertical line fills the pixel after
            // it, running the full row pitch down.
            if (vertLines && options & (fixed ? goFixedVertLine : goVertLine))
                p.fillRect(rect.right() + 1, rect.top(), 1, pitch, fixed ? fixedLineColor : grid_.gridColor());
            // The horizontal line fills the pixel row below the cell and runs the column's full
            // pitch across.
            if (horzLines && options & (fixed ? goFixedHorzLine : goHorzLine))
                p.fillRect(rect.left(), rect.bottom() + 1, int(geometry.colPitch(c.index)), 1,
                           fixed ? fixedLineColor : grid_.gridColor());
        }
        // A decoration's line below the row spans the view.
        for (const GridDecoration* d : grid_.decorations_)
            if (const QColor line = d->lineBelow(r.index); line.isValid())
                p.fillRect(0, r.pos + pitch - 2, grid_.viewport()->width(), 2, line);
    }
}
