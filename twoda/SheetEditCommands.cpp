/*
 * Wires the 2DA editor's table commands to actions and keys and runs each on the current tab. Most
 * changes go through grid(), which refuses while the form is busy or has no tab and ends an edit
 * in place, then apply(), which records the operation's step in the tab's history or shows the
 * SheetError it threw. Block commands go through onSelection with the selected block as a
 * CellRect. renaming_ marks the grid whose column name is being edited in place, so that
 * Ctrl+Enter ends that edit instead of filling, and is cleared when that grid ends editing or is
 * destroyed.
 */
#include "SheetEditCommands.h"

#include "Dialogs.h"
#include "Edit2daunit.h"
#include "ProblemsPanel.h"
#include "SheetBlockEdits.h"
#include "SheetError.h"
#include "SheetGrid.h"
#include "SheetLabels.h"
#include "TextCodec.h"
#include "TwoDaDocument.h"
#include "TwoDaProblem.h"
#include "TwoDaReadNotes.h"
#include "TwoDaTexts.h"
#include "UiText.h"
#include "WaitCursor.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

using namespace twoda::text;

namespace {

// Both rectangles list the same bounds in the same order: left, top, right, bottom.
CellRect cellsOf(const GridRect& area) { return {area.left, area.top, area.right, area.bottom}; }

QAction* separator(QObject* parent)
{
    auto* action = new QAction(parent);
    action->setSeparator(true);
    return action;
}

} // namespace

SheetEditCommands::SheetEditCommands(TEdit2daForm& form, ProblemsPanel& problems)
    : form_(form), problems_(problems)
{
    // Only the below and right inserts get keys; above and left are menu items alone.
    insertRowAbove = menuItem(kInsertRowAboveCaption, [this] { insertRow(InsertSide::Before); });
    insertRowBelow = gridKey(kInsertRowBelowCaption, {QKeySequence(Qt::Key_Insert)}, [this] { insertRow(InsertSide::After); });
    insertColumnLeft = menuItem(kInsertColumnLeftCaption, [this] { insertColumn(InsertSide::Before); });
    insertColumnRight = gridKey(kInsertColumnRightCaption, {QKeySequence(Qt::ALT | Qt::Key_Insert)},
                                [this] { insertColumn(InsertSide::After); });
    blankCells = gridKey(kBlankCellsCaption, {QKeySequence(Qt::Key_Delete)}, [this] { blankSelection(); });
    cut = gridKey(kCutCaption, {QKeySequence(Qt::CTRL | Qt::Key_X)}, [this] { cutSelection(); });
    // Ctrl+Enter is bound twice: Return, and the keypad's Enter, which carries the keypad
    // modifier.
    fillCells = gridKey(kFillCellsCaption,
                        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Enter)},
                        [this] { fillSelection(); });
    fillCellsDown = gridKey(kFillDownCaption, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)}, [this] { fillDown(); });
    fillCellsRight = gridKey(kFillRightCaption, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)}, [this] { fillRight(); });
    deleteSelectedRows = gridKey(kDeleteRowsCaption, {QKeySequence(Qt::CTRL | Qt::Key_Delete)}, [this] { deleteRows(); });
    deleteSelectedColumns = gridKey(kDeleteColumnsCaption, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)},
                                    [this] { deleteColumns(); });
    selectAll = gridKey(kSelectAllCaption, {QKeySequence(Qt::CTRL | Qt::Key_A)}, [this] { selectAllCells(); });
    // Go to row works from anywhere in the window.
    goToRowAction = form_.addEditorKey(QKeySequence(Qt::CTRL | Qt::Key_G), [this] { goToRow(); });
    goToRowAction->setText(uiText(kGoToRowCaption));
    sortAscending = menuItem(kSortAscendingCaption, [this] { sort(SortOrder::Ascending); });
    sortDescending = menuItem(kSortDescendingCaption, [this] { sort(SortOrder::Descending); });
    renameColumnAction = menuItem(kRenameColumnCaption, [this] { renameColumn(); });
    // No triggered handler: the toggled signal shows or hides the panel, and the panel's own hide
    // request unchecks the action, which hides it through that same signal.
    showProblems = menuItem(kProblemsPanelCaption, {});
    showProblems->setCheckable(true);
    showProblems->setChecked(true);
    QObject::connect(showProblems, &QAction::toggled, &form_, [this](bool shown) { showPanel(shown); });
    QObject::connect(&problems_, &ProblemsPanel::hideRequested, &form_, [this] { showProblems->setChecked(false); });
    QObject::connect(&problems_, &ProblemsPanel::goToProblem, &form_,
                     [this](const TwoDaProblem& problem) { goToProblem(problem); });
}

SheetEditCommands::~SheetEditCommands() = default;

QAction* SheetEditCommands::gridKey(std::string_view caption, const QList<QKeySequence>& keys,
                                    std::function<void()> handler)
{
    // The keys act while the focus is in the grid (or its cell editor) only:
    // Delete in the problems list or the row box is theirs.
    QAction* action = form_.addEditorKey(keys.front(), std::move(handler), form_.Panel2);
    // addEditorKey takes one key; setShortcuts then gives the action the whole list.
    action->setShortcuts(keys);
    action->setText(uiText(caption));
    return action;
}

QAction* SheetEditCommands::menuItem(std::string_view caption, std::function<void()> handler)
{
    auto* action = new QAction(uiText(caption), &form_);
    // A null handler, as for showProblems, leaves the action unconnected.
    if (handler) QObject::connect(action, &QAction::triggered, &form_, std::move(handler));
    return action;
}

QWidget* SheetEditCommands::buildGoToRowBox(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    auto* label = new QLabel(uiText(kGoToRowLabel), box);
    rowBox = new QLineEdit(box);
    // Wide enough for ten digits in the box's own font.
    rowBox->setFixedWidth(rowBox->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    // The hint names goToRowAction's key, so the constructor must have made that action before
    // this box is built.
    rowBox->setToolTip(hintWithKeys(kGoToRowHint, {goToRowAction->shortcut()}));
    label->setBuddy(rowBox);
    QObject::connect(rowBox, &QLineEdit::returnPressed, &form_, [this] { goToLabel(); });
    layout->addWidget(label);
    layout->addWidget(rowBox);
    return box;
}

void SheetEditCommands::attach(SheetGrid& grid)
{
    SheetGrid* g = &grid;
    // Each lambda keeps its grid's pointer, so clicks act on the grid that sent them, not only on
    // the current tab.
    QObject::connect(g, &StringGrid::fixedCellClicked, &form_, [this, g](int col, int row) { fixedCellClicked(*g, col, row); });
    QObject::connect(g, &StringGrid::fixedCellDoubleClicked, &form_,
                     [this, g](int col, int row) { fixedCellDoubleClicked(*g, col, row); });
    QObject::connect(g, &StringGrid::editingFinished, &form_, [this, g] {
        if (renaming_ == g) renaming_ = nullptr;
    });
    QObject::connect(g, &QObject::destroyed, &form_, [this, g] {
        if (renaming_ == g) renaming_ = nullptr;
    });
}

QList<QAction*> SheetEditCommands::menuActions()
{
    SheetGrid* current = form_.currentGrid();
    // Renaming needs a current cell right of the labels column 0.
    renameColumnAction->setEnabled(current && current->col() >= 1);
    return {separator(&form_), insertRowAbove, insertRowBelow, insertColumnLeft, insertColumnRight,
            separator(&form_), blankCells, cut, fillCells, fillCellsDown, fillCellsRight, deleteSelectedRows,
            deleteSelectedColumns, selectAll, separator(&form_), goToRowAction, sortAscending, sortDescending,
            renameColumnAction, separator(&form_), showProblems};
}

void SheetEditCommands::tabsShown(bool any)
{
    anyTab_ = any;
    // The panel shows only when the action is checked and a tab is open.
    showPanel(showProblems->isChecked());
}

void SheetEditCommands::showPanel(bool shown)
{
    problems_.setVisible(shown && anyTab_);
}

// ---- running the operations -------------------------------------------------

SheetGrid* SheetEditCommands::grid()
{
    SheetGrid* grid = form_.currentGrid();
    if (form_.isBusy() || !grid) return nullptr;
    // Ending the edit first stores the typed text in the sheet before an operation reads it.
    grid->finishEditing();
    return grid;
}

void SheetEditCommands::apply(SheetGrid& grid, const Operation& operation)
{
    try {
        // The step is recorded only when the operation returns; when it throws, nothing is
        // recorded.
        grid.document().record(operation(grid.sheet()));
    } catch (const SheetError& e) { // a CellTextError too
        form_.showError(QString::fromUtf8(e.what()));
    }
}

void SheetEditCommands::onSelection(const std::function<std::unique_ptr<SheetStep>(Sheet&, CellRect)>& operation,
                                    bool collapse)
{
    SheetGrid* g = grid();
    if (!g) return;
    const GridRect area = g->selection();
    // An empty selection does nothing.
    if (area.isEmpty()) return;
    apply(*g, [&](Sheet& sheet) { return operation(sheet, cellsOf(area)); });
    // Once rows or columns have gone, the selection becomes just the current cell.
    if (collapse) g->selectRange({g->col(), g->row(), g->col(), g->row()});
}

void SheetEditCommands::insertRow(InsertSide side)
{
    // The row beside which the insert goes is the sheet's current row.
    if (SheetGrid* g = grid()) apply(*g, [&](Sheet& s) { return insertRowBeside(s, s.row(), side); });
}

void SheetEditCommands::insertColumn(InsertSide side)
{
    if (SheetGrid* g = grid()) apply(*g, [&](Sheet& s) { return insertColumnBeside(s, s.col(), side); });
}

void SheetEditCommands::blankSelection()
{
    onSelection([](Sheet& s, CellRect area) { return ::blankCells(s, area, kBlankCellsStepName); });
}

void SheetEditCommands::cutSelection()
{
    // These checks come before the copy, which grid() inside onSelection would otherwise guard;
    // the block is copied before it is blanked.
    if (form_.isBusy() || !form_.currentGrid()) return;
    form_.copyBlock();
    onSelection([](Sheet& s, CellRect area) { return ::blankCells(s, area, kCutStepName); });
}

void SheetEditCommands::fillSelection()
{
    SheetGrid* g = form_.currentGrid();
    if (form_.isBusy() || !g) return;
    // Enter in a column name's editor only ends it.
    if (renaming_ == g) {
        g->finishEditing();
        return;
    }
    // The text typed is in the current cell already; its edit and the fill
    // are one step.
    EditSession<Sheet>::Group group(g->document().history(), std::string(kFillCellsStepName));
    g->finishEditing();
    // Read after finishEditing so it holds what was typed, and kept in its own Bytes while the
    // fill rewrites cells.
    const Bytes text(g->sheet().cell(g->sheet().col(), g->sheet().row()));
    onSelection([&](Sheet& s, CellRect area) { return ::fillCells(s, area, text); });
}

void SheetEditCommands::fillDown()
{
    onSelection([](Sheet& s, CellRect area) { return ::fillDown(s, area); });
}

void SheetEditCommands::fillRight()
{
    onSelection([](Sheet& s, CellRect area) { return ::fillRight(s, area); });
}

void SheetEditCommands::deleteRows()
{
    onSelection([](Sheet& s, CellRect area) { return ::deleteRows(s, area); }, true);
}

void SheetEditCommands::deleteColumns()
{
    onSelection([](Sheet& s, CellRect area) { return ::deleteColumns(s, area); }, true);
}

void SheetEditCommands::sort(SortOrder order)
{
    SheetGrid* g = grid();
    if (!g) return;
    // Any answer but Yes leaves the sheet as it is.
    if (form_.dialogs_.messageBox(uiText(kQuestionCaption), uiText(kSortQuestion), mbYes | mbNo, MsgIcon::Question) !=
        mbYes)
        return;
    WaitCursor wait;
    // Rows are sorted by the current column, comparing texts in the form's code page.
    apply(*g, [&](Sheet& s) { return sortRows(s, s.col(), order, form_.codePage()); });
}

// ---- selecting and going places ---------------------------------------------

void SheetEditCommands::selectAllCells()
{
    SheetGrid* g = form_.currentGrid();
    if (!g) return;
    const Sheet& s = g->sheet();
    // The data cells the grid can select: not the frozen ones.
    const int firstCol = std::max(1, s.fixedCols());
    const int firstRow = std::max(1, s.fixedRows());
    // A sheet with no selectable data column or row gets no selection.
    if (firstCol >= s.colCount() || firstRow >= s.rowCount()) return;
    g->selectRange({s.colCount() - 1, s.rowCount() - 1, firstCol, firstRow});
}

void SheetEditCommands::fixedCellClicked(SheetGrid& grid, int col, int row)
{
    const Sheet& s = grid.sheet();
    const int firstCol = s.fixedCols(), firstRow = s.fixedRows();
    const int lastCol = s.colCount() - 1, lastRow = s.rowCount() - 1;
    // With every row or every column frozen, clicks on frozen cells do nothing.
    if (firstCol > lastCol || firstRow > lastRow) return;
    // The frozen corner, frozen in both directions, selects all data cells.
    if (col < firstCol && row < firstRow) {
        selectAllCells();
        return;
    }
    // Shift+click takes the columns (or rows) from the selection's far side
    // to the one clicked.
    const bool extend = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
    const GridRect shown = grid.selection();
    if (row < firstRow) {
        // A click in the frozen header rows selects whole columns. Example with one frozen column:
        // columns 3 to 5 selected, Shift+click on 7 gives from = 3, columns 3 to 7; Shift+click on
        // 1 gives from = 5, columns 1 to 5.
        const int from = extend && !shown.isEmpty() ? (col >= shown.left ? shown.left : shown.right) : col;
        grid.selectRange({from, lastRow, col, firstRow});
    } else {
        // Otherwise the click was in the frozen columns at the left, and whole rows are selected
        // the same way.
        const int from = extend && !shown.isEmpty() ? (row >= shown.top ? shown.top : shown.bottom) : row;
        grid.selectRange({lastCol, from, firstCol, row});
    }
}

void SheetEditCommands::fixedCellDoubleClicked(SheetGrid& grid, int col, int row)
{
    // Only a column's name in row 0 starts a rename, not the corner cell; renaming_ is set before
    // the editor opens so that Ctrl+Enter sees it.
    if (row != 0 || col < 1 || form_.isBusy()) return;
    renaming_ = &grid;
    grid.startEditingAt(col, 0);
}

void SheetEditCommands::renameColumn()
{
    SheetGrid* g = grid();
    // Through grid(), so any edit in place ends before the name's editor opens.
    if (!g || g->col() < 1) return;
    renaming_ = g;
    g->startEditingAt(g->col(), 0);
}

void SheetEditCommands::goToRow()
{
    // rowBox is null until buildGoToRowBox has run.
    if (!form_.currentGrid() || !rowBox) return;
    rowBox->setFocus(Qt::ShortcutFocusReason);
    rowBox->selectAll();
}

void SheetEditCommands::goToLabel()
{
    SheetGrid* g = grid();
    if (!g) return;
    const QString typed = rowBox->text().trimmed();
    // When fromQString gives no bytes for the typed text, it is reported just as an unknown label
    // is.
    const std::optional<Bytes> label = fromQString(typed, form_.codePage());
    const std::optional<int> row = label ? rowLabelled(g->sheet(), *label) : std::nullopt;
    // A label found on a frozen row counts as not found, since a frozen row cannot hold the
    // current cell.
    if (!row || *row < g->sheet().fixedRows()) {
        form_.host_.showStatus(uiText(kRowNotFoundText).arg(typed));
        return;
    }
    // The column stays the current one; only the row changes.
    g->selectRange({g->col(), *row, g->col(), *row});
    g->setFocus();
}

void SheetEditCommands::goToProblem(const TwoDaProblem& problem)
{
    SheetGrid* g = grid();
    if (!g) return;
    const Sheet& s = g->sheet();
    int col = problem.col;
    int row = problem.row;
    // A negative row means the problem names a line of the file; without read notes it goes to row
    // 0.
    if (row < 0) {
        // A line of the file: the row read from it, or from the line above it.
        const TwoDaReadNotes* notes = g->document().readNotes();
        row = notes ? notes->rowAtLine(problem.line) : 0;
    }
    // A negative column keeps the current column.
    if (col < 0) col = g->col();
    // The sheet may have changed since the list was made.
    col = std::clamp(col, 0, s.colCount() - 1);
    row = std::clamp(row, 0, s.rowCount() - 1);
    g->scrollCellIntoView(col, row);
    // A frozen cell (a column's name) cannot be current: the cell below it
    // or right of it is.
    const int current = std::max(col, s.fixedCols());
    // Example: a problem at column 0, row 5, with one frozen column, scrolls to (0, 5) and makes
    // (1, 5) current.
    const int currentRow = std::max(row, s.fixedRows());
    g->selectRange({current, currentRow, current, currentRow});
    g->setFocus();
}
