#include "TwoDaRecovery.h"

#include "CellText.h"
#include "SheetError.h"

#include <vector>

namespace {

// Cells go out in pieces of this size: digesting and writing each cell on
// its own cost more than the cells' bytes (a quarter of a second for six
// million cells).
constexpr std::size_t kPiece = 1 << 20;

// Lengths as 7-bit groups, low first, the top bit marking that more follow:
// most cells are shorter than 128 bytes and take one byte for their length.
void putLength(std::string& out, std::size_t n)
{
    while (n >= 0x80) {
        out.push_back(char((n & 0x7F) | 0x80));
        n >>= 7;
    }
    out.push_back(char(n));
}

std::size_t takeLength(RecoveryReader& in)
{
    std::size_t n = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        const std::uint8_t b = in.u8();
        n |= std::size_t(b & 0x7F) << shift;
        if (!(b & 0x80)) return n;
    }
    in.damaged();
}

} // namespace

TwoDaRecoverySnapshot::TwoDaRecoverySnapshot(const TwoDaDocument& document)
    : sheet_(document.sheet()), path_(document.path()), notes_(document.notes_), notesPath_(document.notesPath_)
{
}

void TwoDaRecoverySnapshot::write(const std::string& file, std::int64_t savedAt) const
{
    RecoveryWriter out(file, RecoveryKind::TwoDa, path_, savedAt);
    for (int v : {sheet_.rowCount(), sheet_.colCount(), sheet_.fixedRows(), sheet_.fixedCols(), sheet_.col(),
                  sheet_.row()})
        out.u32(std::uint32_t(v));
    out.bytes(notesPath_);
    out.u32(std::uint32_t(notes_.leftOut.size()));
    for (const TwoDaLeftOut& piece : notes_.leftOut) {
        out.u8(piece.kind == TwoDaLeftOut::Kind::AfterNul ? 1 : 0);
        out.u64(piece.line);
        out.u64(piece.byte);
        out.bytes(piece.reason);
    }
    for (std::size_t v : {notes_.tabLines, notes_.firstTabLine, notes_.unendedLine}) out.u64(v);
    std::string piece;
    piece.reserve(kPiece + 16);
    for (int r = 0; r < sheet_.rowCount(); ++r)
        for (int c = 0; c < sheet_.colCount(); ++c) {
            const BytesView text = sheet_.cell(c, r);
            putLength(piece, text.size());
            if (text.size() >= kPiece) {
                out.raw(piece.data(), piece.size());
                out.raw(text.data(), text.size());
                piece.clear();
                continue;
            }
            piece.append(text);
            if (piece.size() >= kPiece) {
                out.raw(piece.data(), piece.size());
                piece.clear();
            }
        }
    out.raw(piece.data(), piece.size());
    out.commit();
}

std::unique_ptr<TwoDaDocument> restoreTwoDa(RecoveryContents contents, const std::string& recoveryFile)
{
    RecoveryReader in(contents.payload, recoveryFile);
    const std::uint32_t rows = in.u32(), cols = in.u32(), fixedRows = in.u32(), fixedCols = in.u32(),
                        col = in.u32(), row = in.u32();
    std::string notesPath(in.bytes());
    TwoDaReadNotes notes;
    // Each piece takes at least 21 bytes.
    const std::uint32_t pieces = in.u32();
    if (pieces > contents.payload.size() / 21) in.damaged();
    notes.leftOut.resize(pieces);
    for (TwoDaLeftOut& piece : notes.leftOut) {
        piece.kind = in.u8() != 0 ? TwoDaLeftOut::Kind::AfterNul : TwoDaLeftOut::Kind::Line;
        piece.line = std::size_t(in.u64());
        piece.byte = std::size_t(in.u64());
        piece.reason = std::string(in.bytes());
    }
    notes.tabLines = std::size_t(in.u64());
    notes.firstTabLine = std::size_t(in.u64());
    notes.unendedLine = std::size_t(in.u64());
    // Each cell takes at least the byte of its length.
    if (rows == 0 || cols == 0 || rows > INT32_MAX || cols > INT32_MAX ||
        std::uint64_t(rows) * cols > contents.payload.size())
        in.damaged();

    Sheet sheet;
    // The cells stay where they were read: views into the file's buffer,
    // which the sheet keeps.
    sheet.adoptText(std::move(contents.buffer), contents.bufferSize);
    try {
        Sheet::Batch batch(sheet);
        sheet.setColCount(int(cols));
        std::vector<BytesView> line(cols);
        for (std::uint32_t c = 0; c < cols; ++c) sheet.setCell(int(c), 0, in.raw(takeLength(in)));
        sheet.reserveRows(rows - 1);
        for (std::uint32_t r = 1; r < rows; ++r) {
            for (BytesView& text : line) text = in.raw(takeLength(in));
            sheet.appendRow(line);
        }
        if (!in.atEnd()) in.damaged();
        sheet.setFixedRows(int(fixedRows));
        sheet.setFixedCols(int(fixedCols));
        sheet.setCurrentCell(int(col), int(row));
    } catch (const SheetError&) {
        // A cell no cell may hold, a frozen count or a current cell that
        // does not fit: not a sheet this program wrote.
        in.damaged();
    }
    auto document = std::make_unique<TwoDaDocument>();
    document->restore(std::move(sheet), contents.documentPath, std::move(notes), std::move(notesPath));
    return document;
}
