#pragma once

#include "Bytes.h"

#include <string>

class CodePage;

// Texts of the tables as the diff and merge print them, in UTF-8.

// Between '"' marks, with '"' and '\' escaped, a line break as \n, \r or \t
// and every other control character, and each byte the code page leaves
// undefined, as \xNN: one change stays on one line of a terminal.
std::string quotedText(BytesView bytes, const CodePage& page);

// A CSV field: the text as it is, or between '"' marks (each mark inside
// doubled) when it holds a comma, a mark, a line break or blanks at an end.
std::string csvField(BytesView bytes, const CodePage& page);
// The same for text already in UTF-8.
std::string csvQuoted(std::string text);
