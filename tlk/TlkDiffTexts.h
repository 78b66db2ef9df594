#pragma once

#include <string_view>

namespace tlk::text {

// The talk table diff's and merge's texts to the user, in UTF-8.

// An entry merged from both sides whose duration bits the writer cannot
// keep; %1 its StrRef.
inline constexpr std::string_view kDurationBitsLostText =
    "entry %1 takes fields from both sides, and its duration is a NaN whose bits a talk table written by the "
    "toolkit cannot keep, so nothing is written";

} // namespace tlk::text
