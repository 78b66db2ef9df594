/*
 * Builds a column name's key, or compares two names, one byte at a time, folding only the ASCII
 * capitals A to Z to small letters.
 */
#include "ColumnName.h"

#include <algorithm>

namespace {

char smallAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

Bytes columnNameKey(BytesView name)
{
    Bytes key(name);
    for (char& c : key) c = smallAscii(c);
    return key;
}

bool sameColumnName(BytesView a, BytesView b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return smallAscii(x) == smallAscii(y); });
}
