#pragma once

#include "EditSession.h"
#include "TlkTable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TlkFile;

// One change of a talk table as its history keeps it: the entries it added
// at the end (blank runs by count, so a run up to StrRef 16,777,215 costs
// nothing, and files by a share of the file read) and the records it wrote,
// each with its state before and after. Every operation makes its step the
// same way, through a TlkRecorder.
class TlkStep final : public EditStep<TlkTable> {
public:
    void undo(TlkTable& table) const override;
    void redo(TlkTable& table) const override;
    std::string_view name() const override { return name_; }
    // The entry the change is about.
    int where() const override { return int(entry_); }
    std::size_t bytes() const override;

private:
    friend class TlkRecorder;
    struct Growth {
        std::uint32_t blanks = 0;
        std::shared_ptr<const TlkFile> file;
    };
    struct RecordEdit {
        std::uint32_t entry;
        std::optional<TlkRecord> before; // the edit the entry held, if any
        TlkRecord after;
    };

    std::string name_;
    std::uint32_t entry_ = 0;
    std::uint32_t countBefore_ = 0;
    std::vector<Growth> growth_;
    std::vector<RecordEdit> records_;
};

// Makes a step while an operation changes a talk table: every change goes
// through it, and the table's observers hear of them as one.
class TlkRecorder {
public:
    // entry: the entry the change is about.
    TlkRecorder(TlkTable& table, std::string_view name, std::uint32_t entry);
    TlkRecorder(const TlkRecorder&) = delete;
    TlkRecorder& operator=(const TlkRecorder&) = delete;

    const TlkTable& table() const { return table_; }
    void setRecord(std::uint32_t i, TlkRecord record);
    // Room for n more records set (see TlkTable::reserveRecords).
    void reserveRecords(std::size_t n);
    void appendBlank(std::uint32_t n);
    void appendFile(std::shared_ptr<const TlkFile> file);
    std::unique_ptr<TlkStep> finish();

private:
    TlkTable& table_;
    ChangeNotifier::Batch batch_;
    std::unique_ptr<TlkStep> step_;
};
