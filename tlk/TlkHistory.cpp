/*
 * Records one talk table change as a step that undo and redo replay on the document. Edits swap
 * the entry's saved records. Additions undo by cutting back to the earlier count, and redo by
 * regrowing the blank run before writing again.
 */
#include "TlkHistory.h"

#include "TlkFile.h"

TlkStep TlkStep::rewrite(Kind kind, const TlkDocument& doc, std::uint32_t i, TlkRecord after)
{
    TlkStep step;
    step.kind_ = kind;
    step.entry_ = i;
    step.countBefore_ = doc.count();
    step.before_ = doc.editOf(i);
    step.after_ = std::move(after);
    return step;
}

TlkStep TlkStep::addRow(const TlkDocument& doc, std::uint32_t i, TlkRecord record)
{
    TlkStep step = rewrite(Kind::AddRow, doc, i, std::move(record));
    // Undo of Add Row truncates instead of restoring, so no before record is kept.
    step.before_.reset(); // the entry did not exist
    return step;
}

TlkStep TlkStep::append(const TlkDocument& doc, std::shared_ptr<const TlkFile> file, std::uint32_t start)
{
    TlkStep step;
    step.kind_ = Kind::Append;
    step.entry_ = start;
    step.countBefore_ = doc.count();
    step.file_ = std::move(file);
    return step;
}

void TlkStep::undo(TlkDocument& doc) const
{
    switch (kind_) {
    case Kind::EditRow:
    case Kind::ClearRow:
        doc.restoreEdit(entry_, before_);
        break;
    case Kind::AddRow:
    case Kind::Append:
        doc.truncate(countBefore_);
        break;
    }
}

void TlkStep::redo(TlkDocument& doc) const
{
    switch (kind_) {
    case Kind::EditRow:
    case Kind::ClearRow:
        doc.restoreEdit(entry_, after_);
        break;
    case Kind::AddRow:
        // Blank entries fill the gap first: with count 10 and entry 14, five are added so entry 14
        // exists before it is written.
        doc.appendBlank(entry_ + 1 - doc.count());
        doc.restoreEdit(entry_, after_);
        break;
    case Kind::Append:
        doc.appendBlank(entry_ - doc.count());
        doc.appendFile(file_);
        break;
    }
}
