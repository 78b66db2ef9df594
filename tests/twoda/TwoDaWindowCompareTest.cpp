// Comparing a 2DA tab with a file: the differences shown on the grid, F8
// and Shift+F8 stepping through them, and the comparison ending with the
// first edit or from the menu.

#include "TwoDaWindowFixture.h"

#include "Mainunit.h"
#include "SheetCompareView.h"

#include <QAction>
#include <QStatusBar>
#include <QTest>

namespace {

const std::string kOld = "2DA V2.0\r\n\r\n   Name  Cost\r\n0  fire  10\r\n1  ice   12\r\n2  wind  8\r\n";
// ice's cost changed, wind deleted, mud appended.
const std::string kNew = "2DA V2.0\r\n\r\n   Name  Cost\r\n0  fire  10\r\n1  ice   14\r\n2  mud   3\r\n";

} // namespace

class TwoDaCompareTest : public TwoDaWindowTest {
protected:
    void compareWith(const QString& path)
    {
        dialogs.answerOpen({path});
        compareAction()->trigger();
    }
    QAction* compareAction()
    {
        // The grid's menu holds the action; it is ticked while a comparison shows.
        const QList<QAction*> actions = form->findChildren<QAction*>();
        for (QAction* a : actions)
            if (a->text() == "Compare with file…") return a;
        return nullptr;
    }
    QString status() const { return frame->StatusBar1->currentMessage(); }
    QPoint current() { return {grid()->col(), grid()->row()}; }
};

TEST_F(TwoDaCompareTest, ShowsTheDifferencesAndStepsThroughThem)
{
    open({putFile("new.2da", kNew)});
    const QString old = putFile("old.2da", kOld);
    ASSERT_NE(compareAction(), nullptr);
    compareWith(old);
    const SheetCompareView* view = grid()->comparison();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(status(), "Compared with old.2da: 3 differences. F8 goes to the next, Shift+F8 to the previous.");
    EXPECT_EQ(view->toolTip(2, 1), QString());
    EXPECT_EQ(view->toolTip(2, 2), "In old.2da: 12\nOnly in old.2da, below this row:\n2  wind  8");
    EXPECT_TRUE(view->background(2, 2).isValid());
    EXPECT_FALSE(view->background(1, 2).isValid());
    EXPECT_EQ(view->toolTip(1, 3), "Not in old.2da: an inserted row");
    // wind stood below ice: a line there, its cells in the tool tip.
    EXPECT_TRUE(view->lineBelow(2).isValid());
    EXPECT_EQ(view->toolTip(1, 2), "Only in old.2da, below this row:\n2  wind  8");

    // The changed cell, the line's run (the row below it, mud) and mud
    // itself as inserted are one stop, then round to the first again.
    ASSERT_TRUE(grid()->setCurrentCell(1, 1));
    QTest::keyClick(grid(), Qt::Key_F8);
    EXPECT_EQ(current(), QPoint(2, 2));
    QTest::keyClick(grid(), Qt::Key_F8);
    EXPECT_EQ(current(), QPoint(1, 3));
    QTest::keyClick(grid(), Qt::Key_F8);
    EXPECT_EQ(current(), QPoint(2, 2));
    EXPECT_EQ(status(), "The last difference was passed: on from the first.");
    QTest::keyClick(grid(), Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(current(), QPoint(1, 3));
}

TEST_F(TwoDaCompareTest, TheFirstEditOrTheMenuEndsTheComparison)
{
    open({putFile("new.2da", kNew)});
    const QString old = putFile("old.2da", kOld);
    compareWith(old);
    ASSERT_NE(grid()->comparison(), nullptr);
    ASSERT_TRUE(grid()->setCurrentCell(1, 1));
    typeIntoCurrentCell("frost");
    EXPECT_EQ(grid()->comparison(), nullptr);
    EXPECT_EQ(status(), "The comparison with old.2da ended with the first edit.");
    QTest::keyClick(grid(), Qt::Key_F8);
    EXPECT_EQ(current(), QPoint(1, 1)) << "nothing to step to";

    compareWith(old);
    ASSERT_NE(grid()->comparison(), nullptr);
    compareAction()->trigger(); // the ticked item drops it
    EXPECT_EQ(grid()->comparison(), nullptr);
    EXPECT_EQ(status(), "The comparison with old.2da is dropped.");
    EXPECT_EQ(grid()->sheet().cell(1, 1), "frost") << "the sheet is as it was edited";
}

TEST_F(TwoDaCompareTest, AFileThatCannotBeReadWholeIsNotCompared)
{
    open({putFile("new.2da", kNew)});
    const QString broken = putFile("broken.2da", "2DA V2.0\r\n\r\n   Name  Cost\r\n0  fire  10  extra\r\n");
    dialogs.answerMessage(mbOK);
    compareWith(broken);
    EXPECT_EQ(grid()->comparison(), nullptr);
    expectLastBox("Ошибка",
                  "\"broken.2da\" cannot be compared: line 4 is left out: it has more cells than the header line has "
                  "columns. A comparison never works on part of a file.",
                  mbOK, MsgIcon::Error);
}
