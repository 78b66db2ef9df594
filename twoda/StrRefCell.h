#pragma once

#include "Bytes.h"

#include <cstdint>

class StrRefTable;

// A cell of a column that holds StrRefs, and what it points at. A StrRef
// cell holds a whole number in decimal digits only (leading zeros allowed, no
// sign, no blank), or "****" for no reference; an empty cell, which the writer
// writes as "****", is no reference either.
struct StrRefCell {
    enum class Kind {
        None,      // "****" or empty
        NotNumber, // anything else that is not decimal digits only
        PastEnd,   // a number at or past the table's entry count
        Blank,     // an existing entry with no text, sound or duration
        Entry,     // an existing entry with something in it
        Number,    // a number, looked up in no table
    };
    Kind kind = Kind::None;
    // The number, for PastEnd, Blank, Entry and Number; a number too large
    // for 64 bits is held as the largest value (it is past every table).
    std::uint64_t strRef = 0;
};

// Reads a StrRef cell and, given a talk table, looks its number up there.
StrRefCell lookUpStrRef(BytesView cell, const StrRefTable* table = nullptr);
