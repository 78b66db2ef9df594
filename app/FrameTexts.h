#pragma once

#include <string_view>

namespace app::text {

// The main frame's texts, in UTF-8.

inline constexpr std::string_view kApplicationTitle = "Quellmoor Toolkit *Database Edition*";
inline constexpr std::string_view kFrameCaption = "Quellmoor Toolkit *Standart Edition*";
inline constexpr std::string_view kFileMenuCaption = "&Файл";
inline constexpr std::string_view kActionsMenuCaption = "&Действия";
inline constexpr std::string_view kWindowMenuCaption = "&Окно";
inline constexpr std::string_view kExitCaption = "&Выход";
inline constexpr std::string_view kEditTlkCaption = "&Редактировать &tlk-файл";
inline constexpr std::string_view kEditTlkHint = "Редактировать .tlk файл";
inline constexpr std::string_view kEdit2daCaption = "Редактировать &2da-файл";
inline constexpr std::string_view kEdit2daHint = "Редактировать .2da файлы";

// The settings file: its name, its section and its keys.
inline constexpr std::string_view kSettingsFileName = "varnholdstd.conf";
inline constexpr std::string_view kSettingsSection = "settings";
inline constexpr std::string_view kTlkFolderKey = "TlkInitialDirectory";
inline constexpr std::string_view k2daFolderKey = "_2daInitialDirectory";
// Beyond the frame's own keys: the code page's short name.
inline constexpr std::string_view kCodePageKey = "CodePage";

inline constexpr std::string_view kCodePageMenuCaption = "&Кодировка";
// Followed by the files, one a line.
inline constexpr std::string_view kUnknownFilesText = "Это не tlk- и не 2da-файлы, они не открыты:\n";
inline constexpr std::string_view kFoldersNotOpenedText = "These are folders, not files; they were not opened:\n";

// Beyond the frame's own: the recent files, in a section of their own,
// keys such as Tlk1 to Tlk10 and 2da1 to 2da10.
inline constexpr std::string_view kRecentFilesSection = "recent files";
inline constexpr std::string_view kRecentTlkKey = "Tlk";
inline constexpr std::string_view kRecent2daKey = "2da";

// How the desktop's recently-used list names this program, as its desktop
// entry does, and the MIME types of the two kinds of file.
inline constexpr std::string_view kDesktopName = "Quellmoor Toolkit";
inline constexpr std::string_view kDesktopExec = "quellmoor-toolkit %u";
inline constexpr std::string_view kTlkMimeType = "application/x-quellmoor-tlk";
inline constexpr std::string_view k2daMimeType = "text/x-quellmoor-2da";

// A settings file that cannot be written; the file's path follows.
inline constexpr std::string_view kUnableToWriteText = "Unable to write to ";

} // namespace app::text
