/*
 * Builds talk table bytes for tests and drives the talk table editor through its toolbar handlers,
 * with scripted open and message answers and timer-polled modal dialogs. A test puts a table file,
 * opens it, then edits rows, queuing whenModal before the click that brings up a dialog.
 * NoModalGuard instead rejects every modal dialog that appears while it lives. Grid helpers read
 * the model's cells by column, then row.
 */
#include "TlkWindowFixture.h"

#include "Application.h"
#include "GridModel.h"
#include "StringGrid.h"
#include "TlkTestTable.h"
#include "TlkWriter.h"
#include "Tlkeditrecunit.h"
#include "TLMDSpinEdit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

std::string tlkBytes(const std::vector<TlkRecord>& records)
{
    return writeTlkBytes(docOf(records), '.');
}

std::string manyEntriesTlk(std::uint32_t n)
{
    std::vector<RawEntry> entries(n);
    std::string strings;
    // Each entry's offset is the string block's length before its text is appended: entry 0 sits
    // at offset 0 with length 14 ("entry number 0"), entry 1 at offset 14.
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::string text = "entry number " + std::to_string(i);
        entries[i] = {tlk::TextPresent, "", 0, 0, std::uint32_t(strings.size()), std::uint32_t(text.size()), 0};
        strings += text;
    }
    return rawTlk(entries, strings);
}

namespace {

void pollModal(std::function<void(QDialog&)> act, int triesLeft)
{
    // The first try, marked by the full budget of 200, fires at once; retries follow every 5 ms,
    // giving the dialog about a second to come up.
    QTimer::singleShot(triesLeft == 200 ? 0 : 5, [act, triesLeft] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (triesLeft > 0) pollModal(act, triesLeft - 1);
            else ADD_FAILURE() << "no modal dialog came up";
            return;
        }
        // Lets the check after act tell whether act already freed the dialog, so a deleted dialog
        // is never touched.
        QPointer<QDialog> guard(dialog);
        act(*dialog);
        if (guard && guard->isVisible()) {
            ADD_FAILURE() << "the modal dialog \"" << guard->windowTitle().toStdString() << "\" was left open";
            // Rejecting ends the dialog so the test goes on instead of hanging.
            guard->reject();
        }
    });
}

} // namespace

void whenModalWidget(std::function<void(QDialog&)> act) { pollModal(std::move(act), 200); }

NoModalGuard::NoModalGuard()
{
    // A 0 ms interval fires on every event loop pass, nested loops of open dialogs included, so a
    // stray dialog is caught as soon as it is up.
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "an unexpected modal dialog came up: " << dialog->windowTitle().toStdString();
            dialog->reject();
        }
    });
    timer_.start();
}

NoModalGuard::~NoModalGuard() = default;

void TlkWindowTest::SetUp()
{
    FrameTest::SetUp();
    frame->EditTlkExecute();
    form = TlkEditForm;
    ASSERT_TRUE(form);
}

QString TlkWindowTest::putTable(const QString& name, const std::vector<TlkRecord>& records)
{
    return putFile(name, tlkBytes(records));
}

void TlkWindowTest::open(const QString& path)
{
    dialogs.answerOpen({path});
    form->tbOpenFileClick();
}

void TlkWindowTest::modify()
{
    // Clearing a row asks for confirmation; the scripted Yes lets it go through.
    dialogs.answerMessage(mbYes);
    form->tbClearRowClick();
    ASSERT_TRUE(form->Modified());
}

void TlkWindowTest::addRow(int strRef, const QString& text, const QString& sound, const QString& duration)
{
    // Queued before the click so the poll is already waiting when the record dialog comes up.
    whenModal<TTERForm>([=](TTERForm& d) {
        d.Memo1->setPlainText(text);
        d.LMDSpinEdit1->setValue(strRef);
        d.Edit1->setText(sound);
        d.Edit2->setText(duration);
        d.BitBtn1->click();
    });
    form->tbAddRowClick();
}

bool TlkWindowTest::closeEditor()
{
    QWidget* sub = form->parentWidget();
    if (!sub->close()) return false;
    // Deletion of a closed window is deferred; flushing it lets the QPointer turn null if the
    // editor was freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return form.isNull();
}

int TlkWindowTest::rowCount() const { return form->StringGrid1->model()->rowCount(); }

QStringList TlkWindowTest::row(int r) const
{
    QStringList cells;
    for (int c = 0; c < 4; ++c) cells << form->StringGrid1->model()->cellText(c, r);
    return cells;
}

void TlkWindowTest::expectSaveError(const QString& path) const
{
    ASSERT_FALSE(dialogs.messages().isEmpty());
    const auto& box = dialogs.messages().last();
    const QString prefix = "Ошибка при сохранении файла.\nSysem message:\n";
    EXPECT_EQ(box.caption, "Ошибка");
    EXPECT_EQ(box.buttons, mbOK);
    EXPECT_EQ(box.icon, MsgIcon::Error);
    EXPECT_TRUE(box.text.startsWith(prefix)) << box.text.toStdString();
    // The path is looked for only after the fixed prefix.
    EXPECT_TRUE(box.text.mid(prefix.size()).contains(path)) << box.text.toStdString();
}
