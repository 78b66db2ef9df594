#pragma once

#include "Bytes.h"

// What a 2DA file holds for an empty value, and what the editing commands
// write into the cells they blank.
inline constexpr BytesView kPlaceholder = "****";
