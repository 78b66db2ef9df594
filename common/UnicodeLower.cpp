/*
 * Lowers a code point by scanning the run table for the first run that holds it.
 */
#include "UnicodeLower.h"

#include "UnicodeLowerTable.h"

char32_t unicodeLower(char32_t c)
{
    for (const UnicodeLowerRun& run : kUnicodeLowerRuns) {
        // Example: 0x0100 is in a stride-2 run and lowers to 0x0101; 0x0101 is off the stride and
        // stays.
        if (c >= run.first && c <= run.last && (c - run.first) % run.stride == 0)
            return char32_t(static_cast<int>(c) + run.delta);
    }
    return c;
}
