/*
 * Writes and reads the recovery file layout: a head of signature, version, kind, save time and
 * document path, then the payload, then an end block. RecoveryWriter sends every field through
 * raw(), which writes it, adds it to the running digest and counts it, so commit() can append the
 * count and digest of all before the end. readRecoveryFile loads the whole file, checks it from
 * the outside in and hands back the payload as a view into its buffer, which a RecoveryReader
 * reads field by field.
 */
#include "RecoveryFile.h"

#include "CommonTexts.h"
#include "FileError.h"
#include "InputFile.h"
#include "TextFormat.h"

#include <cstring>

namespace {

constexpr BytesView kSignature = "QMRECOVR";
constexpr BytesView kEndSignature = "QMRECEND";
constexpr std::uint32_t kVersion = 1;
// The end: the length of all before it, the digest of all before it, the
// end signature.
constexpr std::size_t kEndSize = 8 + 16 + 8;
// Signature, version, kind, save time and the path's length: 28 bytes, so a file under 28 + 32 =
// 60 bytes is refused.
constexpr std::size_t kHeadSize = 8 + 4 + 4 + 8 + 4;

void putU32(char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}

void putU64(char* p, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}

std::uint64_t getU(const char* p, int n)
{
    std::uint64_t v = 0;
    // Least significant byte first: bytes 01 02 00 00 give 0x0201 = 513.
    for (int i = n; i-- > 0;) v = v << 8 | std::uint64_t(static_cast<unsigned char>(p[i]));
    return v;
}

RecoveryError refusal(std::string_view text, const std::string& file)
{
    return RecoveryError(fillIn(text, {file}));
}

} // namespace

RecoveryWriter::RecoveryWriter(const std::string& file, RecoveryKind kind, const std::string& documentPath,
                               std::int64_t savedAt)
    : out_(file)
{
    raw(kSignature.data(), kSignature.size());
    u32(kVersion);
    u32(std::uint32_t(kind));
    u64(std::uint64_t(savedAt));
    bytes(documentPath);
}

void RecoveryWriter::raw(const void* data, std::size_t n)
{
    out_.write(data, n);
    digest_.add(data, n);
    written_ += n;
}

void RecoveryWriter::u32(std::uint32_t v)
{
    char b[4];
    putU32(b, v);
    raw(b, 4);
}

void RecoveryWriter::u64(std::uint64_t v)
{
    char b[8];
    putU64(b, v);
    raw(b, 8);
}

void RecoveryWriter::bytes(BytesView text)
{
    u32(std::uint32_t(text.size()));
    raw(text.data(), text.size());
}

void RecoveryWriter::digest(const ContentDigest& d)
{
    u64(d.high);
    u64(d.low);
}

void RecoveryWriter::commit()
{
    const ContentDigest d = digest_.digest();
    char end[kEndSize];
    putU64(end, written_);
    putU64(end + 8, d.high);
    putU64(end + 16, d.low);
    std::memcpy(end + 24, kEndSignature.data(), 8);
    out_.write(end, kEndSize);
    // The end block bypasses raw(), so it is neither counted nor part of the digest it holds.
    out_.commit();
}

RecoveryContents readRecoveryFile(const std::string& file)
{
    using namespace common::text;
    RecoveryContents contents;
    try {
        InputFile in(file);
        // The limit keeps the size, and the buffer's one extra byte, within size_t.
        if (in.size() > SIZE_MAX / 2) throw refusal(kRecoveryDamagedText, file);
        contents.bufferSize = std::size_t(in.size());
        contents.buffer.reset(new char[contents.bufferSize + 1]);
        in.readAt(0, contents.buffer.get(), contents.bufferSize);
    } catch (const FileError& e) {
        throw RecoveryError(fillIn(kRecoveryUnreadableText, {file, e.what()}));
    } catch (const std::bad_alloc&) {
        throw RecoveryError(fillIn(kRecoveryUnreadableText, {file, kNotEnoughMemoryText}));
    }
    const char* p = contents.buffer.get();
    const std::size_t size = contents.bufferSize;
    // The signature is checked first, so a file of another kind is reported as foreign rather than
    // damaged.
    if (size < kSignature.size() || BytesView(p, kSignature.size()) != kSignature)
        throw refusal(kRecoveryForeignText, file);
    // From here on it is one of ours: anything wrong is a file cut short or
    // damaged.
    if (size < kHeadSize + kEndSize || BytesView(p + size - 8, 8) != kEndSignature ||
        getU(p + size - kEndSize, 8) != size - kEndSize)
        throw refusal(kRecoveryDamagedText, file);
    DigestBuilder digest;
    digest.add(p, size - kEndSize);
    // The digest covers the head too, so a damaged version or kind is caught here before either is
    // read.
    if (digest.digest() != ContentDigest{getU(p + size - kEndSize + 8, 8), getU(p + size - kEndSize + 16, 8)})
        throw refusal(kRecoveryDamagedText, file);
    // A file whose digest holds but whose version or kind is unknown gets the newer-file error,
    // not the damaged one.
    if (getU(p + 8, 4) != kVersion) throw refusal(kRecoveryNewerText, file);
    const std::uint64_t kind = getU(p + 12, 4);
    if (kind != std::uint32_t(RecoveryKind::TwoDa) && kind != std::uint32_t(RecoveryKind::TalkTable))
        throw refusal(kRecoveryNewerText, file);
    contents.kind = RecoveryKind(kind);
    contents.savedAt = std::int64_t(getU(p + 16, 8));
    // The reader over the rest of the file checks the path's length against it and throws the
    // damaged error if it reaches past.
    RecoveryReader head(BytesView(p + 24, size - kEndSize - 24), file);
    contents.documentPath = std::string(head.bytes());
    const std::size_t payloadAt = 24 + 4 + contents.documentPath.size();
    // The payload lies between the path and the end block; it points into contents.buffer and is
    // valid only while that buffer lives.
    contents.payload = BytesView(p + payloadAt, size - kEndSize - payloadAt);
    return contents;
}

RecoveryReader::RecoveryReader(BytesView payload, std::string file)
    : payload_(payload), file_(std::move(file))
{
}

void RecoveryReader::damaged() const
{
    throw refusal(common::text::kRecoveryDamagedText, file_);
}

BytesView RecoveryReader::raw(std::size_t n)
{
    // Compared this way, at_ + n cannot overflow; at_ never exceeds the payload's size.
    if (n > payload_.size() - at_) damaged();
    BytesView v = payload_.substr(at_, n);
    at_ += n;
    return v;
}

std::uint8_t RecoveryReader::u8() { return std::uint8_t(raw(1)[0]); }

std::uint32_t RecoveryReader::u32() { return std::uint32_t(getU(raw(4).data(), 4)); }

std::uint64_t RecoveryReader::u64() { return getU(raw(8).data(), 8); }

BytesView RecoveryReader::bytes() { return raw(u32()); }

ContentDigest RecoveryReader::digest()
{
    ContentDigest d;
    d.high = u64();
    d.low = u64();
    return d;
}

BytesView RecoveryReader::rest() { return raw(payload_.size() - at_); }
