/*
 * Offers, at start, the recovery files left by runs that ended without closing. offerRecovery
 * splits what the keeper's folder finds into usable files and refusals, then asks once with three
 * choices. Discard removes the usable files; Restore hands each one to the editor of its kind and
 * has the keeper adopt the restored document. Refused files are only named, never removed.
 */
#include "RecoveryPrompt.h"

#include "ChildEditor.h"
#include "Dialogs.h"
#include "ErrorDisplay.h"
#include "FrameTexts.h"
#include "PlatformTexts.h"
#include "RecoveryKeeper.h"
#include "UiText.h"

#include <QDateTime>
#include <QFile>

#include <exception>

using namespace app::text;

namespace {

QString documentName(const RecoveryFolder::Found& found)
{
    // A document that was never saved has no path and is named as a new sheet.
    if (found.documentPath.empty()) return uiText(kRecoveredNewSheetText);
    return QFile::decodeName(QByteArray::fromStdString(found.documentPath));
}

QString line(const RecoveryFolder::Found& found)
{
    // savedAt is read as seconds since the epoch and shown in local time, to the minute.
    const QString when = QDateTime::fromSecsSinceEpoch(found.savedAt).toString("yyyy-MM-dd HH:mm");
    return uiText(kRecoveredDocumentLine).arg(documentName(found), when);
}

} // namespace

void offerRecovery(Dialogs& dialogs, RecoveryKeeper& keeper,
                   const std::function<ChildEditor*(RecoveryKind)>& editorFor)
{
    // Nothing is offered when the keeper's folder never started.
    if (!keeper.folder().started()) return;
    std::vector<RecoveryFolder::Found> usable;
    QStringList listed, refused;
    for (RecoveryFolder::Found& found : keeper.folder().filesOfEndedRuns()) {
        if (!found.refusal.empty()) {
            refused << QString::fromStdString(found.refusal);
            continue;
        }
        listed << line(found);
        usable.push_back(std::move(found));
    }
    // Built once, it is shown alone when nothing is usable and otherwise appended to the question.
    const QString refusedText = refused.isEmpty() ? QString() : uiText(kRecoveryRefusedText).arg(refused.join("\n"));
    if (usable.empty()) {
        if (!refused.isEmpty())
            dialogs.messageBox(uiText(kRecoveryCaption), refusedText, mbOK, MsgIcon::Warning);
        return;
    }
    QString text = uiText(kRecoveryFoundText).arg(listed.join("\n"));
    if (!refusedText.isEmpty()) text += "\n\n" + refusedText;
    const int choice = dialogs.choose(uiText(kRecoveryCaption), text,
                                      {uiText(kRestoreChoice), uiText(kDiscardChoice), uiText(kLaterChoice)},
                                      MsgIcon::Question);
    // The choice follows the button order: 0 Restore, 1 Discard, 2 Later; any value other than 0
    // or 1 leaves every file where it is.
    if (choice == 1) {
        for (const RecoveryFolder::Found& found : usable) keeper.folder().remove(found.file);
        return;
    }
    if (choice != 0) return;
    QStringList failures;
    for (const RecoveryFolder::Found& found : usable) {
        try {
            ChildEditor* editor = editorFor(found.kind);
            const std::optional<std::uint64_t> serial = editor->openRestored(readRecoveryFile(found.file), found.file);
            // No serial means the editor did not take the document; its recovery file stays where
            // it is and is named below.
            if (!serial) {
                failures << uiText(kRecoveryKeptText).arg(documentName(found));
                continue;
            }
            // Only the document with the returned serial is adopted, at its current revision, so
            // the keeper ties that recovery file to it.
            for (const EditorDocument& document : editor->documents())
                if (document.serial == *serial) keeper.adopt(document.serial, document.revision, found.file);
        } catch (const std::exception& e) {
            failures << exceptionText(e);
        }
    }
    if (!failures.isEmpty())
        dialogs.messageBox(uiText(platform::text::kErrorCaption), uiText(kNotRestoredText).arg(failures.join("\n")),
                           mbOK, MsgIcon::Error);
}
