#include "TlkStrRefTable.h"

#include "TlkTable.h"

std::uint32_t TlkStrRefTable::entryCount() const
{
    return document_.count();
}

bool TlkStrRefTable::isBlank(std::uint32_t strRef) const
{
    return document_.text(strRef).empty() && document_.sound(strRef).empty() &&
           document_.duration(strRef).kind == TlkTable::Duration::None;
}
