#pragma once

#include <QRect>

class QPainter;
class StringGrid;

// Paints the cells of a grid that are in view: frozen cells as raised
// headers, the others with the selection, the focus frame, the grid's
// decorations and their texts, and the grid lines.
class GridPainter {
public:
    explicit GridPainter(const StringGrid& grid) : grid_(grid) {}
    void paint(QPainter& p) const;

private:
    void paintCell(QPainter& p, int col, int row, const QRect& rect, bool fixed) const;

    const StringGrid& grid_;
};
