// Recent files: the frame's Recent submenu, the editors' Open drop-downs,
// the settings file and the desktop's recently-used list.

#include "Edit2daunit.h"
#include "FrameFixture.h"
#include "TlkWindowFixture.h"
#include "Tlkeditunit.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QUrl>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// The helpers open menus the way a user does and read their item texts. Each file a test opens is
// recorded in the frame's Recent menu, the editors' Open drop-downs, the settings file and the
// desktop list.
class RecentFilesWindowTest : public FrameTest {
protected:
    // The items of a menu as it opens.
    static QList<QAction*> itemsOf(QMenu& menu)
    {
        // These menus are filled when they are about to show, so the signal is emitted before
        // their actions are read.
        emit menu.aboutToShow();
        return menu.actions();
    }
    static QStringList textsOf(const QList<QAction*>& items)
    {
        QStringList texts;
        for (QAction* item : items) texts << item->text();
        return texts;
    }
    QMenu& frameRecentMenu()
    {
        // The Recent submenu is the first item of the first menu in the menu bar.
        QMenu* file = frame->menuBar()->actions().first()->menu();
        return *file->actions().first()->menu();
    }
    QMenu& openDropDown(QToolBar* bar, QAction* open)
    {
        // The editor's Open toolbar button carries the drop-down menu of recent files for that
        // editor's kind.
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(open));
        EXPECT_TRUE(button && button->menu());
        return *button->menu();
    }
    QString table(const QString& name) { return putFile(name, "2DA V2.0\r\n\r\n   A\r\n0 x\r\n"); }
};

} // namespace

TEST_F(RecentFilesWindowTest, OpenedFilesAreListedNewestFirstWhereverTheyAreOffered)
{
    const QString a = table("a.2da"), b = table("b.2da");
    const QString tlk = putFile("dialog.tlk", tlkBytes({{"hi", "", ""}}));
    frame->openFiles({a});
    frame->openFiles({b});
    frame->openFiles({tlk});
    // The frame's menu mixes both kinds, newest first: the talk table opened last, then b, then a.
    EXPECT_EQ(textsOf(itemsOf(frameRecentMenu())), (QStringList{tlk, b, a}));

    TEdit2daForm* twoDa = twoDaEditor();
    QMenu& twoDaMenu = openDropDown(twoDa->ToolBar1, twoDa->ToolButton2);
    const QList<QAction*> items = itemsOf(twoDaMenu);
    // The 2DA editor's drop-down lists only 2DA files.
    EXPECT_EQ(textsOf(items), (QStringList{b, a}));
    // Item 1 is a.2da. Opening it again adds a third tab and moves a.2da to the front of the list.
    items[1]->trigger(); // a.2da again: a third tab, and the newest now
    EXPECT_EQ(twoDa->TabControl1->count(), 3);
    EXPECT_EQ(textsOf(itemsOf(twoDaMenu)), (QStringList{a, b}));
    TTlkEditForm* talk = tlkEditor();
    // The talk table editor's drop-down lists only the talk table.
    EXPECT_EQ(textsOf(itemsOf(openDropDown(talk->ToolBar1, talk->tbOpenFile))), QStringList{tlk});

    // In the settings file, under keys of their own; and on the desktop's list.
    const std::string settings = fileBytes(settingsPath());
    EXPECT_NE(settings.find("[recent files]"), std::string::npos) << settings;
    // Because a was reopened last, it is the newest 2DA file, so it is stored under 2da1.
    EXPECT_NE(settings.find("2da1=" + a.toStdString()), std::string::npos) << settings;
    EXPECT_NE(settings.find("Tlk1=" + tlk.toStdString()), std::string::npos) << settings;
    const std::string desktop = fileBytes(recentlyUsedFile());
    // The desktop list holds the file as an encoded file URL.
    EXPECT_NE(desktop.find(QUrl::fromLocalFile(tlk).toEncoded().toStdString()), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("application/x-quellmoor-tlk"), std::string::npos);

    // The lists outlive the frame.
    startFrame();
    // The rebuilt frame reads back the order left by the reopen, with a before b.
    EXPECT_EQ(textsOf(itemsOf(frameRecentMenu())), (QStringList{tlk, a, b}));
}

TEST_F(RecentFilesWindowTest, AFileThatIsGoneIsGreyedAndTakenOffWhenChosen)
{
    const QString a = table("a.2da"), b = table("b.2da");
    // Both files open in one call, so b is the newer one. Deleting a then makes its item the gone
    // one.
    frame->openFiles({a, b});
    ASSERT_TRUE(QFile::remove(a));
    QList<QAction*> items = itemsOf(frameRecentMenu());
    ASSERT_EQ(textsOf(items), (QStringList{b, a}));
    EXPECT_FALSE(items[0]->property("quellmoorFileGone").toBool());
    // The missing file is flagged by a property, and its item is a QWidgetAction so it can be
    // shown greyed.
    EXPECT_TRUE(items[1]->property("quellmoorFileGone").toBool());
    auto* greyed = qobject_cast<QWidgetAction*>(items[1]);
    ASSERT_TRUE(greyed);
    dialogs.answerMessage(mbOK);
    // Choosing the missing file shows a warning and removes it from the list. The tab count stays
    // at the two tabs opened earlier.
    items[1]->trigger();
    expectLastBox("Ошибка", "The file \"" + a + "\" no longer exists; it has been taken off the recent files.", mbOK,
                  MsgIcon::Warning);
    EXPECT_EQ(textsOf(itemsOf(frameRecentMenu())), QStringList{b});
    EXPECT_EQ(twoDaEditor()->TabControl1->count(), 2); // nothing opened
}
