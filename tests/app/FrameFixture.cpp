/*
 * Sets up and serves the window tests' main frame. SetUp makes the exe and data folders inside the
 * temporary directory, points the XDG state and data folders there, gives the application the
 * scripted dialogs and then starts the frame. TearDown checks that the scripted dialogs saw
 * nothing unexpected and that every queued answer was used, then destroys the frame before the
 * dialogs are detached. The helpers find the code page menu by its position in the menu bar, and
 * find each editor by scanning the MDI area's subwindows for a form of that type.
 */
#include "FrameFixture.h"

#include "Application.h"
#include "Edit2daunit.h"
#include "Tlkeditunit.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

void FrameTest::SetUp()
{
    // If the temporary directory could not be made, every folder below it would be wrong, so the
    // test stops here.
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir().mkpath(exeFolder()));
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    // The frame's recovery files and the desktop's recently-used list live
    // in the test's folder, not the user's.
    qputenv("XDG_STATE_HOME", QFile::encodeName(stateFolder()));
    // recentlyUsedFile() expects recently-used.xbel directly in this share folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.path() + "/share"));
    // This is done before startFrame, so the application uses the scripted dialogs from the
    // frame's first moment on.
    Application::instance()->setDialogs(&dialogs);
    startFrame();
}

void FrameTest::TearDown()
{
    // The problems that were collected become the failure message, one per line.
    EXPECT_FALSE(dialogs.unexpected()) << dialogs.problems().join("\n").toStdString();
    // Every answer a test queued must have been used by a box; one left over means an expected box
    // never appeared.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    // The frame goes first, while the scripted dialogs are still installed, so anything it shows
    // while being destroyed still reaches the script.
    frame.reset();
    MainForm = nullptr;
    Application::instance()->setDialogs(nullptr);
}

void FrameTest::startFrame()
{
    // The old frame and its windows are destroyed before the new one is built, so two frames never
    // exist at once.
    frame.reset();
    frame = std::make_unique<TMainForm>(dialogs, exeFolder());
    MainForm = frame.get();
    frame->show();
    frame->activateWindow();
    // An ASSERT in a helper only returns from the helper; the calling test goes on after a failure
    // here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
}

QString FrameTest::putFile(const QString& name, const std::string& bytes)
{
    const QString path = dataFolder() + name;
    writeBytes(path, bytes);
    return path;
}

namespace {

QMenu* codePageMenu(const TMainForm& frame)
{
    // The code page menu is taken as the fourth menu of the bar; with fewer menus this gives
    // nullptr, which chooseCodePage fails on and checkedCodePages reads as no items.
    const auto menus = frame.menuBar()->actions();
    return menus.size() > 3 ? menus[3]->menu() : nullptr;
}

} // namespace

void FrameTest::chooseCodePage(std::string_view displayName)
{
    QMenu* menu = codePageMenu(*frame);
    ASSERT_TRUE(menu);
    // A string_view need not end in a null, so its size is passed explicitly.
    const QString text = QString::fromUtf8(displayName.data(), qsizetype(displayName.size()));
    for (QAction* item : menu->actions())
        if (item->text() == text) {
            item->trigger();
            return;
        }
    // This is reached only when no item's text equals the name exactly.
    FAIL() << "no code page item " << text.toStdString();
}

QStringList FrameTest::checkedCodePages() const
{
    QStringList checked;
    if (QMenu* menu = codePageMenu(*frame))
        for (QAction* item : menu->actions())
            if (item->isChecked()) checked << item->text();
    return checked;
}

TTlkEditForm* FrameTest::tlkEditor() const
{
    // The first subwindow holding a talk table form wins; subwindows of other kinds are skipped.
    for (QMdiSubWindow* sub : frame->mdiArea()->subWindowList())
        if (auto* form = qobject_cast<TTlkEditForm*>(sub->widget())) return form;
    return nullptr;
}

TEdit2daForm* FrameTest::twoDaEditor() const
{
    for (QMdiSubWindow* sub : frame->mdiArea()->subWindowList())
        if (auto* form = qobject_cast<TEdit2daForm*>(sub->widget())) return form;
    return nullptr;
}

void FrameTest::expectLastBox(const QString& caption, const QString& text, int buttons, MsgIcon icon) const
{
    // The guard keeps last() from running on an empty list.
    ASSERT_FALSE(dialogs.messages().isEmpty());
    const auto& box = dialogs.messages().last();
    EXPECT_EQ(box.caption, caption);
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.buttons, buttons);
    EXPECT_EQ(box.icon, icon);
}
