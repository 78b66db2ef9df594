#pragma once

#include "SheetGridModel.h"
#include "StringGrid.h"

class CodePageChoice;
class Sheet;
class TwoDaDocument;

// The grid of one 2DA tab: a view of the tab's document (which owns the
// sheet with its counts, frozen counts and current cell, its history and
// its path) through a SheetGridModel.
class SheetGrid : public StringGrid {
    Q_OBJECT
public:
    SheetGrid(QWidget* parent, TwoDaDocument& document, const CodePageChoice& codePage);

    TwoDaDocument& document() { return document_; }
    Sheet& sheet();
    SheetGridModel& sheetModel() { return model_; }

private:
    TwoDaDocument& document_;
    SheetGridModel model_;
};
