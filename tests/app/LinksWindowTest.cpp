// The links between the cells of 2DA columns that hold StrRefs and the
// entries of the talk table: both editors in one frame, as a user has them.

#include "Edit2daunit.h"
#include "FrameFixture.h"
#include "ProblemsPanel.h"
#include "SheetGrid.h"
#include "SheetLinks.h"
#include "StrRefDecoration.h"
#include "TlkGridModel.h"
#include "TlkLinks.h"
#include "TlkWindowFixture.h"
#include "Tlkeditunit.h"
#include "TwoDaDocument.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <chrono>

namespace {

const QColor kNone;

// Entry 0 has markup in its text, 1 is blank, 2 has a sound and a
// duration, 3 a text longer than a tool tip shows.
const std::vector<TlkRecord> kEntries = {
    {"Hello <b>there</b>", "", ""}, {"", "", ""}, {"Third\r\nline", "snd_third", "1.5"}, {std::string(600, 'a'), "", ""}};

// The columns of the files putSpells makes.
constexpr int kRefCol = 2;
constexpr int kOtherCol = 3;

// What a right-click menu held at a cell, and its item triggered.
struct MenuItem {
    bool found = false;
    bool checked = false;
    bool enabled = false;
};

class LinksTest : public FrameTest {
protected:
    // A 2DA file whose StrRef column refers to each entry, one past the
    // last, and none; its Other column holds numbers too.
    QString putSpells(const QString& name, const std::string& column = "StrRef")
    {
        return putFile(name, "2DA V2.0\r\n\r\n Label " + column +
                                 " Other\r\n0 fire 0 2\r\n1 ice 1 2\r\n2 wind 0002 2\r\n3 rock 3 2\r\n4 sand 4 2\r\n"
                                 "5 mud **** 2\r\n");
    }

    TEdit2daForm* openSheets(const QStringList& paths)
    {
        frame->openFiles(paths);
        return twoDaEditor();
    }
    TTlkEditForm* openTalkTable()
    {
        frame->openFiles({putFile("dialog.tlk", tlkBytes(kEntries))});
        TTlkEditForm* form = tlkEditor();
        if (form) form->setDecimalSeparator('.');
        return form;
    }
    SheetGrid* gridOf(TEdit2daForm* form) { return form ? form->currentGrid() : nullptr; }
    StrRefDecoration* decorationOf(SheetGrid* grid)
    {
        return grid ? grid->findChild<StrRefDecoration*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }
    QString statusLine(TEdit2daForm* form) { return form->findChild<SheetLinks*>()->statusLine()->text(); }
    // A tool tip of this text, shown as it stands (never read as markup).
    static QString tip(const QString& text) { return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal); }

    // Right-clicks the cell and triggers the grid menu's item that begins
    // with caption (or only looks at it).
    MenuItem chooseFromMenu(SheetGrid* grid, int col, int row, const QString& caption, bool trigger = true)
    {
        MenuItem item;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            QAction* chosen = nullptr;
            for (QAction* a : menu->actions())
                if (a->text().startsWith(caption)) chosen = a;
            menu->close();
            if (!chosen) return;
            item = {true, chosen->isChecked(), chosen->isEnabled()};
            if (trigger && chosen->isEnabled()) chosen->trigger();
        });
        emit grid->customContextMenuRequested(grid->cellRect(col, row).center());
        // The frame is the active window again once the menu has gone.
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        return item;
    }
    void markColumn(SheetGrid* grid, int col)
    {
        const MenuItem item = chooseFromMenu(grid, col, 0, "Column holds StrRefs");
        ASSERT_TRUE(item.found);
        ASSERT_FALSE(item.checked);
    }
    bool activeIs(QWidget* form) const
    {
        return frame->mdiArea()->activeSubWindow() && frame->mdiArea()->activeSubWindow()->widget() == form;
    }
};

TEST_F(LinksTest, TheTickIsRememberedByColumnNameAcrossFilesAndStarts)
{
    TEdit2daForm* form = openSheets({putSpells("a.2da")});
    ASSERT_TRUE(form);
    SheetGrid* grid = gridOf(form);
    StrRefDecoration* decoration = decorationOf(grid);
    ASSERT_TRUE(decoration);
    EXPECT_FALSE(decoration->isMarked(kRefCol));
    // Only a column's name carries the tick.
    EXPECT_FALSE(chooseFromMenu(grid, kRefCol, 2, "Column holds StrRefs").found);
    markColumn(grid, kRefCol);
    EXPECT_TRUE(decoration->isMarked(kRefCol));
    EXPECT_FALSE(decoration->isMarked(kOtherCol));
    EXPECT_NE(fileBytes(settingsPath()).find("[StrRefColumns]\r\nStrRef=1\r\n"), std::string::npos);

    // Another file with a column of that name, its letters in another case.
    frame->openFiles({putSpells("b.2da", "STRREF")});
    EXPECT_TRUE(decorationOf(gridOf(form))->isMarked(kRefCol));
    EXPECT_TRUE(chooseFromMenu(gridOf(form), kRefCol, 0, "Column holds StrRefs", false).checked);

    // The program started again remembers it; unticked, it is forgotten.
    startFrame();
    form = openSheets({dataFolder() + "a.2da"});
    ASSERT_TRUE(form);
    EXPECT_TRUE(decorationOf(gridOf(form))->isMarked(kRefCol));
    const MenuItem item = chooseFromMenu(gridOf(form), kRefCol, 0, "Column holds StrRefs");
    EXPECT_TRUE(item.checked);
    EXPECT_FALSE(decorationOf(gridOf(form))->isMarked(kRefCol));
    EXPECT_NE(fileBytes(settingsPath()).find("StrRef=0\r\n"), std::string::npos);
}

TEST_F(LinksTest, AMarkThatCannotBeWrittenIsShownAndHolds)
{
    ASSERT_TRUE(QDir().mkpath(settingsPath()));
    startFrame();
    dialogs.answerMessage(mbOK); // the editor cannot keep its folder either
    TEdit2daForm* form = openSheets({putSpells("a.2da")});
    ASSERT_TRUE(form);
    dialogs.clear();
    dialogs.answerMessage(mbOK);
    markColumn(gridOf(form), kRefCol);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "Unable to write to " + settingsPath() + ".");
    EXPECT_TRUE(decorationOf(gridOf(form))->isMarked(kRefCol));
}

TEST_F(LinksTest, CellsAreShadedAndDescribedByTheOpenTalkTable)
{
    TEdit2daForm* form = openSheets({putSpells("a.2da")});
    ASSERT_TRUE(form);
    SheetGrid* grid = gridOf(form);
    markColumn(grid, kRefCol);
    StrRefDecoration* d = decorationOf(grid);
    // No talk table open: no shade, and the tool tip and status line say so.
    EXPECT_EQ(d->background(kRefCol, 4), kNone);
    const QString noTable = "No talk table is open: open one in the talk table editor to see the texts of StrRefs.";
    EXPECT_EQ(d->toolTip(kRefCol, 1), tip(noTable));
    grid->setCurrentCell(kRefCol, 2);
    EXPECT_EQ(statusLine(form), noTable);

    TTlkEditForm* tlk = openTalkTable();
    ASSERT_TRUE(tlk);
    // Past the last entry red, a blank entry grey, others and "****" and
    // unmarked columns plain.
    EXPECT_EQ(d->background(kRefCol, 5), QColor(255, 160, 160));
    EXPECT_EQ(d->background(kRefCol, 2), QColor(205, 205, 205));
    for (const auto& [col, row] : std::vector<std::pair<int, int>>{{kRefCol, 1}, {kRefCol, 3}, {kRefCol, 4}, {kRefCol, 6}, {kOtherCol, 5}, {kRefCol, 0}, {1, 5}, {0, 5}})
        EXPECT_EQ(d->background(col, row), kNone) << col << "," << row;
    EXPECT_EQ(d->toolTip(kRefCol, 1), tip("StrRef 0:\nHello <b>there</b>\n\nSound: (none)\nDuration: (none)"));
    EXPECT_EQ(d->toolTip(kRefCol, 3), tip("StrRef 2:\nThird\nline\n\nSound: snd_third\nDuration: 1.5"));
    EXPECT_EQ(d->toolTip(kRefCol, 4), tip("StrRef 3:\n" + QString(500, 'a') + "…\n\nSound: (none)\nDuration: (none)"));
    EXPECT_EQ(d->toolTip(kRefCol, 5), tip("StrRef 4 is past the last entry of the talk table (4 entries)."));
    EXPECT_EQ(d->toolTip(kRefCol, 6), QString());
    EXPECT_EQ(d->toolTip(kOtherCol, 1), QString());
    // The status line follows the current cell, on one line.
    EXPECT_EQ(statusLine(form), "StrRef 1: the entry is blank (no text, sound or duration).");
    grid->setCurrentCell(kRefCol, 3);
    EXPECT_EQ(statusLine(form), "StrRef 2: Third line");
    grid->setCurrentCell(kOtherCol, 3);
    EXPECT_EQ(statusLine(form), " ");

    // The talk table gone, the shades go with it.
    grid->setCurrentCell(kRefCol, 1);
    ASSERT_TRUE(tlk->close());
    EXPECT_EQ(d->background(kRefCol, 5), kNone);
    EXPECT_EQ(statusLine(form), noTable);
}

TEST_F(LinksTest, AnEditOfTheTalkTableChangesTheShadesAtOnce)
{
    TEdit2daForm* form = openSheets({putSpells("a.2da")});
    ASSERT_TRUE(form);
    markColumn(gridOf(form), kRefCol);
    TTlkEditForm* tlk = openTalkTable();
    ASSERT_TRUE(tlk);
    gridOf(form)->setCurrentCell(kRefCol, 2);
    EXPECT_EQ(statusLine(form), "StrRef 1: the entry is blank (no text, sound or duration).");
    // The talk table's Clear Row on entry 0 (answered Yes), and its undo.
    tlk->StringGrid1->setCurrentCell(0, TlkGridModel::rowOf(0));
    dialogs.answerMessage(mbYes);
    tlk->tbClearRowClick();
    EXPECT_EQ(decorationOf(gridOf(form))->background(kRefCol, 1), QColor(205, 205, 205));
    tlk->undo();
    EXPECT_EQ(decorationOf(gridOf(form))->background(kRefCol, 1), kNone);
}

// The problems panel checks the marked columns as 2da-lint --strref-column
// NAME --tlk FILE does, against the talk table open now.
TEST_F(LinksTest, TheProblemsPanelChecksMarkedColumnsAgainstTheOpenTalkTable)
{
    TEdit2daForm* form = openSheets({putSpells("a.2da")});
    ASSERT_TRUE(form);
    ProblemsPanel& panel = form->problemsPanel();
    auto codes = [&] {
        const auto start = std::chrono::steady_clock::now();
        while (!panel.upToDate() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
            QApplication::processEvents();
        QStringList out;
        QAbstractItemModel* model = panel.list()->model();
        for (int r = 0; r < model->rowCount(); ++r) out << model->index(r, 0).data().toString().left(6);
        return out;
    };
    EXPECT_EQ(codes(), QStringList{});
    SheetGrid* grid = gridOf(form);
    grid->sheet().setCell(kRefCol, 6, "x1");
    markColumn(grid, kRefCol);
    EXPECT_EQ(codes(), QStringList{"2DA103"}) << "not a number, with no talk table";

    TTlkEditForm* tlk = openTalkTable();
    ASSERT_TRUE(tlk);
    // ice refers to the blank entry 1, sand to 4, past the last.
    EXPECT_EQ(codes(), (QStringList{"2DA102", "2DA101", "2DA103"}));
    // Entry 0 cleared (Clear Row, answered Yes): fire refers to a blank entry now.
    tlk->StringGrid1->setCurrentCell(0, TlkGridModel::rowOf(0));
    dialogs.answerMessage(mbYes);
    tlk->tbClearRowClick();
    EXPECT_EQ(codes(), (QStringList{"2DA102", "2DA102", "2DA101", "2DA103"}));
    dialogs.answerMessage(mbNo); // the cleared entry is not saved
    ASSERT_TRUE(tlk->close());
    EXPECT_EQ(codes(), QStringList{"2DA103"}) << "the talk table gone";
}

TEST_F(LinksTest, F12SelectsTheEntryInTheTalkTableEditor)
{
    TEdit2daForm* form = openSheets({putSpells("a.2da")});
    ASSERT_TRUE(form);
    SheetGrid* grid = gridOf(form);
    markColumn(grid, kRefCol);
    grid->setCurrentCell(kRefCol, 3);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F12);
    EXPECT_EQ(statusLine(form), "No talk table is open: open one in the talk table editor to see the texts of StrRefs.");

    TTlkEditForm* tlk = openTalkTable();
    ASSERT_TRUE(tlk);
    tlk->StringGrid1->setCurrentCell(0, TlkGridModel::rowOf(3));
    frame->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F12);
    EXPECT_EQ(tlk->StringGrid1->row(), TlkGridModel::rowOf(2));
    EXPECT_TRUE(activeIs(tlk));

    // Go to string in the grid's menu goes to the cell clicked.
    chooseFromMenu(grid, kRefCol, 1, "Go to string");
    EXPECT_EQ(tlk->StringGrid1->row(), TlkGridModel::rowOf(0));
    // Past the last entry, and a cell of no StrRef, say so and stay.
    grid->setCurrentCell(kRefCol, 5);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F12);
    EXPECT_EQ(tlk->StringGrid1->row(), TlkGridModel::rowOf(0));
    EXPECT_EQ(statusLine(form), "StrRef 4 is past the last entry of the talk table (4 entries).");
    grid->setCurrentCell(kOtherCol, 5);
    QTest::keyClick(grid, Qt::Key_F12);
    EXPECT_EQ(statusLine(form),
              "Column \"Other\" is not marked as holding StrRefs (right-click its name to mark it).");
    EXPECT_EQ(tlk->StringGrid1->row(), TlkGridModel::rowOf(0));
}

TEST_F(LinksTest, FindUsesListsTheCellsOfMarkedColumnsAndGoesThere)
{
    TEdit2daForm* form = openSheets({putSpells("a.2da"), putSpells("b.2da", "Desc")});
    ASSERT_TRUE(form);
    markColumn(gridOf(form), kRefCol); // b.2da's Desc
    form->TabControl1->setCurrentIndex(0);
    markColumn(gridOf(form), kRefCol); // a.2da's StrRef
    TTlkEditForm* tlk = openTalkTable();
    ASSERT_TRUE(tlk);
    tlk->StringGrid1->setCurrentCell(0, TlkGridModel::rowOf(2));
    tlk->StringGrid1->setFocus();
    QTest::keyClick(tlk->StringGrid1, Qt::Key_F12, Qt::ShiftModifier);
    auto* list = tlk->findChild<QTreeWidget*>();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    QStringList lines;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        lines << item->text(0) + "|" + item->text(1) + "|" + item->text(2);
    }
    // "0002" is StrRef 2; the Other columns are not marked.
    EXPECT_EQ(lines, (QStringList{"a.2da|2|StrRef", "b.2da|2|Desc"}));

    // A double click goes to the cell, in its tab.
    list->itemActivated(list->topLevelItem(1), 0);
    EXPECT_TRUE(activeIs(form));
    EXPECT_EQ(form->TabControl1->currentIndex(), 1);
    EXPECT_EQ(gridOf(form)->row(), 3);
    EXPECT_EQ(gridOf(form)->col(), kRefCol);

    // Its tab closed, the cell is gone.
    form->SpeedButton1Click();
    list->itemActivated(list->topLevelItem(1), 0);
    EXPECT_TRUE(activeIs(form));
    auto* title = list->parentWidget()->findChild<QLabel*>();
    EXPECT_EQ(title->text(), "That cell is not there any more: its tab was closed or its rows changed.");

    // Entry 3 in the tab left; with no tab open, nothing is searched.
    tlk->StringGrid1->setCurrentCell(0, TlkGridModel::rowOf(3));
    auto* links = tlk->findChild<TlkLinks*>();
    links->findUses();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "3");
    EXPECT_EQ(title->text(), "StrRef 3 is used in 1 cell(s) of the open 2DA tabs:");
    form->SpeedButton1Click();
    links->findUses();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(title->text(), "No 2DA table is open: open the tables in the 2DA editor to find where StrRef 3 is used.");
}

TEST_F(LinksTest, CopyStrRefPutsTheSelectedEntrysNumberOnTheClipboard)
{
    TTlkEditForm* tlk = openTalkTable();
    ASSERT_TRUE(tlk);
    QGuiApplication::clipboard()->setText("before");
    tlk->StringGrid1->setCurrentCell(0, TlkGridModel::rowOf(3));
    tlk->StringGrid1->setFocus();
    QTest::keyClick(tlk->StringGrid1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "3");
}

} // namespace
