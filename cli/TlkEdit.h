#pragma once

#include "Bytes.h"
#include "EditOperations.h"
#include "TextReplacement.h"
#include "TlkSearchReplace.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CodePage;
class TlkTable;

// How many arguments a tlk-edit operation option takes, or nothing when the
// option is no operation of tlk-edit.
std::optional<std::size_t> tlkOperationArgCount(std::string_view option);

// An operation of tlk-edit checked and ready to run.
struct TlkEdit {
    enum class Kind { SetText, SetSound, SetDuration, Clear, Replace, Append };
    Kind kind = Kind::SetText;
    std::string spelled; // the option and its arguments, for messages
    int strRef = 0;      // the largest int for a number past any StrRef
    Bytes value;         // the text, sound reference or duration set
    std::string file;    // the talk table appended
    std::optional<TextReplacement> replacement;
    TlkField field = TlkField::Text;
};

// Checks the operations before any file is read. Throws CliError naming the
// operation when an argument is missing, a StrRef is not a decimal number, a
// text or sound reference cannot be stored in the code page, a sound
// reference is longer than 16 bytes or holds a zero byte, a duration is
// refused as the record dialog refuses it (with "." as decimal separator),
// a regular expression does not compile, or options for a --replace have
// none after them.
std::vector<TlkEdit> parseTlkEdits(const std::vector<EditOperationArgs>& operations, const CodePage& page);

// Runs the operation as the editor does; returns how many entries a
// --replace changed. A StrRef may be the entry count (a new last entry),
// not beyond. Throws CliError naming the file, the operation and the entry
// when the StrRef is beyond that, a replacement is refused or an appended
// table cannot be read or does not fit; nothing has changed then.
std::optional<std::size_t> applyTlkEdit(TlkTable& doc, const TlkEdit& edit, const std::string& path);
