// The everyday table work in the 2DA editor: inserting beside the current
// cell, the keys on a selected block, selecting by the frozen header and
// labels, going to a row, sorting after a question, renaming a column in
// place, and the problems panel under the grid.

#include "TwoDaWindowFixture.h"

#include "Mainunit.h"
#include "ProblemsPanel.h"
#include "SheetEditCommands.h"
#include "SheetRows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <chrono>

namespace {

// Sent through press(), so the undo shortcut reaches the window the way a real key press would;
// each test presses it once per recorded step it expects to undo.
const QKeySequence kUndo(Qt::CTRL | Qt::Key_Z);
// Compared whole by expectLastBox, so any change to the sort question's wording fails
// SortAsksFirstAndNoChangesNothing.
const QString kSortQuestion = "Rows are numbered by position; other tables that refer to these rows by number will "
                              "then point elsewhere. Sort anyway?";

// Helpers over TwoDaWindowTest: keys sent where focus really is, block selection, waiting for the
// problems panel and clicking its list; openTable stores a snapshot in before so tests can check
// that undo restores the whole sheet.
class TwoDaEverydayTest : public TwoDaWindowTest {
protected:
    SheetEditCommands& edits() { return form->editCommands(); }
    ProblemsPanel& panel() { return form->problemsPanel(); }
    // A table of three data rows and two data columns, its header frozen.
    void openTable(int rows = 3)
    {
        // The expectations below assume putTable's rows: with the default 3 the sheet is the
        // header row, then labels 0 to 2 holding name0/0, name1/10 and name2/20.
        open({putTable("t.2da", rows)});
        // Without a grid the next line would dereference null; the failed assertion returns from
        // this helper first.
        ASSERT_TRUE(grid());
        // Taken right after the open, header and labels included, so a later comparison with
        // before catches any cell that undo leaves behind.
        before = rowsOf(grid()->sheet());
    }
    // With no target it focuses the grid and sends the keys to whatever widget Qt then reports as
    // focused, so shortcuts are handled by the same widget a user's key would reach.
    void press(const QKeySequence& key, QWidget* to = nullptr)
    {
        if (!to) {
            grid()->setFocus();
            to = QApplication::focusWidget();
        }
        QTest::keySequence(to, key);
    }
    // The block from (col, row) to the current cell at (toCol, toRow), as
    // Shift+arrows select it.
    void select(int col, int row, int toCol, int toRow) { ASSERT_TRUE(grid()->selectRange({col, row, toCol, toRow})); }
    // The Undo action's text names the last recorded step, e.g. "Undo Insert row", which shows
    // which command made the change.
    QString undoText() const { return form->UndoAction->text(); }
    // x is the column and y the row, the same order as setCurrentCell's arguments.
    QPoint current() { return {grid()->col(), grid()->row()}; }
    QString status() const { return frame->StatusBar1->currentMessage(); }
    // Lets the problems panel catch up with the last change.
    void waitForProblems()
    {
        // A steady clock, so a change of the system time cannot end or stretch the ten-second
        // wait.
        const auto start = std::chrono::steady_clock::now();
        // The panel catches up through the event loop, so events are processed until upToDate
        // turns true or the time runs out.
        while (!panel().upToDate() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
            QApplication::processEvents();
        ASSERT_TRUE(panel().upToDate());
    }
    // Keeps the first six characters of each row's first column, e.g. "2DA003", so tests compare
    // codes and not whole messages.
    QStringList problemCodes()
    {
        QStringList codes;
        QAbstractItemModel* model = panel().list()->model();
        for (int r = 0; r < model->rowCount(); ++r) codes << model->index(r, 0).data().toString().left(6);
        return codes;
    }
    // In the grid viewport's coordinates, the ones the mouse clicks below are sent to.
    QPoint cellCentre(int col, int row) { return grid()->cellRect(col, row).center(); }
    // A double click on a problem, as the mouse makes it: a click, then the
    // second press that the system reports as a double click.
    void doubleClickProblem(int index)
    {
        QTreeView* list = panel().list();
        // Column 1 of the problem's row; the click lands at that cell's centre.
        const QModelIndex at = list->model()->index(index, 1);
        // Scrolls the row into view first, so the point from visualRect lies inside the viewport
        // and the clicks reach the row.
        list->scrollTo(at);
        const QPoint centre = list->visualRect(at).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    }

    // Set by openTable; tests compare with it after undoing.
    SheetRows before;
};

} // namespace

// Current row 2 holds name1: Insert adds a blank row below at row 3, renumbers the label after it
// (name2's row becomes 3) and moves there; Alt+Insert then adds column 2 right of column 1, so the
// current cell becomes (2, 3), and two undos restore before.
TEST_F(TwoDaEverydayTest, InsertPutsARowBelowAndAltInsertAColumnRightEachUndoneByOneCtrlZ)
{
    openTable();
    ASSERT_TRUE(grid()->setCurrentCell(1, 2));
    press(QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(rowsOf(grid()->sheet()),
              (SheetRows{{" ", "Label", "Value"}, {"0", "name0", "0"}, {"1", "name1", "10"}, {"2", "****", "****"},
                         {"3", "name2", "20"}}));
    EXPECT_EQ(current(), QPoint(1, 3));
    EXPECT_EQ(undoText(), "Undo Insert row");
    press(QKeySequence(Qt::ALT | Qt::Key_Insert));
    EXPECT_EQ(grid()->sheet().colCount(), 4);
    EXPECT_EQ(grid()->sheet().cell(2, 0), "****");
    EXPECT_EQ(current(), QPoint(2, 3));
    press(kUndo);
    press(kUndo);
    EXPECT_EQ(rowsOf(grid()->sheet()), before);
}

// At (2, 1), inserting a row above puts the blank at row 1 and pushes name0 to row 2; inserting a
// column left puts the new column at 2 and pushes "Value" to column 3.
TEST_F(TwoDaEverydayTest, TheGridMenuHasTheFourInserts)
{
    openTable();
    ASSERT_TRUE(grid()->setCurrentCell(2, 1));
    const QList<QAction*> menu = edits().menuActions();
    for (QAction* a : {edits().insertRowAbove, edits().insertRowBelow, edits().insertColumnLeft, edits().insertColumnRight})
        EXPECT_TRUE(menu.contains(a)) << a->text().toStdString();
    EXPECT_EQ(edits().insertRowAbove->text(), "Insert row above");
    edits().insertRowAbove->trigger();
    EXPECT_EQ(grid()->sheet().cell(1, 1), "****");
    EXPECT_EQ(grid()->sheet().cell(1, 2), "name0");
    edits().insertColumnLeft->trigger();
    EXPECT_EQ(grid()->sheet().cell(2, 0), "****");
    EXPECT_EQ(grid()->sheet().cell(3, 0), "Value");
}

// Delete blanks the block to "****" but keeps its rows; the cut of name1/10 and name2/20 puts tabs
// between cells and a newline after every row, the last one included.
TEST_F(TwoDaEverydayTest, DeleteBlanksTheSelectedBlockAndCtrlXCutsIt)
{
    openTable();
    select(1, 1, 2, 2);
    press(QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(rowsOf(grid()->sheet()), (SheetRows{{" ", "Label", "Value"}, {"0", "****", "****"}, {"1", "****", "****"},
                                                   {"2", "name2", "20"}}));
    EXPECT_EQ(undoText(), "Undo Blank cells");
    press(kUndo);
    EXPECT_EQ(rowsOf(grid()->sheet()), before);

    select(1, 2, 2, 3);
    press(QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "name1\t10\nname2\t20\n");
    EXPECT_EQ(grid()->sheet().cell(2, 3), "****");
    EXPECT_EQ(undoText(), "Undo Cut");
}

// The block's current cell is (2, 2), "10": F2 edits it, Delete at position 0 removes the "1" and
// Return writes "0", so the key only changed the editor's text and no other cell of the block.
TEST_F(TwoDaEverydayTest, DeleteInTheCellEditorOrTheProblemsListLeavesTheCellsAlone)
{
    openTable();
    select(1, 1, 2, 2);
    QTest::keyClick(grid(), Qt::Key_F2);
    ASSERT_TRUE(grid()->isEditing());
    grid()->editor()->setCursorPosition(0);
    QTest::keyClick(grid()->editor(), Qt::Key_Delete);
    EXPECT_EQ(grid()->editor()->text(), "0");
    QTest::keyClick(grid()->editor(), Qt::Key_Return);
    EXPECT_EQ(grid()->sheet().cell(1, 1), "name0");

    panel().list()->setFocus();
    // Delete with the problems list focused must not reach the grid's blanking command.
    QTest::keyClick(panel().list(), Qt::Key_Delete);
    EXPECT_EQ(grid()->sheet().cell(1, 1), "name0");
    EXPECT_EQ(grid()->sheet().cell(2, 2), "0");
}

// The anchor (2, 3) and current cell (1, 1) span all six data cells; "q" opens the editor, and
// Ctrl+Return writes "qrs" into every one as a single undo step.
TEST_F(TwoDaEverydayTest, CtrlEnterAfterTypingPutsTheTextIntoEverySelectedCellAsOneStep)
{
    openTable();
    select(2, 3, 1, 1); // the current cell at (1, 1)
    QTest::keyClick(grid(), 'q');
    ASSERT_TRUE(grid()->isEditing());
    QTest::keyClicks(grid()->editor(), "rs");
    QTest::keySequence(grid()->editor(), QKeySequence(Qt::CTRL | Qt::Key_Return));
    EXPECT_FALSE(grid()->isEditing());
    EXPECT_EQ(rowsOf(grid()->sheet()),
              (SheetRows{{" ", "Label", "Value"}, {"0", "qrs", "qrs"}, {"1", "qrs", "qrs"}, {"2", "qrs", "qrs"}}));
    EXPECT_EQ(undoText(), "Undo Fill cells");
    press(kUndo);
    EXPECT_EQ(rowsOf(grid()->sheet()), before);
}

// Fill down copies the top row of the block (row 2: name1, 10) into rows 3 and 4; fill right
// copies column 1 into column 2; Ctrl+Delete removes rows 2 and 3 so the labels renumber and name3
// gets label 1, and the selection shrinks to the current cell.
TEST_F(TwoDaEverydayTest, FillDownFillRightAndTheDeletesOfTheSelection)
{
    openTable(4);
    select(1, 2, 2, 4);
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    EXPECT_EQ(rowsOf(grid()->sheet()), (SheetRows{{" ", "Label", "Value"}, {"0", "name0", "0"}, {"1", "name1", "10"},
                                                   {"2", "name1", "10"}, {"3", "name1", "10"}}));
    EXPECT_EQ(undoText(), "Undo Fill down");
    press(kUndo);
    select(1, 1, 2, 1);
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    EXPECT_EQ(grid()->sheet().cell(2, 1), "name0");
    EXPECT_EQ(undoText(), "Undo Fill right");
    press(kUndo);
    ASSERT_EQ(rowsOf(grid()->sheet()), before);

    select(2, 2, 1, 3);
    press(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    EXPECT_EQ(rowsOf(grid()->sheet()),
              (SheetRows{{" ", "Label", "Value"}, {"0", "name0", "0"}, {"1", "name3", "30"}}));
    EXPECT_EQ(undoText(), "Undo Delete rows");
    EXPECT_EQ(grid()->selection(), (GridRect{grid()->col(), grid()->row(), grid()->col(), grid()->row()}));
    press(kUndo);
    select(2, 1, 2, 2);
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    EXPECT_EQ(grid()->sheet().colCount(), 2);
    EXPECT_EQ(grid()->sheet().cell(1, 0), "Label");
    EXPECT_EQ(undoText(), "Undo Delete columns");
    press(kUndo);
    EXPECT_EQ(rowsOf(grid()->sheet()), before);
}

// With one column frozen as well, Ctrl+A covers rows 1 to 4 and columns 1 to 2; a click on a
// column name selects that column's data, a click on a label selects its row, and Shift extends
// from it.
TEST_F(TwoDaEverydayTest, CtrlASelectsEveryDataCellAndTheFrozenCellsSelectAColumnOrARow)
{
    openTable(4);
    grid()->sheet().setFixedCols(1);
    press(QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(grid()->selection(), (GridRect{1, 1, 2, 4}));

    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(2, 0));
    EXPECT_EQ(grid()->selection(), (GridRect{2, 1, 2, 4}));
    EXPECT_EQ(current(), QPoint(2, 1));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(0, 3));
    EXPECT_EQ(grid()->selection(), (GridRect{1, 3, 2, 3}));
    EXPECT_EQ(current(), QPoint(1, 3));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(0, 1));
    EXPECT_EQ(grid()->selection(), (GridRect{1, 1, 2, 3}));
    // The selected rows go with Ctrl+Delete, the header and labels stay.
    press(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    EXPECT_EQ(rowsOf(grid()->sheet()), (SheetRows{{" ", "Label", "Value"}, {"0", "name3", "30"}}));
}

// A double click on the frozen name (2, 0) opens the editor on "Value" while the current cell
// stays in a data row; the rename is one undo step, and from the menu Escape leaves the name as it
// was.
TEST_F(TwoDaEverydayTest, ADoubleClickOnAFrozenColumnNameRenamesItInPlace)
{
    openTable();
    ASSERT_TRUE(grid()->setCurrentCell(1, 2));
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(2, 0));
    ASSERT_TRUE(grid()->isEditing());
    EXPECT_EQ(grid()->editor()->text(), "Value");
    EXPECT_GE(grid()->row(), 1) << "the current cell stays out of the frozen row";
    grid()->editor()->selectAll();
    QTest::keyClicks(grid()->editor(), "Hit points");
    QTest::keyClick(grid()->editor(), Qt::Key_Return);
    EXPECT_EQ(grid()->sheet().cell(2, 0), "Hit points");
    EXPECT_EQ(undoText(), "Undo Rename column");
    press(kUndo);
    EXPECT_EQ(grid()->sheet().cell(2, 0), "Value");

    // From the menu, on the current column.
    ASSERT_TRUE(grid()->setCurrentCell(1, 3));
    edits().renameColumnAction->trigger();
    ASSERT_TRUE(grid()->isEditing());
    EXPECT_EQ(grid()->editor()->text(), "Label");
    QTest::keyClick(grid()->editor(), Qt::Key_Escape);
    EXPECT_EQ(grid()->sheet().cell(1, 0), "Label");
}

// Label 25 is the 26th data row and row 0 is the header, so the current row becomes 26; an unknown
// label leaves the row where it is and says so in the status bar.
TEST_F(TwoDaEverydayTest, CtrlGGoesToTheRowOfALabel)
{
    openTable(30);
    press(QKeySequence(Qt::CTRL | Qt::Key_G));
    ASSERT_EQ(QApplication::focusWidget(), edits().rowBox);
    QTest::keyClicks(edits().rowBox, "25");
    QTest::keyClick(edits().rowBox, Qt::Key_Return);
    EXPECT_EQ(grid()->row(), 26);
    EXPECT_TRUE(grid()->hasFocus());
    EXPECT_FALSE(grid()->cellRect(grid()->col(), 26).isEmpty()) << "scrolled into view";

    press(QKeySequence(Qt::CTRL | Qt::Key_G));
    QTest::keyClicks(edits().rowBox, "x7");
    QTest::keyClick(edits().rowBox, Qt::Key_Return);
    EXPECT_EQ(grid()->row(), 26);
    EXPECT_EQ(status(), "No row is labelled \"x7\".");
}

// No leaves the rows alone and records nothing to undo; Yes sorts by the current column 2, highest
// first, and the labels stay 0 to 3 in position order while the names reverse.
TEST_F(TwoDaEverydayTest, SortAsksFirstAndNoChangesNothing)
{
    openTable(4);
    ASSERT_TRUE(grid()->setCurrentCell(2, 1));
    dialogs.answerMessage(mbNo);
    edits().sortDescending->trigger();
    expectLastBox("Вопрос", kSortQuestion, mbYes | mbNo, MsgIcon::Question);
    EXPECT_EQ(rowsOf(grid()->sheet()), before);
    EXPECT_FALSE(form->UndoAction->isEnabled());

    dialogs.answerMessage(mbYes);
    edits().sortDescending->trigger();
    EXPECT_EQ(rowsOf(grid()->sheet()), (SheetRows{{" ", "Label", "Value"}, {"0", "name3", "30"}, {"1", "name2", "20"},
                                                   {"2", "name1", "10"}, {"3", "name0", "0"}}));
    EXPECT_EQ(undoText(), "Undo Sort descending");
    press(kUndo);
    EXPECT_EQ(rowsOf(grid()->sheet()), before);
    // Every box the test answered was asked, and no box came that was not answered.
    EXPECT_FALSE(dialogs.unexpected());
}

TEST_F(TwoDaEverydayTest, TheProblemsPanelListsTheTabsProblemsAndGoesToThem)
{
    // Labels 0, 7, 2 under the names "Name" and "name"; the list shows two problems in the order
    // checked below.
    open({putFile("p.2da", "2DA V2.0\n\n   Name   name\n0  a  b\n7  c  d\n2  e  f\n")});
    waitForProblems();
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(panel().title()->text(), "Problems (2)");
    EXPECT_EQ(problemCodes(), (QStringList{"2DA003", "2DA005"}));

    // A double click on the label's problem goes to its row.
    doubleClickProblem(1);
    EXPECT_EQ(grid()->row(), 2);
    EXPECT_TRUE(grid()->hasFocus());
    // The column name's problem: the name is frozen, the cell under it is current.
    doubleClickProblem(0);
    EXPECT_EQ(current(), QPoint(2, 1));

    // An edit updates the list.
    ASSERT_TRUE(grid()->setCurrentCell(1, 2));
    // Sets label 7 to 1 directly on the sheet; the panel still follows the change, leaving one
    // problem.
    grid()->sheet().setCell(0, 2, "1");
    waitForProblems();
    EXPECT_EQ(problemCodes(), (QStringList{"2DA003"}));
    EXPECT_EQ(panel().title()->text(), "Problems (1)");

    // Another tab shows its own.
    open({putTable("clean.2da")});
    waitForProblems();
    EXPECT_EQ(panel().title()->text(), "Problems (0)");
}

TEST_F(TwoDaEverydayTest, TheProblemsPanelShowsTheReadsLinesAndGoesToThem)
{
    // Line 7 has more cells than the header has columns.
    dialogs.answerMessage(mbOK); // the box about the line left out
    open({putFile("p.2da", "2DA V2.0\n\n   A\n0  a\n1  b\n2  c\n3  d  extra\n3  e\n")});
    waitForProblems();
    ASSERT_EQ(problemCodes(), (QStringList{"2DA001"}));
    ASSERT_TRUE(grid()->setCurrentCell(1, 4));
    doubleClickProblem(0);
    EXPECT_EQ(grid()->row(), 3) << "the row read from the line above it";

    // A save over the file drops the line (after its question): the file has
    // the problem no more.
    dialogs.answerMessage(mbYes);
    form->ToolButton3Click();
    waitForProblems();
    EXPECT_EQ(problemCodes(), QStringList());
    EXPECT_FALSE(dialogs.unexpected());
}

TEST_F(TwoDaEverydayTest, TheProblemsPanelCanBeHiddenAndShownAgain)
{
    openTable();
    ASSERT_TRUE(panel().isVisible());
    // Hiding from the panel's own button also unchecks showProblems, so menu and panel agree.
    panel().hideButton()->click();
    EXPECT_FALSE(panel().isVisible());
    EXPECT_FALSE(edits().showProblems->isChecked());
    edits().showProblems->trigger();
    EXPECT_TRUE(panel().isVisible());
    // With no tab, no panel.
    form->SpeedButton1Click();
    EXPECT_FALSE(panel().isVisible());
}

TEST_F(TwoDaEverydayTest, AtItsMinimumSizeEveryControlIsReachable)
{
    openTable();
    QWidget* window = form->parentWidget();
    // The frame's margin is the subwindow's size minus the form's, so the form itself ends up at
    // exactly its minimum size.
    window->resize(form->minimumSize() + (window->size() - form->size()));
    QApplication::processEvents();
    ASSERT_EQ(form->size(), form->minimumSize());
    const QRect inside = form->rect();
    for (QWidget* w : std::initializer_list<QWidget*>{form->SpeedButton1, edits().rowBox, form->TabControl1,
                                                      panel().hideButton(), panel().title()}) {
        // The widget's rectangle in the form's coordinates, to test that it lies wholly inside the
        // form.
        const QRect at(w->mapTo(form, QPoint(0, 0)), w->size());
        EXPECT_TRUE(w->isVisible()) << w->metaObject()->className();
        EXPECT_TRUE(inside.contains(at)) << w->metaObject()->className();
    }
    // Grid and problems list each keep room for at least two rows.
    EXPECT_GE(grid()->viewport()->height(), grid()->defaultRowHeight() * 2);
    EXPECT_GE(panel().list()->viewport()->height(), panel().list()->fontMetrics().height() * 2);
}
