#pragma once

#include "AtomicFileWriter.h"
#include "Bytes.h"
#include "ContentDigest.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

// A recovery file: one modified document written apart from its file, so
// that a crash loses none of its edits. It begins with a signature, its
// kind, when it was written and the path of the document's file, holds the
// document's own part (the payload, each kind its own), and ends with its
// length and a digest of all of it: a file cut short by a crash, or one that
// is no recovery file, is refused, never half read.

// The kinds of document a recovery file holds; the values are written.
enum class RecoveryKind : std::uint32_t { TwoDa = 1, TalkTable = 2 };

// A recovery file that cannot be used; what() names the file and says why.
class RecoveryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes a recovery file through a temporary file: the file appears whole
// on commit(), or not at all. Numbers are written little-endian.
class RecoveryWriter {
public:
    // Throws FileError when the file cannot be created.
    RecoveryWriter(const std::string& file, RecoveryKind kind, const std::string& documentPath, std::int64_t savedAt);

    void u8(std::uint8_t v) { raw(&v, 1); }
    void u32(std::uint32_t v);
    void u64(std::uint64_t v);
    // A length (u32) and the bytes.
    void bytes(BytesView text);
    void raw(const void* data, std::size_t n);
    void digest(const ContentDigest& d);
    // Writes the end and puts the file in place. Throws FileError.
    void commit();

private:
    AtomicFileWriter out_;
    DigestBuilder digest_;
    std::uint64_t written_ = 0;
};

// A recovery file as read and checked.
struct RecoveryContents {
    RecoveryKind kind = RecoveryKind::TwoDa;
    std::string documentPath;
    std::int64_t savedAt = 0; // seconds since the epoch
    // The whole file, and the payload within it. The buffer may be taken
    // over (a sheet keeps its texts in it).
    std::unique_ptr<char[]> buffer;
    std::size_t bufferSize = 0;
    BytesView payload;
};

// Reads and checks the recovery file at file. Throws RecoveryError naming it
// when it cannot be read, is no recovery file of this program, or is
// incomplete or damaged.
RecoveryContents readRecoveryFile(const std::string& file);

// Reads a payload from the front, each read checked against its end: a
// payload that ends early or holds a length beyond it throws RecoveryError
// naming the file as damaged.
class RecoveryReader {
public:
    RecoveryReader(BytesView payload, std::string file);

    std::uint8_t u8();
    std::uint32_t u32();
    std::uint64_t u64();
    BytesView bytes();
    BytesView raw(std::size_t n);
    ContentDigest digest();
    // What is left of the payload, all of it.
    BytesView rest();
    bool atEnd() const { return at_ == payload_.size(); }
    // Throws the damaged-file error (for a value that makes no sense).
    [[noreturn]] void damaged() const;

private:
    BytesView payload_;
    std::size_t at_ = 0;
    std::string file_;
};
