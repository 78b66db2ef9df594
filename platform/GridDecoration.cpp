/*
 * Defaults of an invalid colour or empty text, so a decoration adds nothing.
 */
#include "GridDecoration.h"

GridDecoration::~GridDecoration() = default;

QColor GridDecoration::background(int, int) const
{
    return {};
}

QString GridDecoration::toolTip(int, int) const
{
    return {};
}

QColor GridDecoration::lineBelow(int) const
{
    return {};
}
