/*
 * Tests the dialog layer in four parts. Closing a box maps its buttons to an answer through
 * closedBoxAnswer. A real QtDialogs box is driven from inside its own modal loop. Filter strings
 * of "description|pattern" pairs become Qt name filters. ScriptedDialogs hands out queued answers
 * in turn, records every box and file dialog, and flags any call it had no fitting answer for.
 * Answers must be queued before the calls that use them.
 */
#include "QtDialogs.h"
#include "ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The answer to a closed box is Cancel when Cancel is offered or mbClosedIsCancel is set, else No
// when No is offered, else OK. mbClosedIsCancel wins even over a lone OK.
TEST(DialogsTest, ClosingABoxAnswersCancelThenNoThenOk)
{
    struct Case {
        int buttons;
        int answer;
    };
    for (const Case& c : {Case{mbYes | mbNo | mbCancel, mbCancel}, Case{mbOK | mbCancel, mbCancel},
                          Case{mbYes | mbNo, mbNo}, Case{mbOK, mbOK}, Case{mbYes | mbNo | mbClosedIsCancel, mbCancel},
                          Case{mbOK | mbClosedIsCancel, mbCancel}})
        EXPECT_EQ(closedBoxAnswer(c.buttons), c.answer) << c.buttons;
}

// A real box, handled by act once it is up: what it answers, and the
// buttons it showed.
struct ShownBox {
    // What messageBox returned, as one of the mb values.
    int answer = 0;
    // QMessageBox::StandardButton values of the buttons the user could see.
    QList<int> visibleButtons;
};

// The zero-delay timer is queued before messageBox opens its modal loop, so it fires inside that
// loop, once the box is the active modal widget. act then answers the box and messageBox returns.
ShownBox showBox(int buttons, std::function<void(QMessageBox&)> act)
{
    ShownBox shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box came up";
            return;
        }
        // Only visible buttons are gathered, so the test checks what the user is shown, whatever
        // else the box holds.
        for (QAbstractButton* b : box->buttons())
            if (b->isVisible()) shown.visibleButtons << box->standardButton(b);
        act(*box);
    });
    QtDialogs dialogs;
    shown.answer = dialogs.messageBox("Question", "Save?", buttons, MsgIcon::Question);
    return shown;
}

// Escape and closing the window give Cancel only with mbClosedIsCancel. Without it, Escape gives
// No, as closedBoxAnswer does for Yes|No. Clicking No is No either way.
TEST(QtDialogsTest, ClosingAYesNoBoxAnswersCancelOnlyWhenAskedTo)
{
    struct Case {
        const char* name;
        int buttons;
        std::function<void(QMessageBox&)> act;
        int answer;
    };
    auto escape = [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); };
    auto closeWindow = [](QMessageBox& box) { box.close(); };
    auto clickNo = [](QMessageBox& box) { box.button(QMessageBox::No)->click(); };
    const Case cases[] = {
        {"Escape", mbYes | mbNo | mbClosedIsCancel, escape, mbCancel},
        {"window closed", mbYes | mbNo | mbClosedIsCancel, closeWindow, mbCancel},
        {"No", mbYes | mbNo | mbClosedIsCancel, clickNo, mbNo},
        {"Escape without the option", mbYes | mbNo, escape, mbNo},
    };
    for (const Case& c : cases) {
        ShownBox shown = showBox(c.buttons, c.act);
        // The order of buttons() follows the box's layout, so the list is sorted before it is
        // compared with {Yes, No}.
        std::sort(shown.visibleButtons.begin(), shown.visibleButtons.end());
        EXPECT_EQ(shown.answer, c.answer) << c.name;
        // With mbClosedIsCancel still only Yes and No are shown: the option changes what closing
        // answers, not the buttons.
        EXPECT_EQ(shown.visibleButtons, QList<int>({QMessageBox::Yes, QMessageBox::No})) << c.name;
    }
}

// Each "description|patterns" pair becomes one filter. "*.*" turns into "*", even inside a
// description. A description without parentheses gets the patterns appended, with ';' turned into
// spaces. An empty string gives no filters.
TEST(DialogsTest, FilterBecomesQtNameFilters)
{
    EXPECT_EQ(qtNameFilters("Tlk files (*.tlk)|*.tlk|All files (*.*)|*.*"),
              (QStringList{"Tlk files (*.tlk)", "All files (*)"}));
    EXPECT_EQ(qtNameFilters("Tables|*.2da;*.txt"), (QStringList{"Tables (*.2da *.txt)"}));
    EXPECT_TRUE(qtNameFilters("").isEmpty());
}

// Four answers are queued and taken one per call, in order. Boxes and file dialogs are recorded in
// two separate lists.
TEST(ScriptedDialogsTest, AnswersInTurnAndRecordsEveryBoxAndDialog)
{
    ScriptedDialogs dialogs;
    dialogs.answerMessage(mbNo);
    dialogs.answerOpen({"/a/x.2da", "/a/y.2da"});
    // An empty save answer gives an empty QString, as a cancelled save dialog would.
    dialogs.answerSave("");
    dialogs.answerMessage(mbYes);

    EXPECT_EQ(dialogs.messageBox("Question", "Save?", mbYes | mbNo, MsgIcon::Question), mbNo);
    // Positionally, the folder is the third field, multi-select the sixth and overwrite
    // confirmation the seventh.
    FileDialogRequest open{"Select", "2da files (*.2da)|*.2da", "/a/", "", "2da", true, false};
    EXPECT_EQ(dialogs.openFiles(open), (QStringList{"/a/x.2da", "/a/y.2da"}));
    EXPECT_EQ(dialogs.saveFile({"Save As...", "", "", "new.tlk", "tlk", false, true}), QString());
    EXPECT_EQ(dialogs.messageBox("Вопрос", "Файл", mbYes | mbNo, MsgIcon::Question), mbYes);

    EXPECT_FALSE(dialogs.unexpected()) << dialogs.problems().join('\n').toStdString();
    // Every queued answer was used.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    ASSERT_EQ(dialogs.messages().size(), 2);
    const auto& first = dialogs.messages()[0];
    EXPECT_EQ(first.caption, "Question");
    EXPECT_EQ(first.text, "Save?");
    EXPECT_EQ(first.buttons, mbYes | mbNo);
    EXPECT_EQ(first.icon, MsgIcon::Question);
    EXPECT_EQ(first.answer, mbNo);
    ASSERT_EQ(dialogs.fileDialogs().size(), 2);
    EXPECT_EQ(dialogs.fileDialogs()[0].kind, ScriptedDialogs::FileKind::Open);
    EXPECT_EQ(dialogs.fileDialogs()[0].request.folder, "/a/");
    EXPECT_TRUE(dialogs.fileDialogs()[0].request.multiSelect);
    EXPECT_EQ(dialogs.fileDialogs()[1].kind, ScriptedDialogs::FileKind::Save);
    EXPECT_TRUE(dialogs.fileDialogs()[1].request.confirmOverwrite);
    EXPECT_TRUE(dialogs.fileDialogs()[1].answer.isEmpty());
}

// answerClosed scripts closing the box. The box then answers what closing gives for its buttons:
// Cancel with mbClosedIsCancel, No for a plain Yes|No.
TEST(ScriptedDialogsTest, AClosedBoxAnswersWhatClosingItGives)
{
    ScriptedDialogs dialogs;
    dialogs.answerClosed();
    dialogs.answerClosed();
    dialogs.answerMessage(mbCancel); // not among the buttons shown

    EXPECT_EQ(dialogs.messageBox("Question", "Save?", mbYes | mbNo | mbClosedIsCancel, MsgIcon::Question), mbCancel);
    EXPECT_EQ(dialogs.messageBox("Question", "Save?", mbYes | mbNo, MsgIcon::Question), mbNo);
    EXPECT_FALSE(dialogs.unexpected()) << dialogs.problems().join('\n').toStdString();
    // The queued Cancel is not a button of Yes|No, so the call is flagged. The box falls back to
    // its closed answer, which here is also Cancel.
    EXPECT_EQ(dialogs.messageBox("Question", "Save?", mbYes | mbNo | mbClosedIsCancel, MsgIcon::Question), mbCancel);
    EXPECT_TRUE(dialogs.unexpected());

    ASSERT_EQ(dialogs.messages().size(), 3);
    // The recorded buttons leave out mbClosedIsCancel. The closed answer is recorded on its own.
    EXPECT_EQ(dialogs.messages()[0].buttons, mbYes | mbNo);
    EXPECT_EQ(dialogs.messages()[0].closedAnswer, mbCancel);
    EXPECT_EQ(dialogs.messages()[1].closedAnswer, mbNo);
}

// Each case uses fresh dialogs. A call without a fitting answer gets the fallback: the closed
// answer for a box, an empty list for an open dialog. The call is still recorded and flagged.
TEST(ScriptedDialogsTest, UnscriptedBoxesAndDialogsAreRecordedAndFlagged)
{
    struct Case {
        const char* what;
        std::function<void(ScriptedDialogs&)> run;
    };
    const Case cases[] = {
        {"box without an answer",
         [](ScriptedDialogs& d) { EXPECT_EQ(d.messageBox("c", "t", mbYes | mbNo | mbCancel, MsgIcon::Question), mbCancel); }},
        {"answer the box does not offer",
         [](ScriptedDialogs& d) {
             d.answerMessage(mbOK);
             EXPECT_EQ(d.messageBox("c", "t", mbYes | mbNo, MsgIcon::Question), mbNo);
         }},
        {"open dialog without an answer", [](ScriptedDialogs& d) { EXPECT_TRUE(d.openFiles({}).isEmpty()); }},
        {"save answer for an open dialog",
         [](ScriptedDialogs& d) {
             d.answerSave("/x");
             EXPECT_TRUE(d.openFiles({}).isEmpty());
         }},
        {"several files for a single-file dialog",
         [](ScriptedDialogs& d) {
             d.answerOpen({"/a", "/b"});
             d.openFiles({});
         }},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        c.run(dialogs);
        EXPECT_TRUE(dialogs.unexpected()) << c.what;
        // Exactly one record across boxes and file dialogs: the mismatched call itself.
        EXPECT_EQ(dialogs.messages().size() + dialogs.fileDialogs().size(), 1) << c.what;
    }
}

} // namespace
