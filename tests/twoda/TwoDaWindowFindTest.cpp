// The 2DA editor's find bar: its keys, the steps with their count and
// wrap-around, the scopes, the marks, Replace and Replace All.

#include "TwoDaWindowFixture.h"

#include "SheetFindBar.h"
#include "SheetRows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace {

// Matches of "fire" in reading order: (2,0) in the frozen header row,
// (1,1), (2,2), (1,3).
const std::string kSpells = "2DA V2.0\r\n\r\n   Name Fire\r\n0 fireball 10\r\n1 ice FIRE\r\n2 firewall 5\r\n";
// Holds no "fire" at all, so in the all-tabs test it is a tab with nothing to count between the 4
// matches of kSpells and the 2 of kCamp.
const std::string kNoFire = "2DA V2.0\r\n\r\n   Name Cost\r\n0 ice 10\r\n";
// Matches: (1,1), (1,2).
const std::string kCamp = "2DA V2.0\r\n\r\n   Name Cost\r\n0 campfire 1\r\n1 FIRE 2\r\n";

// Each key is sent by press() to whichever widget has focus, so the same key can step (in the find
// text) or open the bar (from the grid).
const QKeySequence kFind(Qt::CTRL | Qt::Key_F);
const QKeySequence kReplace(Qt::CTRL | Qt::Key_H);
const QKeySequence kF3(Qt::Key_F3);
const QKeySequence kShiftF3(Qt::SHIFT | Qt::Key_F3);
const QKeySequence kEnter(Qt::Key_Return);
const QKeySequence kShiftEnter(Qt::SHIFT | Qt::Key_Return);
const QKeySequence kEscape(Qt::Key_Escape);
const QKeySequence kUndo(Qt::CTRL | Qt::Key_Z);

// Helpers for driving the find bar of the editor's current tab, with cells named as (column, row).
class TwoDaFindTest : public TwoDaWindowTest {
protected:
    // Takes the first SheetFindBar under the form, so the tests rely on there being one bar shared
    // by all tabs.
    SheetFindBar* bar() { return form->findChild<SheetFindBar*>(); }
    void press(const QKeySequence& key) { QTest::keySequence(QApplication::focusWidget(), key); }
    // Ctrl+F (or Ctrl+H) from the grid, the text typed into the bar.
    void find(const QString& text, const QKeySequence& key = kFind)
    {
        // The shortcut is sent from the grid so that it reaches the editor's own shortcut rather
        // than a control already in the bar.
        grid()->setFocus();
        press(key);
        ASSERT_TRUE(bar()->isVisible());
        QTest::keyClicks(bar()->FindEdit, text);
    }
    // The combo's item index is cast straight from FindScope, which relies on the items being
    // listed in the enum's order.
    void chooseScope(FindScope scope) { bar()->Scope->setCurrentIndex(int(scope)); }
    QString status() { return bar()->Status->text(); }
    // x is the column and y the row, so QPoint(1, 3) means column 1 of row 3.
    QPoint current() { return {grid()->col(), grid()->row()}; }
    QString caption(int tab) { return form->TabControl1->tabText(tab); }
    QColor colourAt(int col, int row)
    {
        // Pending repaints are run first, so the grab shows the marks as they stand after the last
        // key.
        QCoreApplication::processEvents();
        const QImage image = grid()->viewport()->grab().toImage();
        const QRect r = grid()->cellRect(col, row);
        // Samples one pixel 3 pixels in from the cell's right edge at mid-height, so the colour
        // compared is the cell's own background, not its border.
        return image.pixelColor(r.right() - 3, r.center().y());
    }
};

} // namespace

TEST_F(TwoDaFindTest, TheKeysStepThroughTheMatchesCountingAndWrapping)
{
    open({putFile("spells.2da", kSpells)});
    // The grid starts on the first data row, column 0, below the frozen header row 0.
    ASSERT_EQ(current(), QPoint(0, 1));
    find("fire");
    EXPECT_FALSE(bar()->ReplaceRow->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), bar()->FindEdit);
    // Enter steps forward from (0,1); the next match in reading order is (1,1), numbered 2 because
    // the header's (2,0) counts as match 1.
    press(kEnter);
    EXPECT_EQ(current(), QPoint(1, 1));
    EXPECT_EQ(status(), "match 2 of 4");
    press(kF3);
    EXPECT_EQ(current(), QPoint(2, 2));
    press(kEnter);
    EXPECT_EQ(current(), QPoint(1, 3));
    EXPECT_EQ(status(), "match 4 of 4");
    // The header's match is shown, but the frozen cell never becomes current.
    press(kEnter);
    // Going past match 4 wraps to (2,0), which is counted and shown, while the grid stays on
    // (1,3).
    EXPECT_EQ(status(), "match 1 of 4 (went on from the start)");
    EXPECT_EQ(current(), QPoint(1, 3));
    // Shift+Enter steps back from match 1 and wraps to match 4, which is the cell already current.
    press(kShiftEnter);
    EXPECT_EQ(status(), "match 4 of 4 (went on from the end)");
    EXPECT_EQ(current(), QPoint(1, 3));
    press(kShiftF3);
    EXPECT_EQ(current(), QPoint(2, 2));
    EXPECT_EQ(status(), "match 3 of 4");
    EXPECT_EQ(QApplication::focusWidget(), bar()->FindEdit); // Enter again goes on
    press(kEscape);
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid());
    // F3 from the grid opens the bar again and goes on.
    press(kF3);
    EXPECT_TRUE(bar()->isVisible());
    // The step goes on from match 3, (2,2), where the grid stood when the bar closed, to match 4.
    EXPECT_EQ(current(), QPoint(1, 3));
    EXPECT_FALSE(dialogs.unexpected());
}

TEST_F(TwoDaFindTest, TheMatchesInViewAreMarkedWhileTheBarIsOpen)
{
    open({putFile("spells.2da", kSpells)});
    // Colours are taken before the bar opens, as the unmarked reference for a data cell and a
    // header cell.
    const QColor plain = colourAt(1, 3);
    const QColor header = colourAt(2, 0);
    find("fire");
    press(kEnter);
    press(kEnter); // (2,2) current
    const QColor match = colourAt(1, 3);
    EXPECT_NE(match, plain);
    EXPECT_EQ(colourAt(2, 0), match); // the frozen header cell too
    EXPECT_EQ(colourAt(1, 2), plain); // "ice"
    // The current match has a third look, different from both an unmarked cell and a marked one.
    EXPECT_NE(colourAt(2, 2), grid()->cellColor());
    EXPECT_NE(colourAt(2, 2), match);
    press(kEscape);
    EXPECT_EQ(colourAt(1, 3), plain);
    EXPECT_EQ(colourAt(2, 0), header);
}

TEST_F(TwoDaFindTest, AMatchInTheHeaderRowIsReplacedWithoutBecomingCurrent)
{
    open({putFile("spells.2da", kSpells)});
    // Ctrl+H opens the same bar as Ctrl+F, with the replace row shown as well.
    find("fire", kReplace);
    EXPECT_TRUE(bar()->ReplaceRow->isVisible());
    bar()->ReplaceEdit->setText("Smoke");
    // From (0,1) the previous match is the header's (2,0); it becomes the shown match while the
    // current cell stays put.
    press(kShiftF3);
    EXPECT_EQ(status(), "match 1 of 4");
    EXPECT_EQ(current(), QPoint(0, 1));
    // Replace writes over the shown match, "Fire" to "Smoke" (the search ignores case), then steps
    // to the next match, now numbered 1 of 3 because (2,0) no longer matches.
    QTest::mouseClick(bar()->ReplaceButton, Qt::LeftButton);
    EXPECT_EQ(grid()->sheet().cell(2, 0), "Smoke");
    EXPECT_EQ(current(), QPoint(1, 1));
    EXPECT_EQ(status(), "match 1 of 3");
    EXPECT_EQ(caption(0), "*spells.2da");
    EXPECT_EQ(form->UndoAction->text(), "Undo Replace");
    // Only the matched part of the cell is replaced: "fireball" becomes "Smokeball", and 2 matches
    // are left.
    QTest::mouseClick(bar()->ReplaceButton, Qt::LeftButton);
    EXPECT_EQ(grid()->sheet().cell(1, 1), "Smokeball");
    EXPECT_EQ(current(), QPoint(2, 2));
    EXPECT_EQ(status(), "match 1 of 2");
    grid()->setFocus();
    // Two undos are needed because each Replace is its own step in the tab's history.
    press(kUndo);
    press(kUndo);
    EXPECT_EQ(grid()->sheet().cell(2, 0), "Fire");
    EXPECT_EQ(grid()->sheet().cell(1, 1), "fireball");
}

TEST_F(TwoDaFindTest, TheColumnAndTheBlockAreTheOnesOfTheStart)
{
    // Column 2 holds matches (2,0) and (2,2); the scope is fixed by the cell the search starts
    // from, (2,1).
    open({putFile("spells.2da", kSpells)});
    ASSERT_TRUE(grid()->setCurrentCell(2, 1));
    find("fire");
    chooseScope(FindScope::Column);
    press(kEnter);
    // From row 1 the next match down column 2 is (2,2), the second of the two.
    EXPECT_EQ(current(), QPoint(2, 2));
    EXPECT_EQ(status(), "match 2 of 2");
    press(kEnter);
    EXPECT_EQ(status(), "match 1 of 2 (went on from the start)");

    // The block holds two matches, (1,1) and (2,2); the first step wraps, so it starts from a
    // point past (2,2) in the block.
    ASSERT_TRUE(grid()->selectRange(GridRect{1, 1, 2, 2}));
    chooseScope(FindScope::Block);
    press(kEnter);
    EXPECT_EQ(current(), QPoint(1, 1));
    EXPECT_EQ(status(), "match 1 of 2 (went on from the start)");
    press(kEnter);
    EXPECT_EQ(current(), QPoint(2, 2));
    EXPECT_EQ(status(), "match 2 of 2");
    press(kEnter);
    EXPECT_EQ(current(), QPoint(1, 1));
}

TEST_F(TwoDaFindTest, EveryOpenTabIsSearchedInTabOrder)
{
    // Counting across the tabs in order: a holds matches 1 to 4, b holds none, c holds 5 and 6.
    open({putFile("a.2da", kSpells), putFile("b.2da", kNoFire), putFile("c.2da", kCamp)});
    form->TabControl1->setCurrentIndex(1);
    find("fire");
    chooseScope(FindScope::AllTabs);
    // The search starts in b, which has no match, so the first step passes on to c's first match
    // and switches the tab.
    press(kEnter);
    EXPECT_EQ(form->TabControl1->currentIndex(), 2);
    EXPECT_EQ(current(), QPoint(1, 1));
    EXPECT_EQ(status(), "match 5 of 6");
    EXPECT_EQ(QApplication::focusWidget(), bar()->FindEdit);
    press(kEnter);
    // After c's second match the step wraps to a's first match, the header cell (2,0), in tab 0.
    press(kEnter);
    EXPECT_EQ(form->TabControl1->currentIndex(), 0);
    EXPECT_EQ(status(), "match 1 of 6 (went on from the start)");
    press(kShiftEnter);
    EXPECT_EQ(form->TabControl1->currentIndex(), 2);
    EXPECT_EQ(current(), QPoint(1, 2));
    EXPECT_EQ(status(), "match 6 of 6 (went on from the end)");
    // A tab closed is searched no more.
    form->SpeedButton1Click();
    ASSERT_EQ(captions(), (QStringList{"a.2da", "b.2da"}));
    bar()->FindEdit->setFocus();
    // With c closed only a's 4 matches are left, and the step wraps to the first of them.
    press(kEnter);
    EXPECT_EQ(form->TabControl1->currentIndex(), 0);
    EXPECT_EQ(status(), "match 1 of 4 (went on from the start)");
}

TEST_F(TwoDaFindTest, ReplaceAllIsOneStepOfEachTabItChanges)
{
    open({putFile("a.2da", kSpells), putFile("b.2da", kNoFire), putFile("c.2da", kCamp)});
    const SheetRows before = rowsOf(gridAt(0)->sheet());
    // A single "fire" search replaced with "ice": "firewall" becomes "icewall" and "campfire"
    // becomes "campice".
    find("fire", kReplace);
    chooseScope(FindScope::AllTabs);
    bar()->FindEdit->setFocus();
    // Tab moves from the find text to the replacement text with no other control in between.
    press(QKeySequence(Qt::Key_Tab)); // from the find text straight to the replacement
    ASSERT_EQ(QApplication::focusWidget(), bar()->ReplaceEdit);
    QTest::keyClicks(bar()->ReplaceEdit, "ice");
    QTest::mouseClick(bar()->ReplaceAllButton, Qt::LeftButton);
    // 4 cells in a and 2 in c are changed; b has no match, so it is neither marked nor given a
    // history step.
    EXPECT_EQ(status(), "cells replaced: 6, in tabs: 2");
    EXPECT_EQ(captions(), (QStringList{"*a.2da", "b.2da", "*c.2da"}));
    EXPECT_EQ(gridAt(0)->sheet().cell(1, 3), "icewall");
    EXPECT_EQ(gridAt(2)->sheet().cell(1, 1), "campice");
    for (int tab : {0, 2}) {
        form->TabControl1->setCurrentIndex(tab);
        EXPECT_EQ(form->UndoAction->text(), "Undo Replace All");
        // One undo in each changed tab brings back all of its replaced cells at once and leaves
        // its undo disabled.
        press(kUndo);
        EXPECT_FALSE(form->UndoAction->isEnabled()) << tab;
    }
    EXPECT_EQ(rowsOf(gridAt(0)->sheet()), before);
    EXPECT_EQ(gridAt(2)->sheet().cell(1, 1), "campfire");
    form->TabControl1->setCurrentIndex(1);
    EXPECT_FALSE(form->UndoAction->isEnabled());
}

TEST_F(TwoDaFindTest, AReplacementTheCodePageCannotHoldIsRefusedAndNothingChanges)
{
    open({putFile("spells.2da", kSpells)});
    find("fire", kReplace);
    bar()->ReplaceEdit->setText(QString::fromUtf8("\xE7\x81\xAB")); // 火
    // The answer is queued before the click because the error box is modal.
    dialogs.answerMessage(mbOK);
    QTest::mouseClick(bar()->ReplaceAllButton, Qt::LeftButton);
    // The cell named is the first match in reading order, the header's (2,0), given as column 2,
    // row 0.
    expectLastBox("Ошибка",
                  QString::fromUtf8("The text for the cell in column 2, row 0 holds the character \"\xE7\x81\xAB\" "
                                    "(U+706B), which cp1251 cannot hold."),
                  mbOK, MsgIcon::Error);
    // The whole replacement is refused: the tab stays unmarked, no undo step is made, and (1,1)
    // still holds its text.
    EXPECT_EQ(caption(0), "spells.2da");
    EXPECT_FALSE(form->UndoAction->isEnabled());
    EXPECT_EQ(grid()->sheet().cell(1, 1), "fireball");
    EXPECT_FALSE(dialogs.unexpected());
}

TEST_F(TwoDaFindTest, ARegularExpressionThatDoesNotCompileIsRefusedInTheBar)
{
    open({putFile("spells.2da", kSpells)});
    find("fire(");
    bar()->RegularExpression->setChecked(true);
    // The pattern is checked as soon as the box is ticked, and the error appears in the status
    // line.
    EXPECT_EQ(status(), "The regular expression cannot be used: missing ): fire(.");
    press(kEnter);
    EXPECT_EQ(status(), "The regular expression cannot be used: missing ): fire(.");
    // An Enter with a pattern that fails changes nothing: the same status line stays, and the grid
    // does not move.
    EXPECT_EQ(current(), QPoint(0, 1));
    // Groups stand in the replacement.
    bar()->FindEdit->setText("(\\w+)ball");
    // Ctrl+H from the find text shows the replace row of the bar that is already open.
    press(kReplace);
    bar()->ReplaceEdit->setText("\\1bolt");
    QTest::mouseClick(bar()->ReplaceAllButton, Qt::LeftButton);
    // "(\\w+)ball" matches only "fireball"; group 1 captures "fire", and \1 puts it before "bolt".
    EXPECT_EQ(grid()->sheet().cell(1, 1), "firebolt");
    EXPECT_EQ(status(), "cells replaced: 1, in tabs: 1");
    EXPECT_FALSE(dialogs.unexpected());
}
