/*
 * Answers the StrRef checks straight from the live table. It adds only the blank test, and writes
 * durations with the chosen separator.
 */
#include "TlkStrRefTable.h"

#include "TlkTable.h"

std::uint32_t TlkStrRefTable::entryCount() const
{
    return document_.count();
}

bool TlkStrRefTable::isBlank(std::uint32_t strRef) const
{
    // An entry is blank only when it has no text, no sound and no duration of any kind.
    return document_.text(strRef).empty() && document_.sound(strRef).empty() &&
           document_.duration(strRef).kind == TlkTable::Duration::None;
}

BytesView TlkStrRefTable::text(std::uint32_t strRef) const
{
    return document_.text(strRef);
}

BytesView TlkStrRefTable::sound(std::uint32_t strRef) const
{
    return document_.sound(strRef);
}

Bytes TlkStrRefTable::durationText(std::uint32_t strRef) const
{
    return document_.durationText(strRef, sep_);
}
