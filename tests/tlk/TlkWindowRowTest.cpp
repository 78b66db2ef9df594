// The row commands and the record dialog: Add Row, Edit Row, Clear Row.

#include "TlkBytes.h"
#include "TlkWindowFixture.h"

#include "StringGrid.h"
#include "TLMDSpinEdit.h"
#include "Tlkeditrecunit.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Entry 1 holds CR LF: the text below the grid shows it as stored, while the record dialog shows a
// plain newline; entry 2 is blank in every field.
const std::vector<TlkRecord> kThree = {
    {"Hello", "vo_hello", "1.5"},
    {"first\r\nsecond", "vo_two", "2.25"},
    {"", "", ""},
};

} // namespace

class TlkRowTest : public TlkWindowTest {
protected:
    // A double-click on a row as the platform delivers it: press, release,
    // press within the double-click time, release.
    void doubleClickRow(int r)
    {
        // The double-click aims at the centre of the row's cell in column 1; a null point means
        // the cell is not in view, and the test stops there.
        StringGrid* grid = form->StringGrid1;
        const QPoint pos = grid->cellRect(1, r).center();
        ASSERT_FALSE(pos.isNull()) << "row " << r << " is not in view";
        // The point is mapped from the viewport into the frame and sent to the window handle, so
        // the click goes through the window as real input does.
        QTest::mouseDClick(frame->windowHandle(), Qt::LeftButton, {}, grid->viewport()->mapTo(frame.get(), pos));
    }
};

// ---- Add Row ----------------------------------------------------------------

struct CloseWay {
    // close shuts the record dialog by some way other than its OK button.
    const char* name;
    void (*close)(TTERForm&);
};
void PrintTo(const CloseWay& c, std::ostream* os) { *os << c.name; }

class AddRowClosedTest : public TlkRowTest, public ::testing::WithParamInterface<CloseWay> {};

// No table is opened, so the form has its one blank entry, StrRef 0, and Add Row offers 1; the
// largest StrRef offered, 16777215, is 2^24 - 1.
TEST_P(AddRowClosedTest, OffersTheNextStrRefAndAddsNothing)
{
    bool shown = false;
    whenModal<TTERForm>([&](TTERForm& d) {
        shown = true;
        EXPECT_EQ(d.windowTitle(), "Edit tlk record");
        // The minimum is 1 here, so the offered value can never be StrRef 0.
        EXPECT_EQ(d.LMDSpinEdit1->minValue(), 1);
        EXPECT_EQ(d.LMDSpinEdit1->maxValue(), 16777215);
        EXPECT_EQ(d.LMDSpinEdit1->value(), 1);
        EXPECT_TRUE(d.LMDSpinEdit1->isEnabled());
        EXPECT_EQ(d.Memo1->toPlainText(), "");
        EXPECT_EQ(d.Edit1->text(), "");
        EXPECT_EQ(d.Edit2->text(), "");
        d.Memo1->setPlainText("typed but not kept");
        GetParam().close(d);
    });
    form->tbAddRowClick();

    EXPECT_TRUE(shown);
    EXPECT_EQ(rowCount(), 2);
    EXPECT_FALSE(form->Modified());
    EXPECT_FALSE(modifiedShown());
}

// BitBtn2 is the Cancel button; Escape and close() shut the dialog without it, and each leaves the
// table unchanged.
INSTANTIATE_TEST_SUITE_P(
    Ways, AddRowClosedTest,
    ::testing::Values(CloseWay{"CancelButton", [](TTERForm& d) { QTest::mouseClick(d.BitBtn2, Qt::LeftButton); }},
                      CloseWay{"Escape", [](TTERForm& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
                      CloseWay{"CloseBox", [](TTERForm& d) { d.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// StrRef 6 follows the last entry, StrRef 2, so blank entries 3, 4 and 5 are inserted to keep the
// StrRefs contiguous: header, three entries, three blanks and the new one make eight rows.
TEST_F(TlkRowTest, AddRowThreeAfterTheLastEntryAddsBlankRowsAndSelectsTheRecord)
{
    open(putTable("three.tlk", kThree));
    whenModal<TTERForm>([](TTERForm& d) {
        QTest::keyClicks(d.Memo1, "first");
        QTest::keyClick(d.Memo1, Qt::Key_Return);
        QTest::keyClicks(d.Memo1, "second");
        d.LMDSpinEdit1->setValue(6);
        QTest::keyClicks(d.Edit1, "VO_GREET01");
        QTest::keyClicks(d.Edit2, " 1.5 ");
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    form->tbAddRowClick();

    ASSERT_EQ(rowCount(), 8);
    EXPECT_EQ(row(3), QStringList({"2", "", "", ""}));
    // Rows 4 to 6 hold StrRefs r - 1, that is 3, 4 and 5, all empty.
    for (int r = 4; r <= 6; ++r) EXPECT_EQ(row(r), QStringList({QString::number(r - 1), "", "", ""}));
    EXPECT_EQ(row(7), QStringList({"6", "first\nsecond", "vo_greet01", " 1.5 "}));
    EXPECT_EQ(form->StringGrid1->row(), 7);
    EXPECT_EQ(form->StaticText1->text(), "first\nsecond");
    EXPECT_TRUE(form->Modified());
    EXPECT_TRUE(modifiedShown());
}

// A typed StrRef below the next one, here 1, leaves entry 1 as it was; the record is appended as
// 3, after the last entry.
TEST_F(TlkRowTest, AddRowWithATypedStrRefBelowTheNextNeverOverwritesAnEntry)
{
    open(putTable("three.tlk", kThree));
    whenModal<TTERForm>([](TTERForm& d) {
        d.Memo1->setPlainText("new");
        d.LMDSpinEdit1->setFocus();
        // Ctrl+A selects the spin edit's text, so the typed "1" replaces the offered 3.
        QTest::keyClick(d.LMDSpinEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.LMDSpinEdit1, "1");
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    form->tbAddRowClick();

    ASSERT_EQ(rowCount(), 5);
    EXPECT_EQ(row(2), QStringList({"1", "first\r\nsecond", "vo_two", "2.25"}));
    EXPECT_EQ(row(4), QStringList({"3", "new", "", ""}));
}

// ---- the duration check -------------------------------------------------------

struct DurationCase {
    // separator is given to the form before the dialog opens; accepted tells whether OK closes the
    // dialog with the typed duration.
    const char* name;
    char separator;
    const char* typed;
    bool accepted;
};
void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.name; }

class DurationCheckTest : public TlkRowTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(DurationCheckTest, RefusedDurationKeepsTheDialogOpenWithItsValues)
{
    const DurationCase& c = GetParam();
    // The duration is checked against the form's decimal separator, not the system locale's.
    form->setDecimalSeparator(c.separator);
    bool stayedOpen = false;
    whenModal<TTERForm>([&](TTERForm& d) {
        d.Memo1->setPlainText("text");
        d.Edit2->setText(c.typed);
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        // An accepted value closes the dialog on OK; a refused one shows a box and leaves the
        // dialog open with the focus on Edit2 and the typed values, after which Cancel closes it.
        if (c.accepted) return;
        stayedOpen = d.isVisible();
        EXPECT_EQ(d.focusWidget(), d.Edit2);
        EXPECT_EQ(d.Memo1->toPlainText(), "text");
        EXPECT_EQ(d.Edit2->text(), c.typed);
        QTest::mouseClick(d.BitBtn2, Qt::LeftButton);
    });
    // The box's answer is queued before tbAddRowClick, because the box comes up while the record
    // dialog is open inside that call.
    if (!c.accepted) dialogs.answerMessage(mbOK);
    form->tbAddRowClick();

    if (c.accepted) {
        ASSERT_EQ(rowCount(), 3);
        EXPECT_EQ(row(2), QStringList({"1", "text", "", c.typed}));
        EXPECT_TRUE(dialogs.messages().isEmpty());
    } else {
        EXPECT_TRUE(stayedOpen);
        expectLastBox("Ошибка",
                      QString("Ошибка преобразования строки в дробное число.\nSysem message:\n'%1' is not a valid "
                              "floating point value")
                          .arg(c.typed),
                      mbOK, MsgIcon::Error);
        EXPECT_EQ(rowCount(), 2);
        EXPECT_FALSE(form->Modified());
    }
}

// Only the form's separator passes; blanks around the number are allowed and kept as typed; an
// exponent is allowed; 1e40 is refused as beyond single precision; an empty text is accepted as no
// duration.
INSTANTIATE_TEST_SUITE_P(
    Texts, DurationCheckTest,
    ::testing::Values(DurationCase{"CommaWhereThePointIsTheSeparator", '.', "1,5", false},
                      DurationCase{"PointWhereTheCommaIsTheSeparator", ',', "1.5", false},
                      DurationCase{"Letters", ',', "abc", false},
                      DurationCase{"BeyondSinglePrecision", '.', "1e40", false},
                      DurationCase{"CommaWithBlanksAround", ',', " 1,5 ", true},
                      DurationCase{"PointWithExponent", '.', "2.5e1", true},
                      DurationCase{"Empty", '.', "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Edit Row -----------------------------------------------------------------

TEST_F(TlkRowTest, DoubleClickOnARowEditsItInTheRecordDialog)
{
    // Row 2 is StrRef 1; Edit Row shows its CR LF as a newline and disables the StrRef.
    open(putTable("three.tlk", kThree));
    bool shown = false;
    whenModal<TTERForm>([&](TTERForm& d) {
        shown = true;
        EXPECT_EQ(d.LMDSpinEdit1->value(), 1);
        EXPECT_FALSE(d.LMDSpinEdit1->isEnabled());
        // The dialog's newline is the one saved back: once edited, the text has plain newlines,
        // three lines here after appendPlainText.
        EXPECT_EQ(d.Memo1->toPlainText(), "first\nsecond");
        EXPECT_EQ(d.Edit1->text(), "vo_two");
        EXPECT_EQ(d.Edit2->text(), "2.25");
        d.Memo1->appendPlainText("third");
        d.Edit1->setText("vo_changed");
        d.Edit2->clear();
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    doubleClickRow(2);

    ASSERT_TRUE(shown);
    EXPECT_EQ(rowCount(), 4);
    EXPECT_EQ(row(2), QStringList({"1", "first\nsecond\nthird", "vo_changed", ""}));
    EXPECT_EQ(row(1), QStringList({"0", "Hello", "vo_hello", "1.5"}));
    EXPECT_EQ(form->StringGrid1->row(), 2);
    EXPECT_EQ(form->StaticText1->text(), "first\nsecond\nthird");
    EXPECT_TRUE(form->Modified());
    EXPECT_TRUE(modifiedShown());
}

// Text the Cyrillic code page cannot hold is refused with one box while the dialog stays open; the
// second OK, with Cyrillic text, is accepted.
TEST_F(TlkRowTest, RecordDialogLowerCasesTypedSoundAndRefusesTextTheCodePageCannotHold)
{
    bool refusedAndStayedOpen = false;
    whenModal<TTERForm>([&](TTERForm& d) {
        d.Memo1->setPlainText(QString::fromUtf8("caf\xC3\xA9")); // e acute: not in the Cyrillic code page
        d.Edit1->setFocus();
        QTest::keyClicks(d.Edit1, "VO_Greet01_LONGER_THAN_16");
        // The sound edit lower-cases what is typed and keeps at most 16 characters: the first 16
        // of the typed text.
        EXPECT_EQ(d.Edit1->text(), "vo_greet01_longe");
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        refusedAndStayedOpen = d.isVisible();
        d.Memo1->setPlainText(QString::fromUtf8("\xD0\xBC\xD0\xB5\xD1\x87")); // Cyrillic: fits
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    // One answer, for the single box that the first OK brings up.
    dialogs.answerMessage(mbOK);
    form->tbAddRowClick();

    EXPECT_TRUE(refusedAndStayedOpen);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].caption, "Ошибка");
    EXPECT_EQ(dialogs.messages()[0].icon, MsgIcon::Error);
    EXPECT_TRUE(dialogs.messages()[0].text.contains("cannot be stored")) << dialogs.messages()[0].text.toStdString();
    ASSERT_EQ(rowCount(), 3);
    EXPECT_EQ(row(2), QStringList({"1", QString::fromUtf8("\xD0\xBC\xD0\xB5\xD1\x87"), "vo_greet01_longe", ""}));
}

// Lower-casing applies to typing only: a loaded "VO_CAPS" is shown and saved as it is when OK is
// pressed without editing it.
TEST_F(TlkRowTest, EditRowKeepsALoadedSoundReferenceAsItIs)
{
    open(putTable("caps.tlk", {{"x", "VO_CAPS", ""}}));
    whenModal<TTERForm>([&](TTERForm& d) {
        EXPECT_EQ(d.Edit1->text(), "VO_CAPS");
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    form->tbEditRowClick();
    EXPECT_EQ(row(1), QStringList({"0", "x", "VO_CAPS", ""}));
}

// OK counts as a change even when no field was touched.
TEST_F(TlkRowTest, EditRowConfirmedWithoutChangeStillMarksTheTableModified)
{
    open(putTable("three.tlk", kThree));
    ASSERT_TRUE(form->StringGrid1->setCurrentCell(0, 1));
    whenModal<TTERForm>([](TTERForm& d) { QTest::mouseClick(d.BitBtn1, Qt::LeftButton); });
    // Triggering the tool bar's action runs the same command as tbEditRowClick.
    form->tbEditRow->trigger();

    EXPECT_EQ(row(1), QStringList({"0", "Hello", "vo_hello", "1.5"}));
    EXPECT_TRUE(form->Modified());
    EXPECT_TRUE(modifiedShown());
}

// The click selects row 2, and the text below the grid shows that entry's text as stored, CR LF
// included; Down moves to the blank entry 2 and empties it.
TEST_F(TlkRowTest, SelectingARowShowsItsTextBelowTheGrid)
{
    open(putTable("three.tlk", kThree));
    StringGrid* grid = form->StringGrid1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 2).center());
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(form->StaticText1->text(), "first\r\nsecond");
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->row(), 3);
    EXPECT_EQ(form->StaticText1->text(), "");
}

// The selection keeps its row number through an Open; the text below the
// grid is the one of that row in the table just opened.
TEST_F(TlkRowTest, AfterAnOpenTheTextBelowTheGridIsTheNewTables)
{
    // StaticText1 starts on "Hello" because the open leaves row 1, StrRef 0, selected.
    open(putTable("three.tlk", kThree));
    StringGrid* grid = form->StringGrid1;
    EXPECT_EQ(form->StaticText1->text(), "Hello");
    ASSERT_TRUE(grid->setCurrentCell(0, 2));
    ASSERT_EQ(form->StaticText1->text(), "first\r\nsecond");

    // other.tlk still has a row 2, so the selection keeps its row number and the text below shows
    // that row's text from the new table.
    open(putTable("other.tlk", {{"one", "", ""}, {"two", "", ""}}));
    ASSERT_GE(grid->row(), 1);
    EXPECT_EQ(form->StaticText1->text(), row(grid->row())[1]);
    EXPECT_FALSE(form->StaticText1->text().isEmpty());

    open(putFile("empty.tlk", rawTlk({}, "")));
    EXPECT_EQ(form->StaticText1->text(), "");
}

// ---- Clear Row ----------------------------------------------------------------

TEST_F(TlkRowTest, ClearRowAsksAndEmptiesTheRecordOnlyOnYes)
{
    // No leaves the row and the unmodified state as they were; Yes empties text, sound and
    // duration but keeps the StrRef and all four rows.
    open(putTable("three.tlk", kThree));
    ASSERT_TRUE(form->StringGrid1->setCurrentCell(0, 2));

    dialogs.answerMessage(mbNo);
    form->tbClearRowClick();
    expectLastBox("Question", "Delete info from tlk record?", mbYes | mbNo, MsgIcon::Question);
    EXPECT_EQ(row(2), QStringList({"1", "first\r\nsecond", "vo_two", "2.25"}));
    EXPECT_FALSE(form->Modified());
    EXPECT_FALSE(modifiedShown());

    // The same row is still current, so the second Clear Row acts on StrRef 1 again.
    dialogs.answerMessage(mbYes);
    form->tbClearRowClick();
    EXPECT_EQ(rowCount(), 4);
    EXPECT_EQ(row(2), QStringList({"1", "", "", ""}));
    EXPECT_EQ(row(3), QStringList({"2", "", "", ""}));
    EXPECT_TRUE(form->Modified());
    EXPECT_TRUE(modifiedShown());
}

// A table with no entries has only the header row; Edit Row, Clear Row and a double-click in the
// grid change nothing and show neither dialog nor box.
TEST_F(TlkRowTest, WithNoEntriesEditRowAndClearRowDoNothing)
{
    open(putFile("empty.tlk", rawTlk({}, "")));
    NoModalGuard noDialog;
    form->tbEditRowClick();
    form->tbClearRowClick();
    QTest::mouseDClick(form->StringGrid1->viewport(), Qt::LeftButton, {}, QPoint(20, 8));

    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(row(0), QStringList({"StrRef", "String Text", "Sound File Reference", "Sound Duration, sec"}));
    EXPECT_FALSE(form->Modified());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
