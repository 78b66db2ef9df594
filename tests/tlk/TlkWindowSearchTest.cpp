// The StrRef jump and the text search.

#include "TlkWindowFixture.h"

#include "StringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

// "Яблоко" in Windows-1251.
const char* const kAppleRu = "\xDF\xE1\xEB\xEE\xEA\xEE";

// Six entries, each StrRef one less than its grid row because row 0 is the header. Texts holding
// "apple" in any case are StrRefs 0, 2 and 4, and sound references holding it are StrRefs 0 and 3.
const std::vector<TlkRecord> kFruit = {
    {"Apple pie", "vo_apple", ""},   // StrRef 0, row 1
    {"banana", "", ""},              // 1, row 2
    {"green APPLE", "", ""},         // 2, row 3
    {"none", "VO_APPLE2", ""},       // 3, row 4
    {"an apple", "", ""},            // 4, row 5
    {kAppleRu, "", ""},              // 5, row 6
};

} // namespace

class TlkSearchTest : public TlkWindowTest {
protected:
    void SetUp() override
    {
        TlkWindowTest::SetUp();
        // An ASSERT failure in the base SetUp only returns from that function, so the check stops
        // this one from opening a table on a broken fixture.
        if (HasFatalFailure()) return;
        open(putTable("fruit.tlk", kFruit));
        // The header row plus the six entries.
        ASSERT_EQ(rowCount(), 7);
    }

    // Types into the goto box and clicks its button, the mouse path; the Return key path is tested
    // separately.
    void gotoStrRef(const QString& text)
    {
        form->Edit1->setText(text);
        QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
    }

    void find(const QString& text, int where = 0)
    {
        // The combo index picks what Find searches, as FindCase::where describes.
        form->ComboBox1->setCurrentIndex(where);
        form->Edit2->setText(text);
        QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    }

    // The find result as the user sees it, once the tool bar has laid it out.
    QString result() const
    {
        QCoreApplication::processEvents();
        // A hidden label counts as no result, whatever text it still holds, so the test can wait
        // for the result to clear.
        return form->Label6->isVisible() ? form->Label6->text() : QString();
    }
};

// ---- Goto StrRef ----------------------------------------------------------------

struct GotoCase {
    const char* name;
    const char* text;
    // A Row case expects the row selected and focus on the grid; the other two expect an error box
    // with the row and focus left as they were.
    enum Outcome { Row, ConversionFailure, MissingStrRef } outcome;
    int row;
};
// Test output shows the case name rather than the struct's bytes.
void PrintTo(const GotoCase& c, std::ostream* os) { *os << c.name; }

class GotoTest : public TlkSearchTest, public ::testing::WithParamInterface<GotoCase> {};

TEST_P(GotoTest, SelectsTheRowOrSaysWhy)
{
    const GotoCase& c = GetParam();
    // Starting on row 2 shows that a failed jump leaves the selection where it was.
    ASSERT_TRUE(form->StringGrid1->setCurrentCell(0, 2));
    // Focus starts on the combo box, so each outcome's focus move can be seen: to the grid, to the
    // goto box, or staying put.
    form->ComboBox1->setFocus();
    // Only the failing cases raise a box, so the OK answer is set up before the click; a Row case
    // instead checks that no message was shown.
    if (c.outcome != GotoCase::Row) dialogs.answerMessage(mbOK);

    gotoStrRef(QString::fromUtf8(c.text));

    switch (c.outcome) {
    case GotoCase::Row:
        EXPECT_TRUE(dialogs.messages().isEmpty());
        EXPECT_EQ(form->StringGrid1->row(), c.row);
        EXPECT_EQ(QApplication::focusWidget(), form->StringGrid1);
        break;
    case GotoCase::ConversionFailure:
        // The message quotes the typed text, so "abc" gives "'abc' is not a valid integer value".
        expectLastBox("Ошибка",
                      QString("Ошибка преобразования строки в целое число.\nSysem message:\n'%1' is not a valid "
                              "integer value")
                          .arg(QString::fromUtf8(c.text)),
                      mbOK, MsgIcon::Error);
        EXPECT_EQ(form->StringGrid1->row(), 2);
        EXPECT_EQ(QApplication::focusWidget(), form->Edit1);
        break;
    case GotoCase::MissingStrRef:
        expectLastBox("Ошибка",
                      "Скорее всего строки с таким StrRef'ом тут нету.  Гы-гы 8-).\nSysem message:\nGrid index out "
                      "of range",
                      mbOK, MsgIcon::Error);
        EXPECT_EQ(form->StringGrid1->row(), 2);
        EXPECT_EQ(QApplication::focusWidget(), form->ComboBox1);
        break;
    }
    // Neither a jump nor an error changes the table.
    EXPECT_FALSE(form->Modified());
}

// Leading spaces parse but a trailing space does not, and "0x4" reads as StrRef 4, row 5. "6" and
// "-1" both parse as numbers but name no row, so they give the grid range error rather than the
// conversion error.
INSTANTIATE_TEST_SUITE_P(
    Texts, GotoTest,
    ::testing::Values(GotoCase{"First", "0", GotoCase::Row, 1}, GotoCase{"Last", "5", GotoCase::Row, 6},
                      GotoCase{"LeadingSpaces", "  3", GotoCase::Row, 4}, GotoCase{"Hexadecimal", "0x4", GotoCase::Row, 5},
                      GotoCase{"Empty", "", GotoCase::ConversionFailure, 0},
                      GotoCase{"TrailingSpace", "3 ", GotoCase::ConversionFailure, 0},
                      GotoCase{"Letters", "abc", GotoCase::ConversionFailure, 0},
                      GotoCase{"OnePastTheLast", "6", GotoCase::MissingStrRef, 0},
                      GotoCase{"Negative", "-1", GotoCase::MissingStrRef, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TlkSearchTest, EnterInTheGotoBoxJumps)
{
    form->Edit1->setFocus();
    form->Edit1->setText("4");
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    EXPECT_EQ(form->StringGrid1->row(), 5);
    // StaticText1 shows the text of the entry the jump selected.
    EXPECT_EQ(form->StaticText1->text(), "an apple");
}

// ---- Find string ----------------------------------------------------------------

TEST_F(TlkSearchTest, RepeatedFindVisitsTheMatchesDownwardThenSaysNotFound)
{
    ASSERT_EQ(form->StringGrid1->row(), 1); // "Apple pie": the row Find starts below
    form->Edit2->setFocus();
    form->Edit2->setText("apple");

    // Find starts below the current row, so row 1 is passed over even though "Apple pie" matches;
    // the case-insensitive match then finds "green APPLE" on row 3.
    QTest::keyClick(form->Edit2, Qt::Key_Return);
    EXPECT_EQ(form->StringGrid1->row(), 3);
    EXPECT_EQ(result(), "Gotcha!!!");
    // Timer1 is what hides the result later, as the end of this test checks.
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(QApplication::focusWidget(), form->Edit2);

    QTest::keyClick(form->Edit2, Qt::Key_Return);
    // Row 4 holds "apple" only in its sound reference, so with texts selected the search goes on
    // to row 5.
    EXPECT_EQ(form->StringGrid1->row(), 5);
    EXPECT_EQ(form->StaticText1->text(), "an apple");

    // Nothing below row 5 matches and the search does not go back to the top, so the row stays at
    // 5 even though row 1 matches.
    QTest::keyClick(form->Edit2, Qt::Key_Return);
    EXPECT_EQ(form->StringGrid1->row(), 5);
    EXPECT_EQ(result(), "Not found");

    // The result goes away by itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return result().isEmpty(); }, 3000));
    // Once the label is hidden the timer has stopped, and neither search changed the table.
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_FALSE(form->Modified());
}

struct FindCase {
    const char* name;
    int where; // 0 texts, 1 sound references
    const char* text;
    int row; // 0: not found
};
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindTest : public TlkSearchTest, public ::testing::WithParamInterface<FindCase> {};

// Find starts below row 1, the row SetUp leaves current, and a search that fails leaves the row
// there, so the expected row falls back to 1.
TEST_P(FindTest, FindsTheFirstMatchBelowTheCurrentRow)
{
    const FindCase& c = GetParam();
    find(QString::fromUtf8(c.text), c.where);
    EXPECT_EQ(form->StringGrid1->row(), c.row ? c.row : 1);
    EXPECT_EQ(result(), c.row ? "Gotcha!!!" : "Not found");
}

// "ЯБЛОКО" finds the entry stored in Windows-1251 on row 6. Searching sound references for "apple"
// passes over row 1 and the texts, and stops at "VO_APPLE2" on row 4. "banana" exists only as a
// text, so the sound-reference search finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, FindTest,
    ::testing::Values(FindCase{"CapitalsFindSmallLetters", 0, "BANANA", 2},
                      FindCase{"CyrillicIgnoresCase", 0, "ЯБЛОКО", 6},
                      FindCase{"SoundReferencesOnly", 1, "apple", 4},
                      FindCase{"TextsAreNotSoundReferences", 1, "banana", 0},
                      FindCase{"EmptyFindsNothing", 0, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });
