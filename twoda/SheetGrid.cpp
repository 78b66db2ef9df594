#include "SheetGrid.h"

#include "TwoDaDocument.h"

SheetGrid::SheetGrid(QWidget* parent, TwoDaDocument& document, const CodePageChoice& codePage)
    : StringGrid(parent), document_(document), model_(document, codePage)
{
    setModel(&model_);
}

Sheet& SheetGrid::sheet() { return document_.sheet(); }
