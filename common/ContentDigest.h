#pragma once

#include "Bytes.h"

#include <cstdint>
#include <memory>

// A 128-bit digest of bytes, made in pieces: what tells a recovery file that
// the file it was made against is still the same, and that the recovery file
// itself is whole. XXH3 (Debian's libxxhash): it is not meant to stand
// against someone forging a file, only to see a file changed or torn, and it
// hashes at memory speed (a talk table of 1.6 GB in about a tenth of a
// second here, where SHA-256 takes over a second).
struct ContentDigest {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    bool operator==(const ContentDigest&) const = default;
};

class DigestBuilder {
public:
    DigestBuilder();
    ~DigestBuilder();
    DigestBuilder(const DigestBuilder&) = delete;
    DigestBuilder& operator=(const DigestBuilder&) = delete;

    void add(const void* data, std::size_t n);
    void add(BytesView bytes) { add(bytes.data(), bytes.size()); }
    // The digest of everything added so far; more may be added after.
    ContentDigest digest() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
