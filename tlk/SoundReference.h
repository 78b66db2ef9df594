#pragma once

#include "Bytes.h"

#include <optional>
#include <string>

// Why bytes cannot be an entry's sound reference: more than 16 (the field's
// size in the file) or a zero byte (the file's reference ends at the first
// one, so the rest would be lost); nothing when they can.
std::optional<std::string> soundReferenceProblem(BytesView sound);
