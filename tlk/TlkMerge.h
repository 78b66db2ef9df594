#pragma once

#include "MergeSide.h"
#include "TlkTable.h"
#include "TlkFile.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

// A StrRef where both sides changed a talk table differently.
struct TlkConflict {
    enum class Kind {
        Fields,   // an entry of BASE whose fields (TlkField bits) both sides changed differently
        Appended, // an entry past BASE's end that both sides added, differently in these fields
        Removed,  // an entry one side removed (from the end) that the other changed or added
    };
    Kind kind = Kind::Fields;
    std::uint32_t strRef = 0;
    unsigned fields = 0;
};

// An entry the merge takes in parts from both sides whose duration's bits
// cannot be written as the number the writer takes (a NaN other than the
// one "NAN" stands for): merging it would change the bits.
class TlkMergeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TlkMergeResult {
    TlkTable merged;
    std::vector<TlkConflict> conflicts; // by StrRef
};

// Combines the changes BASE->OURS and BASE->THEIRS entry by entry and field
// by field (text, sound, duration by its stored bits). A change of one side
// is taken, the same change of both taken once; entries appended by one side
// are taken, and by both sides only where they agree. Where both conflict
// the merged table holds OURS, or THEIRS when settle says so. Entries taken
// whole from a side keep that side's bytes: the merged document refers to
// the files, it copies no entry.
TlkMergeResult mergeTlk(const std::shared_ptr<const TlkFile>& base, const std::shared_ptr<const TlkFile>& ours,
                        const std::shared_ptr<const TlkFile>& theirs, MergeSide settle);
