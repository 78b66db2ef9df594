/*
 * Out-of-line virtual destructors for the three link interfaces.
 */
#include "StrRefLinks.h"

StrRefLinks::~StrRefLinks() = default;
TalkTableEnd::~TalkTableEnd() = default;
SheetsEnd::~SheetsEnd() = default;
