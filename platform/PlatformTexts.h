#pragma once

#include <string_view>

namespace platform::text {

// The caption of every error box the program shows itself, whichever window
// shows it (the application's error display has the program's title).
inline constexpr std::string_view kErrorCaption = "Ошибка";

// The history's and the clipboard's commands of both editors; the name of
// the step follows "Undo" and "Redo".
inline constexpr std::string_view kUndoText = "Undo";
inline constexpr std::string_view kRedoText = "Redo";
inline constexpr std::string_view kCopyText = "Copy";
inline constexpr std::string_view kPasteText = "Paste";

} // namespace platform::text
