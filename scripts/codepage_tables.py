#!/usr/bin/env python3
"""Writes common/CodePageTables.h and common/UnicodeLowerTable.h.

The byte tables come from the Windows single-byte code page mappings that
Python's codecs carry; the lower-case ranges from Python's Unicode database
(simple case mapping). Run it again only to change or check the tables:
    python3 scripts/codepage_tables.py && git diff common/
"""
import os
import unicodedata

PAGES = [874] + list(range(1250, 1259))
HERE = os.path.dirname(os.path.abspath(__file__))
COMMON = os.path.join(HERE, "..", "common")


def upper_half(number):
    """Code points of bytes 0x80..0xFF; 0 where the code page leaves the byte undefined."""
    out = []
    for b in range(0x80, 0x100):
        try:
            out.append(ord(bytes([b]).decode("cp%d" % number)))
        except UnicodeDecodeError:
            out.append(0)
    return out


def simple_lower(c):
    # str.lower() gives the full mapping; the first character of U+0130's
    # two is its simple mapping (i), and every other one is a single character.
    return ord(chr(c).lower()[0])


def lower_runs(limit):
    """Runs (first, last, stride, delta) of code points below limit whose lower case differs."""
    runs = []
    for c in range(limit):
        d = simple_lower(c) - c
        if d == 0:
            continue
        if runs:
            first, last, stride, delta = runs[-1]
            if delta == d and ((stride == 0 and c - last in (1, 2)) or (stride and c - last == stride)):
                runs[-1] = (first, c, c - last, delta)
                continue
        runs.append((c, c, 0, d))
    return [(f, l, s or 1, d) for f, l, s, d in runs]


def write(name, text):
    with open(os.path.join(COMMON, name), "w", encoding="ascii", newline="\n") as f:
        f.write(text)


def main():
    halves = {n: upper_half(n) for n in PAGES}
    lines = ["#pragma once", "",
             "// Written by scripts/codepage_tables.py from the standard Windows mappings.",
             "// Bytes 0x80..0xFF of each code page; 0 marks a byte the code page leaves undefined.", "",
             "#include <array>", ""]
    for n in PAGES:
        lines.append("inline constexpr std::array<char16_t, 128> kCp%dUpperHalf = {" % n)
        h = halves[n]
        for row in range(0, 128, 8):
            lines.append("    " + " ".join("0x%04X," % c for c in h[row:row + 8]))
        lines.append("};")
        lines.append("")
    write("CodePageTables.h", "\n".join(lines))

    chars = set(range(0x80))
    for h in halves.values():
        chars |= set(h)
    limit = max(c for c in chars if simple_lower(c) != c) + 1
    runs = [r for r in lower_runs(limit) if any(c in chars for c in range(r[0], r[1] + 1, r[2]))]
    lines = ["#pragma once", "",
             "// Written by scripts/codepage_tables.py from the Unicode simple lower-case",
             "// mapping (Unicode %s), for the runs that hold a character of a code page" % unicodedata.unidata_version,
             "// we know: every stride-th code point from first to last lowers by delta.", "",
             "struct UnicodeLowerRun {",
             "    char32_t first;",
             "    char32_t last;",
             "    char32_t stride;",
             "    int delta;",
             "};", "",
             "inline constexpr UnicodeLowerRun kUnicodeLowerRuns[] = {"]
    for f, l, s, d in runs:
        lines.append("    {0x%04X, 0x%04X, %d, %d}," % (f, l, s, d))
    lines.append("};")
    lines.append("")
    write("UnicodeLowerTable.h", "\n".join(lines))


if __name__ == "__main__":
    main()
