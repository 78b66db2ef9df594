#pragma once

#include "GridDecoration.h"
#include "StrRefCell.h"

#include <QObject>

#include <functional>
#include <vector>

class ChangeNotifier;
class CodePageChoice;
class SheetGrid;
class StrRefLinks;

// What a 2DA grid shows of its StrRef cells (those below the header row in
// columns marked as holding StrRefs) against the talk table open in the
// talk table editor: a red cell for a number past the last entry, a grey
// one for a blank entry, and as tool tip the entry's text, sound reference
// and duration. Asked only for the cells in view: each answer is a look-up
// of the column's mark, of the cell's number and of the entry. It lives as
// a child of its grid, which goes before the document it shows: it is
// deleted once the grid is gone, and leaves the document's notifications
// without asking the grid.
class StrRefDecoration : public QObject, public GridDecoration {
    Q_OBJECT
public:
    // changed runs after every change of the grid's document.
    StrRefDecoration(SheetGrid& grid, StrRefLinks& links, const CodePageChoice& codePage,
                     std::function<void()> changed);
    ~StrRefDecoration() override;

    QColor background(int col, int row) const override;
    QString toolTip(int col, int row) const override;
    // The status line's text for the cell: its entry's text on one line, or
    // why it has none; empty for a cell that is no StrRef cell.
    QString statusText(int col, int row) const;

    bool isMarked(int col) const;
    // The cell's number looked up in the open talk table; None for a cell
    // of no marked column or of the header row, Number when no talk table
    // is open.
    StrRefCell lookUp(int col, int row) const;
private:
    enum class Form { ToolTip, StatusLine };
    QString describe(int col, int row, Form form) const;

    SheetGrid& grid_;
    StrRefLinks& links_;
    const CodePageChoice& codePage_;
    ChangeNotifier& changes_;
    int subscription_;
    // Each column's name and mark when last looked up, under the marks of
    // marksVersion_; a column renamed since, or any after the marks
    // changed, is looked up again.
    mutable std::uint64_t marksVersion_ = 0;
    mutable std::vector<Bytes> names_;
    mutable std::vector<signed char> marked_;
};
