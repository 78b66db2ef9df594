// The 2DA editor's command strip: the commands through "Do it!", their
// questions, and freezing the header row and left columns.

#include "TwoDaWindowFixture.h"

#include "SheetRows.h"
#include "TLMDSpinEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace {

// The start of the error box text shown when freezing the header fails; the sheet's own message is
// appended to it, as in AHeaderWithNothingBelowCannotBeFrozen.
const QString kFixateFailed = "Ошибка фиксирования заголовка в таблице. Возможно, кроме заголовка, в файле больше нет "
                              "данных.Фиксирование отменено. Сообщение системы:\n";

// Collects one column from top to bottom; Sheet::cell takes the column first, then the row.
std::vector<std::string> column(const Sheet& sheet, int col)
{
    std::vector<std::string> cells;
    for (int r = 0; r < sheet.rowCount(); ++r) cells.emplace_back(sheet.cell(col, r));
    return cells;
}

// Collects one row from left to right, with the same column-then-row order of arguments.
std::vector<std::string> row(const Sheet& sheet, int r)
{
    std::vector<std::string> cells;
    for (int c = 0; c < sheet.colCount(); ++c) cells.emplace_back(sheet.cell(c, r));
    return cells;
}

class TwoDaCommandTest : public TwoDaWindowTest {
protected:
    // Runs the command of this index at the current cell as the user does.
    void run(int index)
    {
        // Choosing the entry and then clicking the button is the user's path; the command acts on
        // the grid's current cell.
        form->ComboBox1->setCurrentIndex(index);
        form->SpeedButton2->click();
    }
    // The caption gains a leading "*" once the sheet is marked changed, which is how these tests
    // see the mark.
    QString caption() { return form->TabControl1->tabText(form->TabControl1->currentIndex()); }
};

} // namespace

TEST_F(TwoDaCommandTest, TheStripOffersTheSevenCommandsWithoutTakingTheFocus)
{
    ASSERT_EQ(form->ComboBox1->count(), 7);
    EXPECT_EQ(form->ComboBox1->itemText(0), "Append row");
    EXPECT_EQ(form->ComboBox1->itemText(6), "Delete column (dangerous)");
    EXPECT_EQ(form->ComboBox1->currentIndex(), 0);
    EXPECT_FALSE(form->ComboBox1->isEditable());
    EXPECT_EQ(form->SpeedButton2->text(), "Do it!");
    // The button takes no focus, so clicking it leaves the grid focused on its current cell.
    EXPECT_EQ(form->SpeedButton2->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(form->chkFixateHeader->text(), "Fixate Header");
    EXPECT_EQ(form->seFixateColumns->maxValue(), 100);
    // The spin edit's upper bound is 100, and its text cannot be edited by hand.
    EXPECT_FALSE(form->seFixateColumns->editorEnabled());
}

TEST_F(TwoDaCommandTest, EachCommandChangesTheSheetAtTheCurrentCellAndMarksTheTab)
{
    struct Case {
        int index;
        std::function<void(const Sheet&)> check;
    };
    // Expected states after each command at column 1, row 2: 0 appends row 3, labelled "2"; 1 adds
    // column 3, filled with "****"; 2 blanks one cell; 3 blanks the row but keeps its label "1"; 4
    // blanks the column below "Label"; 5 deletes the row, leaving 2; 6 deletes column 1, so
    // "Value" moves into it.
    const std::vector<Case> cases = {
        {0, [](const Sheet& s) { EXPECT_EQ(row(s, 3), (std::vector<std::string>{"2", "****", "****"})); }},
        {1, [](const Sheet& s) { EXPECT_EQ(column(s, 3), (std::vector<std::string>{"****", "****", "****"})); }},
        {2, [](const Sheet& s) { EXPECT_EQ(s.cell(1, 2), "****"); }},
        {3, [](const Sheet& s) { EXPECT_EQ(row(s, 2), (std::vector<std::string>{"1", "****", "****"})); }},
        {4, [](const Sheet& s) { EXPECT_EQ(column(s, 1), (std::vector<std::string>{"Label", "****", "****"})); }},
        {5, [](const Sheet& s) { EXPECT_EQ(s.rowCount(), 2); }},
        {6, [](const Sheet& s) { EXPECT_EQ(column(s, 1), (std::vector<std::string>{"Value", "0", "10"})); }},
    };
    for (const Case& c : cases) {
        // Each command gets a fresh copy of the table, so no case sees another's change.
        open({putTable("t.2da")});
        ASSERT_TRUE(grid()->setCurrentCell(1, 2));
        run(c.index);
        c.check(grid()->sheet());
        EXPECT_EQ(caption(), "*t.2da") << c.index;
        // Closing the tab and clearing the recorded dialogs leaves the next case a clean start.
        form->SpeedButton1Click();
        dialogs.clear();
    }
}

TEST_F(TwoDaCommandTest, DeletingTheHeaderRowOrTheLabelColumnAsksFirst)
{
    struct Case {
        int index;
        QString question;
    };
    for (const Case& c : {Case{5, "Вы хотите удалить строку с заголовками. Продолжить?"},
                          Case{6, "Вы хотите удалить колонку с идентификаторами. Продолжить?"}}) {
        open({putTable("t.2da")});
        // Unfreezing the header lets cell (0,0) be current, and there both commands ask first.
        grid()->sheet().setFixedRows(0);
        ASSERT_TRUE(grid()->setCurrentCell(0, 0));
        const SheetRows before = rowsOf(grid()->sheet());
        // With No, the sheet and the caption must stay as they were; the same command is then run
        // again with Yes.
        dialogs.answerMessage(mbNo);
        run(c.index);
        expectLastBox("Вопрос", c.question, mbYes | mbNo, MsgIcon::Question);
        EXPECT_EQ(rowsOf(grid()->sheet()), before);
        EXPECT_EQ(caption(), "t.2da");
        dialogs.answerMessage(mbYes);
        run(c.index);
        EXPECT_NE(rowsOf(grid()->sheet()), before);
        EXPECT_EQ(caption(), "*t.2da");
        dialogs.answerMessage(mbNo); // the close question
        form->SpeedButton1Click();
    }
    // With the header frozen, row 0 cannot be current: no question.
    open({putTable("t.2da")});
    // The header is frozen on open, so command 5 deletes a data row without asking: 3 rows become
    // 2.
    run(5);
    EXPECT_EQ(grid()->sheet().rowCount(), 2);
}

TEST_F(TwoDaCommandTest, ACommandThatChangesNoCellStillMarksTheTab)
{
    form->ToolButton1Click();
    run(3); // Blank entire row on a sheet of one column
    EXPECT_EQ(grid()->sheet().cell(0, 0), "");
    // The tab is marked even though the only cell stays empty.
    EXPECT_EQ(caption(), "*new.2da");
}

TEST_F(TwoDaCommandTest, FixateHeaderFreezesAndUnfreezesWithAnyButton)
{
    open({putTable("t.2da", 5)});
    grid()->sheet().setFixedCols(1);
    // One frozen column keeps the current cell in column 1; unfreezing the header lets row 0 hold
    // it.
    QTest::mouseClick(form->chkFixateHeader, Qt::LeftButton);
    EXPECT_FALSE(form->chkFixateHeader->isChecked());
    EXPECT_EQ(grid()->sheet().fixedRows(), 0);
    EXPECT_EQ(std::pair(grid()->col(), grid()->row()), std::pair(1, 0));
    // The right button toggles too; freezing again moves the current cell off row 0, down to row
    // 1.
    QTest::mouseClick(form->chkFixateHeader, Qt::RightButton);
    EXPECT_TRUE(form->chkFixateHeader->isChecked());
    EXPECT_EQ(grid()->sheet().fixedRows(), 1);
    EXPECT_EQ(std::pair(grid()->col(), grid()->row()), std::pair(1, 1));
    EXPECT_EQ(caption(), "t.2da"); // freezing marks nothing
    // After the click, focus goes back to the grid.
    EXPECT_TRUE(grid()->hasFocus());
    // Space on the focused box does what a press does.
    form->chkFixateHeader->setFocus();
    QTest::keyClick(form->chkFixateHeader, Qt::Key_Space);
    EXPECT_FALSE(form->chkFixateHeader->isChecked());
    EXPECT_EQ(grid()->sheet().fixedRows(), 0);
}

TEST_F(TwoDaCommandTest, AHeaderWithNothingBelowCannotBeFrozen)
{
    form->ToolButton1Click();
    dialogs.answerMessage(mbOK);
    // A new sheet has a single row, so freezing it would leave no row below; the freeze is
    // refused, and the tick is cleared.
    QTest::mouseClick(form->chkFixateHeader, Qt::LeftButton);
    expectLastBox("Ошибка", kFixateFailed + "Fixed row count must be less than row count", mbOK, MsgIcon::Error);
    EXPECT_FALSE(form->chkFixateHeader->isChecked());
    EXPECT_EQ(grid()->sheet().fixedRows(), 0);
}

TEST_F(TwoDaCommandTest, TheSpinEditFreezesLeftColumnsAndStepsBackWhenTheSheetIsTooNarrow)
{
    std::string text = "2DA V2.0\n\nA B C D\n0 1 2 3 4\n";
    open({putFile("five.2da", text)});
    // Five columns, the label column plus A to D, so one to four of them can be frozen.
    for (int k = 1; k <= 4; ++k) {
        form->seFixateColumns->stepBy(1);
        EXPECT_EQ(grid()->sheet().fixedCols(), k);
    }
    // A fifth would freeze every column, so the spin edit steps back to 4 without a message.
    form->seFixateColumns->stepBy(1);
    EXPECT_EQ(form->seFixateColumns->value(), 4);
    EXPECT_EQ(grid()->sheet().fixedCols(), 4);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Page Up from 95 gives 100, never more.
    form->ToolButton1Click();
    // The new sheet has one column, so the freeze is refused and the value returns to 0.
    form->seFixateColumns->setValue(95);
    EXPECT_EQ(form->seFixateColumns->value(), 0); // the single column steps it back
    // Each tab keeps its own freeze settings; switching tabs loads them into the spin edit and the
    // tick box.
    form->TabControl1->setCurrentIndex(0);
    EXPECT_EQ(form->seFixateColumns->value(), 4);
    EXPECT_TRUE(form->chkFixateHeader->isChecked());
    form->TabControl1->setCurrentIndex(1);
    EXPECT_EQ(form->seFixateColumns->value(), 0);
    EXPECT_FALSE(form->chkFixateHeader->isChecked());
}

TEST_F(TwoDaCommandTest, PageUpFrom95GivesTheLastHundred)
{
    std::string header, data = "0";
    // The label column plus 110 named ones give 111 columns, so freezing 100 still leaves columns
    // free.
    for (int c = 1; c <= 110; ++c) {
        header += " C" + std::to_string(c);
        data += " " + std::to_string(c);
    }
    open({putFile("wide.2da", "2DA V2.0\n\n" + header + "\n" + data + "\n")});
    form->seFixateColumns->setValue(95);
    EXPECT_EQ(grid()->sheet().fixedCols(), 95);
    form->seFixateColumns->setFocus();
    QTest::keyClick(form->seFixateColumns, Qt::Key_PageUp);
    EXPECT_EQ(form->seFixateColumns->value(), 100);
    EXPECT_EQ(grid()->sheet().fixedCols(), 100);
    // The spin edit's maximum of 100 stops a second Page Up.
    QTest::keyClick(form->seFixateColumns, Qt::Key_PageUp);
    EXPECT_EQ(form->seFixateColumns->value(), 100);
}

TEST_F(TwoDaCommandTest, DeletingTheLastDataRowUnfreezesTheHeaderButLeavesTheTick)
{
    // One data row below the header, which opens frozen with the tick set.
    open({putTable("t.2da", 1)});
    EXPECT_TRUE(form->chkFixateHeader->isChecked());
    run(5);
    EXPECT_EQ(grid()->sheet().rowCount(), 1);
    // With only the header row left, it is unfrozen, since frozen rows must be fewer than all
    // rows, but the tick stays.
    EXPECT_EQ(grid()->sheet().fixedRows(), 0);
    EXPECT_TRUE(form->chkFixateHeader->isChecked());
    // Pressing it only clears the tick.
    QTest::mouseClick(form->chkFixateHeader, Qt::LeftButton);
    EXPECT_FALSE(form->chkFixateHeader->isChecked());
    // Clearing the tick needs no freeze, so no error box appears.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
