// The 2DA editor and its files on disk: changed by another program, deleted,
// read-only.

#include "DiskChangeBar.h"
#include "SheetDiskFollow.h"
#include "TwoDaWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>

namespace {

class TwoDaDiskTest : public TwoDaWindowTest {
protected:
    // rows data rows whose values start with word.
    static std::string table(int rows, const std::string& word)
    {
        std::string text = "2DA V2.0\r\n\r\n   Label Value Other\r\n";
        for (int r = 0; r < rows; ++r)
            text += std::to_string(r) + " " + word + std::to_string(r) + " " + std::to_string(r * 10) + " x\r\n";
        return text;
    }
    // As an editor or git replaces a file: a new file renamed over it.
    void replaceOnDisk(const QString& path, const std::string& bytes)
    {
        writeBytes(path + ".new", bytes);
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::rename(path + ".new", path));
    }
    void lookNow() { form->diskFollow().watch().look(); }
    // Opens the files; the first value cell of the first data row is current.
    void openAt(const QStringList& paths)
    {
        open(paths);
        for (int i = 0; i < int(form->sheets().Count()); ++i) gridAt(i)->sheet().setCurrentCell(1, 1);
    }
    DiskChangeBar* bar() { return form->diskFollow().bar(); }
};

} // namespace

TEST_F(TwoDaDiskTest, AnUnmodifiedTabIsReloadedAtOnceKeepingItsView)
{
    const QString path = putFile("spells.2da", table(200, "fire"));
    open({path});
    Sheet& sheet = grid()->sheet();
    sheet.setFixedCols(1);
    sheet.setCurrentCell(2, 150);
    grid()->setTopRow(120);
    ASSERT_FALSE(grid()->document().modified());

    replaceOnDisk(path, table(180, "ice"));
    // The system's word of the change (the watch survives the rename).
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid()->sheet().cell(1, 1) == "ice0"; }, 5000));
    EXPECT_EQ(grid()->sheet().rowCount(), 181);
    EXPECT_EQ(grid()->sheet().fixedRows(), 1);
    EXPECT_EQ(grid()->sheet().fixedCols(), 1);
    EXPECT_EQ(grid()->sheet().col(), 2);
    EXPECT_EQ(grid()->sheet().row(), 150);
    EXPECT_EQ(grid()->topRow(), 120);
    EXPECT_FALSE(grid()->document().modified());
    EXPECT_FALSE(grid()->document().history().canUndo());
    EXPECT_EQ(captions(), QStringList{"spells.2da"});
    EXPECT_EQ(frame->StatusBar1->currentMessage(), "\"spells.2da\" was changed on disk and has been reloaded.");

    // Shorter again: the current cell and the scroll come inside the sheet.
    replaceOnDisk(path, table(100, "ash"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid()->sheet().cell(1, 1) == "ash0"; }, 5000));
    EXPECT_EQ(grid()->sheet().row(), 100);
    EXPECT_EQ(grid()->sheet().col(), 2);
}

TEST_F(TwoDaDiskTest, AModifiedTabGetsTheBarAndSaveAsksBeforeWritingOverTheNewerFile)
{
    const QString path = putFile("spells.2da", table(3, "fire"));
    openAt({path});
    typeIntoCurrentCell("mine");
    replaceOnDisk(path, table(3, "theirs"));
    lookNow();
    ASSERT_TRUE(bar()->isVisible());
    EXPECT_EQ(bar()->text->text(),
              "\"spells.2da\" has been changed on disk by another program since it was opened or saved here.");
    EXPECT_EQ(grid()->sheet().cell(1, 1), "mine"); // nothing reloaded

    // Save asks first, No by default; No writes nothing.
    dialogs.answerMessage(mbNo);
    form->ToolButton3Click();
    expectLastBox("Вопрос",
                  "\"spells.2da\" has been changed on disk by another program since it was opened or saved here. "
                  "Save over it all the same?",
                  mbYes | mbNo, MsgIcon::Question);
    EXPECT_EQ(dialogs.messages().last().defaultButton, int(mbNo));
    EXPECT_EQ(fileBytes(path), table(3, "theirs"));

    bar()->keepButton->click();
    EXPECT_FALSE(bar()->isVisible());
    lookNow(); // the same change is not offered twice
    EXPECT_FALSE(bar()->isVisible());
    dialogs.answerMessage(mbYes);
    form->ToolButton3Click();
    EXPECT_NE(fileBytes(path).find("mine"), std::string::npos);
    EXPECT_FALSE(grid()->document().modified());

    // Changed again under new edits, and this time theirs is taken.
    typeIntoCurrentCell("again");
    replaceOnDisk(path, table(3, "newest"));
    lookNow();
    ASSERT_TRUE(bar()->isVisible());
    bar()->reloadButton->click();
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_EQ(grid()->sheet().cell(1, 1), "newest0");
    EXPECT_FALSE(grid()->document().modified());
}

TEST_F(TwoDaDiskTest, TheBarIsTheCurrentTabs)
{
    const QString a = putFile("a.2da", table(2, "a")), b = putFile("b.2da", table(2, "b"));
    openAt({a, b});
    form->TabControl1->setCurrentIndex(0);
    typeIntoCurrentCell("mine");
    form->TabControl1->setCurrentIndex(1);
    replaceOnDisk(a, table(2, "theirs"));
    lookNow();
    EXPECT_FALSE(bar()->isVisible());
    form->TabControl1->setCurrentIndex(0);
    EXPECT_TRUE(bar()->isVisible());
    EXPECT_TRUE(bar()->text->text().startsWith("\"a.2da\""));
}

TEST_F(TwoDaDiskTest, ADeletedFileKeepsItsTabMarkedAndSaveWritesItAgain)
{
    const QString path = putFile("spells.2da", table(2, "fire"));
    openAt({path});
    ASSERT_TRUE(QFile::remove(path));
    lookNow();
    EXPECT_EQ(captions(), QStringList{"spells.2da (deleted)"});
    typeIntoCurrentCell("kept");
    EXPECT_EQ(captions(), QStringList{"*spells.2da (deleted)"});
    form->ToolButton3Click(); // no question: there is nothing to write over
    EXPECT_NE(fileBytes(path).find("kept"), std::string::npos);
    EXPECT_EQ(captions(), QStringList{"spells.2da"});
}

TEST_F(TwoDaDiskTest, AReadOnlyFileIsMarkedEditedAndSavedElsewhere)
{
    const QString path = putFile("spells.2da", table(2, "fire"));
    const std::string original = fileBytes(path);
    ReadOnlyTarget readOnly(path);
    if (!readOnly.ok()) GTEST_SKIP() << "this file system cannot make a file read-only for this user";
    openAt({path});
    EXPECT_EQ(captions(), QStringList{"spells.2da (read-only)"});
    typeIntoCurrentCell("edited");
    EXPECT_EQ(captions(), QStringList{"*spells.2da (read-only)"});

    const QString elsewhere = dataFolder() + "copy/spells.2da";
    QDir().mkpath(dataFolder() + "copy");
    dialogs.answerMessage(mbOK);
    dialogs.answerSave(elsewhere);
    form->ToolButton3Click();
    const auto& box = dialogs.messages().first();
    EXPECT_EQ(box.icon, MsgIcon::Warning);
    EXPECT_TRUE(box.text.contains("\"" + path + "\"")) << box.text.toStdString();
    EXPECT_TRUE(box.text.endsWith("It cannot be saved there; choose another name.")) << box.text.toStdString();
    EXPECT_NE(fileBytes(elsewhere).find("edited"), std::string::npos);
    EXPECT_EQ(captions(), QStringList{"spells.2da"});
    EXPECT_EQ(fileBytes(path), original);
}

// A change seen while a long loop (here the save of a large tab) runs waits
// for the loop to end.
TEST_F(TwoDaDiskTest, NothingIsReloadedWhileALongLoopRuns)
{
    const QString small = putFile("small.2da", table(2, "fire"));
    const QString big = putFile("big.2da", table(200000, "big"));
    openAt({small, big});
    typeIntoCurrentCell("changed"); // the large tab, so that Save writes it
    bool sawLoop = false, reloadedDuring = false;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (sawLoop || !form->isBusy()) return;
        sawLoop = true;
        replaceOnDisk(small, table(2, "ice"));
        lookNow();
        reloadedDuring = gridAt(0)->sheet().cell(1, 1) != "fire0";
    });
    probe.start();
    form->ToolButton3Click();
    probe.stop();
    ASSERT_TRUE(sawLoop) << "the save ran no loop the test could look into";
    EXPECT_FALSE(reloadedDuring);
    lookNow();
    EXPECT_EQ(gridAt(0)->sheet().cell(1, 1), "ice0");
}
