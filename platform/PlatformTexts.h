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

// Find and replace, in both editors: the menu's commands (each editor's
// keys beside them), and the captions of the find bar and of the Replace
// dialog.
inline constexpr std::string_view kFindMenuText = "Find...";
inline constexpr std::string_view kReplaceMenuText = "Replace...";
inline constexpr std::string_view kReplaceWithLabel = "Replace with:";
inline constexpr std::string_view kReplaceWithHint =
    "What each match becomes; with a regular expression \\1 to \\9 stand for its groups";
inline constexpr std::string_view kMatchCaseCaption = "Match case";
inline constexpr std::string_view kRegexCaption = "Regular expression";
inline constexpr std::string_view kReplaceButtonCaption = "Replace";
inline constexpr std::string_view kReplaceAllCaption = "Replace All";

} // namespace platform::text
