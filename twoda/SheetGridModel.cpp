#include "SheetGridModel.h"

#include "SheetError.h"
#include "TextCodec.h"
#include "TwoDaTexts.h"
#include "UiText.h"

#include <utility>

using namespace twoda::text;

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

QString SheetGridModel::setCellText(int col, int row, const QString& text)
{
    QChar missing;
    std::optional<Bytes> bytes = fromQString(text, *codePage_, &missing);
    if (!bytes)
        return uiText(kCharacterRefusedText)
            .arg(missing)
            .arg(missing.unicode(), 4, 16, QChar('0'))
            .arg(QString::fromStdString(codePage_->name()));
    const BytesView before = sheet_.cell(col, row);
    try {
        sheet_.setCell(col, row, *bytes);
    } catch (const CellTextError& e) {
        return QString::fromUtf8(e.what());
    }
    if (!pending_ || pending_->col != col || pending_->row != row) pending_ = PendingEdit{col, row, before};
    return {};
}

std::optional<SheetStep> SheetGridModel::takeEdit(int col, int row)
{
    std::optional<PendingEdit> edit = std::exchange(pending_, std::nullopt);
    if (!edit || edit->col != col || edit->row != row) return std::nullopt;
    const BytesView after = sheet_.cell(col, row);
    if (after == edit->before) return std::nullopt;
    return SheetStep::editCell(col, row, edit->before, after);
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
