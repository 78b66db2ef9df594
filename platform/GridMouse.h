#pragma once

#include <QPoint>

class QMouseEvent;
class StringGrid;

// The grid's mouse gestures: a click makes a cell current (a second click
// on it opens its editor), Shift+click and dragging select a range, and a
// column's border dragged inside a frozen row sizes the column.
class GridMouse {
public:
    explicit GridMouse(StringGrid& grid) : grid_(grid) {}

    void press(QMouseEvent* event);
    void move(QMouseEvent* event);
    void release();
    void doubleClick(QMouseEvent* event);

private:
    // The column whose border is under a point of a frozen row, or -1.
    int colBorderAt(const QPoint& pos) const;

    StringGrid& grid_;
    int sizingCol_ = -1;
    int sizingStartX_ = 0;
    int sizingStartWidth_ = 0;
    bool selecting_ = false;
};
