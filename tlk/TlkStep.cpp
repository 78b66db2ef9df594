/*
 * Records and replays one change of a talk table. TlkRecorder applies each change to the table
 * while noting every record's before and after state, and each growth at the end. undo restores
 * the records in reverse and truncates to the earlier count. redo appends the growth again, then
 * writes the after states.
 */
#include "TlkStep.h"

#include "TlkFile.h"

void TlkStep::undo(TlkTable& table) const
{
    ChangeNotifier::Batch batch(table.changes());
    for (auto r = records_.rbegin(); r != records_.rend(); ++r)
        if (r->entry < countBefore_) table.restoreEdit(r->entry, r->before);
    table.truncate(countBefore_);
}

void TlkStep::redo(TlkTable& table) const
{
    ChangeNotifier::Batch batch(table.changes());
    for (const Growth& g : growth_) {
        // Growth is replayed in its recorded order, so blanks and files land on the same StrRefs
        // as before.
        table.appendBlank(g.blanks);
        if (g.file) table.appendFile(g.file);
    }
    for (const RecordEdit& r : records_) table.restoreEdit(r.entry, r.after);
}

std::size_t TlkStep::bytes() const
{
    // An estimate of the memory held: the object itself, the vectors' reserved capacity, and every
    // record's byte buffers.
    std::size_t n = sizeof(*this) + growth_.capacity() * sizeof(Growth) + records_.capacity() * sizeof(RecordEdit);
    for (const RecordEdit& r : records_) {
        n += r.after.text.capacity() + r.after.sound.capacity() + r.after.duration.capacity();
        if (r.before) n += r.before->text.capacity() + r.before->sound.capacity() + r.before->duration.capacity();
    }
    return n;
}

TlkRecorder::TlkRecorder(TlkTable& table, std::string_view name, std::uint32_t entry)
    : table_(table), batch_(table.changes()), step_(std::make_unique<TlkStep>())
{
    step_->name_ = name;
    step_->entry_ = entry;
    step_->countBefore_ = table.count();
}

void TlkRecorder::setRecord(std::uint32_t i, TlkRecord record)
{
    // An entry past countBefore_ is new and has no before state; undo removes it by truncating.
    std::optional<TlkRecord> before = i < step_->countBefore_ ? table_.editOf(i) : std::nullopt;
    table_.setRecord(i, record);
    step_->records_.push_back({i, std::move(before), std::move(record)});
}

void TlkRecorder::reserveRecords(std::size_t n)
{
    step_->records_.reserve(step_->records_.size() + n);
    table_.reserveRecords(n);
}

void TlkRecorder::appendBlank(std::uint32_t n)
{
    table_.appendBlank(n);
    // Blank appends in a row merge into one run; a file appended between them starts a new run.
    if (step_->growth_.empty() || step_->growth_.back().file) step_->growth_.emplace_back();
    step_->growth_.back().blanks += n;
}

void TlkRecorder::appendFile(std::shared_ptr<const TlkFile> file)
{
    table_.appendFile(file);
    step_->growth_.push_back({0, std::move(file)});
}

std::unique_ptr<TlkStep> TlkRecorder::finish() { return std::move(step_); }
