/*
 * Keeps a document's serial, revision and observers. notify counts the revision, then either tells
 * the observers at once or, inside a batch, merges the change into pending_. The outermost Batch's
 * destructor tells the merged change once.
 */
#include "DocumentChange.h"

#include <algorithm>
#include <atomic>

namespace {

std::uint64_t nextSerial()
{
    // Documents are made on several threads (a snapshot's copy on the
    // window's, a command-line program's anywhere).
    static std::atomic<std::uint64_t> serials{0};
    // The first serial after the increment is 1, so no document has serial 0.
    return ++serials;
}

} // namespace

ChangeNotifier::ChangeNotifier() : serial_(nextSerial()) {}

ChangeNotifier::ChangeNotifier(const ChangeNotifier&) : serial_(nextSerial()) {}

// The empty range (INT_MAX, -1) loses every min and max, so the first range added is kept as it
// is.
void DocumentChange::addCells(int col0, int row0, int col1, int row1)
{
    flags |= Cells;
    firstCol = std::min(firstCol, col0);
    lastCol = std::max(lastCol, col1);
    firstRow = std::min(firstRow, row0);
    lastRow = std::max(lastRow, row1);
}

void DocumentChange::merge(const DocumentChange& other)
{
    flags |= other.flags;
    firstCol = std::min(firstCol, other.firstCol);
    lastCol = std::max(lastCol, other.lastCol);
    firstRow = std::min(firstRow, other.firstRow);
    lastRow = std::max(lastRow, other.lastRow);
}

int ChangeNotifier::subscribe(Observer observer)
{
    observers_.push_back({nextId_, std::move(observer)});
    return nextId_++;
}

void ChangeNotifier::unsubscribe(int id)
{
    std::erase_if(observers_, [id](const Entry& e) { return e.id == id; });
}

void ChangeNotifier::notify(const DocumentChange& change)
{
    if (change.flags == 0) return;
    // A move of the current cell alone leaves the revision as it was. Batched changes are counted
    // here, when they are made, not when they are told.
    if (change.flags != DocumentChange::Current) ++revision_;
    if (depth_ > 0) {
        pending_.merge(change);
        return;
    }
    tell(change);
}

void ChangeNotifier::tell(const DocumentChange& change)
{
    // An observer may subscribe or leave while it is told: the list is
    // walked as it stood.
    const std::vector<Entry> observers = observers_;
    for (const Entry& e : observers)
        if (std::any_of(observers_.begin(), observers_.end(), [&](const Entry& o) { return o.id == e.id; }))
            e.observer(change);
}

ChangeNotifier::Batch::~Batch()
{
    if (--notifier_.depth_ > 0 || notifier_.pending_.flags == 0) return;
    const DocumentChange change = notifier_.pending_;
    // Cleared before telling: depth is already 0, so a change an observer makes meanwhile is told
    // directly, and a later batch does not tell this one again.
    notifier_.pending_ = {};
    notifier_.tell(change);
}
