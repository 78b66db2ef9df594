// Undo, redo and copy in the talk table editor.

#include "TlkWindowFixture.h"

#include "Appendtlkunit.h"
#include "StringGrid.h"
#include "TLMDSpinEdit.h"
#include "Tlkeditrecunit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

const std::vector<TlkRecord> kTwo = {
    {"one", "vo_one", "1.5"},
    {"two\tlines\nhere", "", ""},
};

class TlkHistoryTest : public TlkWindowTest {
protected:
    QList<QStringList> rows()
    {
        QList<QStringList> all;
        for (int r = 1; r < rowCount(); ++r) all << row(r);
        return all;
    }
    // Saved to its file, so that the table is unmodified.
    void saved()
    {
        form->tbSaveClick();
        ASSERT_FALSE(form->Modified());
    }
    // The keys reach the grid once its window is active again after the
    // dialogs.
    void focusGrid()
    {
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        form->StringGrid1->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), form->StringGrid1);
    }
};

} // namespace

TEST_F(TlkHistoryTest, EachCommandIsTakenBackAndMadeAgain)
{
    open(putTable("two.tlk", kTwo));
    const auto opened = rows();
    EXPECT_FALSE(form->UndoAction->isEnabled());

    // Edit Row, Add Row, Clear Row and Append, then all taken back.
    ASSERT_TRUE(form->StringGrid1->setCurrentCell(0, 1));
    whenModal<TTERForm>([](TTERForm& d) {
        d.Memo1->setPlainText("edited");
        d.Edit2->setText("");
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    form->tbEditRowClick();
    const auto edited = rows();
    EXPECT_EQ(form->UndoAction->text(), "Undo Edit row");
    addRow(5, "added");
    const auto added = rows();
    modify(); // Clear Row on the current row
    const auto cleared = rows();
    dialogs.answerOpen({putTable("more.tlk", {{"m", "", ""}})});
    whenModal<TAppendTlkForm>([](TAppendTlkForm& d) {
        d.LMDSpinEdit1->setValue(8);
        QTest::mouseClick(d.Button1, Qt::LeftButton);
    });
    form->tbAppendFileClick();
    ASSERT_EQ(rowCount(), 10);
    const auto appended = rows();
    EXPECT_EQ(form->UndoAction->text(), "Undo Append");

    const QList<QList<QStringList>> states = {opened, edited, added, cleared, appended};
    focusGrid();
    for (int k = 4; k > 0; --k) {
        saved();
        QTest::keyClick(form->StringGrid1, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(rows(), states[k - 1]) << "undo to " << k - 1;
        EXPECT_TRUE(form->Modified()); // undo is a change like any other
    }
    // The stored duration of entry 0 is back as it was read.
    EXPECT_EQ(row(1), QStringList({"0", "one", "vo_one", "1.5"}));
    EXPECT_EQ(form->RedoAction->text(), "Redo Edit row");
    EXPECT_EQ(form->StringGrid1->row(), 1); // where the change happened
    for (int k = 1; k <= 4; ++k) {
        QTest::keyClick(form->StringGrid1, k % 2 ? Qt::Key_Y : Qt::Key_Z,
                        k % 2 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(rows(), states[k]) << "redo to " << k;
    }
    EXPECT_FALSE(form->RedoAction->isEnabled());
}

TEST_F(TlkHistoryTest, NewAndOpenStartAFreshHistory)
{
    addRow(0, "x");
    EXPECT_TRUE(form->UndoAction->isEnabled());
    dialogs.answerMessage(mbNo); // drop the changes
    form->tbNewFileClick();
    EXPECT_FALSE(form->UndoAction->isEnabled());
    form->undo();
    EXPECT_EQ(rowCount(), 2);
}

TEST_F(TlkHistoryTest, CopyPutsTheSelectedRowsAsTabSeparatedLines)
{
    open(putTable("two.tlk", kTwo));
    ASSERT_TRUE(form->StringGrid1->setCurrentCell(0, 1));
    focusGrid();
    QTest::keyClick(form->StringGrid1, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(form->StringGrid1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0\tone\tvo_one\t1.5\n1\t\"two\tlines\nhere\"\t\t\n");
}
