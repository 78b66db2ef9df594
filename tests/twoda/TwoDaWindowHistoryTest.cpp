// Undo, redo, copy and paste in the 2DA editor.

#include "TwoDaWindowFixture.h"

#include "SheetRows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace {

// Runs the editor's strip commands and sends keys to the current tab's grid.
class TwoDaHistoryTest : public TwoDaWindowTest {
protected:
    // Commands are chosen by their index in ComboBox1 and run with SpeedButton2.
    void run(int index)
    {
        form->ComboBox1->setCurrentIndex(index);
        form->SpeedButton2->click();
    }
    void press(const QKeySequence& key)
    {
        // Focus goes to the grid first, so the shortcut reaches the grid whatever had focus
        // before.
        grid()->setFocus();
        QTest::keySequence(QApplication::focusWidget(), key);
    }
    QString caption() { return form->TabControl1->tabText(form->TabControl1->currentIndex()); }
};

const QKeySequence kUndo(Qt::CTRL | Qt::Key_Z);
const QKeySequence kRedo(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
// Redo has two shortcuts, and both are checked.
const QKeySequence kRedoY(Qt::CTRL | Qt::Key_Y);

} // namespace

TEST_F(TwoDaHistoryTest, ATypedCellAndEachCommandAreTakenBackAndMadeAgain)
{
    open({putTable("t.2da", 3)});
    form->ToolButton3Click(); // the corner cell emptied and the labels written before the changes
    // states[0] is the sheet as saved; each later entry is the sheet after one more change.
    std::vector<SheetRows> states{rowsOf(grid()->sheet())};
    ASSERT_TRUE(grid()->setCurrentCell(1, 2));
    typeIntoCurrentCell("typed");
    states.push_back(rowsOf(grid()->sheet()));
    EXPECT_EQ(form->UndoAction->text(), "Undo Edit cell");
    // Runs commands 0 to 6 from (1,1), stopping early once fewer than 3 rows or 2 columns are
    // left, so that every command has something to work on.
    for (int command = 0; command < 7; ++command) {
        if (grid()->sheet().rowCount() < 3 || grid()->sheet().colCount() < 2) break;
        ASSERT_TRUE(grid()->setCurrentCell(1, 1));
        run(command);
        states.push_back(rowsOf(grid()->sheet()));
    }
    EXPECT_EQ(form->UndoAction->text(), "Undo Delete column");
    form->ToolButton3Click(); // saved: no mark
    EXPECT_EQ(caption(), "t.2da");
    // Each undo must give back the state before it, from the last change back to states[0].
    for (std::size_t k = states.size() - 1; k > 0; --k) {
        press(kUndo);
        EXPECT_EQ(rowsOf(grid()->sheet()), states[k - 1]) << "undo to " << k - 1;
        // The tab was saved after the last change, so every undo from there on marks it as changed
        // again.
        EXPECT_EQ(caption(), "*t.2da");
    }
    EXPECT_FALSE(form->UndoAction->isEnabled());
    EXPECT_EQ(form->RedoAction->text(), "Redo Edit cell");
    // Undoing the edit puts the current cell back where it was typed.
    EXPECT_EQ(std::pair(grid()->col(), grid()->row()), std::pair(1, 2));
    for (std::size_t k = 1; k < states.size(); ++k) {
        // Odd steps use Ctrl+Shift+Z and even steps use Ctrl+Y.
        press(k % 2 ? kRedo : kRedoY);
        EXPECT_EQ(rowsOf(grid()->sheet()), states[k]) << "redo to " << k;
    }
}

TEST_F(TwoDaHistoryTest, EachTabHasItsOwnHistoryWhichGoesWithIt)
{
    open({putTable("a.2da"), putTable("b.2da")});
    // The last file opened, b, is the current tab.
    run(0); // Append row in b
    form->TabControl1->setCurrentIndex(0);
    EXPECT_FALSE(form->UndoAction->isEnabled());
    press(kUndo);
    // rowCount counts the header row too: 2 data rows plus the header make 3, so nothing was
    // appended to a.
    EXPECT_EQ(grid()->sheet().rowCount(), 3);
    form->TabControl1->setCurrentIndex(1);
    EXPECT_EQ(form->UndoAction->text(), "Undo Append row");
    // b is modified, so closing it asks whether to save; No closes it without saving.
    dialogs.answerMessage(mbNo);
    form->SpeedButton1Click();
    // A new tab is opened after b is closed, and its undo starts disabled.
    form->ToolButton1Click();
    EXPECT_FALSE(form->UndoAction->isEnabled());
}

TEST_F(TwoDaHistoryTest, ANewTabShowsItsOwnEmptyHistory)
{
    open({putTable("a.2da")});
    run(0); // Append row in a
    ASSERT_TRUE(form->UndoAction->isEnabled());
    form->ToolButton1Click();
    EXPECT_EQ(form->TabControl1->currentIndex(), 1);
    EXPECT_FALSE(form->UndoAction->isEnabled());
}

TEST_F(TwoDaHistoryTest, ABlockCopiedIsPastedElsewhereAsOneStep)
{
    open({putTable("t.2da", 4)});
    ASSERT_TRUE(grid()->setCurrentCell(1, 1));
    grid()->setFocus();
    // Shift with the arrow keys widens the selection from (1,1) to columns 1 and 2 of rows 1 and
    // 2.
    QTest::keyClick(grid(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(grid(), Qt::Key_Down, Qt::ShiftModifier);
    press(QKeySequence(Qt::CTRL | Qt::Key_C));
    // The copied text has cells separated by tabs and each row ended by a line feed.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "name0\t0\nname1\t10\n");
    const SheetRows before = rowsOf(grid()->sheet());
    ASSERT_TRUE(grid()->setCurrentCell(1, 3));
    // The 2 x 2 block is pasted with its corner on (1,3), covering (1,3) to (2,4), the last data
    // row of the four.
    press(QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_EQ(grid()->sheet().cell(1, 3), "name0");
    EXPECT_EQ(grid()->sheet().cell(2, 4), "10");
    EXPECT_EQ(caption(), "*t.2da");
    EXPECT_EQ(form->UndoAction->text(), "Undo Paste");
    press(kUndo);
    EXPECT_EQ(rowsOf(grid()->sheet()), before);
}

TEST_F(TwoDaHistoryTest, ABlockThatDoesNotFitIsRefusedAndChangesNothing)
{
    // With 2 data rows and columns 1 and 2, the current cell (2,2) is the last one, so there is
    // room for just 1 x 1 cells.
    open({putTable("t.2da", 2)});
    const SheetRows before = rowsOf(grid()->sheet());
    ASSERT_TRUE(grid()->setCurrentCell(2, 2));
    QGuiApplication::clipboard()->setText("a\tb\nc\td\n");
    dialogs.answerMessage(mbOK);
    press(QKeySequence(Qt::CTRL | Qt::Key_V));
    expectLastBox("Ошибка",
                  "The block of 2 x 2 cells does not fit here: from the current cell there is room for 1 x 1 cells. "
                  "Nothing was pasted.",
                  mbOK, MsgIcon::Error);
    // A single character fits in the room left, but it is refused all the same, and the message
    // names the character.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("中"));
    dialogs.answerMessage(mbOK);
    press(QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_TRUE(dialogs.messages().last().text.contains(QString::fromUtf8("中")));
    // Neither refused paste touched the sheet, marked the tab or made an undo step.
    EXPECT_EQ(rowsOf(grid()->sheet()), before);
    EXPECT_EQ(caption(), "t.2da");
    EXPECT_FALSE(form->UndoAction->isEnabled());
}
