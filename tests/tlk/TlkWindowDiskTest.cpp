// The talk table editor and its file on disk: changed by another program,
// read-only.

#include "DiskChangeBar.h"
#include "StringGrid.h"
#include "TlkDiskFollow.h"
#include "TlkWindowFixture.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

namespace {

// Three entries on our side and four on theirs, so a reload shows in the row count.
const std::vector<TlkRecord> kOurs = {{"one", "", ""}, {"two", "vo_2", "1.5"}, {"three", "", ""}};
const std::vector<TlkRecord> kTheirs = {{"uno", "", ""}, {"dos", "", ""}, {"tres", "", ""}, {"cuatro", "", ""}};

class TlkDiskTest : public TlkWindowTest {
protected:
    // Writes a new file and renames it over the old one, so the path names a different file from
    // the one the editor opened.
    void replaceOnDisk(const QString& path, const std::string& bytes)
    {
        writeBytes(path + ".new", bytes);
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::rename(path + ".new", path));
    }
    // Makes the watcher look at the disk now instead of waiting for it.
    void lookNow() { form->diskFollow().watch().look(); }
    DiskChangeBar* bar() { return form->diskFollow().bar(); }
};

} // namespace

TEST_F(TlkDiskTest, AnUnmodifiedTableIsReloadedAtOnceKeepingItsRow)
{
    const QString path = putTable("dialog.tlk", kOurs);
    open(path);
    // Row 3 of the grid is StrRef 2, since row 0 is the header.
    form->StringGrid1->setCurrentCell(0, 3);
    replaceOnDisk(path, tlkBytes(kTheirs));
    lookNow();
    // The header row plus theirs four entries.
    EXPECT_EQ(rowCount(), 5);
    EXPECT_EQ(row(3), (QStringList{"2", "tres", "", ""}));
    EXPECT_EQ(form->StringGrid1->row(), 3);
    // The text below the grid follows the kept row to the reloaded "tres".
    EXPECT_EQ(form->StaticText1->text(), "tres");
    EXPECT_FALSE(form->Modified());
    EXPECT_EQ(title(), titleFor(path));
    EXPECT_EQ(frame->StatusBar1->currentMessage(), "\"dialog.tlk\" was changed on disk and has been reloaded.");
}

TEST_F(TlkDiskTest, AModifiedTableGetsTheBarAndSaveAsksFirst)
{
    const QString path = putTable("dialog.tlk", kOurs);
    open(path);
    modify();
    replaceOnDisk(path, tlkBytes(kTheirs));
    lookNow();
    ASSERT_TRUE(bar()->isVisible());
    EXPECT_TRUE(bar()->text->text().startsWith("\"dialog.tlk\" has been changed on disk"));
    // Three entries and the header: the modified table was not replaced.
    EXPECT_EQ(rowCount(), 4); // nothing reloaded

    // Save first asks about the changed file; No leaves their bytes on disk and the table still
    // modified.
    dialogs.answerMessage(mbNo);
    form->tbSaveClick();
    EXPECT_EQ(dialogs.messages().last().caption, "Question");
    EXPECT_EQ(fileBytes(path), tlkBytes(kTheirs));
    EXPECT_TRUE(form->Modified());

    // Reload drops our edits, hides the bar and shows theirs four entries.
    bar()->reloadButton->click();
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_EQ(rowCount(), 5);
    EXPECT_EQ(row(1), (QStringList{"0", "uno", "", ""}));
    EXPECT_FALSE(form->Modified());
}

TEST_F(TlkDiskTest, AReadOnlyTableIsMarkedAndSavedElsewhere)
{
    const QString path = putTable("dialog.tlk", kOurs);
    // Makes the file read-only for as long as readOnly lives.
    ReadOnlyTarget readOnly(path);
    if (!readOnly.ok()) GTEST_SKIP() << "this file system cannot make a file read-only for this user";
    open(path);
    EXPECT_EQ(title(), titleFor(path) + " (read-only)");
    modify();
    const QString elsewhere = dataFolder() + "saved.tlk";
    // OK is queued for the read-only warning, then the Save As answer that Save goes on to.
    dialogs.answerMessage(mbOK);
    dialogs.answerSave(elsewhere);
    form->tbSaveClick();
    const auto& box = dialogs.messages()[dialogs.messages().size() - 1];
    EXPECT_EQ(box.icon, MsgIcon::Warning);
    EXPECT_TRUE(box.text.contains("is read-only")) << box.text.toStdString();
    // The saved table is ours with entry 0 cleared by modify.
    EXPECT_EQ(fileBytes(elsewhere), tlkBytes({{"", "", ""}, kOurs[1], kOurs[2]}));
    EXPECT_EQ(title(), titleFor(elsewhere));
}
