#pragma once

#include <cstdint>

// What a check of StrRefs (numbers of talk table entries written in other
// files) needs to know of a talk table, so that such checks live apart from
// the talk table's own code: the 2DA lint and the 2DA editor's shading ask
// this, and the talk table document answers it.
class StrRefTable {
public:
    virtual ~StrRefTable() = default;
    // Entries 0 .. entryCount() - 1 exist.
    virtual std::uint32_t entryCount() const = 0;
    // Whether an existing entry is blank: no text, no sound, no duration.
    virtual bool isBlank(std::uint32_t strRef) const = 0;
};
