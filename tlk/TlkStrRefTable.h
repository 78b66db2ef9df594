#pragma once

#include "StrRefTable.h"

class TlkTable;

// A talk table document as the StrRef checks ask it. It reads the document as
// it stands at each question, so it lives no longer than the document and is
// used on the document's thread.
class TlkStrRefTable : public StrRefTable {
public:
    explicit TlkStrRefTable(const TlkTable& document)
        : document_(document)
    {
    }

    std::uint32_t entryCount() const override;
    // As Clear Row leaves an entry and Add Row the entries it skips.
    bool isBlank(std::uint32_t strRef) const override;

private:
    const TlkTable& document_;
};
