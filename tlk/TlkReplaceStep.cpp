/*
 * Applies a list of entry edits as one undoable step. Every record goes through a single recorder,
 * so the table's observers hear of the whole list as one change.
 */
#include "TlkReplaceStep.h"

#include "TlkTable.h"

std::unique_ptr<TlkStep> applyEntryEdits(TlkTable& table, TlkField field, const std::vector<TlkEntryEdit>& edits,
                                         char decimalSeparator, std::string_view name, const SearchPump& pump)
{
    if (edits.empty()) return nullptr;
    TlkRecorder recorder(table, name, edits.front().strRef);
    recorder.reserveRecords(edits.size());
    for (const TlkEntryEdit& e : edits) {
        // The whole record is written back, so its other fields are read first. The duration is
        // read as text, using decimalSeparator.
        TlkRecord record = table.record(e.strRef, decimalSeparator);
        (field == TlkField::Sound ? record.sound : record.text) = e.value;
        recorder.setRecord(e.strRef, std::move(record));
        if (pump) pump();
    }
    return recorder.finish();
}
