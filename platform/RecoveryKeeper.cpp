#include "RecoveryKeeper.h"

#include "ErrorDisplay.h"

#include <QCoreApplication>

#include <exception>

RecoveryKeeper::RecoveryKeeper(std::function<std::vector<ChildEditor*>()> editors, std::string folder, Clock clock)
    : editors_(std::move(editors)), clock_(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })),
      folder_(std::move(folder))
{
    worker_.setMaxThreadCount(1);
    timer_.setInterval(kLookEvery);
    connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::look);
}

RecoveryKeeper::~RecoveryKeeper()
{
    stopping_ = true;
    waitForWrites();
}

void RecoveryKeeper::start()
{
    folder_.start();
    timer_.start();
}

void RecoveryKeeper::waitForWrites()
{
    // The answer of a write ended is in the event queue, and taking it may
    // start the next document's write.
    while (writing_) {
        worker_.waitForDone();
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
}

std::string RecoveryKeeper::fileOf(std::uint64_t serial) const
{
    auto it = records_.find(serial);
    return it == records_.end() || it->second.written == 0 ? std::string() : it->second.file;
}

void RecoveryKeeper::look()
{
    if (!folder_.started() || stopping_) return;
    const std::vector<ChildEditor*> editors = editors_();
    // Nothing is written or removed while a long loop runs: its document
    // cannot change meanwhile, and the disk is the loop's.
    for (ChildEditor* editor : editors)
        if (editor->isBusy()) return;
    const auto now = clock_();
    for (auto& [serial, record] : records_) record.present = false;
    for (ChildEditor* editor : editors)
        for (const EditorDocument& document : editor->documents()) {
            if (!document.modified) continue;
            Record& record = records_[document.serial];
            record.present = true;
            if (document.revision != record.seen) {
                record.seen = document.revision;
                record.lastChange = now;
            }
            if (document.revision == record.written || record.inFlight) continue;
            if (!record.unwritten) {
                record.unwritten = true;
                record.firstUnwritten = now;
            }
            const bool due = now - record.lastChange >= kQuiet || now - record.firstUnwritten >= kLatest;
            if (due && !writing_) start(document, record);
        }
    // A document saved (no longer modified) or gone: its file goes, once no
    // write of it is in flight.
    for (auto it = records_.begin(); it != records_.end();) {
        if (it->second.present || it->second.inFlight) {
            ++it;
            continue;
        }
        if (!it->second.file.empty()) folder_.remove(it->second.file);
        it = records_.erase(it);
    }
}

void RecoveryKeeper::start(const EditorDocument& document, Record& record)
{
    if (record.file.empty()) record.file = folder_.newFile();
    EditorDocument::RecoveryWrite write = document.snapshot();
    record.inFlight = true;
    record.writing = document.revision;
    writing_ = true;
    const std::uint64_t serial = document.serial;
    const std::string file = record.file;
    const std::int64_t savedAt = std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
    worker_.start([write = std::move(write), serial, file, savedAt, this] {
        bool ok = true;
        QString reason;
        try {
            write(file, savedAt);
        } catch (const std::exception& e) {
            ok = false;
            reason = exceptionText(e);
        }
        // The answer goes back to the window's thread; the keeper waits
        // for its worker before it goes, so it is there to take it.
        QMetaObject::invokeMethod(this, [this, serial, ok, reason] { finished(serial, ok, reason); },
                                  Qt::QueuedConnection);
    });
}

void RecoveryKeeper::finished(std::uint64_t serial, bool ok, const QString& reason)
{
    writing_ = false;
    auto it = records_.find(serial);
    if (it == records_.end()) return;
    Record& record = it->second;
    record.inFlight = false;
    if (ok) {
        record.written = record.writing;
        record.unwritten = record.written != record.seen;
        if (record.unwritten) record.firstUnwritten = clock_();
        emit written(QString::fromStdString(record.file));
    } else {
        // Tried again once the next change is due, not at every look.
        record.firstUnwritten = record.lastChange = clock_();
        emit failed(reason);
    }
    // Saved or gone while it was written.
    if (!record.present) {
        if (!record.file.empty()) folder_.remove(record.file);
        records_.erase(it);
    }
    // Another document may be due meanwhile.
    look();
}

void RecoveryKeeper::adopt(std::uint64_t serial, std::uint64_t revision, const std::string& file)
{
    Record& record = records_[serial];
    record.file = folder_.adopt(file);
    record.seen = record.written = revision;
}

void RecoveryKeeper::finish()
{
    timer_.stop();
    stopping_ = true;
    waitForWrites();
    records_.clear();
    folder_.finish();
}
