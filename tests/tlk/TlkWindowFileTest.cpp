// The editor's document life cycle: new, open, save, save as and close.

#include "TlkBytes.h"
#include "TlkWindowFixture.h"

#include "GridModel.h"
#include "IniFile.h"
#include "StringGrid.h"
#include "TlkWriter.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

// The filter passed to every .tlk file dialog, as description|pattern pairs.
const char* const kFilter = "Tlk files (*.tlk)|*.tlk|All files (*.*)|*.*";

// The third entry is empty in every field, so it is written as a blank entry.
const std::vector<TlkRecord> kThree = {
    {"Hello", "vo_hello", "1.5"},
    {"World", "", ""},
    {"", "", ""},
};

// The three entries of kThree with unused fields filled, so that a file
// written again by the editor differs from it.
std::string threeEntriesWithVariance()
{
    // The texts "Hello" and "World" sit at offset 0 and offset 5, each 5 bytes long. Fields the
    // editor does not keep are given 7, 9 and 3, so a rewrite drops them.
    return rawTlk({{tlk::TextPresent | tlk::SoundPresent | tlk::SoundLengthPresent, "vo_hello", 7, 9, 0, 5, 1.5f},
                   {tlk::TextPresent, "", 3, 0, 5, 5, 0},
                   {0, "", 0, 0, 0, 0, 0}},
                  "HelloWorld");
}

// The frame's own cursor is the default one (not the close's hourglass).
bool defaultCursor(const QWidget& w) { return w.cursor().shape() == Qt::ArrowCursor; }

// Enabled states of New, Open, Append, Save, Save As, Add, Edit and Clear.
QList<bool> commandStates(const TTlkEditForm& form)
{
    QList<bool> states;
    // The order here is the order of every QList<bool> these states are compared with below.
    for (QAction* a : {form.tbNewFile, form.tbOpenFile, form.tbAppendFile, form.tbSave, form.tbSaveAs,
                       form.tbAddRow, form.tbEditRow, form.tbClearRow})
        states << a->isEnabled();
    return states;
}

const QList<bool> kAllEnabled(8, true);

} // namespace

TEST_F(TlkWindowTest, NewWindowShowsOneEntryNamedAfterTheInitialFolder)
{
    // Before any open, the title is new.tlk in exeFolder.
    EXPECT_EQ(title(), titleFor(exeFolder() + "new.tlk"));
    ASSERT_EQ(rowCount(), 2);
    // Row 0 is the header, and row 1 the new table's blank entry 0.
    EXPECT_EQ(row(0), QStringList({"StrRef", "String Text", "Sound File Reference", "Sound Duration, sec"}));
    EXPECT_EQ(row(1), QStringList({"0", "", "", ""}));
    EXPECT_FALSE(form->Modified());
    EXPECT_FALSE(modifiedShown());
    EXPECT_FALSE(progressShown());
    // The frame's EditTlk action stays disabled while an editor is open.
    EXPECT_FALSE(frame->EditTlk->isEnabled());
    EXPECT_FALSE(QFile::exists(settingsPath()));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.fileDialogs().isEmpty());
}

TEST_F(TlkWindowTest, OpeningASmallFileShowsItsRowsAndRecordsItsFolder)
{
    const QString path = putTable("three.tlk", kThree);
    open(path);

    ASSERT_EQ(dialogs.fileDialogs().size(), 1);
    const auto& request = dialogs.fileDialogs()[0].request;
    // The open dialog starts in exeFolder, as nothing has been recorded yet.
    EXPECT_EQ(dialogs.fileDialogs()[0].kind, ScriptedDialogs::FileKind::Open);
    EXPECT_EQ(request.folder, exeFolder());
    EXPECT_EQ(request.filter, kFilter);

    ASSERT_EQ(rowCount(), 4);
    EXPECT_EQ(row(1), QStringList({"0", "Hello", "vo_hello", "1.5"}));
    EXPECT_EQ(row(2), QStringList({"1", "World", "", ""}));
    EXPECT_EQ(row(3), QStringList({"2", "", "", ""}));
    // The progress bar's maximum is the entry count, 3.
    EXPECT_EQ(form->ProgressBar1->maximum(), 3);
    EXPECT_FALSE(progressShown());
    EXPECT_EQ(title(), titleFor(path));
    EXPECT_TRUE(form->OpenedFromFile());
    EXPECT_FALSE(form->Modified());
    EXPECT_FALSE(modifiedShown());

    // The open records the file's folder, both in memory and in the settings file.
    EXPECT_EQ(frame->TlkInitialDirectory, dataFolder());
    const IniFile settings(settingsPath().toStdString());
    EXPECT_EQ(settings.readString("settings", "TlkInitialDirectory", "<missing>"), dataFolder().toStdString());
    // Saving never moves the folder; the next open starts in the file's folder.
    dialogs.answerOpen({});
    form->tbOpenFileClick();
    // The next open starts where the last file was found.
    EXPECT_EQ(dialogs.fileDialogs().last().request.folder, dataFolder());
}

// "modified" describes the table on screen: the fresh table nobody changed
// is not, whatever the table before it was.
TEST_F(TlkWindowTest, OpenCancelledAfterTheQuestionLeavesAFreshUnmodifiedTable)
{
    // The first Open reaches the question because the table is modified. No discards it, and the
    // empty answer then cancels the file dialog.
    const QString path = putTable("three.tlk", kThree);
    open(path);
    modify();

    dialogs.answerMessage(mbNo);
    dialogs.answerOpen({});
    form->tbOpenFileClick();

    expectLastBox("Question", "This Talk table was modified. Wanna save?", mbYes | mbNo, MsgIcon::Question);
    ASSERT_EQ(rowCount(), 2);
    EXPECT_EQ(row(1), QStringList({"0", "", "", ""}));
    // The fresh table's name now follows the recorded folder, dataFolder.
    EXPECT_EQ(title(), titleFor(dataFolder() + "new.tlk"));
    EXPECT_FALSE(form->Modified());
    EXPECT_FALSE(modifiedShown());
    // The next open asks nothing about it.
    const int boxes = int(dialogs.messages().size());
    dialogs.answerOpen({});
    form->tbOpenFileClick();
    EXPECT_EQ(dialogs.messages().size(), boxes);
}

TEST_F(TlkWindowTest, OpenWhileModifiedAnsweredNoLoadsTheFileUnmodifiedAndTheCloseAsksNothing)
{
    // The fresh table is modified before the open, so the open asks first.
    modify();
    const QString path = putTable("three.tlk", kThree);
    dialogs.answerMessage(mbNo);
    open(path);

    EXPECT_EQ(rowCount(), 4);
    EXPECT_EQ(title(), titleFor(path));
    EXPECT_FALSE(form->Modified());
    EXPECT_FALSE(modifiedShown());
    // The text below the grid is the new table's.
    ASSERT_EQ(form->StringGrid1->row(), 1);
    // Row 1 shows entry 0 of the loaded file.
    EXPECT_EQ(form->StaticText1->text(), "Hello");

    const int boxes = int(dialogs.messages().size());
    // The loaded table is unmodified, so closing asks nothing.
    EXPECT_TRUE(closeEditor());
    EXPECT_EQ(dialogs.messages().size(), boxes);
}

TEST_F(TlkWindowTest, NewAfterNoShowsTheFreshTableUnmodifiedWithItsText)
{
    const QString path = putTable("three.tlk", kThree);
    open(path);
    modify();
    // Row 2 is StrRef 1, "World", which shows below the grid.
    ASSERT_TRUE(form->StringGrid1->setCurrentCell(0, 2));
    EXPECT_EQ(form->StaticText1->text(), "World");
    dialogs.answerMessage(mbNo);
    form->tbNewFileClick();
    EXPECT_FALSE(form->Modified());
    EXPECT_FALSE(modifiedShown());
    EXPECT_EQ(rowCount(), 2);
    // The fresh table's entry 0 is empty, and the text below the grid follows it.
    EXPECT_EQ(form->StaticText1->text(), "");
}

// The question New and Open ask about a modified table: only No, or Yes
// with the table saved, lets the table go. Escape, and Yes with a save that
// did not happen, keep the table and its edits.
struct DiscardCase {
    const char* name;
    bool open; // Open, else New
    enum Answer { Closed, No, YesSaveCancelled, YesSaveFailed, YesSaved } answer;
};
void PrintTo(const DiscardCase& c, std::ostream* os) { *os << c.name; }

// One fixture serves New and Open alike, with the answer given by the case.
class DiscardQuestionTest : public TlkWindowTest, public ::testing::WithParamInterface<DiscardCase> {};

TEST_P(DiscardQuestionTest, OnlyNoOrADoneSaveLetsTheTableGo)
{
    const DiscardCase& c = GetParam();
    const QString path = putTable("three.tlk", kThree);
    open(path);
    // Row 1 is made current, so modify clears entry 0.
    ASSERT_TRUE(form->StringGrid1->setCurrentCell(0, 1));
    modify();
    const QString other = putTable("other.tlk", {{"other", "", ""}});
    // A target in a folder that does not exist makes the Yes save fail.
    const QString target =
        c.answer == DiscardCase::YesSaveFailed ? dataFolder() + "missing/saved.tlk" : dataFolder() + "saved.tlk";

    // Answers are queued in the order the boxes come up: the question, the Save As it leads to,
    // then the error box of a failed save.
    switch (c.answer) {
    case DiscardCase::Closed:
        dialogs.answerClosed();
        break;
    case DiscardCase::No:
        dialogs.answerMessage(mbNo);
        break;
    case DiscardCase::YesSaveCancelled:
        dialogs.answerMessage(mbYes);
        dialogs.answerSave({});
        break;
    case DiscardCase::YesSaveFailed:
        dialogs.answerMessage(mbYes);
        dialogs.answerSave(target);
        dialogs.answerMessage(mbOK);
        break;
    case DiscardCase::YesSaved:
        dialogs.answerMessage(mbYes);
        dialogs.answerSave(target);
        break;
    }
    const bool goesOn = c.answer == DiscardCase::No || c.answer == DiscardCase::YesSaved;
    // The Open file dialog is answered only when the table is let go. Otherwise Open never gets
    // that far.
    if (c.open && goesOn) dialogs.answerOpen({other});
    if (c.open) form->tbOpenFile->trigger();
    else form->tbNewFile->trigger();

    ASSERT_GE(dialogs.messages().size(), 2);
    const auto& question = dialogs.messages()[1];
    EXPECT_EQ(question.caption, "Question");
    EXPECT_EQ(question.text, "This Talk table was modified. Wanna save?");
    EXPECT_EQ(question.buttons, mbYes | mbNo);
    EXPECT_EQ(question.icon, MsgIcon::Question);
    EXPECT_EQ(question.closedAnswer, mbCancel);
    if (c.answer == DiscardCase::YesSaveFailed) expectSaveError(target);
    // A file appears at the target only when the save succeeds.
    EXPECT_EQ(QFile::exists(target), c.answer == DiscardCase::YesSaved);

    if (!goesOn) {
        ASSERT_EQ(rowCount(), 4);
        // The kept table still has entry 0 cleared and "World" at StrRef 1.
        EXPECT_EQ(row(1), QStringList({"0", "", "", ""}));
        EXPECT_EQ(row(2), QStringList({"1", "World", "", ""}));
        EXPECT_EQ(title(), titleFor(path));
        EXPECT_EQ(form->FileName(), path);
        EXPECT_TRUE(form->Modified());
        EXPECT_TRUE(modifiedShown());
        // Open shows no file dialog of its own.
        const int saveDialogs = c.answer == DiscardCase::Closed ? 0 : 1;
        EXPECT_EQ(dialogs.fileDialogs().size(), 1 + saveDialogs);
        // The opened file on disk is untouched.
        EXPECT_EQ(readBytes(path), tlkBytes(kThree));
        return;
    }
    if (c.open) {
        ASSERT_EQ(rowCount(), 2);
        EXPECT_EQ(row(1), QStringList({"0", "other", "", ""}));
        EXPECT_EQ(title(), titleFor(other));
    } else {
        ASSERT_EQ(rowCount(), 2);
        EXPECT_EQ(row(1), QStringList({"0", "", "", ""}));
        EXPECT_EQ(title(), titleFor(dataFolder() + "new.tlk"));
    }
    EXPECT_FALSE(form->Modified());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DiscardQuestionTest,
    ::testing::Values(DiscardCase{"NewEscape", false, DiscardCase::Closed},
                      DiscardCase{"NewNo", false, DiscardCase::No},
                      DiscardCase{"NewYesThenSaveCancelled", false, DiscardCase::YesSaveCancelled},
                      DiscardCase{"NewYesThenSaveFailed", false, DiscardCase::YesSaveFailed},
                      DiscardCase{"NewYesThenSaved", false, DiscardCase::YesSaved},
                      DiscardCase{"OpenEscape", true, DiscardCase::Closed},
                      DiscardCase{"OpenNo", true, DiscardCase::No},
                      DiscardCase{"OpenYesThenSaveCancelled", true, DiscardCase::YesSaveCancelled},
                      DiscardCase{"OpenYesThenSaveFailed", true, DiscardCase::YesSaveFailed},
                      DiscardCase{"OpenYesThenSaved", true, DiscardCase::YesSaved}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TlkWindowTest, OpeningAFileWithNoEntriesShowsTheHeaderRowOnly)
{
    open(putFile("empty.tlk", rawTlk({}, "")));
    // Only the header row: a file with no entries shows no entry 0, unlike a new table.
    EXPECT_EQ(rowCount(), 1);
    EXPECT_TRUE(form->OpenedFromFile());
}

// An open that fails after its dialog says why, with the reader's own
// message naming the file, and leaves the fresh table and an unlocked tool
// bar. The folder is recorded once the file could be opened, before it is read.
struct FailedOpenCase {
    const char* name;
    enum What { Missing, Folder, File } what;
    std::string bytes;
    const char* message; // %1: the file's path
};
void PrintTo(const FailedOpenCase& c, std::ostream* os) { *os << c.name; }

class FailedOpenTest : public TlkWindowTest, public ::testing::WithParamInterface<FailedOpenCase> {};

TEST_P(FailedOpenTest, SaysWhyAndLeavesTheFreshTable)
{
    const FailedOpenCase& c = GetParam();
    // Missing by default; the File and Folder cases replace the path.
    QString path = dataFolder() + "missing.tlk";
    if (c.what == FailedOpenCase::File) path = putFile("bad.tlk", c.bytes);
    if (c.what == FailedOpenCase::Folder) {
        path = dataFolder() + "folder.tlk";
        ASSERT_TRUE(QDir().mkpath(path));
    }
    dialogs.answerMessage(mbOK);
    open(path);

    ASSERT_EQ(dialogs.messages().size(), 1);
    // %1 in the expected message is replaced by the path opened.
    expectLastBox("Ошибка", QString::fromUtf8(c.message).arg(path), mbOK, MsgIcon::Error);
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(title(), titleFor(exeFolder() + "new.tlk"));
    EXPECT_FALSE(form->OpenedFromFile());
    EXPECT_FALSE(progressShown());
    EXPECT_EQ(commandStates(*form), kAllEnabled);
    EXPECT_FALSE(form->isBusy());
    const IniFile settings(settingsPath().toStdString());
    // Only the File cases write the folder, because only there could the file be opened before
    // reading failed.
    EXPECT_EQ(settings.readString("settings", "TlkInitialDirectory", "<missing>"),
              c.what == FailedOpenCase::File ? dataFolder().toStdString() : std::string("<missing>"));
}

// "TLK V3.0" is 8 bytes, short of the 20-byte header. TextOutsideTheStringData places 10 bytes at
// offset 2 in 3 bytes of strings, so they would end at byte 12.
INSTANTIATE_TEST_SUITE_P(
    Files, FailedOpenTest,
    ::testing::Values(
        FailedOpenCase{"Missing", FailedOpenCase::Missing, "", "Cannot open file %1"},
        FailedOpenCase{"AFolder", FailedOpenCase::Folder, "", "Cannot open file %1"},
        FailedOpenCase{"ShorterThanItsHeader", FailedOpenCase::File, "TLK V3.0",
                       "\"%1\" is not a talk table: it is shorter than the 20-byte header."},
        FailedOpenCase{"EntryTableBeyondTheEnd", FailedOpenCase::File, rawHeader(5, 220),
                       "\"%1\" is damaged: its entry table (5 entries) does not fit in the file."},
        FailedOpenCase{"StringDataBeyondTheEnd", FailedOpenCase::File, rawHeader(0, 1000),
                       "\"%1\" is damaged: its string data begins beyond the end of the file."},
        FailedOpenCase{"TextOutsideTheStringData", FailedOpenCase::File,
                       rawTlk({{tlk::TextPresent, "", 0, 0, 2, 10, 0}}, "abc"),
                       "\"%1\" is damaged: the text of entry 0 lies outside the string data."}),
    [](const auto& info) { return std::string(info.param.name); });

// A settings file that cannot be written does not stop the open: the
// failure is shown as the 2DA editor shows it, and the folder is still used
// for the rest of the session.
TEST_F(TlkWindowTest, OpenGoesOnWhenTheSettingsFileCannotBeWritten)
{
    ASSERT_TRUE(QDir().mkpath(settingsPath())); // a folder where the file should be
    const QString path = putTable("three.tlk", kThree);
    dialogs.answerMessage(mbOK);
    open(path);

    ASSERT_EQ(dialogs.messages().size(), 1);
    // The open's only box reports the failed write of the settings file.
    EXPECT_EQ(dialogs.messages()[0].text, "Unable to write to " + settingsPath() + ".");
    EXPECT_EQ(dialogs.messages()[0].icon, MsgIcon::Error);
    EXPECT_EQ(rowCount(), 4);
    EXPECT_EQ(title(), titleFor(path));
    // The folder is still kept in memory after the failed write.
    EXPECT_EQ(frame->TlkInitialDirectory, dataFolder());
}

TEST_F(TlkWindowTest, SaveDoesNothingWhileUnmodified)
{
    // On a table never saved and never changed, Save does nothing, not even a Save As dialog.
    form->tbSaveClick(); // a table never saved: still no dialog
    const std::string bytes = threeEntriesWithVariance();
    const QString path = putFile("three.tlk", bytes);
    open(path);
    form->tbSaveClick();

    EXPECT_EQ(dialogs.fileDialogs().size(), 1); // the open's
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The file keeps its extra field values, so it was not rewritten.
    EXPECT_EQ(readBytes(path), bytes);
}

TEST_F(TlkWindowTest, SaveOfAnOpenedFileWritesItWithoutADialog)
{
    const QString path = putFile("three.tlk", threeEntriesWithVariance());
    open(path);
    // Row 1 is made current, so modify clears entry 0.
    ASSERT_TRUE(form->StringGrid1->setCurrentCell(0, 1));
    modify();

    form->tbSaveClick();

    EXPECT_EQ(dialogs.fileDialogs().size(), 1);
    // Entries without a text get the running offset, as the writer packs them.
    EXPECT_EQ(readBytes(path),
              rawTlk({{}, {tlk::TextPresent, "", 0, 0, 0, 5, 0}, {0, "", 0, 0, 5, 0, 0}}, "World"));
    EXPECT_FALSE(form->Modified());
    EXPECT_FALSE(modifiedShown());
    EXPECT_FALSE(progressShown());
    EXPECT_EQ(title(), titleFor(path));
    // Only the saved file is left in the folder, with no temporary or backup file beside it.
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), QStringList({"three.tlk"}));
}

TEST_F(TlkWindowTest, SaveOfANewTableAsksStartingInTheInitialFolderEveryTime)
{
    // Entry 1 is set to "hello", and entry 0 stays blank.
    addRow(1, "hello");
    const QString first = dataFolder() + "first.tlk";
    dialogs.answerSave(first);
    form->tbSaveClick();

    ASSERT_EQ(dialogs.fileDialogs().size(), 1);
    const auto& request = dialogs.fileDialogs()[0].request;
    EXPECT_EQ(dialogs.fileDialogs()[0].kind, ScriptedDialogs::FileKind::Save);
    EXPECT_EQ(request.title, "Save As...");
    EXPECT_EQ(request.filter, kFilter);
    EXPECT_EQ(request.folder, exeFolder());
    EXPECT_EQ(request.fileName, "");
    EXPECT_EQ(request.defaultExt, "tlk");
    EXPECT_TRUE(request.confirmOverwrite);
    // The saved bytes are a blank entry 0 and "hello" at StrRef 1.
    EXPECT_EQ(readBytes(first), tlkBytes({{}, {"hello", "", ""}}));
    EXPECT_EQ(title(), titleFor(first));
    EXPECT_FALSE(form->Modified());
    EXPECT_FALSE(modifiedShown());

    // Not opened from a file: Save goes on asking, offering the last name.
    modify();
    dialogs.answerSave({});
    form->tbSaveClick();
    ASSERT_EQ(dialogs.fileDialogs().size(), 2);
    EXPECT_EQ(dialogs.fileDialogs()[1].request.folder, exeFolder());
    EXPECT_EQ(dialogs.fileDialogs()[1].request.fileName, first);
    EXPECT_TRUE(form->Modified());
    EXPECT_EQ(title(), titleFor(first));
    // A save never moves the recorded folder.
    EXPECT_EQ(frame->TlkInitialDirectory, exeFolder());
}

TEST_F(TlkWindowTest, SaveAfterNewFollowingAnOpenAsksInsteadOfReplacingNewTlk)
{
    open(putTable("three.tlk", kThree));
    // The fresh table after New is named new.tlk in dataFolder, and a file of that name already
    // exists there.
    const QString existing = putFile("new.tlk", "someone else's file");
    form->tbNewFileClick();
    modify();

    dialogs.answerSave({});
    form->tbSaveClick();

    ASSERT_EQ(dialogs.fileDialogs().size(), 2);
    EXPECT_EQ(dialogs.fileDialogs()[1].kind, ScriptedDialogs::FileKind::Save);
    // Save asks, offering that path instead of writing over it.
    EXPECT_EQ(dialogs.fileDialogs()[1].request.fileName, existing);
    // The cancelled dialog leaves the existing file as it was.
    EXPECT_EQ(readBytes(existing), "someone else's file");
    EXPECT_TRUE(form->Modified());
}

// ---- closing ----------------------------------------------------------------

struct CloseCase {
    const char* name;
    // The answer to the close question, what the Save As that Yes runs meets, and whether the
    // window must end up closed.
    int answer;
    enum Save { NoDialog, Cancelled, Saved, Failed } save;
    bool closes;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

// An opened table with its first entry cleared, and the close question's
// answer scripted with what the Save As that Yes runs meets.
class CloseAnswerTest : public TlkWindowTest, public ::testing::WithParamInterface<CloseCase> {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so form and frame exist before the scripted open.
        TlkWindowTest::SetUp();
        const CloseCase& c = GetParam();
        path = putTable("three.tlk", kThree);
        open(path);
        ASSERT_TRUE(form->StringGrid1->setCurrentCell(0, 1));
        modify();
        // A target in a missing folder makes the Failed save fail.
        target = c.save == CloseCase::Failed ? dataFolder() + "missing/saved.tlk" : dataFolder() + "saved.tlk";
        dialogs.answerMessage(c.answer);
        if (c.save == CloseCase::Cancelled) dialogs.answerSave({});
        if (c.save == CloseCase::Saved || c.save == CloseCase::Failed) dialogs.answerSave(target);
        // OK is queued for the error box a failed save shows.
        if (c.save == CloseCase::Failed) dialogs.answerMessage(mbOK);
    }

    QString path;
    QString target;
};

// A subclass of its own, so the shared fixture can be instantiated with a separate case list for
// each test.
class CloseQuestionTest : public CloseAnswerTest {};

TEST_P(CloseQuestionTest, AnswerDecidesWhetherTheWindowCloses)
{
    const CloseCase& c = GetParam();
    frame->StatusBar1->showMessage("before");
    // closeEditor reports whether the editor window actually closed.
    const bool closed = closeEditor();

    ASSERT_GE(dialogs.messages().size(), 2);
    const auto& question = dialogs.messages()[1];
    EXPECT_EQ(question.caption, "Question");
    EXPECT_EQ(question.text, "File was modified, but not saved. Wanna save?");
    EXPECT_EQ(question.buttons, mbYes | mbNo | mbCancel);
    EXPECT_EQ(question.icon, MsgIcon::Question);
    if (c.save != CloseCase::NoDialog) {
        ASSERT_EQ(dialogs.fileDialogs().size(), 2);
        EXPECT_EQ(dialogs.fileDialogs()[1].request.fileName, path); // Save As offers the opened file
    }
    EXPECT_EQ(QFile::exists(target), c.save == CloseCase::Saved);
    if (c.save == CloseCase::Saved) {
        // The saved copy is kThree with entry 0 cleared.
        EXPECT_EQ(readBytes(target), tlkBytes({{}, kThree[1], kThree[2]}));
    }
    if (c.save == CloseCase::Failed) {
        expectSaveError(target);
    }
    // In every case the originally opened file is left untouched.
    EXPECT_EQ(readBytes(path), tlkBytes(kThree));

    ASSERT_EQ(closed, c.closes);
    // EditTlk comes back only once the editor is gone.
    EXPECT_EQ(frame->EditTlk->isEnabled(), c.closes);
    EXPECT_TRUE(defaultCursor(*frame));
    if (c.closes) {
        // A close resets the status bar. A close that is called off leaves the message set before.
        EXPECT_EQ(frame->StatusBar1->currentMessage(), "Ready");
    } else {
        EXPECT_EQ(frame->StatusBar1->currentMessage(), "before");
        EXPECT_TRUE(form->Modified());
        EXPECT_TRUE(modifiedShown());
        EXPECT_EQ(title(), titleFor(path));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseQuestionTest,
    ::testing::Values(CloseCase{"YesThenSaveCancelled", mbYes, CloseCase::Cancelled, false},
                      CloseCase{"YesThenSaved", mbYes, CloseCase::Saved, true},
                      CloseCase{"YesThenSaveFailed", mbYes, CloseCase::Failed, false},
                      CloseCase{"No", mbNo, CloseCase::NoDialog, true},
                      CloseCase{"Cancel", mbCancel, CloseCase::NoDialog, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TlkWindowTest, UnmodifiedWindowClosesWithoutAQuestionAndTheActionOpensANewOne)
{
    ASSERT_TRUE(closeEditor());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(frame->EditTlk->isEnabled());
    EXPECT_TRUE(defaultCursor(*frame));

    // The re-enabled action opens a new editor and disables itself again.
    frame->EditTlk->trigger();
    EXPECT_TRUE(TlkEditForm);
    EXPECT_FALSE(frame->EditTlk->isEnabled());
    frame->EditTlk->trigger(); // disabled: no second window
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 1);
}

TEST_F(TlkWindowTest, FrameCloseAsksTheModifiedEditorAndCancelKeepsEverythingOpen)
{
    modify();
    frame->StatusBar1->showMessage("before");

    dialogs.answerMessage(mbCancel);
    // Cancel makes the frame's close return false and keeps both windows.
    EXPECT_FALSE(frame->close());
    expectLastBox("Question", "File was modified, but not saved. Wanna save?", mbYes | mbNo | mbCancel,
                  MsgIcon::Question);
    EXPECT_TRUE(frame->isVisible());
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->Modified());
    EXPECT_TRUE(defaultCursor(*frame));
    EXPECT_EQ(frame->StatusBar1->currentMessage(), "before");

    dialogs.answerMessage(mbNo);
    // No then lets the frame close.
    EXPECT_TRUE(frame->close());
}

// Closing the whole program asks the same question: a save the user asked
// for that did not happen keeps the program running with every edit.
class FrameCloseTest : public CloseAnswerTest {};

TEST_P(FrameCloseTest, KeepsTheProgramRunningUnlessTheWorkIsSavedOrGivenUp)
{
    const CloseCase& c = GetParam();
    // The whole program closes exactly when the work was saved or given up.
    EXPECT_EQ(frame->close(), c.closes);
    ASSERT_GE(dialogs.messages().size(), 2);
    const auto& question = dialogs.messages()[1];
    EXPECT_EQ(question.caption, "Question");
    EXPECT_EQ(question.text, "File was modified, but not saved. Wanna save?");
    EXPECT_EQ(question.buttons, mbYes | mbNo | mbCancel);
    if (c.save == CloseCase::Failed) expectSaveError(target);
    EXPECT_EQ(QFile::exists(target), c.save == CloseCase::Saved);
    if (c.closes) return;
    EXPECT_TRUE(frame->isVisible());
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->Modified());
    EXPECT_TRUE(modifiedShown());
    // The kept table still shows entry 0 cleared.
    EXPECT_EQ(row(1), QStringList({"0", "", "", ""}));
    EXPECT_TRUE(defaultCursor(*frame));
}

// Cancel is left out here; FrameCloseAsksTheModifiedEditorAndCancelKeepsEverythingOpen covers it.
INSTANTIATE_TEST_SUITE_P(
    Answers, FrameCloseTest,
    ::testing::Values(CloseCase{"YesThenSaveCancelled", mbYes, CloseCase::Cancelled, false},
                      CloseCase{"YesThenSaveFailed", mbYes, CloseCase::Failed, false},
                      CloseCase{"YesThenSaved", mbYes, CloseCase::Saved, true},
                      CloseCase{"No", mbNo, CloseCase::NoDialog, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the tool bar lock during long loops -------------------------------------

namespace {

// A search in the middle of a long loop, as Enter in the search box starts it.
void findDuringLoop(TTlkEditForm& form)
{
    form.Edit2->setFocus();
    form.Edit2->setText("entry number 7");
    // Enter in the search box starts the search. It finds StrRef 7, which is grid row 8.
    QTest::keyClick(form.Edit2, Qt::Key_Return);
}

// Looks at the editor's controls every time the event loop runs while one of
// its long loops is busy; during is called at the first such look.
class BusyProbe {
public:
    struct Sample {
        QList<bool> commands; // New, Open, Append, Save, Save As, Add, Edit, Clear
        // The enabled states of the controls in the order listed, compared with kSearchEnabled.
        QList<bool> search;   // Goto box and button, Find box, "Where:", Find button
        bool progress = false;
        QString caption;
    };

    BusyProbe(TTlkEditForm& form, std::function<void()> during = {})
    {
        // A zero-interval timer fires each time the event loop runs. Samples are taken only while
        // the form reports itself busy.
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, &form, during] {
            if (!form.isBusy()) return;
            Sample s;
            s.commands = commandStates(form);
            for (QWidget* w : std::initializer_list<QWidget*>{form.Edit1, form.SpeedButton1, form.Edit2,
                                                              form.ComboBox1, form.SpeedButton2})
                s.search << w->isEnabled();
            s.progress = !form.ProgressLabel->isHidden() && !form.ProgressBar1->isHidden();
            s.caption = form.ProgressLabel->text();
            samples.push_back(s);
            // during runs once, at the first sample, so it acts in the middle of the loop.
            if (samples.size() == 1 && during) during();
        });
        timer_.start();
    }

    std::vector<Sample> samples;

private:
    QTimer timer_;
};

const QList<bool> kSearchEnabled(5, true);

} // namespace

TEST_F(TlkWindowTest, OpenLocksEveryFileAndRowCommandButNotTheSearch)
{
    // 300000 entries make the open long enough for the probe to see it busy several times.
    const QString path = putFile("large.tlk", manyEntriesTlk(300000));
    // A search that ends in the middle of the open leaves the lock in place.
    BusyProbe probe(*form, [&] { findDuringLoop(*form); });
    open(path);

    ASSERT_GE(probe.samples.size(), 2u);
    for (const auto& s : probe.samples) {
        // Throughout the open every file and row command is locked, while all five search controls
        // stay enabled.
        EXPECT_EQ(s.commands, QList<bool>(8, false));
        EXPECT_EQ(s.search, kSearchEnabled);
    }
    // 300000 entries plus the header row.
    ASSERT_EQ(rowCount(), 300001);
    EXPECT_EQ(row(300000), QStringList({"299999", "entry number 299999", "", ""}));
    // Once the open ends, every command is enabled again.
    EXPECT_EQ(commandStates(*form), kAllEnabled);
    EXPECT_FALSE(progressShown());
}

TEST_F(TlkWindowTest, SaveLocksUpToAddRowAndHoldsOffRowChangesAndTheCloseUntilItEnds)
{
    const QString path = putFile("large.tlk", manyEntriesTlk(300000));
    open(path);
    modify();
    ASSERT_TRUE(form->StringGrid1->setCurrentCell(0, 3));
    // A copy of the table as it was when the save began. The saved bytes must equal it.
    const TlkTable before = form->document().table();

    bool closeAccepted = true;
    NoModalGuard noDialog;
    BusyProbe probe(*form, [&] {
        // The enabled row commands and a close request, in the middle of the save.
        form->tbClearRowClick();
        form->tbEditRowClick();
        // The close request comes from the editor's own window in the middle of the save. Its
        // result is kept to check that it was refused.
        closeAccepted = form->parentWidget()->close();
    });
    // The pump lets messages run at its first look, so the probe runs early.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    form->tbSaveClick();

    ASSERT_FALSE(probe.samples.empty());
    for (const auto& s : probe.samples) {
        // During a save the first six commands are locked, while Edit and Clear stay enabled.
        EXPECT_EQ(s.commands, QList<bool>({false, false, false, false, false, false, true, true}));
        EXPECT_EQ(s.search, kSearchEnabled);
        EXPECT_TRUE(s.progress);
        EXPECT_EQ(s.caption, "Saving Progress:");
    }
    EXPECT_FALSE(closeAccepted);
    // Comparing with == inside EXPECT_TRUE keeps a failure from printing both large byte strings.
    EXPECT_TRUE(readBytes(path) == writeTlkBytes(before, '.')) << "the saved file is not the table as it was";
    EXPECT_FALSE(form.isNull());
    // Row 3 still holds StrRef 2 as loaded, so the Clear and Edit clicks during the save changed
    // nothing.
    EXPECT_EQ(row(3), QStringList({"2", "entry number 2", "", ""}));
    EXPECT_FALSE(form->Modified());
    EXPECT_FALSE(progressShown());

    // The close asked for during the save happens once it has ended.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // Deferred deletes are sent explicitly, so the window's deleteLater can take effect while
        // waiting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return form.isNull();
    }));
    // With the editor gone, EditTlk is enabled again.
    EXPECT_TRUE(frame->EditTlk->isEnabled());
}

TEST_F(TlkWindowTest, SearchDuringASaveLeavesTheFileCommandsLocked)
{
    const QString path = putFile("large.tlk", manyEntriesTlk(300000));
    open(path);
    modify();
    const TlkTable before = form->document().table();

    QList<bool> afterFind;
    BusyProbe probe(*form, [&] {
        findDuringLoop(*form);
        // Taken right after the search has run inside the save, to show the search did not lift
        // the lock.
        afterFind = commandStates(*form);
        // What clicks on New and Open do now.
        form->tbNewFile->trigger();
        form->tbOpenFile->trigger();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    form->tbSaveClick();

    EXPECT_EQ(afterFind, QList<bool>({false, false, false, false, false, false, true, true}));
    EXPECT_TRUE(readBytes(path) == writeTlkBytes(before, '.')) << "the saved file is not the table as it was";
    EXPECT_EQ(rowCount(), 300001);
    EXPECT_EQ(title(), titleFor(path));
    // Row 8 is StrRef 7, the entry the search found.
    EXPECT_EQ(form->StringGrid1->row(), 8); // the search's find
    // Every command is enabled again once the save ends.
    EXPECT_EQ(commandStates(*form), kAllEnabled);
}

// ---- saves that fail ---------------------------------------------------------

namespace {

struct FailedSaveCase {
    const char* name;
    enum How { SaveAsIntoMissingFolder, SaveOverReadOnlyTarget, SaveWithNoRoomForTheTemporaryName } how;
};
void PrintTo(const FailedSaveCase& c, std::ostream* os) { *os << c.name; }

} // namespace

class FailedSaveTest : public TlkWindowTest, public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSaveTest, ShowsTheSystemMessageAndKeepsDocumentNameAndOldFile)
{
    const auto how = GetParam().how;
    // The temporary file's name adds 8 characters to the target's; 250 leave no room.
    const QString name = how == FailedSaveCase::SaveWithNoRoomForTheTemporaryName ? QString(246, 'n') + ".tlk"
                                                                                   : QString("three.tlk");
    const std::string original = tlkBytes(kThree);
    const QString path = putFile(name, original);
    open(path);
    ASSERT_EQ(title(), titleFor(path));
    modify();

    QString target = path;
    std::unique_ptr<ReadOnlyTarget> readOnly;
    if (how == FailedSaveCase::SaveOverReadOnlyTarget) {
        readOnly = std::make_unique<ReadOnlyTarget>(path);
        // Skipped where the file cannot be made read-only, for example under a user whose writes
        // ignore file permissions.
        if (!readOnly->ok()) GTEST_SKIP() << "this file system cannot make a file read-only for this user";
    }
    // OK is queued for the error box every failure shows.
    dialogs.answerMessage(mbOK);
    if (how == FailedSaveCase::SaveAsIntoMissingFolder) {
        target = dataFolder() + "missing/other.tlk";
        dialogs.answerSave(target);
        form->tbSaveAsClick();
    } else if (how == FailedSaveCase::SaveOverReadOnlyTarget) {
        // Save itself goes to Save As for a read-only file (see
        // ReadOnlyFileTest); Save As over it fails as the system says.
        dialogs.answerSave(target);
        form->tbSaveAsClick();
    } else {
        form->tbSaveClick();
    }

    expectSaveError(target);
    EXPECT_TRUE(form->Modified());
    EXPECT_TRUE(modifiedShown());
    // A failed Save As keeps the document's name.
    EXPECT_EQ(form->FileName(), path);
    EXPECT_EQ(title(), titleFor(path) + (readOnly ? " (read-only)" : ""));
    EXPECT_FALSE(progressShown());
    EXPECT_TRUE(form->tbSave->isEnabled());
    EXPECT_TRUE(form->tbNewFile->isEnabled());
    // The read-only guard is dropped before the file is read back and the folder listed.
    readOnly.reset();
    EXPECT_EQ(readBytes(path), original);
    // The failed save leaves no temporary file beside the original.
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), QStringList({name}));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedSaveTest,
    ::testing::Values(FailedSaveCase{"SaveAsIntoMissingFolder", FailedSaveCase::SaveAsIntoMissingFolder},
                      FailedSaveCase{"SaveOverReadOnlyTarget", FailedSaveCase::SaveOverReadOnlyTarget},
                      FailedSaveCase{"SaveWithNoRoomForTheTemporaryName",
                                     FailedSaveCase::SaveWithNoRoomForTheTemporaryName}),
    [](const auto& info) { return std::string(info.param.name); });
