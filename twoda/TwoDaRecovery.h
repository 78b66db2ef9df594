#pragma once

#include "RecoveryFile.h"
#include "Sheet.h"
#include "TwoDaDocument.h"

#include <cstdint>
#include <memory>
#include <string>

// A 2DA document as a recovery file keeps it: whole, every cell as it
// stands (the labels and the corner cell too, an empty cell apart from
// "****"), with the frozen counts, the current cell and what the read noted
// of its file (the pieces it left out, which a save over the file asks
// about; the lines of the rows are not kept). Taken on the window's thread (a copy of the sheet
// shares its texts: 20 ms for 100,000 x 60 cells) and written on any other,
// where it is the only one to touch it.
class TwoDaRecoverySnapshot {
public:
    explicit TwoDaRecoverySnapshot(const TwoDaDocument& document);

    const std::string& path() const { return path_; }
    // Throws FileError when the file cannot be written.
    void write(const std::string& file, std::int64_t savedAt) const;

private:
    Sheet sheet_;
    std::string path_;
    TwoDaReadNotes notes_;
    std::string notesPath_;
};

// The document a 2DA recovery file holds, modified, under its own path.
// Takes over the file's buffer (the cells are views into it). Throws
// RecoveryError naming recoveryFile when it is damaged.
std::unique_ptr<TwoDaDocument> restoreTwoDa(RecoveryContents contents, const std::string& recoveryFile);
