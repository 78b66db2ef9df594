#pragma once

#include "SheetLineEdits.h"
#include "SheetSort.h"

#include <QKeySequence>
#include <QList>

#include <functional>
#include <memory>
#include <string_view>

class ProblemsPanel;
class QAction;
class QLineEdit;
class QWidget;
class Sheet;
class SheetGrid;
class TEdit2daForm;
struct TwoDaProblem;

// The 2DA editor's everyday table work on the current tab, in the grid's
// menu and on keys that act while the focus is in the grid: inserting a row
// or column beside the current cell; blanking, cutting, filling and deleting
// the rows or columns of the selected block; selecting every data cell, a
// column (a click on its name in the frozen header) or a row (a click on its
// frozen label); going to a row by its label; sorting by the current column
// after a question; renaming a column in place (a double click on its name
// in the frozen header). Each change is one step of the tab's history. It
// also shows and hides the problems panel and goes to the cell of a problem.
class SheetEditCommands {
public:
    SheetEditCommands(TEdit2daForm& form, ProblemsPanel& problems);
    ~SheetEditCommands();

    // The box for a row's label, for the tab strip.
    QWidget* buildGoToRowBox(QWidget* parent);
    // A new tab's grid: clicks on its frozen cells.
    void attach(SheetGrid& grid);
    // The grid menu's entries, in line with the current tab.
    QList<QAction*> menuActions();
    // Whether any tab is open: the problems panel shows only then, when wanted.
    void tabsShown(bool any);

    void insertRow(InsertSide side);
    void insertColumn(InsertSide side);
    void blankSelection();
    void cutSelection();
    // The current cell's text, as typed into its editor, into every selected cell.
    void fillSelection();
    void fillDown();
    void fillRight();
    void deleteRows();
    void deleteColumns();
    void selectAllCells();
    // To the row box; Enter there goes to the row labelled as typed.
    void goToRow();
    void goToLabel();
    void sort(SortOrder order);
    void renameColumn();
    void goToProblem(const TwoDaProblem& problem);

    QAction* insertRowAbove = nullptr;
    QAction* insertRowBelow = nullptr;  // Insert
    QAction* insertColumnLeft = nullptr;
    QAction* insertColumnRight = nullptr; // Alt+Insert
    QAction* blankCells = nullptr;        // Delete
    QAction* cut = nullptr;               // Ctrl+X
    QAction* fillCells = nullptr;         // Ctrl+Enter
    QAction* fillCellsDown = nullptr;     // Ctrl+Shift+D
    QAction* fillCellsRight = nullptr;    // Ctrl+Shift+R
    QAction* deleteSelectedRows = nullptr;    // Ctrl+Delete
    QAction* deleteSelectedColumns = nullptr; // Ctrl+Shift+Delete
    QAction* selectAll = nullptr;         // Ctrl+A
    QAction* goToRowAction = nullptr;     // Ctrl+G
    QAction* sortAscending = nullptr;
    QAction* sortDescending = nullptr;
    QAction* renameColumnAction = nullptr;
    QAction* showProblems = nullptr;
    QLineEdit* rowBox = nullptr;

private:
    using Operation = std::function<std::unique_ptr<SheetStep>(Sheet&)>;
    // The current tab's grid with an edit in place ended, or nullptr when
    // there is none or a long loop runs.
    SheetGrid* grid();
    // Runs an operation on the grid's sheet and records its step; a refusal
    // is shown, and changes nothing.
    void apply(SheetGrid& grid, const Operation& operation);
    // The operation on the selected block; then the selection shrinks onto
    // the current cell when the block's rows or columns went.
    void onSelection(const std::function<std::unique_ptr<SheetStep>(Sheet&, CellRect)>& operation,
                     bool collapse = false);
    void fixedCellClicked(SheetGrid& grid, int col, int row);
    void fixedCellDoubleClicked(SheetGrid& grid, int col, int row);
    QAction* gridKey(std::string_view caption, const QList<QKeySequence>& keys, std::function<void()> handler);
    QAction* menuItem(std::string_view caption, std::function<void()> handler);
    void showPanel(bool shown);

    TEdit2daForm& form_;
    ProblemsPanel& problems_;
    bool anyTab_ = false;
    // The grid whose column's name is being edited in place, if any.
    SheetGrid* renaming_ = nullptr;
};
