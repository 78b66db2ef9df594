#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// A text of a texts header with its places filled: %1 by the first
// argument, %2 by the second, and so on up to %9. A place without an
// argument stays as it is.
std::string fillIn(std::string_view text, std::initializer_list<std::string_view> args);
