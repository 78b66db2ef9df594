/*
 * Turns a grid cell into display text: row 0 holds the column captions, and row r shows StrRef r-1
 * decoded through the current code page.
 */
#include "TlkGridModel.h"

#include "TextCodec.h"
#include "TlkTexts.h"
#include "UiText.h"

QString TlkGridModel::caption(int col)
{
    return col >= 0 && col < 4 ? uiText(tlk::text::kColumnCaptions[col]) : QString();
}

QString TlkGridModel::cellText(int col, int row) const
{
    if (row == 0) return caption(col);
    const auto i = std::uint32_t(row - 1);
    // A negative row wraps when cast, so row < 1 is refused too; row 5 shows StrRef 4.
    if (row < 1 || i >= doc_.count()) return {};
    switch (col) {
    case ColStrRef: return QString::number(i);
    case ColText: return toQString(doc_.text(i), *codePage_);
    case ColSound: return toQString(doc_.sound(i), *codePage_);
    case ColDuration: return toQString(doc_.durationText(i, sep_), *codePage_);
    default: return {};
    }
}

void TlkGridModel::setCodePage(const CodePage& codePage)
{
    codePage_ = &codePage;
    notify(CellsChanged);
}
