#pragma once

#include "Bytes.h"

#include <string>

class CodePage;

// Text given for a 2DA cell (UTF-8, from JSON or the command line) as the
// code page's bytes. Returns false, with problem saying why ("holds the
// character U+XXXX, which <page> cannot hold", a zero character or a line
// break, which a cell cannot hold), when the text cannot be a cell's.
bool encodeCellText(const std::string& utf8, const CodePage& page, Bytes& out, std::string& problem);
