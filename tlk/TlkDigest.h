#pragma once

#include "Bytes.h"
#include "ContentDigest.h"

#include <cstdint>

class TlkFile;

// The digest of a talk table file as a recovery file keeps it: of its entry
// count, its entry table and its string data, all the entries of a table
// come from. Made alike from a file read and from the bytes the writer
// writes, so a table saved and a table opened have the same digest when
// their files agree.
class TlkDigestBuilder {
public:
    explicit TlkDigestBuilder(std::uint32_t count);
    // The entry table, then the string data, in pieces in their order.
    void add(BytesView part) { builder_.add(part); }
    ContentDigest digest() const { return builder_.digest(); }

private:
    DigestBuilder builder_;
};

ContentDigest digestOf(const TlkFile& file);
