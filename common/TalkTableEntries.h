#pragma once

#include "Bytes.h"
#include "StrRefTable.h"

#include <cstdint>

// What the links from other files to a talk table read of it beyond the
// StrRef checks: an existing entry's cells as the talk table editor shows
// them (the 2DA editor's tool tips and status line).
class TalkTableEntries : public StrRefTable {
public:
    // Views stay valid until the talk table changes.
    virtual BytesView text(std::uint32_t strRef) const = 0;
    virtual BytesView sound(std::uint32_t strRef) const = 0;
    // Empty when the entry has no duration.
    virtual Bytes durationText(std::uint32_t strRef) const = 0;
};
