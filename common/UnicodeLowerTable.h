#pragma once

// Written by scripts/codepage_tables.py from the Unicode simple lower-case
// mapping (Unicode 14.0.0), for the runs that hold a character of a code page
// we know: every stride-th code point from first to last lowers by delta.

struct UnicodeLowerRun {
    char32_t first;
    char32_t last;
    char32_t stride;
    int delta;
};

inline constexpr UnicodeLowerRun kUnicodeLowerRuns[] = {
    {0x0041, 0x005A, 1, 32},
    {0x00C0, 0x00D6, 1, 32},
    {0x00D8, 0x00DE, 1, 32},
    {0x0100, 0x012E, 2, 1},
    {0x0130, 0x0130, 1, -199},
    {0x0132, 0x0136, 2, 1},
    {0x0139, 0x0147, 2, 1},
    {0x014A, 0x0176, 2, 1},
    {0x0178, 0x0178, 1, -121},
    {0x0179, 0x017D, 2, 1},
    {0x01A0, 0x01A4, 2, 1},
    {0x01AF, 0x01AF, 1, 1},
    {0x0386, 0x0386, 1, 38},
    {0x0388, 0x038A, 1, 37},
    {0x038C, 0x038C, 1, 64},
    {0x038E, 0x038F, 1, 63},
    {0x0391, 0x03A1, 1, 32},
    {0x03A3, 0x03AB, 1, 32},
    {0x0400, 0x040F, 1, 80},
    {0x0410, 0x042F, 1, 32},
    {0x048A, 0x0490, 2, 1},
};
