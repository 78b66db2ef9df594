/*
 * Shows the program's message boxes, choice boxes and file dialogs with Qt, parented to the given
 * window or else the active one. messageBox maps MsgButton flags to Qt's standard buttons through
 * buttonPairs, and maps the pressed button back, so the answer is one of the flags the caller
 * knows. choose returns the index of the pressed choice. Both file dialogs are set up by prepare,
 * which converts the request's pipe-separated filter with qtNameFilters.
 */
#include "QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QWidget* dialogParent(QWidget* parent)
{
    return parent ? parent : QApplication::activeWindow();
}

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonPair {
    MsgButton ours;
    QMessageBox::StandardButton qt;
};
// Read in both directions: to add the asked-for buttons and to turn the pressed one back into a
// flag.
constexpr ButtonPair buttonPairs[] = {
    {mbYes, QMessageBox::Yes},
    {mbNo, QMessageBox::No},
    {mbOK, QMessageBox::Ok},
    {mbCancel, QMessageBox::Cancel},
};

// A dialog's default extension adds at most three characters, without a dot.
QString defaultSuffix(const QString& ext)
{
    // ".txt" and "txt" both give "txt".
    QString suffix = ext.startsWith('.') ? ext.mid(1) : ext;
    return suffix.left(3);
}

void prepare(QFileDialog& dialog, const FileDialogRequest& request)
{
    dialog.setWindowTitle(request.title);
    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    dialog.setDefaultSuffix(defaultSuffix(request.defaultExt));
}

} // namespace

QStringList qtNameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split('|');
    // The parts alternate description and patterns, and a trailing description without patterns is
    // dropped: "Text (*.txt)|*.txt;*.log|All (*.*)|*.*" gives "Text (*.txt *.log)" and "All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            // A lone "*" also matches names that have no dot.
            if (pattern == "*.*")
                pattern = "*";
        }
        // Qt reads the patterns from the parentheses, so the description's
        // own "(*.*)" is replaced by the real ones.
        QString description = parts[i];
        const qsizetype paren = description.indexOf('(');
        if (paren >= 0)
            description = description.left(paren).trimmed();
        result << QString("%1 (%2)").arg(description, patterns.join(' '));
    }
    return result;
}

int QtDialogs::messageBox(const QString& caption, const QString& text, int buttons, MsgIcon icon,
                          const QString& details)
{
    QMessageBox box(qtIcon(icon), caption, text, QMessageBox::NoButton, dialogParent(parent_));
    if (!details.isEmpty())
        box.setDetailedText(details);
    for (const ButtonPair& pair : buttonPairs)
        if (buttons & pair.ours)
            box.addButton(pair.qt);
    // A box always has a button: when none of the known flags was asked for, it gets OK.
    if (box.buttons().isEmpty())
        box.addButton(QMessageBox::Ok);
    const int closed = closedBoxAnswer(buttons);
    if (closed == mbCancel && !box.button(QMessageBox::Cancel)) {
        // Escape and the window's close need a button to press; this one
        // is never shown.
        box.addButton(QMessageBox::Cancel)->hide();
    }
    // Escape presses the button for the closed answer, when the box has one.
    for (const ButtonPair& pair : buttonPairs)
        if (pair.ours == closed && box.button(pair.qt))
            box.setEscapeButton(pair.qt);
    if (buttons & mbDefaultNo && box.button(QMessageBox::No))
        box.setDefaultButton(QMessageBox::No);
    const int result = box.exec();
    // exec returns the pressed standard button; a result matching no pair falls back to the closed
    // answer.
    for (const ButtonPair& pair : buttonPairs)
        if (result == pair.qt)
            return pair.ours;
    return closed;
}

int QtDialogs::choose(const QString& caption, const QString& text, const QStringList& choices, MsgIcon icon,
                      const QString& details)
{
    QMessageBox box(qtIcon(icon), caption, text, QMessageBox::NoButton, dialogParent(parent_));
    if (!details.isEmpty())
        box.setDetailedText(details);
    QList<QAbstractButton*> buttons;
    for (const QString& choice : choices)
        buttons << box.addButton(choice, QMessageBox::ActionRole);
    // The first choice is the default, and Escape presses the last, so closing the box reads as
    // the last choice.
    if (!buttons.isEmpty()) {
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
        box.setEscapeButton(buttons.last());
    }
    box.exec();
    const qsizetype pressed = buttons.indexOf(box.clickedButton());
    // When no button was pressed the last index is returned, which is -1 when there are no
    // choices.
    return int(pressed >= 0 ? pressed : choices.size() - 1);
}

QStringList QtDialogs::openFiles(const FileDialogRequest& request)
{
    QFileDialog dialog(dialogParent(parent_));
    prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Single selection uses AnyFile, so the dialog also accepts a name that does not exist yet.
    dialog.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString QtDialogs::saveFile(const FileDialogRequest& request)
{
    QFileDialog dialog(dialogParent(parent_));
    prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt asks its own overwrite question only when the request wants one.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty text when nothing is selected, the same as a cancel.
    return dialog.selectedFiles().value(0);
}
