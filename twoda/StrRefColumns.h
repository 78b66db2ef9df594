#pragma once

#include "Bytes.h"

#include <cstdint>
#include <set>
#include <vector>

class Sheet;

// The columns that hold StrRefs (numbers of talk table entries), known by
// their names as ColumnName.h matches them, so that every file with a
// column of a marked name has it marked.
class StrRefColumns {
public:
    StrRefColumns() = default;
    explicit StrRefColumns(const std::vector<Bytes>& names);

    bool empty() const { return keys_.empty(); }
    bool holds(BytesView name) const;
    void mark(BytesView name, bool holds);
    // The marked columns of a sheet, left to right; never the labels'
    // column 0.
    std::vector<int> columnsOf(const Sheet& sheet) const;
    // Counts the marks' changes, so that what was looked up by them can
    // tell that it is out of date.
    std::uint64_t version() const { return version_; }
    // Each marked name once, as its key (ASCII capitals made small).
    std::vector<Bytes> names() const { return {keys_.begin(), keys_.end()}; }

private:
    std::set<Bytes, std::less<>> keys_;
    std::uint64_t version_ = 0;
};
