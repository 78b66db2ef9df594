#pragma once

#include <QColor>
#include <QString>

// What a feature adds to the cells a grid shows, beyond their texts: a
// background (matches of a search, differences from another file, links
// that lead nowhere), a tool tip, a line below a row. A grid asks its
// decorations for the cells in view only, when it paints them, so a
// decoration is a few look-ups, never a pass over the table.
class GridDecoration {
public:
    virtual ~GridDecoration();
    // Drawn under the cell's text, a frozen cell's too; the selection's
    // colour wins. Invalid: none.
    virtual QColor background(int col, int row) const;
    // The cell's tool tip; empty: none.
    virtual QString toolTip(int col, int row) const;
    // A line along the bottom of the row, for something between it and the
    // next; invalid: none.
    virtual QColor lineBelow(int row) const;
};
