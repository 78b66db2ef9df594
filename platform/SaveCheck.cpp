/*
 * Decides, before a Save writes over a document's own file, whether it writes, goes to Save As or
 * is cancelled. A path that writeRefusal objects to gets a warning giving the reason, then Save
 * As.
 */
#include "SaveCheck.h"

#include "Dialogs.h"
#include "PathParts.h"
#include "PlatformTexts.h"
#include "UiText.h"
#include "WriteAccess.h"

#include <QFile>

using namespace platform::text;

SaveWay checkSave(Dialogs& dialogs, std::string_view questionCaption, const std::string& path,
                  const std::optional<FileStamp>& diskStamp)
{
    const QString shown = QFile::decodeName(QByteArray::fromStdString(path));
    if (const WriteRefusal refusal = writeRefusal(path); refusal != WriteRefusal::None) {
        dialogs.messageBox(uiText(kErrorCaption),
                           uiText(kSaveElsewhereText).arg(QString::fromStdString(writeRefusalText(refusal, path))),
                           mbOK, MsgIcon::Warning);
        return SaveWay::SaveAs;
    }
    // With either stamp missing (file deleted, or none recorded), no question is asked and the
    // file is written.
    const std::optional<FileStamp> now = FileStamp::of(path);
    // Any answer but Yes, closing the box included, cancels.
    if (now && diskStamp && *now != *diskStamp &&
        dialogs.messageBox(uiText(questionCaption), uiText(kOverwriteNewerQuestion).arg(fileNameOf(shown)),
                           mbYes | mbNo | mbDefaultNo, MsgIcon::Question) != mbYes)
        return SaveWay::Cancel;
    return SaveWay::Write;
}
