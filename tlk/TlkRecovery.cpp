#include "TlkRecovery.h"

#include "FileError.h"
#include "TextFormat.h"
#include "TlkDocument.h"
#include "TlkTexts.h"
#include "TlkWriter.h"

#include <algorithm>

namespace {

enum Flags : std::uint8_t { OpenedFromFile = 1, PathChosen = 2 };
enum class PieceKind : std::uint8_t { Blank = 0, File = 1, Journal = 2 };

struct Piece {
    PieceKind kind;
    std::uint32_t count;
};

// The table's runs as pieces: entries that are the base file's entries at
// the same StrRef (file runs of the base that were not edited then), blank
// runs, and the rest, whose entries go into the journal table.
class PieceMaker {
public:
    PieceMaker(const TlkTable& table, const TlkDiskBase* base)
        : base_(base)
    {
        journal.truncate(0);
        for (const TlkTable::Run& run : table.runs()) {
            if (!run.file) {
                add(PieceKind::Blank, run, run.first, run.count);
                continue;
            }
            std::uint32_t at = run.first;
            const std::uint32_t end = run.first + run.count;
            while (at < end) {
                const std::uint32_t same = base_ ? sameAsBase(run, at, end) : 0;
                if (same > 0) {
                    add(PieceKind::File, run, at, same);
                    at += same;
                    continue;
                }
                const std::uint32_t other = base_ ? untilSameAsBase(run, at, end) : end - at;
                add(PieceKind::Journal, run, at, other);
                at += other;
            }
        }
    }

    std::vector<Piece> pieces;
    TlkTable journal; // the entries of the journal pieces, in order

private:
    void add(PieceKind kind, const TlkTable::Run& run, std::uint32_t at, std::uint32_t n)
    {
        if (n == 0) return;
        if (kind == PieceKind::Journal) journal.appendEntries(run.file, run.from + (at - run.first), n);
        if (!pieces.empty() && pieces.back().kind == kind)
            pieces.back().count += n;
        else
            pieces.push_back({kind, n});
    }

    // The base run holding entry at, if any.
    const TlkTable::Run* baseRun(std::uint32_t at) const
    {
        const auto& runs = base_->runs();
        auto it = std::upper_bound(runs.begin(), runs.end(), at,
                                   [](std::uint32_t v, const TlkTable::Run& r) { return v < r.first; });
        if (it == runs.begin()) return nullptr;
        --it;
        return at - it->first < it->count ? &*it : nullptr;
    }

    bool editedInBase(std::uint32_t at) const
    {
        return std::binary_search(base_->edited().begin(), base_->edited().end(), at);
    }

    // How many entries from at on (before end) are the base file's own.
    std::uint32_t sameAsBase(const TlkTable::Run& run, std::uint32_t at, std::uint32_t end) const
    {
        const TlkTable::Run* b = baseRun(at);
        if (!b || b->file != run.file || b->from + (at - b->first) != run.from + (at - run.first)) return 0;
        std::uint32_t stop = std::min(end, b->first + b->count);
        // An entry edited then holds the record in the file, not the run's entry.
        auto edited = std::lower_bound(base_->edited().begin(), base_->edited().end(), at);
        if (edited != base_->edited().end() && *edited < stop) stop = *edited;
        return stop - at;
    }

    // How many entries from at on (before end) are not the base file's own.
    std::uint32_t untilSameAsBase(const TlkTable::Run& run, std::uint32_t at, std::uint32_t end) const
    {
        std::uint32_t n = 1;
        while (at + n < end && sameAsBase(run, at + n, end) == 0) {
            // Skip to the next place where the answer may change: the next
            // base run's start or the next entry.
            const TlkTable::Run* b = baseRun(at + n);
            if (!b || b->file != run.file) {
                const auto& runs = base_->runs();
                auto next = std::upper_bound(runs.begin(), runs.end(), at + n,
                                             [](std::uint32_t v, const TlkTable::Run& r) { return v < r.first; });
                const std::uint32_t jump = next == runs.end() ? end : std::min(end, next->first);
                n = std::max(n + 1, jump - at);
            } else {
                ++n;
            }
        }
        return std::min(n, end - at);
    }

    const TlkDiskBase* base_;
};

} // namespace

TlkRecoverySnapshot::TlkRecoverySnapshot(const TlkDocument& document)
    : table_(document.table()), path_(document.path()), openedFromFile_(document.openedFromFile()),
      pathChosen_(document.pathChosen())
{
    // Entries can be named as the file's only while the file at the path is
    // the one read or written: a stat, some microseconds.
    if (const auto& base = document.diskBase(); base && base->stamp() && FileStamp::of(path_) == base->stamp())
        base_ = base;
}

void TlkRecoverySnapshot::write(const std::string& file, std::int64_t savedAt) const
{
    PieceMaker made(table_, base_.get());
    RecoveryWriter out(file, RecoveryKind::TalkTable, path_, savedAt);
    out.u8(std::uint8_t((openedFromFile_ ? OpenedFromFile : 0) | (pathChosen_ ? PathChosen : 0)));
    out.u32(table_.count());
    out.u8(base_ ? 1 : 0);
    if (base_) {
        out.u64(base_->stamp()->size);
        out.u64(std::uint64_t(base_->stamp()->modifiedNs));
        out.digest(base_->digest());
    }
    out.u32(std::uint32_t(made.pieces.size()));
    for (const Piece& piece : made.pieces) {
        out.u8(std::uint8_t(piece.kind));
        out.u32(piece.count);
    }
    const std::vector<std::uint32_t> edited = table_.editedEntries();
    out.u32(std::uint32_t(edited.size()));
    for (std::uint32_t i : edited) {
        const TlkRecord record = *table_.editOf(i);
        out.u32(i);
        out.bytes(record.text);
        out.bytes(record.sound);
        out.bytes(record.duration);
    }
    // The journal's entries as a talk table: stored durations keep their
    // bits, and reading it back is the reader's work, checks and all.
    if (made.journal.count() > 0)
        writeTlkTo(made.journal, '.', [&](BytesView piece) { out.raw(piece.data(), piece.size()); });
    out.commit();
}

void restoreTlk(const RecoveryContents& contents, const std::string& recoveryFile, TlkDocument& document,
                const TlkReadPoints& points)
{
    using namespace tlk::text;
    RecoveryReader in(contents.payload, recoveryFile);
    const std::string& path = contents.documentPath;
    const std::uint8_t flags = in.u8();
    const std::uint32_t count = in.u32();
    std::shared_ptr<const TlkFile> baseFile;
    std::shared_ptr<const TlkDiskBase> base;
    if (in.u8() != 0) {
        const std::uint64_t size = in.u64();
        in.u64(); // the time, for the record: the digest decides
        const ContentDigest digest = in.digest();
        const std::optional<FileStamp> now = FileStamp::of(path);
        if (!now) throw RecoveryError(fillIn(kRecoveryOriginalMissingText, {path}));
        if (now->size != size) throw RecoveryError(fillIn(kRecoveryOriginalChangedText, {path}));
        baseFile = ReadTlk(path, points);
        base = std::make_shared<TlkDiskBase>(baseFile, now);
        if (base->digest() != digest) throw RecoveryError(fillIn(kRecoveryOriginalChangedText, {path}));
    }
    std::vector<Piece> pieces(in.u32());
    for (Piece& piece : pieces) {
        const std::uint8_t kind = in.u8();
        if (kind > std::uint8_t(PieceKind::Journal)) in.damaged();
        piece = {PieceKind(kind), in.u32()};
    }
    struct Edit {
        std::uint32_t entry;
        TlkRecord record;
    };
    std::vector<Edit> edits(in.u32());
    for (Edit& edit : edits) {
        edit.entry = in.u32();
        edit.record.text = Bytes(in.bytes());
        edit.record.sound = Bytes(in.bytes());
        edit.record.duration = Bytes(in.bytes());
    }
    std::shared_ptr<const TlkFile> journal;
    if (!in.atEnd()) {
        try {
            journal = parseTlk(in.rest(), recoveryFile);
        } catch (const TlkFormatError&) {
            in.damaged();
        }
    }

    TlkTable table;
    table.truncate(0);
    std::uint32_t journalAt = 0;
    try {
        for (const Piece& piece : pieces) {
            switch (piece.kind) {
            case PieceKind::Blank:
                table.appendBlank(piece.count);
                break;
            case PieceKind::File:
                if (!baseFile) in.damaged();
                table.appendEntries(baseFile, table.count(), piece.count);
                break;
            case PieceKind::Journal:
                if (!journal) in.damaged();
                table.appendEntries(journal, journalAt, piece.count);
                journalAt += piece.count;
                break;
            }
        }
        if (table.count() != count) in.damaged();
        for (Edit& edit : edits) table.restoreEdit(edit.entry, std::move(edit.record));
    } catch (const std::logic_error&) {
        // An entry past the end of a file or of the table.
        in.damaged();
    }
    document.restore(std::move(table), path, flags & OpenedFromFile, flags & PathChosen, std::move(base));
}
