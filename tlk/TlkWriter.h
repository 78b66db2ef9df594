#pragma once

#include "Bytes.h"
#include "ContentDigest.h"
#include "TlkTable.h"

#include <cstdint>
#include <functional>
#include <string>

// Where the writer lets its caller run. start runs once the file has been
// created; end runs after the last byte, before the file replaces the target,
// and also when writing fails after start (so a caller's lock is undone).
struct TlkWritePoints {
    std::function<void()> start;
    std::function<void(std::uint32_t entry)> entry;
    std::function<void(std::uint32_t entry)> text;
    std::function<void()> end;
};

// Writes the document as a packed talk table. The target is replaced only
// when every byte has been written; on failure it throws FileError and the
// old file stays as it was. Typed durations are read with decimalSeparator.
// Given digest, it is set to the written file's digest (see TlkDigest.h).
void WriteTlk(const TlkTable& doc, const std::string& path, char decimalSeparator,
              const TlkWritePoints& points = {}, ContentDigest* digest = nullptr);
// The same bytes in memory.
Bytes writeTlkBytes(const TlkTable& doc, char decimalSeparator);
// The same bytes handed to out piece by piece, in their order.
void writeTlkTo(const TlkTable& doc, char decimalSeparator, const std::function<void(BytesView piece)>& out);
