/*
 * Marks are kept as the keys columnNameKey makes, so names are matched by their keys. Every mark
 * call bumps the version, even one that changes nothing.
 */
#include "StrRefColumns.h"

#include "ColumnName.h"
#include "Sheet.h"

StrRefColumns::StrRefColumns(const std::vector<Bytes>& names)
{
    for (const Bytes& name : names) mark(name, true);
}

bool StrRefColumns::holds(BytesView name) const
{
    return !keys_.empty() && keys_.contains(columnNameKey(name));
}

void StrRefColumns::mark(BytesView name, bool holds)
{
    ++version_;
    if (holds)
        keys_.insert(columnNameKey(name));
    else
        keys_.erase(columnNameKey(name));
}

std::vector<int> StrRefColumns::columnsOf(const Sheet& sheet) const
{
    std::vector<int> columns;
    if (keys_.empty()) return columns;
    // Row 0 holds the names, and column 0 is skipped.
    for (int c = 1; c < sheet.colCount(); ++c)
        if (holds(sheet.cell(c, 0))) columns.push_back(c);
    return columns;
}
