#pragma once

#include <string_view>

// The talk table editor window's texts to the user, in UTF-8; the window
// shows them as they are.

inline constexpr std::string_view kQuestionCaption = "Question";

// The window's caption: the design's, then the document's path in place of %1.
inline constexpr std::string_view kDesignCaption = "TLK edit window";
inline constexpr std::string_view kTitleFormat = "Tlk edit window - [%1]";
// The name New gives the document, after the initial folder.
inline constexpr std::string_view kNewFileName = "new.tlk";

// Tool bar hints.
inline constexpr std::string_view kNewFileHint = "Новый файл";
inline constexpr std::string_view kOpenFileHint = "Открыть tlk-файл";
inline constexpr std::string_view kAppendFileHint = "Присоединить tlk-файл к текущему";
inline constexpr std::string_view kSaveHint = "Сохранить";
inline constexpr std::string_view kSaveAsHint = "Сохранить как...";
inline constexpr std::string_view kAddRowHint = "Добавить строку в файл";
inline constexpr std::string_view kEditRowHint = "Редактировать строку";
inline constexpr std::string_view kClearRowHint = "Удалить строку из файла";

// The StrRef jump and the search.
inline constexpr std::string_view kGotoLabel = "Goto StrRef: ";
inline constexpr std::string_view kGotoHint = "Быстрый переход к строке с указанным StrRef'ом";
inline constexpr std::string_view kGoCaption = "Go";
inline constexpr std::string_view kFindLabel = "Find string: ";
inline constexpr std::string_view kFindHint = "Текст строки для поиска";
inline constexpr std::string_view kWhereLabel = "Where: ";
inline constexpr std::string_view kWhereHint = "Где искать";
inline constexpr std::string_view kWhereItems[] = {"StrRef", "SoundRef"};
inline constexpr std::string_view kFindButtonHint = "Поиск указанной строки с текущей позиции в таблице";
inline constexpr std::string_view kFoundText = "Gotcha!!!";
inline constexpr std::string_view kNotFoundText = "Not found";

// The panel below the grid.
inline constexpr std::string_view kStringTextLabel = "String Text";
inline constexpr std::string_view kModifiedLabel = "modified";
inline constexpr std::string_view kOpeningProgress = "Opening Progress:";
inline constexpr std::string_view kSavingProgress = "Saving Progress:";
inline constexpr std::string_view kBlankRowsProgress = "Adding Blank Rows:";

// File dialogs.
inline constexpr std::string_view kTlkFilter = "Tlk files (*.tlk)|*.tlk|All files (*.*)|*.*";
inline constexpr std::string_view kOpenDefaultExt = "Tlk file";
inline constexpr std::string_view kSaveAsTitle = "Save As...";
inline constexpr std::string_view kSaveDefaultExt = "tlk";

// Questions.
inline constexpr std::string_view kModifiedQuestion = "This Talk table was modified. Wanna save?";
inline constexpr std::string_view kCloseQuestion = "File was modified, but not saved. Wanna save?";
inline constexpr std::string_view kClearRowQuestion = "Delete info from tlk record?";

// Closing the window.
inline constexpr std::string_view kCleaningUpStatus = "Cleaning up memory...Please wait";
inline constexpr std::string_view kReadyStatus = "Ready";

// Put after why a talk table could not be read, when its first bytes are
// not those of a talk table.
inline constexpr std::string_view kNotATalkTableText =
    " The file does not begin as a talk table does (with \"TLK V3.0\"): it may be another kind of file.";

// Failures; the system's own message follows the save's.
inline constexpr std::string_view kSaveFailedText = "Ошибка при сохранении файла.\nSysem message:\n";
inline constexpr std::string_view kCannotOpenText = "Cannot open file ";
inline constexpr std::string_view kNoStrRefLeftText =
    "No StrRef is left after the last entry: a talk table holds at most 16777216 entries (StrRefs 0 to 16777215).";

// The record dialog.
inline constexpr std::string_view kRecordCaption = "Edit tlk record";
inline constexpr std::string_view kStrRefLabel = "StrRef *";
inline constexpr std::string_view kSoundLabel = "Sound File Reference";
inline constexpr std::string_view kDurationLabel = "Sound File Duration, sec";
inline constexpr std::string_view kStrRefNote = "* 16777215 StrRefs maximum per .tlk file";
inline constexpr std::string_view kOkCaption = "Ok";
inline constexpr std::string_view kCancelCaption = "Cancel";
// A typed character the code page cannot hold: the character, its code,
// the box's label, the code page.
inline constexpr std::string_view kCharacterRefusedText =
    "The character \"%1\" (U+%2) in \"%3\" cannot be stored in this talk table's code page (%4).";

// Beyond the editor's own commands: the names of the steps that follow
// "Undo" and "Redo" in the grid's menu.
inline constexpr std::string_view kEditRowStepName = "Edit row";
inline constexpr std::string_view kClearRowStepName = "Clear row";
inline constexpr std::string_view kAddRowStepName = "Add row";
inline constexpr std::string_view kAppendStepName = "Append";
