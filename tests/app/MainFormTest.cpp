/*
 * Tests the main frame, its editor windows, its menus, the keys routed between editors, where
 * editor windows are placed and where settings are kept. The fixture uses a fresh temporary folder
 * as the program folder and a ScriptedDialogs object that answers dialogs from a queue and records
 * them. frame() builds the frame only on its first call, so a test that wants a settings file must
 * write it with putSettings before that call. While the frame lives the global MainForm points to
 * it. TearDown fails the test if any dialog came that was not scripted, then destroys the frame
 * and clears MainForm.
 */
#include "Edit2daunit.h"
#include "Mainunit.h"
#include "ScriptedDialogs.h"
#include "StringGrid.h"
#include "Tlkeditunit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class MainFormTest : public ::testing::Test {
protected:
    // The trailing slash matters: the frame's folder fields are compared with this string, and
    // file names are appended to it directly.
    QString exeFolder() const { return dir_.path() + "/"; }
    QString settingsPath() const { return exeFolder() + "varnholdstd.conf"; }
    // The frame reads this file only when it is built, so call this before the first frame(). A
    // failed ASSERT here returns from this helper only, not from the test.
    void putSettings(const QByteArray& text)
    {
        QFile f(settingsPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The frame is built and shown on first use, so each test decides whether settings exist
    // before construction. Later calls return the same frame.
    TMainForm& frame()
    {
        if (!frame_) {
            frame_ = std::make_unique<TMainForm>(dialogs_, exeFolder());
            MainForm = frame_.get();
            frame_->show();
        }
        return *frame_;
    }
    QList<QMdiSubWindow*> children() { return frame().mdiArea()->subWindowList(); }
    // Unexpected dialogs are checked before the frame is destroyed. Clearing MainForm leaves no
    // pointer to the destroyed frame for the next test.
    void TearDown() override
    {
        EXPECT_FALSE(dialogs_.unexpected()) << dialogs_.problems().join("\n").toStdString();
        frame_.reset();
        MainForm = nullptr;
    }

    // Members are destroyed in reverse order, so frame_ goes first, before the dialogs object and
    // the folder it was built with.
    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<TMainForm> frame_;
};

// With no settings file, both folders fall back to the program folder and a new talk table is
// named new.tlk there. Opening an editor still creates no settings file.
TEST_F(MainFormTest, FirstStartUsesTheExecutableFolderAndWritesNothing)
{
    EXPECT_EQ(frame().windowTitle(), "Quellmoor Toolkit *Standart Edition*");
    EXPECT_EQ(frame().TlkInitialDirectory, exeFolder());
    EXPECT_EQ(frame()._2daInitialDirectory, exeFolder());
    frame().EditTlk->trigger();
    auto* tlk = qobject_cast<TTlkEditForm*>(children().value(0)->widget());
    ASSERT_TRUE(tlk);
    EXPECT_EQ(tlk->FileName, exeFolder() + "new.tlk");
    EXPECT_FALSE(QFile::exists(settingsPath()));
}

TEST_F(MainFormTest, ReadsEachFolderOrFallsBackForIt)
{
    // Only the talk table key is given, and it is written in lower case under "[Settings]" with
    // CRLF line ends. It is still read, while the 2DA folder falls back on its own.
    putSettings("[Settings]\r\ntlkinitialdirectory=/data/tlk/\r\n");
    EXPECT_EQ(frame().TlkInitialDirectory, "/data/tlk/");
    EXPECT_EQ(frame()._2daInitialDirectory, exeFolder());
}

TEST_F(MainFormTest, EachEditorOpensOnceAndItsActionComesBackWhenItCloses)
{
    // A pointer to member lets one loop body check both editor actions in turn.
    struct Case {
        QAction* TMainForm::*action;
        const char* title;
    };
    for (Case c : {Case{&TMainForm::EditTlk, "Tlk edit window - ["}, Case{&TMainForm::Edit2da, "2da edit window"}}) {
        QAction* action = frame().*c.action;
        action->trigger();
        action->trigger(); // disabled now: does nothing
        // One child shows that the second trigger made no window. It also shows that the previous
        // pass's window was really removed.
        ASSERT_EQ(children().size(), 1) << c.title;
        QMdiSubWindow* sub = children().first();
        EXPECT_TRUE(sub->windowTitle().startsWith(c.title)) << sub->windowTitle().toStdString();
        EXPECT_FALSE(action->isEnabled());

        // The window menu lists the open child.
        QMenu* windowMenu = frame().menuBar()->actions().value(2)->menu();
        ASSERT_TRUE(windowMenu);
        // The window menu is built when it is about to show, so the signal is emitted by hand. The
        // open child then appears as the menu's last item.
        emit windowMenu->aboutToShow();
        EXPECT_TRUE(windowMenu->actions().last()->text().contains(c.title));

        sub->close();
        // Processing events lets the frame react to the close before the child list and the
        // action's state are checked.
        QApplication::processEvents();
        EXPECT_TRUE(children().isEmpty());
        EXPECT_TRUE(action->isEnabled());
    }
}

TEST_F(MainFormTest, MenusAndShortcuts)
{
    // The menus are checked by count, position and exact text, so adding or reordering a menu
    // breaks this test.
    const auto menus = frame().menuBar()->actions();
    // The code page menu comes after the three.
    ASSERT_EQ(menus.size(), 4);
    EXPECT_EQ(menus[0]->text(), "&Файл");
    EXPECT_EQ(menus[1]->text(), "&Действия");
    EXPECT_EQ(menus[2]->text(), "&Окно");
    EXPECT_EQ(menus[3]->text(), "&Кодировка");
    EXPECT_EQ(frame().Exit->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
    EXPECT_EQ(frame().EditTlk->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    EXPECT_EQ(frame().Edit2da->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    EXPECT_EQ(frame().EditTlk->statusTip(), "Редактировать .tlk файл");
    EXPECT_EQ(frame().Edit2da->statusTip(), "Редактировать .2da файлы");
}

// Both editors open in an active frame, the 2DA editor made last.
class TwoEditorsTest : public MainFormTest {
protected:
    void SetUp() override
    {
        // Shortcuts and focus changes need an active window. Without this wait, the key presses in
        // the tests below could go nowhere.
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        frame().EditTlk->trigger();
        frame().Edit2da->trigger();
        ASSERT_EQ(children().size(), 2);
        // subWindowList returns children in creation order by default, so index 0 is the talk
        // table editor and index 1 is the 2DA editor.
        tlk = qobject_cast<TTlkEditForm*>(children()[0]->widget());
        twoDa = qobject_cast<TEdit2daForm*>(children()[1]->widget());
        ASSERT_TRUE(tlk && twoDa);
    }

    // Presses key where the focus is, as the keyboard does: with no widget
    // focused (a 2DA editor without files), the window gets it.
    static void press(const QKeySequence& key)
    {
        // With no focused widget, the active window gets the key, which is what a real keyboard
        // does.
        QWidget* focus = QApplication::focusWidget();
        QTest::keySequence(focus ? focus : QApplication::activeWindow(), key);
    }

    TTlkEditForm* tlk = nullptr;
    TEdit2daForm* twoDa = nullptr;
};

TEST_F(TwoEditorsTest, CtrlTabAndCtrlF6GoToTheNextChildWindow)
{
    QMdiArea* area = frame().mdiArea();
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_F6)}) {
        // Each key is pressed twice, so the active child returns to the 2DA editor. That makes
        // this assert hold again for the next key.
        ASSERT_EQ(area->activeSubWindow(), children()[1]) << key.toString().toStdString();
        press(key);
        EXPECT_EQ(area->activeSubWindow(), children()[0]) << key.toString().toStdString();
        // Switching children must also move the keyboard focus into the talk table editor, not
        // only change the active window.
        EXPECT_TRUE(tlk->isAncestorOf(QApplication::focusWidget())) << key.toString().toStdString();
        press(key);
        EXPECT_EQ(area->activeSubWindow(), children()[1]) << key.toString().toStdString();
    }
}

// The two editors share Ctrl+N, Ctrl+O, Ctrl+S and Ctrl+Shift+S: each key
// reaches only the editor that has the focus.
TEST_F(TwoEditorsTest, EachKeyReachesOnlyTheEditorWithTheFocus)
{
    // The talk table editor's filter, in the pipe-separated form its dialogs use. Any file dialog
    // showing it came from that editor.
    const QString tlkFilter = "Tlk files (*.tlk)|*.tlk|All files (*.*)|*.*";
    frame().mdiArea()->setActiveSubWindow(children()[0]);
    tlk->StringGrid1->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), tlk->StringGrid1);
    // One open answer and one save answer are queued. Of the four keys, exactly two must raise
    // file dialogs, and both must carry the talk table filter.
    dialogs_.answerOpen({});
    dialogs_.answerSave({});
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::CTRL | Qt::Key_O),
                                    QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)})
        press(key);
    ASSERT_EQ(dialogs_.fileDialogs().size(), 2);
    for (const auto& d : dialogs_.fileDialogs()) EXPECT_EQ(d.request.filter, tlkFilter);
    // No tab in the 2DA editor shows none of these keys reached it.
    EXPECT_EQ(twoDa->TabControl1->count(), 0);

    // From the 2DA editor, whatever it does with them, the talk table editor
    // hears none of its keys.
    dialogs_.clear();
    frame().mdiArea()->setActiveSubWindow(children()[1]);
    twoDa->setFocus();
    // A 2DA editor with no files may hold the focus itself rather than a child widget, so either
    // case is accepted.
    ASSERT_TRUE(twoDa->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == twoDa);
    for (const QKeySequence& key :
         {QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::CTRL | Qt::Key_O), QKeySequence(Qt::CTRL | Qt::Key_S),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_G),
          QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::Key_F3), QKeySequence(Qt::Key_Insert),
          QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_F2), QKeySequence(Qt::Key_Delete)})
        press(key);
    // The checks below show that the talk table editor heard none of the keys: no dialog with its
    // filter, no Question box, no search label, no modification and still one entry.
    for (const auto& d : dialogs_.fileDialogs()) EXPECT_NE(d.request.filter, tlkFilter);
    for (const auto& m : dialogs_.messages()) EXPECT_NE(m.caption, "Question") << m.text.toStdString();
    EXPECT_FALSE(tlk->isAncestorOf(QApplication::focusWidget()));
    EXPECT_FALSE(tlk->Label6->isVisible()); // no search ran
    EXPECT_FALSE(tlk->Modified);
    EXPECT_EQ(tlk->document().count(), 1u);
    // The 2DA editor's own boxes and dialogs are its affair here.
    dialogs_.clear();
}

// Every editor window opens centred in the frame's area and wholly inside
// it, shrunk to fit when the area is smaller; opened beside a maximised
// window it is maximised, filling the area.
class PlacementTest : public MainFormTest {
protected:
    // This is the viewport rectangle in the area's own coordinates, the same coordinates as a
    // sub-window's geometry.
    QRect area() { return frame().mdiArea()->viewport()->rect(); }
    static bool inside(const QRect& outer, const QRect& inner) { return outer.contains(inner); }
};

TEST_F(PlacementTest, EachEditorOpensCentredAndWhollyInsideTheFrame)
{
    frame().resize(1400, 900);
    // The short wait lets the resize and layout events be handled before the editors open.
    QTest::qWait(10);
    frame().Edit2da->trigger();
    frame().EditTlk->trigger();
    for (QMdiSubWindow* sub : children()) {
        SCOPED_TRACE(sub->widget()->metaObject()->className());
        EXPECT_TRUE(inside(area(), sub->geometry()));
        // One pixel of slack allows for rounding. For example, an area 1001 wide and a window 600
        // wide leave a 200.5-pixel margin on each side.
        EXPECT_LE(std::abs(sub->geometry().center().x() - area().center().x()), 1);
        EXPECT_LE(std::abs(sub->geometry().center().y() - area().center().y()), 1);
    }
    // The frame made smaller: the windows nobody moved shrink to fit and stay centred.
    frame().resize(900, 600);
    QTest::qWait(10);
    for (QMdiSubWindow* sub : children()) {
        SCOPED_TRACE(sub->widget()->metaObject()->className());
        // A window whose minimum size exceeds the smaller area cannot fit. It is expected at the
        // top-left corner instead.
        if (sub->minimumWidth() <= area().width() && sub->minimumHeight() <= area().height())
            EXPECT_TRUE(inside(area(), sub->geometry()));
        else
            EXPECT_EQ(sub->pos(), QPoint(0, 0));
    }
    // A window the user moved stays where it was put.
    QMdiSubWindow* moved = children()[0];
    // After a manual move, later resizes must leave the window's position alone.
    moved->move(5, 7);
    frame().resize(1000, 700);
    QTest::qWait(10);
    EXPECT_EQ(moved->pos(), QPoint(5, 7));
}

TEST_F(PlacementTest, AWindowOpenedBesideAMaximisedOneFillsTheArea)
{
    frame().resize(1400, 900);
    QTest::qWait(10);
    frame().Edit2da->trigger();
    // The 2DA window is maximised before the talk table editor opens, so the new window must open
    // maximised too.
    children()[0]->showMaximized();
    frame().EditTlk->trigger();
    QTest::qWait(10);
    QMdiSubWindow* tlk = frame().mdiArea()->activeSubWindow();
    ASSERT_TRUE(qobject_cast<TTlkEditForm*>(tlk->widget()));
    EXPECT_TRUE(tlk->isMaximized());
    // A maximised child fills the viewport exactly, and so does its widget, with no frame margin
    // left.
    EXPECT_EQ(tlk->geometry(), area());
    EXPECT_EQ(tlk->widget()->size(), area().size());
}

// Ctrl+F4 closes either editor's window; Ctrl+W is the 2DA editor's, for
// its tabs, and never closes a window.
TEST_F(TwoEditorsTest, CtrlF4ClosesAnEditorWindowAndCtrlWNever)
{
    // No system menu item may carry Ctrl+W, and each window needs at least one item on Ctrl+F4.
    for (QMdiSubWindow* sub : children()) {
        bool closesWithCtrlF4 = false;
        for (QAction* action : sub->systemMenu()->actions()) {
            EXPECT_NE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W)) << action->text().toStdString();
            closesWithCtrlF4 = closesWithCtrlF4 || action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F4);
        }
        EXPECT_TRUE(closesWithCtrlF4);
    }
    frame().mdiArea()->setActiveSubWindow(children()[0]);
    tlk->StringGrid1->setFocus();
    // With the talk table editor focused, Ctrl+W leaves both windows open. Ctrl+F4 then closes the
    // active one, leaving one.
    press(QKeySequence(Qt::CTRL | Qt::Key_W));
    QTest::qWait(10);
    EXPECT_EQ(children().size(), 2);
    press(QKeySequence(Qt::CTRL | Qt::Key_F4));
    QTest::qWait(10);
    EXPECT_EQ(children().size(), 1);
}

} // namespace

namespace {

// An installed toolkit: its folder cannot be written (not even by root, as
// /proc), so the settings live in the user's configuration folder.
TEST(MainFormSettings, AnUnwritableProgramFolderKeepsTheSettingsWithTheUser)
{
    // XDG_CONFIG_HOME points the user's configuration folder at a temporary folder. The old value
    // is kept so it can be restored; isNull tells an unset variable from an empty one.
    QTemporaryDir config;
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    ScriptedDialogs dialogs;
    {
        // The first frame lives in its own scope, so it is destroyed before the file is checked.
        // Anything it writes on storeInitialFolder or on destruction is then on disk.
        TMainForm frame(dialogs, "/proc/");
        // An unwritable program folder makes both folders fall back to the home folder, not to the
        // program folder.
        EXPECT_EQ(frame.TlkInitialDirectory, QDir::homePath() + "/");
        EXPECT_EQ(frame._2daInitialDirectory, QDir::homePath() + "/");
        frame.storeInitialFolder(EditorKind::TwoDa, "/data/2da/");
    }
    const QString path = config.path() + "/quellmoor-toolkit/varnholdstd.conf";
    ASSERT_TRUE(QFile::exists(path));
    {
        // A second frame with the same unwritable folder reads back the 2DA folder stored by the
        // first one, from the user's configuration file.
        TMainForm frame(dialogs, "/proc/");
        EXPECT_EQ(frame._2daInitialDirectory, "/data/2da/");
    }
    if (old.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", old);
    EXPECT_FALSE(dialogs.unexpected());
}

} // namespace
