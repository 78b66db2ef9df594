// Recovery files as the frame keeps them, and the frame started again
// after a run that ended without closing.

#include "Edit2daunit.h"
#include "FrameFixture.h"
#include "RecoveryKeeper.h"
#include "SheetGrid.h"
#include "TlkWindowFixture.h"
#include "Tlkeditunit.h"
#include "TwoDaDocument.h"

#include <QDir>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

namespace {

class RecoveryWindowTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        useFakeClock();
        twoDa = putFile("spells.2da", "2DA V2.0\r\n\r\n   Label Value\r\n0 fire 10\r\n1 ice 20\r\n");
        tlk = putFile("dialog.tlk", tlkBytes({{"hello", "", ""}, {"world", "vo_w", "1.5"}}));
    }

    // The frame's keeper measures its delays by a clock the test moves.
    void useFakeClock()
    {
        frame->recovery().setClock([this] { return now; });
    }
    // Lets the documents' changes age, then has the keeper look and finish
    // its writes.
    void passAndLook(std::chrono::milliseconds time)
    {
        now += time;
        frame->recovery().look();
        frame->recovery().waitForWrites();
    }
    // The keeper sees the changes, and once they have aged, writes them.
    void writeRecovery()
    {
        passAndLook(0s);
        passAndLook(6s);
    }
    QStringList recoveryFiles() const
    {
        return QDir(recoveryFolder()).entryList({"*.qmrecovery"}, QDir::Files);
    }
    // Both files open, a cell of the 2DA file and an entry of the talk table changed.
    void openAndEdit()
    {
        frame->openFiles({tlk, twoDa});
        TwoDaDocument& sheet = twoDaEditor()->currentGrid()->document();
        sheet.sheet().setCell(1, 2, "frost");
        sheet.markModified();
        dialogs.answerMessage(mbYes); // "Delete info from tlk record?"
        tlkEditor()->tbClearRowClick();
        ASSERT_TRUE(tlkEditor()->Modified());
    }

    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    QString twoDa, tlk;
};

} // namespace

TEST_F(RecoveryWindowTest, EditsAreWrittenOnlyOnceTheyHaveAgedAndGoWithASave)
{
    openAndEdit();
    passAndLook(1s);
    EXPECT_TRUE(recoveryFiles().isEmpty()) << "written while the user still types";
    passAndLook(5s);
    EXPECT_EQ(recoveryFiles().size(), 2);
    // Typing on: the file is written again at the latest 25 seconds after
    // the first change it lacks, however busy the typing.
    TwoDaDocument& sheet = twoDaEditor()->currentGrid()->document();
    auto written = [&] {
        std::string all;
        for (const QString& name : recoveryFiles()) all += fileBytes(recoveryFolder() + name);
        return all;
    };
    int seconds = 0;
    for (; seconds < 40; ++seconds) {
        const std::string text = "typed" + std::to_string(seconds);
        sheet.sheet().setCell(1, 1, text);
        passAndLook(1s);
        if (written().find(text) != std::string::npos) break;
    }
    EXPECT_GE(seconds, 24);
    EXPECT_LE(seconds, 26);
    EXPECT_EQ(recoveryFiles().size(), 2);
    twoDaEditor()->ToolButton3Click(); // Save
    tlkEditor()->tbSaveClick();
    passAndLook(1s);
    EXPECT_TRUE(recoveryFiles().isEmpty());
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(QDir(recoveryFolder()).entryList(QDir::Files).isEmpty()) << "the lock stays after a clean close";
}

TEST_F(RecoveryWindowTest, ARunThatEndedWithoutClosingIsRestoredAndSavedWhereItBelongs)
{
    openAndEdit();
    writeRecovery();
    ASSERT_EQ(recoveryFiles().size(), 2);

    // The frame goes without closing, as a killed program does; started
    // again, it lists both documents.
    dialogs.answerChoice(0); // Restore
    startFrame();
    useFakeClock();
    ASSERT_FALSE(dialogs.messages().isEmpty());
    const auto& box = dialogs.messages().last();
    EXPECT_EQ(box.caption, "Recovery");
    EXPECT_EQ(box.choices, (QStringList{"Restore", "Discard", "Later"}));
    EXPECT_TRUE(box.text.contains(twoDa) && box.text.contains(tlk)) << box.text.toStdString();

    ASSERT_TRUE(twoDaEditor() && tlkEditor());
    SheetGrid* grid = twoDaEditor()->currentGrid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->sheet().cell(1, 2), "frost");
    EXPECT_TRUE(grid->document().modified());
    EXPECT_EQ(grid->document().path(), twoDa.toStdString());
    EXPECT_TRUE(tlkEditor()->Modified());
    EXPECT_EQ(tlkEditor()->FileName(), tlk);
    EXPECT_EQ(tlkEditor()->document().table().text(0), "");
    EXPECT_EQ(tlkEditor()->document().table().text(1), "world");
    // The files are the restoring run's own now, kept until the documents are saved.
    passAndLook(6s);
    EXPECT_EQ(recoveryFiles().size(), 2);

    twoDaEditor()->ToolButton3Click();
    tlkEditor()->tbSaveClick();
    EXPECT_NE(fileBytes(twoDa).find("frost"), std::string::npos);
    EXPECT_EQ(fileBytes(tlk), tlkBytes({{"", "", ""}, {"world", "vo_w", "1.5"}}));
    passAndLook(1s);
    EXPECT_TRUE(recoveryFiles().isEmpty());
}

TEST_F(RecoveryWindowTest, LaterKeepsTheFilesAndDiscardRemovesThem)
{
    openAndEdit();
    writeRecovery();
    dialogs.answerChoice(2); // Later
    startFrame();
    EXPECT_EQ(recoveryFiles().size(), 2);
    EXPECT_FALSE(twoDaEditor());
    dialogs.answerClosed(); // closing the box is Later too
    startFrame();
    EXPECT_EQ(recoveryFiles().size(), 2);
    dialogs.answerChoice(1); // Discard
    startFrame();
    EXPECT_TRUE(recoveryFiles().isEmpty());
    const qsizetype boxes = dialogs.messages().size();
    startFrame();
    EXPECT_EQ(dialogs.messages().size(), boxes) << "nothing is left to offer";
}

TEST_F(RecoveryWindowTest, ATalkTableWhoseFileChangedSinceIsNotGuessedAt)
{
    openAndEdit();
    writeRecovery();
    writeBytes(tlk, tlkBytes({{"HELLO", "", ""}, {"WORLD", "vo_w", "1.5"}}));
    dialogs.answerChoice(0);
    dialogs.answerMessage(mbOK);
    startFrame();
    const auto& box = dialogs.messages().last();
    EXPECT_EQ(box.icon, MsgIcon::Error);
    EXPECT_TRUE(box.text.contains("has changed since the recovery file was written")) << box.text.toStdString();
    EXPECT_FALSE(tlkEditor()->Modified());
    // The 2DA document came back; the talk table's file is kept for Discard.
    EXPECT_TRUE(twoDaEditor()->currentGrid()->document().modified());
    EXPECT_EQ(recoveryFiles().size(), 2);
}

TEST_F(RecoveryWindowTest, ARecoveryFileCutShortIsNamedAndLeftInPlace)
{
    openAndEdit();
    writeRecovery();
    const QString torn = recoveryFolder() + recoveryFiles().first();
    const std::string bytes = fileBytes(torn);
    writeBytes(torn, bytes.substr(0, bytes.size() / 2));
    dialogs.answerChoice(2);
    startFrame();
    const auto& box = dialogs.messages().last();
    EXPECT_TRUE(box.text.contains("cannot be used and were left where they are")) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(torn)) << box.text.toStdString();
    EXPECT_EQ(fileBytes(torn), bytes.substr(0, bytes.size() / 2));
}
