#pragma once

#include "Bytes.h"

// Column names match without regard to the case of ASCII letters, and only
// of those: a name's bytes mean different letters in different code pages,
// and a column marked as holding StrRefs must stay marked whichever code
// page shows it. The lint's duplicate names, the StrRef columns of the lint,
// of strref-uses and of the 2DA editor, and the settings that remember them
// all follow this one rule.

// The name with its ASCII capitals made small: equal keys, same name.
Bytes columnNameKey(BytesView name);
bool sameColumnName(BytesView a, BytesView b);
