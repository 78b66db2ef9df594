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

// The recent files of both editors and the frame.
inline constexpr std::string_view kRecentMenuCaption = "Recent";
inline constexpr std::string_view kNoRecentFilesText = "(none)";
// %1 the file.
inline constexpr std::string_view kRecentFileGoneText =
    "The file \"%1\" no longer exists; it has been taken off the recent files.";

// A file changed by another program while it is open: %1 the file's name.
inline constexpr std::string_view kReloadedStatus = "\"%1\" was changed on disk and has been reloaded.";
inline constexpr std::string_view kChangedOnDiskText =
    "\"%1\" has been changed on disk by another program since it was opened or saved here.";
inline constexpr std::string_view kReloadLoseMineText = "Reload (lose my changes)";
inline constexpr std::string_view kKeepMineText = "Keep mine";
inline constexpr std::string_view kOverwriteNewerQuestion =
    "\"%1\" has been changed on disk by another program since it was opened or saved here. Save over it all "
    "the same?";
// What a tab or a window title adds to the file's name.
inline constexpr std::string_view kDeletedMark = " (deleted)";
inline constexpr std::string_view kReadOnlyMark = " (read-only)";
// Save of a file that cannot be written where it is: %1 why (a sentence).
inline constexpr std::string_view kSaveElsewhereText = "%1 It cannot be saved there; choose another name.";

} // namespace platform::text
