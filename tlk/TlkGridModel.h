#pragma once

#include "CodePageChoice.h"
#include "GridModel.h"
#include "TlkTable.h"

#include <cstdint>

// Shows a talk table in the grid: a header row of captions, then one row per
// entry (StrRef, text, sound reference, duration), cell texts made when the
// grid paints them. It is the one place that knows of the header row: rows
// are StrRefs plus one. The table's changes reach the grid through it.
class TlkGridModel : public GridModel {
public:
    enum Column { ColStrRef = 0, ColText = 1, ColSound = 2, ColDuration = 3 };

    TlkGridModel(TlkTable& table, const CodePageChoice& codePage, char decimalSeparator);
    ~TlkGridModel() override;
    TlkGridModel(const TlkGridModel&) = delete;
    TlkGridModel& operator=(const TlkGridModel&) = delete;

    // The header row's caption of a column.
    static QString caption(int col);
    // The row of an entry, and the entry of a row (-1 for the header row or
    // a row that holds none).
    static int rowOf(std::uint32_t strRef) { return int(strRef) + 1; }
    std::int64_t strRefOf(int row) const;

    int rowCount() const override { return int(table_.count()) + 1; }
    int colCount() const override { return 4; }
    int fixedRows() const override { return 1; }
    int fixedCols() const override { return 0; }
    QString cellText(int col, int row) const override;

    // The same bytes shown through the code page the frame chose now.
    void codePageChanged();

private:
    TlkTable& table_;
    const CodePageChoice& codePage_;
    char sep_;
    int subscription_;
};
