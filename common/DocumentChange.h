#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

// What one change of a document touched, as its observers hear of it: flags
// and the range of cells (or entries) whose texts changed. An operation that
// rewrites a hundred thousand cells is told as one change.
struct DocumentChange {
    enum Flag : unsigned {
        Cells = 1,    // texts in the range below
        Counts = 2,   // rows, columns or entries added or taken out
        Fixed = 4,    // the frozen rows or columns
        Current = 8,  // the current cell
        Modified = 16 // the modified mark
    };
    unsigned flags = 0;
    // The cells whose texts changed, bounds inclusive: columns and rows (for
    // a talk table, StrRefs in rows and the fields in columns). Empty when
    // no text changed.
    int firstCol = INT_MAX;
    int lastCol = -1;
    int firstRow = INT_MAX;
    int lastRow = -1;

    bool has(Flag flag) const { return (flags & flag) != 0; }
    // Adds the texts of the cells from (col0, row0) to (col1, row1).
    void addCells(int col0, int row0, int col1, int row1);
    // This and another change as one.
    void merge(const DocumentChange& other);
    bool cellChanged(int col, int row) const
    {
        return col >= firstCol && col <= lastCol && row >= firstRow && row <= lastRow;
    }
};

// The observers of one document. While a batch lives, changes are gathered
// and told once, when the outermost batch ends.
class ChangeNotifier {
public:
    using Observer = std::function<void(const DocumentChange&)>;

    ChangeNotifier();
    // A copy of a document has no observers: they watch the original. It
    // is another document, with a serial of its own.
    ChangeNotifier(const ChangeNotifier&);
    ChangeNotifier& operator=(const ChangeNotifier&) { return *this; }

    // Tells this document from every other made in the process, also one
    // made later where a closed one stood: what the keeper of recovery
    // files knows a document by.
    std::uint64_t serial() const { return serial_; }
    // Grows with every change told (batched or not), but for a move of the
    // current cell alone: whoever copies the document can tell whether it
    // changed since.
    std::uint64_t revision() const { return revision_; }

    // Returns a number for unsubscribe.
    int subscribe(Observer observer);
    void unsubscribe(int id);

    void notify(const DocumentChange& change);
    void notify(unsigned flags)
    {
        DocumentChange change;
        change.flags = flags;
        notify(change);
    }

    class Batch {
    public:
        explicit Batch(ChangeNotifier& notifier) : notifier_(notifier) { ++notifier_.depth_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ChangeNotifier& notifier_;
    };

private:
    struct Entry {
        int id;
        Observer observer;
    };
    void tell(const DocumentChange& change);

    std::vector<Entry> observers_;
    std::uint64_t serial_;
    std::uint64_t revision_ = 0;
    int nextId_ = 1;
    int depth_ = 0;
    DocumentChange pending_;
};
