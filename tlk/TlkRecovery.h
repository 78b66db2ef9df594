#pragma once

#include "RecoveryFile.h"
#include "TlkDiskBase.h"
#include "TlkFile.h"
#include "TlkTable.h"

#include <cstdint>
#include <memory>
#include <string>

class TlkDocument;

// A talk table document as a recovery file keeps it. Taken on the window's
// thread (a copy of the table shares its files' entries; a thousand edits
// cost microseconds) and written on any other, where it is the only one to
// touch it.
//
// The payload: the table's entries in runs, each blank, the same entries
// of the file the document was last read from or written to (its size,
// time and digest written before them), or entries of a talk table the
// payload ends with (entries of files appended, or of a file since changed
// on disk); then the records of the edited entries. A table opened from a
// file is journalled as what changed against it, never as a copy; a table
// never read or written is journalled whole.
class TlkRecoverySnapshot {
public:
    explicit TlkRecoverySnapshot(const TlkDocument& document);

    const std::string& path() const { return path_; }
    // Throws FileError when the file cannot be written.
    void write(const std::string& file, std::int64_t savedAt) const;

private:
    TlkTable table_;
    std::string path_;
    bool openedFromFile_ = false;
    bool pathChosen_ = false;
    // The file the runs refer to; none when there is no such file, or the
    // one at the path is no longer the one read or written.
    std::shared_ptr<const TlkDiskBase> base_;
};

// Puts a talk table recovery file back into document: a table journalled
// against a file reads that file again (through points) and takes it only
// when its size and digest are those the recovery file names. Throws
// RecoveryError when the file has changed or is gone (saying so; the
// recovery file is then kept) or the recovery file is damaged, FileError or
// TlkFormatError when the file cannot be read; the document stays as it was.
void restoreTlk(const RecoveryContents& contents, const std::string& recoveryFile, TlkDocument& document,
                const TlkReadPoints& points = {});
