/*
 * Test double for Dialogs. Answers queued by the answer methods are taken front first: message
 * answers for boxes and choices, file answers for open and save dialogs. Each call records what
 * was shown in messages_ or fileDialogs_, and any mismatch goes to problems_ as one line. clear()
 * empties queues, records and problems alike.
 */
#include "ScriptedDialogs.h"

namespace {

// Queued for a box that is closed without a button.
constexpr int kClosed = 0;
// Queued for a box of choices, plus the choice's index.
constexpr int kChoice = 0x10000;

// Names the button bits set, e.g. mbYes | mbNo gives "Yes|No"; other bits add nothing.
QString buttonNames(int buttons)
{
    QStringList names;
    if (buttons & mbOK)
        names << "OK";
    if (buttons & mbCancel)
        names << "Cancel";
    if (buttons & mbYes)
        names << "Yes";
    if (buttons & mbNo)
        names << "No";
    return names.join('|');
}

} // namespace

// Defined here, out of line.
ScriptedDialogs::~ScriptedDialogs() = default;

void ScriptedDialogs::answerMessage(int button)
{
    messageAnswers_.push_back(button);
}

void ScriptedDialogs::answerChoice(int index)
{
    // Kept apart from the buttons' answers (which are single bits) by an
    // offset no button has.
    messageAnswers_.push_back(kChoice + index);
}

void ScriptedDialogs::answerClosed()
{
    messageAnswers_.push_back(kClosed);
}

void ScriptedDialogs::answerOpen(const QStringList& files)
{
    fileAnswers_.emplace_back(FileKind::Open, files);
}

void ScriptedDialogs::answerSave(const QString& path)
{
    fileAnswers_.emplace_back(FileKind::Save, path.isEmpty() ? QStringList() : QStringList{path});
}

int ScriptedDialogs::messageBox(const QString& caption, const QString& text, int buttons, MsgIcon icon,
                                const QString& details)
{
    // The box starts answered as if closed, so an unexpected or wrong answer returns what closing
    // it would.
    const int closed = closedBoxAnswer(buttons);
    MessageRecord record{caption, text, shownButtons(buttons), icon, closed, details, closed,
                         buttons & mbDefaultNo ? int(mbNo) : 0};
    if (messageAnswers_.empty()) {
        problems_ << QString("unexpected message box \"%1\": \"%2\"").arg(caption, text);
    } else {
        const int answer = messageAnswers_.front();
        messageAnswers_.pop_front();
        // kClosed is 0, which no button bit equals, so closing cannot be mistaken for a button.
        if (answer == kClosed)
            record.answer = closed;
        else if (answer & shownButtons(buttons))
            record.answer = answer;
        else
            problems_ << QString("answer %1 is not among the buttons %2 of \"%3\"")
                             .arg(buttonNames(answer), buttonNames(buttons), text);
    }
    messages_ << record;
    return record.answer;
}

int ScriptedDialogs::choose(const QString& caption, const QString& text, const QStringList& choices, MsgIcon icon,
                            const QString& details)
{
    // Closing a box of choices answers its last choice; with no choices that is -1.
    const int closed = int(choices.size()) - 1;
    MessageRecord record{caption, text, 0, icon, closed, details, closed, 0, choices};
    if (messageAnswers_.empty()) {
        problems_ << QString("unexpected box of choices \"%1\": \"%2\"").arg(caption, text);
    } else {
        const int answer = messageAnswers_.front();
        messageAnswers_.pop_front();
        if (answer == kClosed)
            record.answer = closed;
        else if (answer >= kChoice && answer - kChoice < choices.size())
            record.answer = answer - kChoice;
        else
            problems_ << QString("answer %1 does not fit the choices %2 of \"%3\"").arg(answer).arg(choices.join('|'), text);
    }
    messages_ << record;
    return record.answer;
}

QStringList ScriptedDialogs::openFiles(const FileDialogRequest& request)
{
    FileRecord record{FileKind::Open, request, {}};
    // An answer of the other kind stays queued, so it is still at the front for the next dialog.
    if (fileAnswers_.empty() || fileAnswers_.front().first != FileKind::Open) {
        problems_ << QString("unexpected open dialog \"%1\"").arg(request.title);
    } else {
        record.answer = fileAnswers_.front().second;
        fileAnswers_.pop_front();
        // Several files on a single-file dialog are still returned, but the problem is noted.
        if (!request.multiSelect && record.answer.size() > 1)
            problems_ << QString("several files answered to the single-file dialog \"%1\"").arg(request.title);
    }
    fileDialogs_ << record;
    return record.answer;
}

QString ScriptedDialogs::saveFile(const FileDialogRequest& request)
{
    FileRecord record{FileKind::Save, request, {}};
    if (fileAnswers_.empty() || fileAnswers_.front().first != FileKind::Save) {
        problems_ << QString("unexpected save dialog \"%1\"").arg(request.title);
    } else {
        record.answer = fileAnswers_.front().second;
        fileAnswers_.pop_front();
    }
    fileDialogs_ << record;
    // A cancelled or unexpected dialog has no answer, and value(0) gives an empty path.
    return record.answer.value(0);
}

int ScriptedDialogs::pendingAnswers() const
{
    // Both queues are counted, so any answer left over in either shows here.
    return int(messageAnswers_.size() + fileAnswers_.size());
}

void ScriptedDialogs::clear()
{
    messageAnswers_.clear();
    fileAnswers_.clear();
    messages_.clear();
    fileDialogs_.clear();
    problems_.clear();
}
