// The 2DA editor's tabs: new, open, save, save as, switching and closing,
// with the questions about unsaved work.

#include "TwoDaWindowFixture.h"

#include "IniFile.h"
#include "TLMDSpinEdit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Caption expected on error boxes.
const QString kError = "Ошибка";
// Caption expected on question boxes.
const QString kQuestion = "Вопрос";

// The question asked when closing a modified tab, with the tab's file name put in; tests compare
// these texts to see which tabs were asked about and in what order.
QString closeQuestion(const QString& name)
{
    return "Файл \"" + name + "\" был изменен, сохранить изменения?";
}

} // namespace

TEST_F(TwoDaWindowTest, StartsEmptyAtItsSizeWithTheStripsHidden)
{
    EXPECT_EQ(form->windowTitle(), "2da edit window");
    // 784 by 540, as far as the frame's area holds it.
    const QSize area = frame->mdiArea()->viewport()->size();
    // boundedTo first, then expandedTo: in a small frame area the window still gets at least its
    // minimum size.
    EXPECT_EQ(form->parentWidget()->size(), QSize(784, 540).boundedTo(area).expandedTo(form->parentWidget()->minimumSize()));
    EXPECT_EQ(form->TabControl1->count(), 0);
    EXPECT_FALSE(stripsShown());
    // The frame's 2DA command stays disabled while this window is open.
    EXPECT_FALSE(frame->Edit2da->isEnabled());
    // Save and Save As with no tab do nothing.
    form->ToolButton3Click();
    form->ToolButton4Click();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.fileDialogs().isEmpty());
}

TEST_F(TwoDaWindowTest, NewAddsAnEmptyUnmarkedTabEachTime)
{
    // Both new tabs are named new.2da; only the current one's grid is visible, a 1x1 sheet with
    // nothing frozen and nothing marked.
    form->ToolButton1Click();
    form->ToolButton1Click();
    EXPECT_EQ(captions(), (QStringList{"new.2da", "new.2da"}));
    EXPECT_TRUE(stripsShown());
    EXPECT_EQ(visibleGrids(), QList<int>{1});
    EXPECT_EQ(grid()->sheet().rowCount(), 1);
    EXPECT_EQ(grid()->sheet().colCount(), 1);
    EXPECT_FALSE(grid()->document().modified());
    EXPECT_FALSE(form->chkFixateHeader->isChecked());
    // Closing an untouched new tab asks nothing.
    form->SpeedButton1Click();
    EXPECT_EQ(captions(), QStringList{"new.2da"});
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(TwoDaWindowTest, OpenAddsOneTabPerFileInTheDialogsOrderAndStoresTheFirstFolder)
{
    const QString a = putTable("one/a.2da");
    const QString b = putTable("two/b.2da", 0); // a header only
    const QString c = putTable("two/c.2da", 5);
    form->ToolButton1Click();
    // The new tab from above stays first; the opened ones follow it and the last one becomes
    // current.
    open({a, b, c});
    ASSERT_EQ(dialogs.fileDialogs().size(), 1);
    const FileDialogRequest& request = dialogs.fileDialogs()[0].request;
    EXPECT_EQ(request.title, "Select *.2da files to open...");
    EXPECT_EQ(request.filter, "2da files (*.2da)|*.2da|All files (*.*)|*.*");
    EXPECT_EQ(request.defaultExt, "2da");
    EXPECT_EQ(request.folder, exeFolder());
    EXPECT_TRUE(request.multiSelect);

    EXPECT_EQ(captions(), (QStringList{"new.2da", "a.2da", "b.2da", "c.2da"}));
    EXPECT_EQ(form->TabControl1->currentIndex(), 3);
    EXPECT_EQ(visibleGrids(), QList<int>{3});
    // c.2da's five data rows plus the header.
    EXPECT_EQ(grid()->sheet().rowCount(), 6);
    // A sheet with data rows opens with its header frozen; one without does not.
    EXPECT_EQ(gridAt(1)->sheet().fixedRows(), 1);
    // b.2da has only a header, so nothing is frozen there.
    EXPECT_EQ(gridAt(2)->sheet().fixedRows(), 0);
    EXPECT_EQ(grid()->sheet().fixedRows(), 1);
    EXPECT_TRUE(form->chkFixateHeader->isChecked());
    EXPECT_EQ(form->seFixateColumns->value(), 0);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(gridAt(i)->document().modified());

    // The folder of the first file chosen is kept both in the frame and in the settings file.
    EXPECT_EQ(frame->_2daInitialDirectory, dataFolder() + "one/");
    EXPECT_EQ(IniFile(settingsPath().toStdString()).readString("settings", "_2daInitialDirectory", "?"),
              (dataFolder() + "one/").toStdString());

    // The same file again: a tab of its own with a sheet of its own.
    open({c});
    // mid(3) skips the new tab, a.2da and b.2da.
    EXPECT_EQ(captions().mid(3), (QStringList{"c.2da", "c.2da"}));
    typeIntoCurrentCell("x");
    EXPECT_EQ(captions().mid(3), (QStringList{"c.2da", "*c.2da"}));
    // Typing marked only the second tab of c.2da; the first keeps its own sheet unmarked.
    EXPECT_FALSE(gridAt(3)->document().modified());
}

TEST_F(TwoDaWindowTest, AFileThatCannotBeReadGetsNoTabAndStopsTheOpen)
{
    const QString a = putTable("a.2da");
    const QString missing = dataFolder() + "missing.2da";
    const QString c = putTable("c.2da");
    dialogs.answerMessage(mbOK); // the application's error display
    // a.2da opens, missing.2da shows one error box, and c.2da is never read.
    open({a, missing, c});
    EXPECT_EQ(captions(), QStringList{"a.2da"});
    EXPECT_EQ(visibleGrids(), QList<int>{0});
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].icon, MsgIcon::Error);
    EXPECT_TRUE(dialogs.messages()[0].text.contains("missing.2da")) << dialogs.messages()[0].text.toStdString();
    // The folder is not stored (the file opened is a recent file all the same).
    EXPECT_EQ(frame->_2daInitialDirectory, exeFolder());
    // No folder key is written at all when the open stopped.
    EXPECT_EQ(QString::fromStdString(fileBytes(settingsPath())).indexOf("_2daInitialDirectory"), -1);
}

TEST_F(TwoDaWindowTest, LinesLeftOutAreToldOneByOneThenSummed)
{
    std::string text = "2DA V2.0\n\nA B\n0 x y\n";
    for (int i = 0; i < 25; ++i) text += "1 too many cells here\n";
    text += "2 p q\n";
    const QString path = putFile("broken.2da", text);
    // One answer for each box expected: 20 about single lines and one summary.
    for (int i = 0; i < 21; ++i) dialogs.answerMessage(mbOK);
    open({path});
    ASSERT_EQ(dialogs.messages().size(), 21);
    const auto& first = dialogs.messages()[0];
    EXPECT_EQ(first.caption, kError);
    EXPECT_EQ(first.text, "Ошибка добавления строки в таблицу. Возможно неформатный 2да файл, строка будет "
                          "пропущена. Сообщение системы:\nList index out of bounds (-1)");
    EXPECT_EQ(first.icon, MsgIcon::Error);
    EXPECT_TRUE(first.details.endsWith("Строка: 5")) << first.details.toStdString();
    EXPECT_TRUE(dialogs.messages()[19].details.endsWith("Строка: 24"));
    const auto& summary = dialogs.messages()[20];
    EXPECT_EQ(summary.caption, kError);
    EXPECT_EQ(summary.buttons, mbOK);
    EXPECT_TRUE(summary.text.endsWith("5")) << summary.text.toStdString();
    EXPECT_TRUE(summary.details.endsWith("25, 26, 27, 28, 29")) << summary.details.toStdString();
    // The good lines are all there.
    EXPECT_EQ(grid()->sheet().rowCount(), 3);
}

TEST_F(TwoDaWindowTest, TypingMarksTheTabOnceAndSaveClearsIt)
{
    const QString path = putTable("t.2da");
    open({path});
    ASSERT_TRUE(grid()->setCurrentCell(1, 1));
    // The sheet's data rows start at row 1, so (1, 1) is the first value cell.
    typeIntoCurrentCell("abc");
    EXPECT_EQ(captions(), QStringList{"*t.2da"});
    EXPECT_EQ(grid()->sheet().cell(1, 1), "abc");
    typeIntoCurrentCell("d");
    EXPECT_EQ(captions(), QStringList{"*t.2da"});
    form->ToolButton3Click();
    EXPECT_EQ(captions(), QStringList{"t.2da"});
    EXPECT_FALSE(grid()->document().modified());
    // The saved cell holds "d" followed by spaces.
    EXPECT_NE(fileBytes(path).find("d    "), std::string::npos) << fileBytes(path);
    // Entering the cell's editor and leaving it unchanged marks the tab too.
    grid()->startEditing();
    // Starting and finishing the editor with no change still marks the tab.
    grid()->finishEditing();
    EXPECT_EQ(captions(), QStringList{"*t.2da"});
    // Save writes also when nothing changed.
    form->ToolButton3Click();
    QFile::remove(path);
    // Even with the tab unmarked, Save writes, here recreating the removed file.
    form->ToolButton3Click();
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(TwoDaWindowTest, ACharacterTheCodePageCannotHoldIsRefused)
{
    open({putTable("t.2da")});
    grid()->setCurrentCell(1, 1);
    typeIntoCurrentCell("ab");
    dialogs.answerMessage(mbOK);
    grid()->startEditing();
    // A key press carrying a character the code page cannot hold; the box names the character and
    // the cell keeps its earlier value.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("中"));
    QApplication::sendEvent(grid()->editor(), &key);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].caption, kError);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QString::fromUtf8("中")));
    grid()->finishEditing();
    EXPECT_EQ(grid()->sheet().cell(1, 1), "ab");
}

TEST_F(TwoDaWindowTest, SaveWritesToTheTabsOwnFile)
{
    const QString first = putTable("first/a.2da");
    const QString second = putTable("second/b.2da");
    open({first});
    open({second});
    // The 2DA folder is now "second/"; the first tab still saves to its own file.
    form->TabControl1->setCurrentIndex(0);
    grid()->setCurrentCell(1, 1);
    typeIntoCurrentCell("changed");
    // The first tab writes to its own path, not to the folder the last open stored.
    form->ToolButton3Click();
    EXPECT_NE(fileBytes(first).find("changed"), std::string::npos);
    EXPECT_FALSE(QFile::exists(dataFolder() + "second/a.2da"));
}

TEST_F(TwoDaWindowTest, SaveOfANewSheetOrOfAFileNamedLikeOneAsksForAName)
{
    form->ToolButton1Click();
    typeIntoCurrentCell("v");
    // An empty answer stands for a cancelled dialog.
    dialogs.answerSave(QString()); // cancelled: nothing changes
    form->ToolButton3Click();
    EXPECT_EQ(captions(), QStringList{"*new.2da"});
    ASSERT_EQ(dialogs.fileDialogs().size(), 1);
    const FileDialogRequest& request = dialogs.fileDialogs()[0].request;
    EXPECT_EQ(request.title, "Save As...");
    EXPECT_EQ(request.fileName, exeFolder() + "new.2da");
    EXPECT_TRUE(request.confirmOverwrite);

    const QString target = dataFolder() + "made.2da";
    dialogs.answerSave(target);
    form->ToolButton3Click();
    EXPECT_EQ(captions(), QStringList{"made.2da"});
    // An empty new sheet is written as the version line, an empty line and a header of three
    // spaces, each ending in CRLF.
    EXPECT_EQ(fileBytes(target), "2DA V2.0\r\n\r\n   \r\n");
    EXPECT_EQ(frame->_2daInitialDirectory, exeFolder()); // Save As stores no folder

    // A file really named "new.2da" is saved as, proposing its own path; one
    // that differs in letter case is saved directly.
    const QString named = putTable("sub/new.2da");
    const QString upper = putTable("sub/NEW.2da");
    // Tabs are now made.2da, new.2da and NEW.2da, the last current.
    open({named, upper});
    form->ToolButton3Click();
    // Two from the saves above and one from the open; saving NEW.2da opened no dialog.
    EXPECT_EQ(dialogs.fileDialogs().size(), 3); // the open's, and none for NEW.2da
    form->TabControl1->setCurrentIndex(1);
    dialogs.answerSave(QString());
    form->ToolButton3Click();
    ASSERT_EQ(dialogs.fileDialogs().size(), 4);
    // The proposed name is the file's own full path.
    EXPECT_EQ(dialogs.fileDialogs().last().request.fileName, named);
}

TEST_F(TwoDaWindowTest, AFailedWriteKeepsTheMarkTheNameAndThePath)
{
    const QString path = putTable("t.2da");
    open({path});
    typeIntoCurrentCell("x");
    dialogs.answerSave(dataFolder() + "no/such/folder/t2.2da");
    dialogs.answerMessage(mbOK);
    // Save As into a folder that does not exist, so the write fails.
    form->ToolButton4Click();
    // The sentence, then the file and the reason.
    expectLastBox(kError,
                  "Ошибка при открытии файла для записи.\nCannot create file \"" + dataFolder() +
                      "no/such/folder/t2.2da\": No such file or directory",
                  mbOK, MsgIcon::Error);
    EXPECT_EQ(captions(), QStringList{"*t.2da"});
    EXPECT_TRUE(grid()->document().modified());
    // The tab still points at the file it came from, not at the failed target.
    EXPECT_EQ(QString::fromStdString(grid()->document().path()), path);
}

TEST_F(TwoDaWindowTest, ClosingATabMakesTheFollowingOneCurrentOrTheLast)
{
    open({putTable("a.2da"), putTable("b.2da"), putTable("c.2da"), putTable("d.2da")});
    form->TabControl1->setCurrentIndex(1);
    // Closing b.2da at index 1 makes c.2da, which followed it, current at that index.
    form->SpeedButton1Click();
    EXPECT_EQ(captions(), (QStringList{"a.2da", "c.2da", "d.2da"}));
    EXPECT_EQ(form->TabControl1->currentIndex(), 1);
    EXPECT_EQ(visibleGrids(), QList<int>{1});
    EXPECT_EQ(QString::fromStdString(grid()->document().path()), dataFolder() + "c.2da");
    form->TabControl1->setCurrentIndex(2);
    // Closing the last tab makes the new last one current.
    form->SpeedButton1Click();
    EXPECT_EQ(form->TabControl1->currentIndex(), 1);
    EXPECT_EQ(visibleGrids(), QList<int>{1});
    form->SpeedButton1Click();
    form->SpeedButton1Click();
    EXPECT_EQ(form->TabControl1->count(), 0);
    EXPECT_EQ(form->sheets().Count(), 0u);
    // With no tab the strips hide but the window stays open.
    EXPECT_FALSE(stripsShown());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(TwoDaWindowTest, ClosingAModifiedTab)
{
    const QString path = putTable("t.2da");
    // The same file in two tabs, each with its own edits.
    open({path, path});
    grid()->setCurrentCell(1, 1);
    typeIntoCurrentCell("saved");
    form->TabControl1->setCurrentIndex(0);
    grid()->setCurrentCell(1, 1);
    typeIntoCurrentCell("dropped");

    // No drops the changes.
    dialogs.answerMessage(mbNo);
    form->SpeedButton1Click();
    expectLastBox(kQuestion, closeQuestion("t.2da"), mbYes | mbNo, MsgIcon::Question);
    EXPECT_EQ(captions(), QStringList{"*t.2da"});
    // Yes saves first.
    dialogs.answerMessage(mbYes);
    form->SpeedButton1Click();
    EXPECT_EQ(form->TabControl1->count(), 0);
    EXPECT_NE(fileBytes(path).find("saved"), std::string::npos);
    EXPECT_EQ(fileBytes(path).find("dropped"), std::string::npos);
}

TEST_F(TwoDaWindowTest, ATabWhoseSaveDoesNotHappenStaysOpen)
{
    form->ToolButton1Click();
    typeIntoCurrentCell("keep");
    // Yes, then the Save As dialog cancelled.
    dialogs.answerMessage(mbYes);
    // Yes, then a cancelled Save As: the tab stays marked and open.
    dialogs.answerSave(QString());
    form->SpeedButton1Click();
    EXPECT_EQ(captions(), QStringList{"*new.2da"});
    // The box closed with Escape.
    dialogs.answerClosed();
    form->SpeedButton1Click();
    EXPECT_EQ(captions(), QStringList{"*new.2da"});
    // Yes, then a write that fails.
    dialogs.answerMessage(mbYes);
    dialogs.answerSave(dataFolder() + "missing/x.2da");
    dialogs.answerMessage(mbOK);
    form->SpeedButton1Click();
    EXPECT_EQ(captions(), QStringList{"*new.2da"});
    // The new sheet is 1x1, so the typed value is in cell (0, 0).
    EXPECT_EQ(grid()->sheet().cell(0, 0), "keep");
}

TEST_F(TwoDaWindowTest, ClosingTheWindowAsksAboutEachModifiedTabFromTheCurrentOneOn)
{
    QStringList names;
    for (QString n : {"1.2da", "2.2da", "3.2da", "4.2da", "5.2da"}) names << putTable(n);
    open(names);
    for (int i = 0; i < 5; ++i) {
        form->TabControl1->setCurrentIndex(i);
        typeIntoCurrentCell("m");
    }
    // Starting at index 2, the questions go to the end and then wrap to the first tabs.
    form->TabControl1->setCurrentIndex(2);
    for (int i = 0; i < 5; ++i) dialogs.answerMessage(mbNo);
    ASSERT_TRUE(closeEditor());
    QStringList asked;
    for (const auto& box : dialogs.messages()) asked << box.text;
    EXPECT_EQ(asked, (QStringList{closeQuestion("3.2da"), closeQuestion("4.2da"), closeQuestion("5.2da"),
                                  closeQuestion("2.2da"), closeQuestion("1.2da")}));
    // Once the window has closed, the frame's 2DA command is enabled again.
    EXPECT_TRUE(frame->Edit2da->isEnabled());
}

TEST_F(TwoDaWindowTest, AKeptTabStopsTheWindowAndTheFrameFromClosing)
{
    open({putTable("a.2da"), putTable("b.2da")});
    typeIntoCurrentCell("m");
    form->TabControl1->setCurrentIndex(0);
    typeIntoCurrentCell("n");
    // The first question: Yes, then the write fails (the target became a
    // folder); the window stays.
    dialogs.answerMessage(mbYes);
    QFile::remove(dataFolder() + "a.2da");
    // a.2da becomes a folder, so writing it fails.
    QDir().mkpath(dataFolder() + "a.2da");
    dialogs.answerMessage(mbOK);
    // A Yes whose write fails keeps the tab and stops the window's close.
    EXPECT_FALSE(closeEditor());
    EXPECT_EQ(captions(), (QStringList{"*a.2da", "*b.2da"}));

    // The frame's close asks the same way and stays open when a tab is kept.
    dialogs.answerMessage(mbYes);
    dialogs.answerMessage(mbOK);
    // The frame's close asks about tabs the same way and is refused while a tab is kept.
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(form->TabControl1->count(), 2);
    // No to both: the frame closes.
    dialogs.answerMessage(mbNo);
    dialogs.answerMessage(mbNo);
    EXPECT_TRUE(frame->close());
}

TEST_F(TwoDaWindowTest, SwitchingTabsShowsEachSheetWithItsOwnState)
{
    open({putTable("a.2da", 30), putTable("b.2da", 30)});
    // Frozen columns and the current cell belong to b.2da's sheet only.
    grid()->sheet().setFixedCols(2);
    grid()->setCurrentCell(2, 12);
    form->TabControl1->setCurrentIndex(0);
    EXPECT_EQ(visibleGrids(), QList<int>{0});
    // The spin box and the check box show the current tab's settings.
    EXPECT_EQ(form->seFixateColumns->value(), 0);
    EXPECT_TRUE(form->chkFixateHeader->isChecked());
    grid()->sheet().setFixedRows(0);
    form->TabControl1->setCurrentIndex(1);
    EXPECT_EQ(visibleGrids(), QList<int>{1});
    EXPECT_EQ(form->seFixateColumns->value(), 2);
    EXPECT_TRUE(form->chkFixateHeader->isChecked());
    EXPECT_EQ(grid()->col(), 2);
    EXPECT_EQ(grid()->row(), 12);
    form->TabControl1->setCurrentIndex(0);
    EXPECT_FALSE(form->chkFixateHeader->isChecked());
    // Changing what is frozen does not mark the tab.
    EXPECT_FALSE(grid()->document().modified()); // freezing marks nothing
}

TEST_F(TwoDaWindowTest, AFullContainerAddsNoTabAndSaysSo)
{
    // Fills the container to its limit of 1024 sheets.
    for (int i = 0; i < 1024; ++i) form->ToolButton1Click();
    EXPECT_EQ(form->sheets().Count(), 1024u);
    dialogs.answerMessage(mbOK);
    form->ToolButton1Click();
    expectLastBox(kError, "Одновременно можно открыть не более 1024 файлов.", mbOK, MsgIcon::Error);
    const QString a = putTable("a.2da");
    dialogs.answerMessage(mbOK);
    // The open is refused as well: the box's details name the file and no tab is added.
    open({a});
    EXPECT_TRUE(dialogs.messages().last().details.contains(a));
    EXPECT_EQ(form->TabControl1->count(), 1024);
}

TEST_F(TwoDaWindowTest, ACloseDuringAnOpenWaitsForIt)
{
    const QString a = putTable("a.2da");
    const QString b = putTable("b.2da");
    bool tried = false;
    // The timer fires inside the open's event loop, while the form reports itself busy.
    QTimer::singleShot(0, form, [&] {
        tried = true;
        EXPECT_TRUE(form->isBusy());
        // New while busy adds no tab: only a.2da and b.2da appear.
        form->ToolButton1Click(); // waits too: no tab
        // The close is refused for now but carried out once the open ends; the window is deleted
        // after the deferred deletes are delivered.
        EXPECT_FALSE(form->parentWidget()->close());
    });
    open({a, b});
    EXPECT_TRUE(tried);
    EXPECT_EQ(captions(), (QStringList{"a.2da", "b.2da"}));
    QTest::qWait(20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST_F(TwoDaWindowTest, KeysActOnTheFocusedEditorOnly)
{
    const QString a = putTable("a.2da");
    const QString b = putTable("b.2da");
    open({a, b});
    grid()->setFocus();
    // Ctrl+PageUp and Ctrl+PageDown move between tabs, Ctrl+N adds one and Ctrl+W closes the
    // current one.
    QTest::keyClick(grid(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(form->TabControl1->currentIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(form->TabControl1->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(form->TabControl1->count(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(form->TabControl1->count(), 2);
    // Each tooltip starts with the command's name followed by its shortcut in parentheses.
    EXPECT_TRUE(form->ToolButton1->toolTip().startsWith("Новый файл ("));
    EXPECT_TRUE(form->SpeedButton1->toolTip().startsWith("Закрыть ("));

    // With the talk table editor focused, Ctrl+N is not the 2DA editor's.
    frame->EditTlkExecute();
    QApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    ASSERT_FALSE(form->isAncestorOf(focused));
    QTest::keyClick(focused, Qt::Key_N, Qt::ControlModifier);
    // Ctrl+N there adds no 2DA tab.
    EXPECT_EQ(form->TabControl1->count(), 2);
}
