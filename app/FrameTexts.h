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

// Recovery at start: %1 the documents, one a line.
inline constexpr std::string_view kRecoveryCaption = "Recovery";
inline constexpr std::string_view kRecoveryFoundText =
    "The toolkit ended without closing while these documents held changes that were not saved:\n%1\n\n"
    "Restore puts each back as a modified document under its own file's name, so that Save writes it there. "
    "Discard throws the changes away. Later keeps them for the next start.";
// A document of the list: %1 its file, %2 when its changes were kept.
inline constexpr std::string_view kRecoveredDocumentLine = "%1 (as of %2)";
inline constexpr std::string_view kRecoveredNewSheetText = "a new 2DA sheet";
inline constexpr std::string_view kRestoreChoice = "Restore";
inline constexpr std::string_view kDiscardChoice = "Discard";
inline constexpr std::string_view kLaterChoice = "Later";
// %1 the reasons, one a line.
inline constexpr std::string_view kRecoveryRefusedText =
    "These recovery files cannot be used and were left where they are:\n%1";
inline constexpr std::string_view kNotRestoredText =
    "These documents were not restored; their recovery files are kept for the next start:\n%1";
// %1 the document: its editor kept the document it held.
inline constexpr std::string_view kRecoveryKeptText = "%1: the editor kept the document it held.";
// Recovery is off for the run: %1 why.
inline constexpr std::string_view kRecoveryOffText = "Recovery files cannot be kept: %1";

// A settings file that cannot be written; the file's path follows.
inline constexpr std::string_view kUnableToWriteText = "Unable to write to ";

} // namespace app::text
