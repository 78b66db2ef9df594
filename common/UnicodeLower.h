#pragma once

// The Unicode simple lower case of a letter of one of the code pages we know
// (Latin, Greek and Cyrillic); any other character comes back unchanged.
char32_t unicodeLower(char32_t c);
