#pragma once

#include <QList>

class QAction;
class TEdit2daForm;

// The 2DA editor's comparison of the current tab with a file: "Compare
// with file…" in the grid's menu reads the file whole and shows the
// differences on the tab's grid (choosing it again drops them), and F8 and
// Shift+F8 step to the next and the previous difference.
class SheetCompareFlow {
public:
    explicit SheetCompareFlow(TEdit2daForm& form);

    // The grid menu's action, ticked while the current tab shows a
    // comparison.
    QAction* menuAction();
    // Reads a chosen file and shows the comparison on the current tab, or
    // drops the one it shows.
    void compareOrDrop();
    void step(bool forward);

private:
    TEdit2daForm& form_;
    QAction* action_ = nullptr;
};
