#include "TlkGridModel.h"

#include "TextCodec.h"
#include "TlkTexts.h"
#include "UiText.h"

TlkGridModel::TlkGridModel(TlkTable& table, const CodePageChoice& codePage, char decimalSeparator)
    : table_(table), codePage_(codePage), sep_(decimalSeparator)
{
    subscription_ = table_.changes().subscribe([this](const DocumentChange& change) {
        DocumentChange rows = change;
        if (change.has(DocumentChange::Cells)) {
            rows.firstRow = rowOf(std::uint32_t(change.firstRow));
            rows.lastRow = rowOf(std::uint32_t(change.lastRow));
        }
        notify(rows);
    });
}

TlkGridModel::~TlkGridModel()
{
    table_.changes().unsubscribe(subscription_);
}

QString TlkGridModel::caption(int col)
{
    return col >= 0 && col < 4 ? uiText(tlk::text::kColumnCaptions[col]) : QString();
}

std::int64_t TlkGridModel::strRefOf(int row) const
{
    if (row < 1 || std::uint32_t(row - 1) >= table_.count()) return -1;
    return row - 1;
}

QString TlkGridModel::cellText(int col, int row) const
{
    if (row == 0) return caption(col);
    const std::int64_t strRef = strRefOf(row);
    if (strRef < 0) return {};
    const auto i = std::uint32_t(strRef);
    switch (col) {
    case ColStrRef: return QString::number(i);
    case ColText: return toQString(table_.text(i), codePage_.codePage());
    case ColSound: return toQString(table_.sound(i), codePage_.codePage());
    case ColDuration: return toQString(table_.durationText(i, sep_), codePage_.codePage());
    default: return {};
    }
}

void TlkGridModel::codePageChanged()
{
    DocumentChange all;
    all.addCells(0, 0, colCount() - 1, rowCount() - 1);
    notify(all);
}
