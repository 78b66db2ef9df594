#pragma once

#include <optional>
#include <string>
#include <vector>

// What git printed when it ran with these arguments in the current folder
// and exited 0; nothing when it could not run or failed (its standard error
// is left to the user's terminal).
std::optional<std::string> gitOutput(const std::vector<std::string>& args);
