#pragma once

#include "FileStamp.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// A document an editor holds, as the frame sees it (ChildEditor::documents):
// enough to keep its recovery file and to watch its file, without knowing
// its kind.
struct EditorDocument {
    // Writes a snapshot to a recovery file (its path, when it was written);
    // runs on a worker thread and touches nothing but the snapshot.
    using RecoveryWrite = std::function<void(const std::string& file, std::int64_t savedAt)>;

    std::uint64_t serial = 0;   // see ChangeNotifier::serial
    std::uint64_t revision = 0; // see ChangeNotifier::revision
    bool modified = false;
    std::string path; // the file's path as the system takes it; empty: none yet
    // The stamp of the file as the document last read or wrote it.
    std::optional<FileStamp> diskStamp;
    // On the window's thread, cheap: a snapshot of the document as it is now,
    // with what writes it.
    std::function<RecoveryWrite()> snapshot;
};

// The snapshot function of a document whose snapshot class takes the
// document and writes itself (TwoDaRecoverySnapshot, TlkRecoverySnapshot).
template <typename Snapshot, typename Document>
std::function<EditorDocument::RecoveryWrite()> snapshotOf(const Document& document)
{
    return [&document]() -> EditorDocument::RecoveryWrite {
        auto snapshot = std::make_shared<const Snapshot>(document);
        return [snapshot](const std::string& file, std::int64_t savedAt) { snapshot->write(file, savedAt); };
    };
}
