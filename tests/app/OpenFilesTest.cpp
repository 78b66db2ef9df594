// Files named on the command line or dropped on the frame: each goes to the
// editor of its kind, opened as that editor's Open opens it.

#include "FrameFixture.h"
#include "TlkWindowFixture.h"

#include "Edit2daunit.h"
#include "SheetGrid.h"
#include "StringGrid.h"
#include "Tlkeditunit.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTabBar>
#include <QTimer>
#include <QUrl>

namespace {

const std::string k2da = "2DA V2.0\r\n\r\n   Label\r\n0  x\r\n";

class OpenFilesTest : public FrameTest {
protected:
    void TearDown() override
    {
        QDir::setCurrent(oldCurrent_);
        FrameTest::TearDown();
    }
    // The program started in the data folder with these arguments.
    void startWith(const QStringList& arguments)
    {
        QDir::setCurrent(dataFolder());
        frame->openArguments(arguments);
    }
    QString talkTable(const QString& name, const std::string& text = "hello")
    {
        return putFile(name, tlkBytes({{text, "", ""}}));
    }
    QStringList tabs() const
    {
        QStringList names;
        if (TEdit2daForm* form = twoDaEditor())
            for (int i = 0; i < form->TabControl1->count(); ++i) names << form->TabControl1->tabText(i);
        return names;
    }
    // The box a failed open of path shows in the editor's own Open, the
    // dialog answering path.
    ScriptedDialogs::MessageRecord openBoxOf(const QString& path, const std::function<void()>& open)
    {
        dialogs.clear();
        dialogs.answerOpen({path});
        dialogs.answerMessage(mbOK);
        open();
        return dialogs.messages().value(0);
    }

private:
    QString oldCurrent_ = QDir::currentPath();
};

void expectSameBox(const ScriptedDialogs::MessageRecord& a, const ScriptedDialogs::MessageRecord& b)
{
    EXPECT_EQ(a.caption, b.caption);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.buttons, b.buttons);
    EXPECT_EQ(a.icon, b.icon);
}

TEST_F(OpenFilesTest, StartUpOpensATalkTableAndEach2daFileAsATab)
{
    talkTable("table.tlk", "first entry");
    putFile("one.2da", k2da);
    putFile("two.2da", k2da);
    startWith({"table.tlk", "one.2da", dataFolder() + "two.2da"});

    TTlkEditForm* tlk = tlkEditor();
    ASSERT_TRUE(tlk);
    EXPECT_EQ(tlk->FileName, dataFolder() + "table.tlk");
    EXPECT_EQ(tlk->windowTitle(), "Tlk edit window - [" + dataFolder() + "table.tlk]");
    EXPECT_EQ(tlk->StringGrid1->model()->cellText(1, 1), "first entry");
    EXPECT_FALSE(tlk->Modified);
    EXPECT_EQ(tabs(), (QStringList{"one.2da", "two.2da"}));
    EXPECT_EQ(twoDaEditor()->currentGrid()->path(), dataFolder() + "two.2da");
    // As after Open, each folder is kept for the dialogs.
    EXPECT_EQ(frame->TlkInitialDirectory, dataFolder());
    EXPECT_EQ(frame->_2daInitialDirectory, dataFolder());
    EXPECT_FALSE(frame->EditTlk->isEnabled());
    EXPECT_FALSE(frame->Edit2da->isEnabled());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A 2DA file that cannot be read does not stop the files after it: each
// failure is named, with its reason, in one message once all were tried.
TEST_F(OpenFilesTest, Every2daFileIsTriedAndTheFailuresNamedInOneMessage)
{
    putFile("one.2da", k2da);
    putFile("two.2da", k2da);
    dialogs.answerMessage(mbOK);
    startWith({"one.2da", "gone.2da", "two.2da", "lost.2da"});
    EXPECT_EQ(tabs(), (QStringList{"one.2da", "two.2da"}));
    ASSERT_EQ(dialogs.messages().size(), 1);
    const auto shown = dialogs.messages()[0];
    EXPECT_EQ(shown.caption, "Ошибка");
    EXPECT_EQ(shown.text, "These files could not be opened:\nCannot open file " + dataFolder() +
                              "gone.2da\nCannot open file " + dataFolder() + "lost.2da");
    EXPECT_EQ(shown.buttons, mbOK);
    EXPECT_EQ(shown.icon, MsgIcon::Error);
    EXPECT_EQ(frame->_2daInitialDirectory, dataFolder());
}

// The Open dialog keeps its rule: the first file that cannot be read ends
// the open there, shown as the application's error display shows it.
TEST_F(OpenFilesTest, TheOpenDialogStopsAtTheFirstUnreadable2daFile)
{
    putFile("one.2da", k2da);
    putFile("two.2da", k2da);
    startWith({});
    frame->Edit2daExecute();
    TEdit2daForm* form = twoDaEditor();
    dialogs.answerOpen({dataFolder() + "one.2da", dataFolder() + "gone.2da", dataFolder() + "two.2da"});
    dialogs.answerMessage(mbOK);
    form->ToolButton2Click();
    EXPECT_EQ(tabs(), QStringList{"one.2da"});
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "Cannot open file " + dataFolder() + "gone.2da.");
}

// A folder is named as one; a text file named like a talk table is read by
// the talk table rules, and the failure says that it does not begin as a
// talk table does.
TEST_F(OpenFilesTest, AFolderIsNamedAsAFolderAndATextFileAsNoTalkTable)
{
    QDir(dataFolder()).mkpath("tables.tlk");
    putFile("notes.tlk", "These are notes, not a talk table at all.\n");
    dialogs.answerMessage(mbOK);
    dialogs.answerMessage(mbOK);
    startWith({"tables.tlk", "notes.tlk"});
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0].text,
              "\"" + dataFolder() + "notes.tlk\" is damaged: its entry table (745760116 entries) does not fit in the "
              "file. The file does not begin as a talk table does (with \"TLK V3.0\"): it may be another kind of file.");
    EXPECT_EQ(dialogs.messages()[1].text, "These are folders, not files; they were not opened:\n" + dataFolder() + "tables.tlk");
}

TEST_F(OpenFilesTest, AnUnreadableTalkTableIsReportedAsOpenReportsIt)
{
    dialogs.answerMessage(mbOK);
    startWith({"gone.tlk"});
    TTlkEditForm* tlk = tlkEditor();
    ASSERT_TRUE(tlk);
    ASSERT_EQ(dialogs.messages().size(), 1);
    const auto shown = dialogs.messages()[0];
    EXPECT_TRUE(shown.text.contains(dataFolder() + "gone.tlk")) << shown.text.toStdString();
    // The editor holds the new table that Open leaves too.
    EXPECT_EQ(tlk->document().count(), 1u);
    EXPECT_EQ(tlk->FileName, exeFolder() + "new.tlk");

    expectSameBox(shown, openBoxOf(dataFolder() + "gone.tlk", [tlk] { tlk->tbOpenFileClick(); }));
}

TEST_F(OpenFilesTest, TheEditorHoldsTheFirstTalkTableAndNamesTheOthers)
{
    const QString first = talkTable("first.tlk", "one");
    const QString second = talkTable("second.tlk", "two");
    const QString third = talkTable("THIRD.TLK", "three");
    dialogs.answerMessage(mbOK);
    startWith({"first.tlk", "second.tlk", "THIRD.TLK"});
    ASSERT_TRUE(tlkEditor());
    EXPECT_EQ(tlkEditor()->FileName, first);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].caption, "Ошибка");
    EXPECT_EQ(dialogs.messages()[0].text, "Редактор tlk-файлов держит один файл. Не открыты:\n" + second + "\n" + third);
    EXPECT_EQ(dialogs.messages()[0].buttons, mbOK);
    EXPECT_EQ(dialogs.messages()[0].icon, MsgIcon::Error);
    EXPECT_EQ(twoDaEditor(), nullptr);
}

// The kind is the first bytes', whatever the name says; a file of neither
// kind is named, and opens nowhere.
TEST_F(OpenFilesTest, EachFileGoesByItsKind)
{
    putFile("table.2da", tlkBytes({{"inside", "", ""}}));
    putFile("sheet.txt", k2da);
    const QString notes = putFile("notes.txt", "just some notes");
    dialogs.answerMessage(mbOK);
    startWith({"notes.txt", "table.2da", "sheet.txt", "gone"});
    ASSERT_TRUE(tlkEditor());
    EXPECT_EQ(tlkEditor()->FileName, dataFolder() + "table.2da");
    EXPECT_EQ(tabs(), QStringList{"sheet.txt"});
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].caption, "Ошибка");
    EXPECT_EQ(dialogs.messages()[0].text,
              "Это не tlk- и не 2da-файлы, они не открыты:\n" + notes + "\n" + dataFolder() + "gone");
}

TEST_F(OpenFilesTest, AModifiedTalkTableIsAskedAboutFirst)
{
    const QString table = talkTable("table.tlk", "from file");
    frame->EditTlk->trigger();
    TTlkEditForm* tlk = tlkEditor();
    dialogs.answerMessage(mbYes);
    tlk->tbClearRowClick();
    ASSERT_TRUE(tlk->Modified);

    // Escape keeps the table, and nothing opens.
    dialogs.answerClosed();
    frame->openFiles({table});
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1].text, "This Talk table was modified. Wanna save?");
    EXPECT_EQ(dialogs.messages()[1].buttons, mbYes | mbNo);
    EXPECT_TRUE(tlk->Modified);
    EXPECT_EQ(tlk->FileName, exeFolder() + "new.tlk");

    // No lets the file in, in the same window (its mark stays, as after Open).
    dialogs.answerMessage(mbNo);
    frame->openFiles({table});
    EXPECT_EQ(tlkEditor(), tlk);
    EXPECT_EQ(tlk->FileName, table);
    EXPECT_EQ(tlk->StringGrid1->model()->cellText(1, 1), "from file");
}

// What Qt does with a drop: the widget under the pointer, or the nearest
// one above it that takes drops, gets it.
QWidget* dropTarget(QWidget* window, const QPoint& at)
{
    QWidget* w = window->childAt(at);
    if (!w) w = window;
    while (w && !w->acceptDrops() && !w->isWindow()) w = w->parentWidget();
    return w && w->acceptDrops() ? w : nullptr;
}

// The widget that gets a drag of urls over the frame at a point, where it is,
// and the data dragged; the frame itself is expected.
struct Drag {
    Drag(TMainForm& frame, const QPoint& at, const QList<QUrl>& urls) : target(dropTarget(&frame, at))
    {
        data.setUrls(urls);
        if (target != &frame)
            ADD_FAILURE() << "the drop goes to " << (target ? target->metaObject()->className() : "nothing");
        else
            pos = target->mapFrom(&frame, at);
    }
    // The drag comes in; true when the target would take it.
    bool enter()
    {
        if (!target) return false;
        QDragEnterEvent event(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        return event.isAccepted();
    }
    // Dropped after the drag came in; true when the target took it.
    bool drop()
    {
        if (!enter()) return false;
        QDropEvent event(QPointF(pos), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        QApplication::processEvents();
        return event.isAccepted();
    }

    QWidget* target;
    QPoint pos;
    QMimeData data;
};

TEST_F(OpenFilesTest, FilesDroppedOnTheFrameOpenInTheirEditors)
{
    const QString table = talkTable("table.tlk");
    const QString one = putFile("one.2da", k2da);
    const QString two = putFile("two.2da", k2da);
    const QPoint middle = frame->mdiArea()->geometry().center();
    EXPECT_TRUE(Drag(*frame, middle, {QUrl::fromLocalFile(table), QUrl("https://example.org/x.2da"),
                                      QUrl::fromLocalFile(one)}).drop());
    ASSERT_TRUE(tlkEditor());
    EXPECT_EQ(tlkEditor()->FileName, table);
    EXPECT_EQ(tabs(), QStringList{"one.2da"});

    // Onto an editor's grid: the frame takes it, and the open editor gets
    // another tab.
    QWidget* grid = twoDaEditor()->currentGrid();
    EXPECT_TRUE(Drag(*frame, grid->mapTo(frame.get(), grid->rect().center()), {QUrl::fromLocalFile(two)}).drop());
    EXPECT_EQ(tabs(), (QStringList{"one.2da", "two.2da"}));
    QWidget* tlkGrid = tlkEditor()->StringGrid1;
    frame->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(tlkEditor()->parentWidget()));
    EXPECT_TRUE(Drag(*frame, tlkGrid->mapTo(frame.get(), tlkGrid->rect().center()), {QUrl::fromLocalFile(two)}).drop());
    EXPECT_EQ(tabs(), (QStringList{"one.2da", "two.2da", "two.2da"}));

    // Nothing local: the drag is refused.
    EXPECT_FALSE(Drag(*frame, middle, {QUrl("https://example.org/x.tlk")}).enter());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A long loop of an editor (here the 2DA editor opening files) takes no drop.
TEST_F(OpenFilesTest, NothingIsDroppedWhileAnEditorRunsALongLoop)
{
    const QString table = talkTable("table.tlk");
    const QString one = putFile("one.2da", k2da);
    const QString two = putFile("two.2da", k2da);
    frame->Edit2da->trigger();
    TEdit2daForm* form = twoDaEditor();
    const QPoint middle = frame->mapFromGlobal(form->mapToGlobal(QPoint(2, 2)));
    bool tried = false;
    QTimer::singleShot(0, form, [&] {
        tried = true;
        ASSERT_TRUE(form->isBusy());
        EXPECT_FALSE(Drag(*frame, middle, {QUrl::fromLocalFile(table)}).enter());
    });
    form->openFiles({one, two});
    EXPECT_TRUE(tried);
    EXPECT_EQ(tlkEditor(), nullptr);
    EXPECT_TRUE(Drag(*frame, middle, {QUrl::fromLocalFile(table)}).drop());
    EXPECT_NE(tlkEditor(), nullptr);
}

} // namespace
