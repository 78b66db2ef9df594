// The editor from the keyboard: the keys of the commands, where each one
// reaches, and the tool tips that name them.

#include "TlkWindowFixture.h"

#include "StringGrid.h"
#include "TLMDSpinEdit.h"
#include "Tlkeditrecunit.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Three entries, StrRefs 0 to 2; with the header row the grid has four rows, and grid row r shows
// StrRef r - 1.
const std::vector<TlkRecord> kThree = {
    {"Hello", "vo_hello", "1.5"},
    {"World", "", ""},
    {"Hello again", "", ""},
};

// Presses key where the focus is, as the keyboard does.
void press(const QKeySequence& key)
{
    // The key goes to whatever widget has the focus, not to a fixed one, so a test shows that a
    // shortcut reaches its command from where the focus really is; the ASSERT returns early from
    // press when no widget has the focus.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus) << "no widget has the focus";
    QTest::keySequence(focus, key);
}

// The four file-command sequences serve both the parameter table and the probe of the locked keys;
// FileKeyTest compares the case's key with them to pick its branch.
const QKeySequence kCtrlN(Qt::CTRL | Qt::Key_N);
const QKeySequence kCtrlO(Qt::CTRL | Qt::Key_O);
const QKeySequence kCtrlS(Qt::CTRL | Qt::Key_S);
const QKeySequence kCtrlShiftS(Qt::CTRL | Qt::SHIFT | Qt::Key_S);

} // namespace

// Every test on this fixture starts with three.tlk opened, StrRef 0 selected and the grid holding
// the focus.
class TlkKeysTest : public TlkWindowTest {
protected:
    // The focus is set and checked here because the shortcuts under test are pressed into the
    // focused widget.
    void SetUp() override
    {
        TlkWindowTest::SetUp();
        // The path is kept so that the Ctrl+S case can read back the bytes written to the opened
        // file.
        path = putTable("three.tlk", kThree);
        open(path);
        ASSERT_TRUE(form->StringGrid1->setCurrentCell(0, 1));
        form->StringGrid1->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), form->StringGrid1);
    }

    QString path;
};

// Runs on the base fixture with no table opened, so the focus comes from the window itself being
// shown.
TEST_F(TlkWindowTest, TheGridHasTheFocusWhenTheWindowOpens)
{
    EXPECT_EQ(QApplication::focusWidget(), form->StringGrid1);
}

// A tool tip is the hint followed by its key in parentheses; Append has no key, so its tool tip is
// the hint alone, and a status tip never carries the key.
TEST_F(TlkWindowTest, ToolTipsNameTheKeysAfterTheHints)
{
    struct Case {
        QString toolTip;
        QString expected;
    };
    const Case cases[] = {
        {form->tbNewFile->toolTip(), "Новый файл (Ctrl+N)"},
        {form->tbOpenFile->toolTip(), "Открыть tlk-файл (Ctrl+O)"},
        {form->tbAppendFile->toolTip(), "Присоединить tlk-файл к текущему"},
        {form->tbSave->toolTip(), "Сохранить (Ctrl+S)"},
        {form->tbSaveAs->toolTip(), "Сохранить как... (Ctrl+Shift+S)"},
        {form->tbAddRow->toolTip(), "Добавить строку в файл (Ins)"},
        {form->tbEditRow->toolTip(), "Редактировать строку (Enter, F2)"},
        {form->tbClearRow->toolTip(), "Удалить строку из файла (Del)"},
        {form->Edit1->toolTip(), "Быстрый переход к строке с указанным StrRef'ом (Ctrl+G)"},
        {form->Edit2->toolTip(), "Текст строки для поиска (Ctrl+F)"},
        {form->SpeedButton2->toolTip(), "Поиск указанной строки с текущей позиции в таблице (F3)"},
    };
    // Each case is its own EXPECT, so every wrong tool tip is reported, not only the first.
    for (const Case& c : cases) EXPECT_EQ(c.toolTip, c.expected);
    // The status bar shows the hint alone.
    EXPECT_EQ(form->tbSave->statusTip(), "Сохранить");
    EXPECT_EQ(form->tbEditRow->statusTip(), "Редактировать строку");
}

// ---- the file commands, wherever the focus is in the editor -------------------

struct FileKeyCase {
    const char* name;
    QKeySequence key;
    // When true, the focus is moved to the Find box before the key is pressed, so the command must
    // reach past a line edit that has the focus.
    bool fromFindBox; // else from the grid
};
// Gives gtest the case's name to print instead of the raw bytes of the struct.
void PrintTo(const FileKeyCase& c, std::ostream* os) { *os << c.name; }

class FileKeyTest : public TlkKeysTest, public ::testing::WithParamInterface<FileKeyCase> {};

TEST_P(FileKeyTest, RunsItsCommand)
{
    const FileKeyCase& c = GetParam();
    if (c.fromFindBox) form->Edit2->setFocus();
    // modify() clears the current row, StrRef 0, so the table is modified: New and Open then ask
    // about the changes, and Save writes kThree with its first entry emptied.
    modify();
    const QString other = dataFolder() + "other.tlk";

    // Ctrl+N: No drops the changes; the new table has the header and one blank entry, two rows,
    // and the title names new.tlk in the data folder.
    if (c.key == kCtrlN) {
        dialogs.answerMessage(mbNo);
        press(c.key);
        EXPECT_EQ(rowCount(), 2);
        EXPECT_EQ(title(), titleFor(dataFolder() + "new.tlk"));
    } else if (c.key == kCtrlO) {
        // Ctrl+O: No drops the changes and an empty answer cancels the open dialog; the fixture's
        // own open makes the first file dialog, so this one is the second, and the grid is left
        // with two rows.
        dialogs.answerMessage(mbNo);
        dialogs.answerOpen({});
        press(c.key);
        ASSERT_EQ(dialogs.fileDialogs().size(), 2);
        EXPECT_EQ(dialogs.fileDialogs()[1].kind, ScriptedDialogs::FileKind::Open);
        EXPECT_EQ(rowCount(), 2);
    } else if (c.key == kCtrlS) {
        // Ctrl+S writes the opened file without a dialog: only the fixture's open dialog is on
        // record.
        press(c.key);
        EXPECT_EQ(dialogs.fileDialogs().size(), 1); // the open's: Save writes the opened file
        EXPECT_FALSE(form->Modified());
        EXPECT_EQ(readBytes(path), tlkBytes({{}, kThree[1], kThree[2]}));
    } else {
        // Ctrl+Shift+S asks where to save, writes the same bytes to other.tlk and switches the
        // title to it.
        dialogs.answerSave(other);
        press(c.key);
        ASSERT_EQ(dialogs.fileDialogs().size(), 2);
        EXPECT_EQ(dialogs.fileDialogs()[1].kind, ScriptedDialogs::FileKind::Save);
        EXPECT_EQ(readBytes(other), tlkBytes({{}, kThree[1], kThree[2]}));
        EXPECT_EQ(title(), titleFor(other));
    }
}

// Each key is tried once from the grid and once from the Find box; the last argument names every
// test after its case.
INSTANTIATE_TEST_SUITE_P(Keys, FileKeyTest,
                         ::testing::Values(FileKeyCase{"CtrlNInTheGrid", kCtrlN, false},
                                           FileKeyCase{"CtrlNInTheFindBox", kCtrlN, true},
                                           FileKeyCase{"CtrlOInTheGrid", kCtrlO, false},
                                           FileKeyCase{"CtrlOInTheFindBox", kCtrlO, true},
                                           FileKeyCase{"CtrlSInTheGrid", kCtrlS, false},
                                           FileKeyCase{"CtrlSInTheFindBox", kCtrlS, true},
                                           FileKeyCase{"CtrlShiftSInTheGrid", kCtrlShiftS, false},
                                           FileKeyCase{"CtrlShiftSInTheFindBox", kCtrlShiftS, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the row commands, from the grid -------------------------------------------

struct RowKeyCase {
    const char* name;
    QKeySequence key;
    // True expects the Add Row dialog, spin edit enabled and offering the next StrRef; false
    // expects Edit Row on the current entry, spin edit disabled and the entry's text loaded.
    bool adds; // Add Row, else Edit Row
};
void PrintTo(const RowKeyCase& c, std::ostream* os) { *os << c.name; }

class RecordKeyTest : public TlkKeysTest, public ::testing::WithParamInterface<RowKeyCase> {};

TEST_P(RecordKeyTest, OpensTheRecordDialogForItsCommand)
{
    const RowKeyCase& c = GetParam();
    // Row 2 is StrRef 1, "World", so Edit Row shows 1 and "World", while Add Row offers 3, the one
    // after the last StrRef 2.
    ASSERT_TRUE(form->StringGrid1->setCurrentCell(0, 2));
    bool shown = false;
    whenModal<TTERForm>([&](TTERForm& d) {
        shown = true;
        EXPECT_EQ(d.LMDSpinEdit1->isEnabled(), c.adds);
        // The value Add Row offers does not follow the current row, only the last StrRef.
        EXPECT_EQ(d.LMDSpinEdit1->value(), c.adds ? 3 : 1);
        EXPECT_EQ(d.Memo1->toPlainText(), c.adds ? "" : "World");
        d.Memo1->setPlainText("typed");
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    press(c.key);

    ASSERT_TRUE(shown);
    if (c.adds) {
        // Add appends StrRef 3 as row 4, giving five rows; Edit keeps four rows and changes only
        // the text of row 2, whose sound and duration were already empty.
        ASSERT_EQ(rowCount(), 5);
        EXPECT_EQ(row(4), QStringList({"3", "typed", "", ""}));
    } else {
        ASSERT_EQ(rowCount(), 4);
        EXPECT_EQ(row(2), QStringList({"1", "typed", "", ""}));
    }
    EXPECT_TRUE(form->Modified());
}

// Return and the keypad's Enter are distinct keys, and each must open Edit Row, as F2 does.
INSTANTIATE_TEST_SUITE_P(Keys, RecordKeyTest,
                         ::testing::Values(RowKeyCase{"Insert", QKeySequence(Qt::Key_Insert), true},
                                           RowKeyCase{"Enter", QKeySequence(Qt::Key_Return), false},
                                           RowKeyCase{"KeypadEnter", QKeySequence(Qt::Key_Enter), false},
                                           RowKeyCase{"F2", QKeySequence(Qt::Key_F2), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Delete asks first; on Yes the row keeps its StrRef and loses text, sound and duration.
TEST_F(TlkKeysTest, DeleteInTheGridClearsTheRowAfterTheQuestion)
{
    ASSERT_TRUE(form->StringGrid1->setCurrentCell(0, 2));
    dialogs.answerMessage(mbYes);
    press(QKeySequence(Qt::Key_Delete));
    expectLastBox("Question", "Delete info from tlk record?", mbYes | mbNo, MsgIcon::Question);
    EXPECT_EQ(row(2), QStringList({"1", "", "", ""}));
    EXPECT_TRUE(form->Modified());
}

// In the boxes of the tool bar, the row commands' keys edit the text.
TEST_F(TlkKeysTest, RowKeysInTheGotoBoxActOnItsText)
{
    NoModalGuard noDialog;
    form->Edit1->setFocus();
    form->Edit1->setText("12");
    form->Edit1->setCursorPosition(0);
    // With the cursor at 0, Delete removes the "1" and leaves "2"; Insert and F2 leave the text as
    // it is, and none of the three opens a box or changes the table, which keeps its four rows.
    press(QKeySequence(Qt::Key_Delete));
    press(QKeySequence(Qt::Key_Insert));
    press(QKeySequence(Qt::Key_F2));
    EXPECT_EQ(form->Edit1->text(), "2");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(form->Modified());
    EXPECT_EQ(rowCount(), 4);
}

// ---- the StrRef jump and the search ---------------------------------------------

TEST_F(TlkKeysTest, CtrlGAndCtrlFGoToTheirBoxesWithTheTextSelected)
{
    // Each shortcut moves the focus to its box and selects all of its text, so what is typed next
    // replaces it.
    form->Edit1->setText("2");
    form->Edit2->setText("Hello");
    press(QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_EQ(QApplication::focusWidget(), form->Edit1);
    EXPECT_EQ(form->Edit1->selectedText(), "2");
    press(QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(QApplication::focusWidget(), form->Edit2);
    EXPECT_EQ(form->Edit2->selectedText(), "Hello");
}

TEST_F(TlkKeysTest, F3FindsTheNextMatchFromTheGridAndFromTheFindBox)
{
    // The search ignores case and begins after the current row 1: "hello" passes "Hello" itself
    // and stops at "Hello again", row 3.
    form->Edit2->setText("hello");
    press(QKeySequence(Qt::Key_F3));
    EXPECT_EQ(form->StringGrid1->row(), 3);
    EXPECT_EQ(form->Label6->text(), "Gotcha!!!");

    // From the last match the search does not wrap: the grid stays on row 3 and the result label
    // reads "Not found".
    form->Edit2->setFocus();
    press(QKeySequence(Qt::Key_F3));
    EXPECT_EQ(form->StringGrid1->row(), 3);
    EXPECT_EQ(form->Label6->text(), "Not found");
}

// During an open the file and row commands are locked, and so are their keys.
TEST_F(TlkWindowTest, KeysOfLockedCommandsDoNothingDuringAnOpen)
{
    // 300000 entries make the open long enough for the zero-interval timer to fire while the form
    // is busy; on its first firing in that state the probe sends every locked key once to the
    // grid.
    const QString large = putFile("large.tlk", manyEntriesTlk(300000));
    bool pressed = false;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        // The pressed flag keeps the keys from being sent again on later firings.
        if (pressed || !form->isBusy()) return;
        pressed = true;
        form->StringGrid1->setFocus();
        for (const QKeySequence& key : {kCtrlN, kCtrlO, kCtrlS, kCtrlShiftS, QKeySequence(Qt::Key_Insert),
                                        QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Delete)})
            QTest::keySequence(form->StringGrid1, key);
    });
    probe.start();
    NoModalGuard noDialog;
    open(large);

    // None of the keys took effect: the only file dialog is the open's own, no box was shown, and
    // the grid holds the whole file, 300000 entries plus the header.
    EXPECT_TRUE(pressed);
    EXPECT_EQ(rowCount(), 300001);
    EXPECT_EQ(dialogs.fileDialogs().size(), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
