/*
 * Helpers shared by the 2DA editor tests. SetUp opens the editor through the main frame and keeps
 * it in a guarded pointer, so closeEditor can tell whether it was freed. Opening and typing go
 * through the same dialogs, buttons and keys a user would use, with the dialog answers queued
 * before the action that shows the dialog.
 */
#include "TwoDaWindowFixture.h"

#include "Application.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

void TwoDaWindowTest::SetUp()
{
    FrameTest::SetUp();
    frame->Edit2daExecute();
    // The form is held in a QPointer, so it reads as null once the editor is deleted.
    form = Edit2daForm;
    ASSERT_TRUE(form);
}

QString TwoDaWindowTest::putTable(const QString& name, int rows)
{
    std::string text = "2DA V2.0\r\n\r\n   Label Value\r\n";
    // Each row holds its index, "name" with the index, and ten times the index; for r = 1 that is
    // "1 name1 10".
    for (int r = 0; r < rows; ++r) text += std::to_string(r) + " name" + std::to_string(r) + " " + std::to_string(r * 10) + "\r\n";
    return putFile(name, text);
}

void TwoDaWindowTest::open(const QStringList& paths)
{
    // The file dialog is answered ahead of time, because the open button shows it at once.
    dialogs.answerOpen(paths);
    form->ToolButton2Click();
}

void TwoDaWindowTest::typeIntoCurrentCell(const QString& text)
{
    ASSERT_FALSE(text.isEmpty());
    grid()->setFocus();
    // The first character starts the cell's editor; a character with no Latin-1 value starts it
    // with 'x' instead, which the next line clears before the whole text is typed.
    QTest::keyClick(grid(), text[0].toLatin1() ? text[0].toLatin1() : 'x');
    ASSERT_TRUE(grid()->isEditing());
    grid()->editor()->setText(QString());
    QTest::keyClicks(grid()->editor(), text);
    QTest::keyClick(grid()->editor(), Qt::Key_Return);
}

QStringList TwoDaWindowTest::captions() const
{
    QStringList list;
    for (int i = 0; i < form->TabControl1->count(); ++i) list << form->TabControl1->tabText(i);
    return list;
}

QList<int> TwoDaWindowTest::visibleGrids()
{
    QList<int> shown;
    for (std::uint32_t i = 0; i < form->sheets().Count(); ++i)
        if (gridAt(int(i))->isVisibleTo(form)) shown << int(i);
    return shown;
}

bool TwoDaWindowTest::stripsShown() const
{
    // The command strip stands in the tool bar as its last item.
    return form->Panel1->isVisibleTo(form) && form->ToolBar1->actions().last()->isVisible();
}

bool TwoDaWindowTest::closeEditor()
{
    QWidget* sub = form->parentWidget();
    if (!sub->close()) return false;
    // A closed window is deleted later, so deferred deletes are run now, and the QPointer is then
    // null only if the form was really freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return form.isNull();
}
