// What the 2DA editor does so that no edit is lost and no file comes out
// corrupted: texts no cell may hold, long cells, files read only in part,
// and closes that are stopped.

#include "TwoDaWindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "TLMDSpinEdit.h"

namespace {

const QString kError = "Ошибка";
const QString kQuestion = "Вопрос";
const QString kLineBreak = "holds a line break, which a 2DA cell cannot hold.";

std::string twoRows() { return "2DA V2.0\r\n\r\n   A   B\r\n0  a0  b0\r\n1  a1  b1\r\n"; }

} // namespace

// A block from a spreadsheet whose cell holds a line break would cut its row
// in two in the file: it is refused whole, naming the cell, and nothing
// changes.
TEST_F(TwoDaWindowTest, APastedBlockWithALineBreakIsRefusedWhole)
{
    const QString path = putFile("t.2da", twoRows());
    open({path});
    ASSERT_TRUE(grid()->setCurrentCell(1, 1));
    QGuiApplication::clipboard()->setText("x\t\"line1\nline2\"\n");
    dialogs.answerMessage(mbOK);
    form->pasteBlock();
    expectLastBox(kError, "The text for the cell in column 2, row 1 " + kLineBreak, mbOK, MsgIcon::Error);
    EXPECT_EQ(grid()->sheet().cell(1, 1), "a0");
    EXPECT_EQ(grid()->sheet().cell(2, 1), "b0");
    EXPECT_EQ(captions(), QStringList{"t.2da"});
    EXPECT_FALSE(form->UndoAction->isEnabled());
}

// Pasted into the in-place editor, the same text is refused as it is typed:
// the cell keeps its text.
TEST_F(TwoDaWindowTest, ALineBreakPastedIntoTheCellEditorIsRefused)
{
    const QString path = putFile("t.2da", twoRows());
    open({path});
    ASSERT_TRUE(grid()->setCurrentCell(2, 2));
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_F2);
    ASSERT_TRUE(grid()->isEditing());
    QGuiApplication::clipboard()->setText("p\nq");
    dialogs.answerMessage(mbOK);
    QTest::keyClick(grid()->editor(), Qt::Key_V, Qt::ControlModifier);
    expectLastBox(kError, "The text for the cell in column 2, row 2 " + kLineBreak, mbOK, MsgIcon::Error);
    EXPECT_EQ(grid()->editor()->text(), "b1");
    QTest::keyClick(grid()->editor(), Qt::Key_Return);
    EXPECT_EQ(grid()->sheet().cell(2, 2), "b1");
    form->ToolButton3Click();
    EXPECT_EQ(fileBytes(path), "2DA V2.0\r\n\r\n    A    B    \r\n0   a0   b0   \r\n1   a1   b1   \r\n");
}

// The cell editor holds a cell of any length: opening and closing it never
// cuts the cell short, and typing at its end works.
TEST_F(TwoDaWindowTest, TheCellEditorKeepsACellOfAMillionCharacters)
{
    const std::string longText(1048576, 'w');
    const QString path = putFile("t.2da", "2DA V2.0\r\n\r\n   A\r\n0  " + longText + "\r\n");
    open({path});
    ASSERT_TRUE(grid()->setCurrentCell(1, 1));
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_F2);
    QTest::keyClick(grid()->editor(), Qt::Key_End);
    QTest::keyClick(grid()->editor(), Qt::Key_Backspace);
    QTest::keyClick(grid()->editor(), Qt::Key_Return);
    EXPECT_EQ(grid()->sheet().cell(1, 1).size(), 1048575u);
    QTest::keyClick(grid(), Qt::Key_F2);
    QTest::keyClick(grid()->editor(), Qt::Key_End);
    QTest::keyClicks(grid()->editor(), "xy");
    QTest::keyClick(grid()->editor(), Qt::Key_Return);
    EXPECT_EQ(grid()->sheet().cell(1, 1), std::string(1048575, 'w') + "xy");
}

// A NUL byte ends the file's text; what follows it is reported as a line
// left out is, and the first save over the file asks before it drops it.
TEST_F(TwoDaWindowTest, TheTextAfterANulByteIsReportedAndASaveOverTheFileAsksFirst)
{
    const std::string bytes = "2DA V2.0\r\n\r\n   A\r\n0  a\r\n1  b" + std::string(1, '\0') + "c\r\n2  d\r\n";
    const QString path = putFile("nul.2da", bytes);
    dialogs.answerMessage(mbOK);
    open({path});
    ASSERT_EQ(dialogs.messages().size(), 1);
    expectLastBox(kError, "The text after byte 28 (line 5) was not read: it follows a NUL byte.", mbOK, MsgIcon::Error);
    EXPECT_EQ(dialogs.messages()[0].details, "Файл: " + path + "\nСтрока: 5");
    EXPECT_EQ(grid()->sheet().rowCount(), 3);

    // No: nothing is written, the tab stays as it was.
    const QString question = "Part of \"nul.2da\" was not read when it was opened (the text after a NUL byte); "
                             "saving will remove it from the file. Save anyway?";
    dialogs.answerMessage(mbNo);
    form->ToolButton3Click();
    expectLastBox(kQuestion, question, mbYes | mbNo, MsgIcon::Question);
    EXPECT_EQ(dialogs.messages().last().defaultButton, mbNo);
    EXPECT_EQ(fileBytes(path), bytes);
    // Yes writes it; the next save asks nothing.
    dialogs.answerMessage(mbYes);
    form->ToolButton3Click();
    EXPECT_EQ(fileBytes(path), "2DA V2.0\r\n\r\n    A   \r\n0   a   \r\n1   b   \r\n");
    const auto boxes = dialogs.messages().size();
    form->ToolButton3Click();
    EXPECT_EQ(dialogs.messages().size(), boxes);
}

// Lines left out ask too, with their count, also when the tab is not marked;
// a Save As elsewhere asks nothing, and the file they stand in keeps them.
TEST_F(TwoDaWindowTest, LinesLeftOutAskBeforeTheirFileIsOverwritten)
{
    const std::string bytes = "2DA V2.0\r\n\r\n   A\r\n0  a\r\n1  b c d\r\n2  e f g\r\n3  h\r\n";
    const QString path = putFile("lines.2da", bytes);
    dialogs.answerMessage(mbOK);
    dialogs.answerMessage(mbOK);
    open({path});
    ASSERT_EQ(dialogs.messages().size(), 2);
    dialogs.answerSave(dataFolder() + "other.2da");
    form->ToolButton4Click();
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(fileBytes(path), bytes);
    dialogs.answerSave(path);
    dialogs.answerMessage(mbNo);
    form->ToolButton4Click();
    expectLastBox(kQuestion,
                  "Part of \"lines.2da\" was not read when it was opened (2 lines); saving will remove it from the "
                  "file. Save anyway?",
                  mbYes | mbNo, MsgIcon::Question);
    EXPECT_EQ(fileBytes(path), bytes);
}

// A close of the window stopped at the question about one tab leaves every
// tab open, the unmodified ones too.
TEST_F(TwoDaWindowTest, AStoppedCloseLeavesEveryTabOpen)
{
    open({putTable("a.2da"), putTable("b.2da"), putTable("c.2da")});
    form->TabControl1->setCurrentIndex(1);
    typeIntoCurrentCell("x");
    form->TabControl1->setCurrentIndex(0);
    dialogs.answerClosed();
    EXPECT_FALSE(closeEditor());
    expectLastBox(kQuestion, "Файл \"b.2da\" был изменен, сохранить изменения?", mbYes | mbNo, MsgIcon::Question);
    EXPECT_EQ(captions(), (QStringList{"a.2da", "*b.2da", "c.2da"}));
    EXPECT_EQ(form->TabControl1->currentIndex(), 0);
    // The questions come in the order of closing tab after tab.
    for (int i : {0, 2}) {
        form->TabControl1->setCurrentIndex(i);
        typeIntoCurrentCell("y");
    }
    form->TabControl1->setCurrentIndex(1);
    dialogs.answerMessage(mbNo);
    dialogs.answerMessage(mbNo);
    dialogs.answerMessage(mbNo);
    EXPECT_TRUE(closeEditor());
    const auto& m = dialogs.messages();
    ASSERT_GE(m.size(), 3);
    EXPECT_TRUE(m[m.size() - 3].text.contains("b.2da"));
    EXPECT_TRUE(m[m.size() - 2].text.contains("c.2da"));
    EXPECT_TRUE(m[m.size() - 1].text.contains("a.2da"));
}

// At its narrowest the window still shows every control of the command strip.
TEST_F(TwoDaWindowTest, EveryControlOfTheStripStaysReachableAtTheNarrowestWidth)
{
    form->ToolButton1Click();
    QWidget* sub = form->parentWidget();
    sub->resize(sub->minimumSize());
    QTest::qWait(10);
    EXPECT_GE(form->minimumWidth(), 600);
    for (QWidget* control : {static_cast<QWidget*>(form->ComboBox1), static_cast<QWidget*>(form->SpeedButton2),
                             static_cast<QWidget*>(form->chkFixateHeader), static_cast<QWidget*>(form->seFixateColumns),
                             static_cast<QWidget*>(form->Label2)}) {
        EXPECT_TRUE(control->isVisible()) << control->metaObject()->className();
        EXPECT_LE(control->mapTo(form, QPoint(control->width(), 0)).x(), form->width())
            << control->metaObject()->className();
    }
}
