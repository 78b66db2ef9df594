#pragma once

#include "EditHistory.h"
#include "TlkDocument.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

class TlkFile;

// One change of a talk table, as the history keeps it: the entries it added
// (by count: a blank run up to StrRef 16,777,215 costs nothing) and the one
// record it wrote, with that record's state before and after.
class TlkStep {
public:
    enum class Kind { EditRow, ClearRow, AddRow, Append };

    // Edit Row or Clear Row of entry i, before it is made.
    static TlkStep rewrite(Kind kind, const TlkDocument& doc, std::uint32_t i, TlkRecord after);
    // Add Row of entry i (blank entries from the count up to it), before it
    // is made.
    static TlkStep addRow(const TlkDocument& doc, std::uint32_t i, TlkRecord record);
    // An Append of file at StrRef start, before it is made.
    static TlkStep append(const TlkDocument& doc, std::shared_ptr<const TlkFile> file, std::uint32_t start);

    void undo(TlkDocument& doc) const;
    void redo(TlkDocument& doc) const;
    Kind kind() const { return kind_; }
    // The entry the change is about: the record written, or the first entry
    // an Append added.
    std::uint32_t entry() const { return entry_; }

private:
    Kind kind_ = Kind::EditRow;
    std::uint32_t entry_ = 0;
    std::uint32_t countBefore_ = 0;
    std::optional<TlkRecord> before_;
    TlkRecord after_;
    std::shared_ptr<const TlkFile> file_;
};

using TlkHistory = EditHistory<TlkStep, TlkDocument>;
