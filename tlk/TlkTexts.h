#pragma once

#include <string_view>

namespace tlk::text {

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

// The grid's header row: the captions of StrRef, text, sound reference and
// duration.
inline constexpr std::string_view kColumnCaptions[] = {"StrRef", "String Text", "Sound File Reference",
                                                       "Sound Duration, sec"};

// The append dialog.
inline constexpr std::string_view kAppendCaption = "Append .tlk file";
inline constexpr std::string_view kStartStrRefLabel = "Start with StrRef";
inline constexpr std::string_view kAppendOkCaption = "&Ok";

// The StrRef jump's and the duration check's failures; the system's text follows.
inline constexpr std::string_view kIntegerFailureText = "Ошибка преобразования строки в целое число.\nSysem message:\n";
inline constexpr std::string_view kMissingStrRefText =
    "Скорее всего строки с таким StrRef'ом тут нету.  Гы-гы 8-).\nSysem message:\n";
inline constexpr std::string_view kFloatFailureText = "Ошибка преобразования строки в дробное число.\nSysem message:\n";
// The system's texts after them: %1 the text typed.
inline constexpr std::string_view kNotAnIntegerText = "'%1' is not a valid integer value";
inline constexpr std::string_view kNotAFloatText = "'%1' is not a valid floating point value";
inline constexpr std::string_view kGridIndexText = "Grid index out of range";

// The core's refusals. %1, %2, %3: numbers as each text says.
inline constexpr std::string_view kTableFullText = "A talk table holds at most 16777216 entries.";
inline constexpr std::string_view kNoEntryText = "No entry with StrRef %1.";
inline constexpr std::string_view kNoStrRefLeftCoreText =
    "No StrRef is left after the last entry: the table already holds 16777216 entries, StrRefs 0 to 16777215.";
inline constexpr std::string_view kStrRefNotNewText =
    "StrRef %1 cannot be added: a new entry takes a StrRef from %2 (after the last entry) to 16777215.";
inline constexpr std::string_view kNoSuchRowText = "There is no row %1: the table has rows 0 to %2.";
inline constexpr std::string_view kNoFileToAppendText = "No talk table file to append.";
inline constexpr std::string_view kAppendStartText =
    "The file cannot be appended at StrRef %1: the start StrRef must be from %2 (after the last entry) to 16777215.";
inline constexpr std::string_view kAppendDoesNotFitText =
    "The file's %1 entries do not fit from StrRef %2: the last would be StrRef %3, beyond the largest StrRef, 16777215.";
inline constexpr std::string_view kChangedDuringAppendText =
    "The talk table changed while blank rows were being appended.";
inline constexpr std::string_view kTextsTooLongText =
    "The texts of this talk table take more than 4 GB; a talk table cannot hold them.";
inline constexpr std::string_view kDurationNotANumberText = "The duration \"%1\" of StrRef %2 is not a number.";

// A file that breaks the limits of a readable talk table: %1 its name, %2 a number.
inline constexpr std::string_view kShorterThanHeaderText = "\"%1\" is not a talk table: it is shorter than the 20-byte header.";
inline constexpr std::string_view kEntryTableBeyondEndText =
    "\"%1\" is damaged: its entry table (%2 entries) does not fit in the file.";
inline constexpr std::string_view kTooManyEntriesText = "\"%1\" holds %2 entries; a talk table holds at most 16777216.";
inline constexpr std::string_view kStringDataBeyondEndText =
    "\"%1\" is damaged: its string data begins beyond the end of the file.";
inline constexpr std::string_view kTextOutsideStringDataText =
    "\"%1\" is damaged: the text of entry %2 lies outside the string data.";
inline constexpr std::string_view kNoMemoryToReadText = "There is not enough memory to read \"%1\".";

// Talk tables named on the command line or dropped beyond the first, which
// the editor opens; the others follow, one a line.
inline constexpr std::string_view kTalkTablesNotOpenedText = "Редактор tlk-файлов держит один файл. Не открыты:\n";
// An entry's fields, and find and replace in a talk table.

// Why a sound reference cannot be stored: %1 its length in bytes.
inline constexpr std::string_view kSoundTooLongText = "is %1 bytes long; a sound reference holds at most 16";
inline constexpr std::string_view kZeroInSoundText = "holds a zero character, which would end the sound reference";

// A replacement refused for an entry: %1 its StrRef, %2 why.
inline constexpr std::string_view kEntryTextRefusedText = "The new text of StrRef %1 %2.";
inline constexpr std::string_view kEntrySoundRefusedText = "The new sound reference of StrRef %1 %2.";
// A search stopped at an entry: %1 its StrRef, %2 why.
inline constexpr std::string_view kSearchStoppedAtEntryText = "The search stopped at StrRef %1: %2.";

// A talk table's recovery file holds what changed against the file: %1
// the file, which must be as it was for the edits to be put back.
inline constexpr std::string_view kRecoveryOriginalChangedText =
    "The talk table \"%1\" has changed since the recovery file was written: its edits cannot be put back "
    "on it without guessing. The recovery file is kept; Discard removes it.";
inline constexpr std::string_view kRecoveryOriginalMissingText =
    "The talk table \"%1\" is gone: the recovery file holds only what changed against it. The recovery file "
    "is kept; Discard removes it.";
// The links from the cells of 2DA columns that hold StrRefs to the entries.

inline constexpr std::string_view kCopyStrRefCaption = "Copy StrRef";
inline constexpr std::string_view kFindUsesCaption = "Find uses";
inline constexpr std::string_view kFindUsesHint = "Find the cells of the open 2DA tabs that use the entry";
// The list of uses: its columns, and what stands above it (%1 the StrRef,
// %2 the number of cells).
inline constexpr std::string_view kUsesColumnCaptions[] = {"Tab", "Label", "Column"};
inline constexpr std::string_view kUsesFoundText = "StrRef %1 is used in %2 cell(s) of the open 2DA tabs:";
inline constexpr std::string_view kNoUsesText =
    "StrRef %1 is used in no cell of the open 2DA tabs (only columns marked as holding StrRefs count).";
inline constexpr std::string_view kNoTwoDaOpenText =
    "No 2DA table is open: open the tables in the 2DA editor to find where StrRef %1 is used.";
inline constexpr std::string_view kCloseUsesHint = "Close the list";
// A use that cannot be shown any more, and the 2DA editor in a long loop.
inline constexpr std::string_view kUseGoneText = "That cell is not there any more: its tab was closed or its rows changed.";
inline constexpr std::string_view kTwoDaBusyText = "The 2DA editor is busy; go to the cell once it has finished.";

// The Replace dialog (Ctrl+H), beside the Find box.
inline constexpr std::string_view kReplaceCaption = "Replace";
inline constexpr std::string_view kReplaceFindLabel = "Find:";
inline constexpr std::string_view kWholeTextCaption = "Whole text";
inline constexpr std::string_view kFieldLabel = "In:";
// The fields, in the order of TlkField.
inline constexpr std::string_view kFieldItems[] = {"Text", "Sound reference"};
inline constexpr std::string_view kFindNextCaption = "Find Next";
inline constexpr std::string_view kCloseCaption = "Close";
// What the dialog says of a search: %1 the StrRef found; then, when the
// search went past the last entry, the word that it did.
inline constexpr std::string_view kFoundStrRefText = "StrRef %1";
inline constexpr std::string_view kWrappedText = " (went on from the first entry)";
inline constexpr std::string_view kNoMatchText = "No match";
// After a Replace All: %1 the entries changed.
inline constexpr std::string_view kReplacedEntriesText = "Entries replaced: %1";
inline constexpr std::string_view kSearchingProgress = "Searching:";
inline constexpr std::string_view kReplacingProgress = "Replacing:";
// The names of the changes, as undo and redo name them.
inline constexpr std::string_view kReplaceStepName = "Replace";
inline constexpr std::string_view kReplaceAllStepName = "Replace All";

} // namespace tlk::text
