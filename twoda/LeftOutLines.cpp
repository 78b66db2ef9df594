/*
 * Tells the reader's left-out lines for one file. report shows a message box for each of the first
 * lines and for any text after a NUL byte, and keeps the other line numbers in more_. finish then
 * lists those numbers in one box. Call finish once the file's reading is done; until then the kept
 * numbers stay unshown.
 */
#include "LeftOutLines.h"

#include "Dialogs.h"
#include "PlatformTexts.h"
#include "TwoDaTexts.h"
#include "UiText.h"

#include <QStringList>

using namespace platform::text;
using namespace twoda::text;

LeftOutLines::LeftOutLines(Dialogs& dialogs, const QString& path)
    : dialogs_(dialogs), path_(path)
{
}

void LeftOutLines::report(const TwoDaLeftOut& leftOut)
{
    // shown_ also counts the AfterNul boxes, so they use up the allowance of kLineBoxesPerFile.
    // Once it is used up, only an AfterNul still gets a box of its own; every other line is kept
    // for the summary.
    if (shown_ < kLineBoxesPerFile || leftOut.kind == TwoDaLeftOut::Kind::AfterNul) {
        ++shown_;
        dialogs_.messageBox(uiText(kErrorCaption), QString::fromUtf8(leftOut.message()), mbOK, MsgIcon::Error,
                            uiText(kLineDetailsFile) + path_ + "\n" + uiText(kLineDetailsLine) +
                                QString::number(leftOut.line));
        return;
    }
    more_.push_back(leftOut.line);
}

void LeftOutLines::finish()
{
    if (more_.empty()) return;
    QStringList numbers;
    numbers.reserve(qsizetype(more_.size()));
    for (std::size_t line : more_) numbers << QString::number(line);
    dialogs_.messageBox(uiText(kErrorCaption), uiText(kMoreLinesLeftOutText) + QString::number(more_.size()), mbOK,
                        MsgIcon::Error,
                        uiText(kLineDetailsFile) + path_ + "\n" + uiText(kMoreLinesDetails) + numbers.join(", "));
    // Emptied, so a second finish without new reports shows nothing.
    more_.clear();
}
