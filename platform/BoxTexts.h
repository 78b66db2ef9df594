#pragma once

#include <string_view>

// The caption of every error box the program shows itself, whichever window
// shows it (the application's error display has the program's title).
inline constexpr std::string_view kErrorCaption = "Ошибка";
