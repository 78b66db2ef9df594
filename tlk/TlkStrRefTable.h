#pragma once

#include "TalkTableEntries.h"

class TlkTable;

// A talk table document as the StrRef checks and links ask it. It reads the
// document as it stands at each question, so it lives no longer than the
// document and is used on the document's thread.
class TlkStrRefTable : public TalkTableEntries {
public:
    // decimalSeparator: the one durations are shown with.
    explicit TlkStrRefTable(const TlkTable& document, char decimalSeparator = '.')
        : document_(document), sep_(decimalSeparator)
    {
    }

    std::uint32_t entryCount() const override;
    // As Clear Row leaves an entry and Add Row the entries it skips.
    bool isBlank(std::uint32_t strRef) const override;
    BytesView text(std::uint32_t strRef) const override;
    BytesView sound(std::uint32_t strRef) const override;
    Bytes durationText(std::uint32_t strRef) const override;

private:
    const TlkTable& document_;
    char sep_;
};
