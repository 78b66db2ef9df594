/*
 * Every digest starts with the entry count as four bytes, then takes the entry table and the
 * string data.
 */
#include "TlkDigest.h"

#include "TlkFile.h"

TlkDigestBuilder::TlkDigestBuilder(std::uint32_t count)
{
    char bytes[4];
    tlk::writeU32(bytes, count);
    builder_.add(bytes, 4);
}

ContentDigest digestOf(const TlkFile& file)
{
    TlkDigestBuilder builder(file.count());
    builder.add(file.entryTable());
    builder.add(file.stringData());
    return builder.digest();
}
