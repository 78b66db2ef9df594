#include "SheetGridModel.h"

#include "SheetError.h"
#include "TextCodec.h"

SheetGridModel::SheetGridModel(Sheet& sheet, const CodePage& codePage)
    : sheet_(sheet), codePage_(&codePage)
{
    sheet_.setObserver([this](unsigned changes) {
        unsigned grid = 0;
        if (changes & Sheet::CellsChanged) grid |= CellsChanged;
        if (changes & Sheet::CountsChanged) grid |= CountsChanged;
        if (changes & Sheet::FixedChanged) grid |= FixedChanged;
        if (changes & Sheet::CurrentChanged) grid |= CurrentChanged;
        if (grid) notify(grid);
        if (changes & Sheet::TagChanged && onTagChanged) onTagChanged();
    });
}

SheetGridModel::~SheetGridModel()
{
    sheet_.setObserver({});
}

QString SheetGridModel::cellText(int col, int row) const
{
    return toQString(sheet_.cell(col, row), *codePage_);
}

bool SheetGridModel::setCellText(int col, int row, const QString& text)
{
    std::optional<Bytes> bytes = fromQString(text, *codePage_);
    if (!bytes) return false;
    sheet_.setCell(col, row, *bytes);
    return true;
}

bool SheetGridModel::setCurrentCell(int col, int row)
{
    try {
        sheet_.setCurrentCell(col, row);
        return true;
    } catch (const SheetError&) {
        return false;
    }
}

void SheetGridModel::setCodePage(const CodePage& codePage)
{
    codePage_ = &codePage;
    notify(CellsChanged);
}
