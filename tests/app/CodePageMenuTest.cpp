// The frame's code page: its menu, what it changes in both editors, what it
// leaves alone, and how the settings file keeps it.

#include "FrameFixture.h"
#include "TlkWindowFixture.h"

#include "CodePage.h"
#include "Edit2daunit.h"
#include "SheetGrid.h"
#include "TwoDaDocument.h"
#include "StringGrid.h"
#include "Tlkeditrecunit.h"
#include "Tlkeditunit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

constexpr std::string_view kCyrillic = "Cyrillic (Windows-1251)";
constexpr std::string_view kWestern = "Western European (Windows-1252)";
constexpr std::string_view kGreek = "Greek (Windows-1253)";

// C1 C2 C3: "БВГ" in Windows-1251, "ΑΒΓ" in Windows-1253, "ÁÂÃ" in
// Windows-1252. C4: "Д", "Δ", "Ä".
const std::vector<TlkRecord> kTable = {
    {"plain", "", ""},
    {"\xC1\xC2\xC3 word", "snd\xC4", "1.5"},
};
const std::string k2da = "2DA V2.0\r\n\r\n   Label\r\n0  \xC1\xC2\xC3\r\n";

// Types text as a keyboard of any language does: one key a character.
void typeInto(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &key);
    }
}

class CodePageTest : public FrameTest {
protected:
    // Both editors open, the talk table's second entry and the 2DA cell
    // holding the bytes above.
    void openBoth()
    {
        tablePath = putFile("table.tlk", tlkBytes(kTable));
        sheetPath = putFile("sheet.2da", k2da);
        frame->EditTlk->trigger();
        tlk = tlkEditor();
        ASSERT_TRUE(tlk);
        dialogs.answerOpen({tablePath});
        tlk->tbOpenFileClick();
        ASSERT_EQ(tlk->StringGrid1->model()->rowCount(), 3);
        frame->Edit2da->trigger();
        twoDa = twoDaEditor();
        ASSERT_TRUE(twoDa);
        twoDa->openFiles({sheetPath});
        ASSERT_TRUE(twoDa->currentGrid());
    }
    // The 2DA tab's first data cell in its in-place editor, emptied.
    SheetGrid* startTypingInCell()
    {
        SheetGrid* grid = twoDa->currentGrid();
        if (!grid->setCurrentCell(1, 1)) return nullptr;
        grid->setFocus();
        grid->startEditing();
        grid->editor()->setText(QString());
        return grid->isEditing() ? grid : nullptr;
    }
    QString tlkCell(int col, int row) const { return tlk->StringGrid1->model()->cellText(col, row); }
    QString twoDaCell(int col, int row) { return twoDa->currentGrid()->model()->cellText(col, row); }

    QString tablePath;
    QString sheetPath;
    TTlkEditForm* tlk = nullptr;
    TEdit2daForm* twoDa = nullptr;
};

TEST_F(CodePageTest, AFourthMenuListsEveryCodePageWithCyrillicChecked)
{
    const auto menus = frame->menuBar()->actions();
    ASSERT_EQ(menus.size(), 4);
    EXPECT_EQ(menus[3]->text(), "&Кодировка");
    QStringList expected;
    for (const CodePage* page : CodePage::all()) expected << QString::fromUtf8(page->displayName());
    QStringList items;
    for (QAction* item : menus[3]->menu()->actions()) {
        items << item->text();
        EXPECT_TRUE(item->isCheckable());
    }
    EXPECT_EQ(items, expected);
    EXPECT_EQ(checkedCodePages(), QStringList{QString::fromUtf8(kCyrillic)});
    // Another choice unchecks the first.
    chooseCodePage(kGreek);
    EXPECT_EQ(checkedCodePages(), QStringList{QString::fromUtf8(kGreek)});
}

TEST_F(CodePageTest, AChoiceShowsTheSameBytesThroughItInBothEditorsAtOnce)
{
    openBoth();
    ASSERT_TRUE(tlk->StringGrid1->setCurrentCell(0, 2));
    EXPECT_EQ(tlkCell(1, 2), "БВГ word");
    EXPECT_EQ(tlk->StaticText1->text(), "БВГ word");
    EXPECT_EQ(twoDaCell(1, 1), "БВГ");

    chooseCodePage(kGreek);
    EXPECT_EQ(tlkCell(1, 2), "ΑΒΓ word");
    EXPECT_EQ(tlkCell(2, 2), "sndΔ");
    EXPECT_EQ(tlk->StaticText1->text(), "ΑΒΓ word");
    EXPECT_EQ(twoDaCell(1, 1), "ΑΒΓ");

    // The record dialog shows the entry through it too.
    QString shown;
    whenModal<TTERForm>([&](TTERForm& d) {
        shown = d.Memo1->toPlainText() + "|" + d.Edit1->text();
        d.BitBtn2->click();
    });
    tlk->tbEditRowClick();
    EXPECT_EQ(shown, "ΑΒΓ word|sndΔ");
    // A tab opened now too.
    twoDa->openFiles({putFile("later.2da", k2da)});
    EXPECT_EQ(twoDaCell(1, 1), "ΑΒΓ");

    chooseCodePage(kWestern);
    EXPECT_EQ(tlkCell(1, 2), "ÁÂÃ word");
    EXPECT_EQ(twoDaCell(1, 1), "ÁÂÃ");
    // The documents kept their bytes.
    EXPECT_EQ(tlk->document().table().text(1), "\xC1\xC2\xC3 word");
    EXPECT_EQ(twoDa->currentGrid()->sheet().cell(1, 1), "\xC1\xC2\xC3");
    EXPECT_FALSE(tlk->Modified());
    EXPECT_FALSE(twoDa->currentGrid()->document().modified());
}

TEST_F(CodePageTest, AnEditorOpenedLaterShowsTheChosenCodePage)
{
    chooseCodePage(kGreek);
    openBoth();
    EXPECT_EQ(tlkCell(1, 2), "ΑΒΓ word");
    EXPECT_EQ(twoDaCell(1, 1), "ΑΒΓ");
}

struct FindCase {
    std::string_view page;
    const char* needle;
    bool found;
};
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.page << " " << c.needle; }

class FindThroughCodePageTest : public CodePageTest, public ::testing::WithParamInterface<FindCase> {};

// Find takes the typed text through the code page and matches letters by its
// own lower case.
TEST_P(FindThroughCodePageTest, FindMatchesTheCodePagesLetters)
{
    const FindCase& c = GetParam();
    openBoth();
    chooseCodePage(c.page);
    ASSERT_TRUE(tlk->StringGrid1->setCurrentCell(0, 1));
    tlk->ComboBox1->setCurrentIndex(0);
    tlk->Edit2->setText(QString::fromUtf8(c.needle));
    QTest::mouseClick(tlk->SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(tlk->Label6->text(), c.found ? "Gotcha!!!" : "Not found");
    EXPECT_EQ(tlk->StringGrid1->row(), c.found ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Pages, FindThroughCodePageTest,
                         ::testing::Values(FindCase{kCyrillic, "бвг", true}, FindCase{kCyrillic, "αβγ", false},
                                           FindCase{kGreek, "αβγ", true}, FindCase{kGreek, "бвг", false},
                                           FindCase{kWestern, "áâã", true}, FindCase{kWestern, "αβγ", false}));

TEST_F(CodePageTest, TypingEntersWhatTheCodePageHolds)
{
    openBoth();
    chooseCodePage(kGreek);

    // A 2DA cell takes "Ω" as its Windows-1253 byte and refuses "Ж".
    SheetGrid* grid = startTypingInCell();
    ASSERT_TRUE(grid);
    typeInto(grid->editor(), "Ω");
    dialogs.answerMessage(mbOK);
    typeInto(grid->editor(), "Ж");
    grid->finishEditing();
    EXPECT_EQ(grid->sheet().cell(1, 1), "\xD9");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].caption, "Ошибка");
    EXPECT_TRUE(dialogs.messages()[0].text.contains("\"Ж\"")) << dialogs.messages()[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages()[0].text.contains("cp1253")) << dialogs.messages()[0].text.toStdString();

    // The record dialog refuses "Ж" and stores "Ω" as the same byte.
    dialogs.answerMessage(mbOK);
    whenModal<TTERForm>([](TTERForm& d) {
        d.Memo1->setPlainText("Ж");
        d.BitBtn1->click(); // refused: the dialog stays
        d.Memo1->setPlainText("Ω");
        d.BitBtn1->click();
    });
    tlk->tbAddRowClick();
    ASSERT_EQ(tlk->document().table().count(), 3u);
    EXPECT_EQ(tlk->document().table().text(2), "\xD9");
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1].caption, "Ошибка");
    EXPECT_TRUE(dialogs.messages()[1].text.contains("\"Ж\"")) << dialogs.messages()[1].text.toStdString();
}

// A cell being typed in when the choice changes keeps the bytes typed so far.
TEST_F(CodePageTest, ACellBeingTypedInEndsItsEditBeforeTheChange)
{
    openBoth();
    SheetGrid* grid = startTypingInCell();
    ASSERT_TRUE(grid);
    typeInto(grid->editor(), "Жук");
    chooseCodePage(kGreek);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->sheet().cell(1, 1), "\xC6\xF3\xEA");
    EXPECT_EQ(twoDaCell(1, 1), "Ζσκ");
    EXPECT_TRUE(grid->document().modified());
}

TEST_F(CodePageTest, ChangingItChangesNoByteOfASavedFile)
{
    openBoth();
    const std::string tableBytes = fileBytes(tablePath);
    twoDa->ToolButton3Click();
    const std::string sheetBytes = fileBytes(sheetPath);
    ASSERT_NE(sheetBytes.find("\xC1\xC2\xC3"), std::string::npos);

    for (std::string_view page : {kGreek, kWestern, kCyrillic}) {
        chooseCodePage(page);
        const QString copy = dataFolder() + "copy.tlk";
        dialogs.answerSave(copy);
        tlk->tbSaveAsClick();
        EXPECT_EQ(fileBytes(copy), tableBytes) << page;
        twoDa->ToolButton3Click();
        EXPECT_EQ(fileBytes(sheetPath), sheetBytes) << page;
    }
}

TEST_F(CodePageTest, TheChoiceIsKeptInTheSettingsFileAndSurvivesARestart)
{
    chooseCodePage(kGreek);
    EXPECT_EQ(fileBytes(settingsPath()), "[settings]\r\nCodePage=cp1253\r\n");
    startFrame();
    EXPECT_EQ(checkedCodePages(), QStringList{QString::fromUtf8(kGreek)});
    EXPECT_EQ(&frame->codePage(), CodePage::byName("cp1253"));
    openBoth();
    EXPECT_EQ(tlkCell(1, 2), "ΑΒΓ word");
    EXPECT_EQ(twoDaCell(1, 1), "ΑΒΓ");
    // Choosing the one already chosen writes nothing.
    QFile::remove(settingsPath());
    chooseCodePage(kGreek);
    EXPECT_FALSE(QFile::exists(settingsPath()));
}

struct StoredCase {
    const char* line;
    std::string_view page;
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.line; }

class StoredCodePageTest : public FrameTest, public ::testing::WithParamInterface<StoredCase> {};

// The value by any of the names the code page goes by, in any case; one
// this program does not know leaves Windows-1251. The folders are read as
// before.
TEST_P(StoredCodePageTest, TheSettingsFileNamesTheCodePage)
{
    const std::string text = std::string("[Settings]\r\nTlkInitialDirectory=/data/tlk/\r\n") + GetParam().line + "\r\n";
    putFile("../exe/varnholdstd.conf", text);
    startFrame();
    EXPECT_EQ(checkedCodePages(), QStringList{QString::fromUtf8(GetParam().page)});
    EXPECT_EQ(frame->TlkInitialDirectory, "/data/tlk/");
    EXPECT_EQ(frame->_2daInitialDirectory, exeFolder());
    EXPECT_EQ(fileBytes(settingsPath()), text); // reading writes nothing
}

INSTANTIATE_TEST_SUITE_P(Values, StoredCodePageTest,
                         ::testing::Values(StoredCase{"codepage=WINDOWS-1257", "Baltic (Windows-1257)"},
                                           StoredCase{"CodePage=cp874", "Thai (Windows-874)"},
                                           StoredCase{"CodePage=koi8-r", kCyrillic},
                                           StoredCase{"CodePage=", kCyrillic},
                                           StoredCase{"Other=cp1253", kCyrillic}));

// Every text of the program's own, in the frame and both editors.
QStringList ownTexts(const QWidget& top)
{
    QStringList texts;
    for (const QWidget* w : top.findChildren<QWidget*>()) {
        texts << w->windowTitle() << w->toolTip() << w->statusTip();
        if (auto* label = qobject_cast<const QLabel*>(w)) texts << label->text();
        if (auto* button = qobject_cast<const QAbstractButton*>(w)) texts << button->text();
        if (auto* box = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    }
    for (const QAction* a : top.findChildren<QAction*>()) texts << a->text() << a->toolTip() << a->statusTip();
    return texts;
}

TEST_F(CodePageTest, TheProgramsOwnTextsStayAsTheyAre)
{
    openBoth();
    const QStringList before = ownTexts(*frame);
    ASSERT_TRUE(before.contains("&Действия"));
    ASSERT_TRUE(before.contains("Открыть tlk-файл"));
    ASSERT_TRUE(before.join("\n").contains("Открыть 2da-файл"));
    for (std::string_view page : {kGreek, kWestern}) {
        chooseCodePage(page);
        EXPECT_EQ(ownTexts(*frame), before) << page;
    }
}

// The settings file cannot be written (a folder stands in its place): the
// error display says so, and the choice applies all the same.
TEST_F(CodePageTest, AChoiceThatCannotBeWrittenIsShownAndApplies)
{
    ASSERT_TRUE(QDir().mkpath(settingsPath()));
    startFrame();
    dialogs.answerMessage(mbOK); // neither editor can keep its folder either
    dialogs.answerMessage(mbOK);
    openBoth();
    EXPECT_FALSE(dialogs.unexpected());
    dialogs.clear();
    dialogs.answerMessage(mbOK);
    chooseCodePage(kGreek);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "Unable to write to " + settingsPath() + ".");
    EXPECT_EQ(dialogs.messages()[0].icon, MsgIcon::Error);
    EXPECT_EQ(checkedCodePages(), QStringList{QString::fromUtf8(kGreek)});
    EXPECT_EQ(tlkCell(1, 2), "ΑΒΓ word");
}

} // namespace
