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
// A section of its own: the names of the 2DA columns marked as holding
// StrRefs, one key each, with these values.
inline constexpr std::string_view kStrRefColumnsSection = "StrRefColumns";
inline constexpr std::string_view kMarkedValue = "1";
inline constexpr std::string_view kUnmarkedValue = "0";

inline constexpr std::string_view kCodePageMenuCaption = "&Кодировка";
// Followed by the files, one a line.
inline constexpr std::string_view kUnknownFilesText = "Это не tlk- и не 2da-файлы, они не открыты:\n";
inline constexpr std::string_view kFoldersNotOpenedText = "These are folders, not files; they were not opened:\n";

// A settings file that cannot be written; the file's path follows.
inline constexpr std::string_view kUnableToWriteText = "Unable to write to ";

} // namespace app::text
