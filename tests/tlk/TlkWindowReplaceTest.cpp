// The talk table editor's Replace dialog: Find Next with wrap-around,
// Replace, Replace All as one step, the refusals; beside the Find box.

#include "TlkWindowFixture.h"

#include "StringGrid.h"
#include "TlkReplaceDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Ignoring case, "apple" is in the text of StrRefs 0, 2 and 5 and in the sound of 0 and 3; entry 4
// is empty in every field.
const std::vector<TlkRecord> kFruit = {
    {"Apple pie", "vo_apple", "2.5"}, // StrRef 0, row 1
    {"banana", "", ""},               // 1
    {"green APPLE", "", ""},          // 2
    {"none", "VO_APPLE2", ""},        // 3
    {"", "", ""},                     // 4, blank
    {"an apple", "", ""},             // 5
};

class TlkReplaceTest : public TlkWindowTest {
protected:
    // The open is skipped when the base SetUp failed fatally; seven rows are the header and the
    // six entries.
    void SetUp() override
    {
        TlkWindowTest::SetUp();
        if (HasFatalFailure()) return;
        open(putTable("fruit.tlk", kFruit));
        ASSERT_EQ(rowCount(), 7);
    }
    // Ctrl+H in the grid, the text to find typed.
    TlkReplaceDialog& openDialog(const QString& find, const QString& replacement = {})
    {
        // The dialog is opened by Ctrl+H pressed in the grid and found as a child of the form.
        form->StringGrid1->setFocus();
        QTest::keySequence(form->StringGrid1, QKeySequence(Qt::CTRL | Qt::Key_H));
        auto* dialog = form->findChild<TlkReplaceDialog*>();
        EXPECT_TRUE(dialog && dialog->isVisible());
        // The offscreen platform activates a window shown a moment ago
        // only when asked again.
        for (int i = 0; i < 100 && QApplication::activeWindow() != dialog; ++i) {
            dialog->activateWindow();
            QTest::qWait(5);
        }
        dialog->FindEdit->setText(find);
        dialog->ReplaceEdit->setText(replacement);
        return *dialog;
    }
    // Grid row is StrRef + 1 for the header; column 1 holds the text and column 2 the sound
    // reference.
    QString text(std::uint32_t strRef) const { return row(int(strRef) + 1)[1]; }
    QString sound(std::uint32_t strRef) const { return row(int(strRef) + 1)[2]; }
};

} // namespace

TEST_F(TlkReplaceTest, FindNextGoesOnFromTheCurrentRowAndWraps)
{
    // From row 1 the search goes on after it: StrRef 2 (row 3), then StrRef 5 (row 6), then it
    // wraps to StrRef 0 and the status says so; Return in the find box acts as Find Next.
    TlkReplaceDialog& dialog = openDialog("apple");
    ASSERT_EQ(QApplication::focusWidget(), dialog.FindEdit);
    QTest::keyClick(dialog.FindEdit, Qt::Key_Return);
    EXPECT_EQ(form->StringGrid1->row(), 3);
    EXPECT_EQ(dialog.Status->text(), "StrRef 2");
    EXPECT_EQ(form->StaticText1->text(), "green APPLE");
    dialog.FindNextButton->click();
    EXPECT_EQ(form->StringGrid1->row(), 6);
    dialog.FindNextButton->click();
    EXPECT_EQ(form->StringGrid1->row(), 1);
    EXPECT_EQ(dialog.Status->text(), "StrRef 0 (went on from the first entry)");
    // The sound references are searched apart.
    dialog.Field->setCurrentIndex(1);
    dialog.FindNextButton->click();
    EXPECT_EQ(form->StringGrid1->row(), 4);
    // An empty text finds nothing.
    dialog.FindEdit->clear();
    dialog.FindNextButton->click();
    EXPECT_EQ(dialog.Status->text(), "No match");
    EXPECT_EQ(form->StringGrid1->row(), 4);
    // The Find box and its result stay as they were.
    EXPECT_TRUE(form->Label6->isHidden());
    EXPECT_FALSE(form->Modified());
}

TEST_F(TlkReplaceTest, ReplaceChangesTheCurrentRowWhenItMatchesThenFindsTheNext)
{
    TlkReplaceDialog& dialog = openDialog("apple", "pear");
    // Only the matched part is replaced, case ignored: "Apple pie" becomes "pear pie", the
    // duration stays, and the selection moves on to the next match, row 3.
    ASSERT_EQ(form->StringGrid1->row(), 1); // "Apple pie" matches
    dialog.ReplaceButton->click();
    EXPECT_EQ(text(0), "pear pie");
    EXPECT_EQ(row(1)[3], "2.5");
    EXPECT_EQ(form->StringGrid1->row(), 3);
    EXPECT_TRUE(form->Modified());
    EXPECT_EQ(form->UndoAction->text(), "Undo Replace");
    // A row that does not match is only passed.
    ASSERT_TRUE(form->StringGrid1->setCurrentCell(0, 2));
    dialog.ReplaceButton->click();
    EXPECT_EQ(text(1), "banana");
    EXPECT_EQ(form->StringGrid1->row(), 3);
    form->undo();
    EXPECT_EQ(text(0), "Apple pie");
    EXPECT_FALSE(form->UndoAction->isEnabled());
}

TEST_F(TlkReplaceTest, ReplaceAllIsOneStepAndLeavesBlankEntriesAlone)
{
    // The regular expression ".+" matches every non-empty text, five entries; entry 4 stays blank,
    // the sound field is untouched, and one undo restores all five.
    TlkReplaceDialog& dialog = openDialog(".+", "x");
    dialog.RegularExpression->setChecked(true);
    dialog.ReplaceAllButton->click();
    EXPECT_EQ(dialog.Status->text(), "Entries replaced: 5");
    for (std::uint32_t i : {0u, 1u, 2u, 3u, 5u}) EXPECT_EQ(text(i), "x") << i;
    EXPECT_EQ(row(5), (QStringList{"4", "", "", ""}));
    EXPECT_EQ(sound(0), "vo_apple");
    EXPECT_EQ(form->UndoAction->text(), "Undo Replace All");
    form->undo();
    for (std::uint32_t i = 0; i < kFruit.size(); ++i) EXPECT_EQ(text(i), QString::fromStdString(kFruit[i].text)) << i;
    EXPECT_FALSE(form->UndoAction->isEnabled());
    // Groups stand in the replacement of a sound reference.
    dialog.Field->setCurrentIndex(1);
    dialog.FindEdit->setText("vo_(\\w+)");
    dialog.ReplaceEdit->setText("snd_\\1");
    dialog.ReplaceAllButton->click();
    EXPECT_EQ(sound(0), "snd_apple");
    EXPECT_EQ(sound(3), "snd_APPLE2");
    EXPECT_EQ(text(0), "Apple pie");
}

// field is the index chosen in the Field box, replacement is UTF-8 text, and box is the expected
// error message.
struct RefusalCase {
    const char* name;
    int field;
    const char* find;
    const char* replacement;
    const char* box;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class TlkReplaceRefusal : public TlkReplaceTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TlkReplaceRefusal, StopsBeforeAnythingChangesAndNamesTheEntry)
{
    const RefusalCase& c = GetParam();
    TlkReplaceDialog& dialog = openDialog(c.find, QString::fromUtf8(c.replacement));
    dialog.Field->setCurrentIndex(c.field);
    // Replace All and Replace are refused in turn with the same error box, leaving the table
    // unmodified and the history empty.
    for (QPushButton* button : {dialog.ReplaceAllButton, dialog.ReplaceButton}) {
        dialogs.answerMessage(mbOK);
        button->click();
        expectLastBox("Ошибка", QString::fromUtf8(c.box), mbOK, MsgIcon::Error);
        EXPECT_FALSE(form->Modified());
        EXPECT_FALSE(form->UndoAction->isEnabled());
    }
    EXPECT_EQ(sound(0), "vo_apple");
    EXPECT_EQ(text(0), "Apple pie");
    EXPECT_FALSE(dialogs.unexpected());
}

// "voice_of_the_" has 13 bytes, and with the 5 bytes of "apple" left from "vo_apple" the new sound
// reference is 18, more than the 16 allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, TlkReplaceRefusal,
    ::testing::Values(RefusalCase{"SoundReferenceTooLong", 1, "vo_", "voice_of_the_",
                                  "The new sound reference of StrRef 0 is 18 bytes long; a sound reference holds at "
                                  "most 16."},
                      RefusalCase{"CharacterTheCodePageCannotHold", 0, "apple", "\xE7\x81\xAB",
                                  "The new text of StrRef 0 holds the character \"\xE7\x81\xAB\" (U+706B), which "
                                  "cp1251 cannot hold."}),
    [](const auto& info) { return std::string(info.param.name); });

// An expression that does not compile, and a replacement naming a group beyond the count, are
// reported in the dialog's status line, with no box and no change.
TEST_F(TlkReplaceTest, ARegularExpressionThatDoesNotCompileIsRefusedInTheDialog)
{
    TlkReplaceDialog& dialog = openDialog("apple(", "x");
    dialog.RegularExpression->setChecked(true);
    dialog.ReplaceAllButton->click();
    EXPECT_EQ(dialog.Status->text(), "The regular expression cannot be used: missing ): apple(.");
    // "(apple)" has one group, so \2 in the replacement names a group that does not exist.
    dialog.FindEdit->setText("(apple)");
    dialog.ReplaceEdit->setText("\\2");
    dialog.ReplaceAllButton->click();
    EXPECT_EQ(dialog.Status->text(), "The replacement names group \\2, but the regular expression has 1 groups.");
    EXPECT_FALSE(form->Modified());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
