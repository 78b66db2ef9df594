#pragma once

#include "StrRefLinks.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QLabel;
class QPoint;
class SheetGrid;
class StrRefDecoration;
class TEdit2daForm;

// The 2DA editor's end of the links between its StrRef cells and the talk
// table open in the talk table editor: the tick "Column holds StrRefs" on a
// column name, each grid's StrRefDecoration, the status line under the
// grid with the current cell's entry, and F12 (and "Go to string" in the
// grid's menu), which goes to the entry through the frame.
class SheetLinks : public QObject, public SheetsEnd {
    Q_OBJECT
public:
    explicit SheetLinks(TEdit2daForm& form);

    QLabel* statusLine() const { return statusLine_; }
    // A tab's grid has been made.
    void gridAdded(SheetGrid& grid);
    // The items of the grid's right-click menu for the cell at the viewport
    // point: the tick on a column name, "Go to string" on a StrRef cell.
    QList<QAction*> menuActions(SheetGrid& grid, const QPoint& at);
    // F12: the talk table editor comes forward with the current cell's
    // entry selected; when that cannot be, the status line says why.
    void goToString();

    std::vector<LinkedSheet> linkedSheets() override;
    std::unique_ptr<LongLoop::Scope> holdSheets() override;
    bool showCell(const void* id, int col, int row) override;
    void linksChanged() override;

private:
    StrRefDecoration* decorationOf(SheetGrid& grid) const;
    void goToString(SheetGrid& grid, int col, int row);
    void toggleMark();
    // The current cell's entry, or why it has none.
    void refreshStatus();

    TEdit2daForm& form_;
    QLabel* statusLine_;
    QAction* holdsStrRefs_;
    QAction* goToString_;
    // The cell the right-click menu was opened on.
    QPointer<SheetGrid> menuGrid_;
    int menuCol_ = 0;
    int menuRow_ = 0;
};
