/*
 * Turns the talk-table edit operations from the command line into TlkEdit values, then applies
 * them to a TlkTable one at a time. parseTlkEdits checks each operation against kOperations. The
 * flags with no kind are gathered into ReplaceOptions; the next --replace takes them and then
 * clears them. Texts, sound references and durations are encoded and checked while parsing.
 * applyTlkEdit then only has to reach the entry and store the value, and it returns a count only
 * for --replace.
 */
#include "TlkEdit.h"

#include "CliError.h"
#include "FileError.h"
#include "JsonReader.h"
#include "ReplaceOperation.h"
#include "SearchErrors.h"
#include "SoundReference.h"
#include "TlkTable.h"
#include "TlkFile.h"
#include "TlkFormat.h"
#include "TlkOperations.h"
#include "TlkReplaceStep.h"

#include <stdexcept>

namespace {

// Durations on the command line, as in the JSON files, use ".".
constexpr char kSeparator = '.';

// A row of kOperations: the option as typed, its arguments as the usage names them, and the edit
// it makes. A missing kind marks a flag that only shapes the next --replace.
struct Operation {
    std::string_view option;
    std::string_view args; // as the usage names them
    std::optional<TlkEdit::Kind> kind; // nothing for the options of --replace
};

constexpr Operation kOperations[] = {
    {"--set-text", "STRREF TEXT", TlkEdit::Kind::SetText},
    {"--set-sound", "STRREF REF", TlkEdit::Kind::SetSound},
    {"--set-duration", "STRREF SECONDS", TlkEdit::Kind::SetDuration},
    {"--clear", "STRREF", TlkEdit::Kind::Clear},
    {"--replace", "FIND REPLACEMENT", TlkEdit::Kind::Replace},
    {"--append", "TLK", TlkEdit::Kind::Append},
    {"--regex", "", std::nullopt},
    {"--match-case", "", std::nullopt},
    {"--whole-cell", "", std::nullopt},
    {"--sound", "", std::nullopt},
};

Bytes encoded(const std::string& utf8, std::string_view name, const CodePage& page, const std::string& spelled)
{
    Bytes bytes;
    std::string problem;
    // The UTF-8 argument is encoded through the code page. A text it cannot hold is refused with
    // the operation and the argument's name, such as TEXT or REF.
    if (!encodeJsonText(utf8, page, bytes, problem)) throw CliError(spelled + ": " + std::string(name) + " " + problem);
    return bytes;
}

// The value of a --set-... operation, checked as the record dialog checks it.
Bytes setValue(const EditOperationArgs& given, TlkEdit::Kind kind, const CodePage& page, const std::string& spelled)
{
    // args[0] is the STRREF, which is parsed separately; args[1] is the value to store.
    const std::string& arg = given.args[1];
    if (kind == TlkEdit::Kind::SetText) return encoded(arg, "TEXT", page, spelled);
    if (kind == TlkEdit::Kind::SetSound) {
        Bytes sound = encoded(arg, "REF", page, spelled);
        // The sound reference is checked on the encoded bytes, the same bytes that will be stored.
        if (std::optional<std::string> problem = soundReferenceProblem(sound)) throw CliError(spelled + ": REF " + *problem);
        return sound;
    }
    // A check that reports a problem refuses the value. Otherwise the duration is kept as the text
    // given, with "." as separator.
    if (checkDuration(arg, kSeparator))
        throw CliError(spelled + ": SECONDS '" + printable(arg) + "' is not a valid floating point value");
    return arg;
}

// An existing entry, or the entry count (a new last entry, added blank).
void reachEntry(TlkTable& doc, const TlkEdit& edit, const std::string& path)
{
    const std::uint32_t count = doc.count();
    // With 10 entries, StrRefs 0 to 9 are edited in place, 10 adds one blank entry, and 11 is
    // refused as "has StrRefs 0 to 9".
    if (std::uint32_t(edit.strRef) < count) return;
    const std::string place = path + ": " + edit.spelled + ": StrRef " + std::to_string(edit.strRef);
    // The full-table check comes before the range check, so a table already at its most entries
    // refuses even StrRef equal to the count.
    if (count >= tlk::kMaxEntries)
        throw CliError(place + " cannot be added: the table holds 16777216 entries, the most a talk table holds");
    if (std::uint32_t(edit.strRef) > count) {
        const std::string range = count == 0 ? "has no entries" : "has StrRefs 0 to " + std::to_string(count - 1);
        throw CliError(place + " is beyond the table's end: the table " + range + ", and StrRef " +
                       std::to_string(count) + " adds an entry");
    }
    doc.appendBlank(1);
}

std::size_t replaceAll(TlkTable& doc, const TlkEdit& edit, const std::string& path)
{
    std::vector<TlkEntryEdit> edits;
    try {
        // A search the replacement cannot run becomes a CliError naming the file and the
        // operation.
        edits = replaceAllInTlk(doc, edit.field, *edit.replacement);
    } catch (const SearchError& e) {
        throw CliError(path + ": " + edit.spelled + ": " + e.what());
    }
    if (edits.empty()) refuseUnholdableReplacement(*edit.replacement, path + ": " + edit.spelled);
    // As the editor's Replace All; the step it makes is not kept.
    applyEntryEdits(doc, edit.field, edits, kSeparator, edit.spelled);
    return edits.size();
}

void append(TlkTable& doc, const TlkEdit& edit, const std::string& path)
{
    std::shared_ptr<const TlkFile> file;
    try {
        // Read failures and format errors of the appended file become CliError prefixed with the
        // operation as spelled.
        file = ReadTlk(edit.file);
    } catch (const FileError& e) {
        throw CliError(edit.spelled + ": " + e.what());
    } catch (const TlkFormatError& e) {
        throw CliError(edit.spelled + ": " + e.what());
    }
    try {
        // The file's entries go after the current last entry. A length_error from appending is
        // reported with the edited file's path.
        appendTlk(doc, std::move(file), doc.count());
    } catch (const std::length_error& e) {
        throw CliError(path + ": " + edit.spelled + ": " + e.what());
    }
}

} // namespace

std::optional<std::size_t> tlkOperationArgCount(std::string_view option)
{
    return operationArgCount(kOperations, option);
}

std::vector<TlkEdit> parseTlkEdits(const std::vector<EditOperationArgs>& operations, const CodePage& page)
{
    std::vector<TlkEdit> edits;
    ReplaceOptions options;
    for (const EditOperationArgs& given : operations) {
        TlkEdit edit;
        // Spelled first, so even a malformed operation is named in its error.
        edit.spelled = spellOperation(given);
        const Operation& o = checkedOperation(kOperations, given, edit.spelled);
        // A flag of --replace is gathered into options and makes no edit of its own. The flags
        // given before a --replace apply to it.
        if (options.take(given)) continue;
        edit.kind = *o.kind;
        switch (edit.kind) {
        case TlkEdit::Kind::Replace:
            // The gathered flags are put in front of the spelling so errors show them. Options are
            // then reset, so the next --replace starts without them.
            edit.spelled = options.spelled + edit.spelled;
            edit.replacement = makeReplacement(given, options, page, edit.spelled);
            // --sound makes the replacement work on sound references instead of texts.
            edit.field = options.sound ? TlkField::Sound : TlkField::Text;
            options = {};
            break;
        case TlkEdit::Kind::Append:
            edit.file = given.args[0];
            break;
        case TlkEdit::Kind::Clear:
            edit.strRef = requireNumber(given.args[0], "STRREF", edit.spelled);
            break;
        default:
            edit.strRef = requireNumber(given.args[0], "STRREF", edit.spelled);
            edit.value = setValue(given, edit.kind, page, edit.spelled);
            break;
        }
        edits.push_back(std::move(edit));
    }
    // Flags that no --replace followed are handed to requireNoOptionsLeft.
    requireNoOptionsLeft(options);
    return edits;
}

std::optional<std::size_t> applyTlkEdit(TlkTable& doc, const TlkEdit& edit, const std::string& path)
{
    switch (edit.kind) {
    case TlkEdit::Kind::Replace:
        return replaceAll(doc, edit, path);
    case TlkEdit::Kind::Append:
        append(doc, edit, path);
        return std::nullopt;
    case TlkEdit::Kind::Clear:
        reachEntry(doc, edit, path);
        // Clearing writes a default record over every field. Reaching the entry first means StrRef
        // equal to the count adds an entry and leaves it blank.
        doc.setRecord(std::uint32_t(edit.strRef), TlkRecord{});
        return std::nullopt;
    default:
        break;
    }
    reachEntry(doc, edit, path);
    // The stored record is read with durations as "." text, and only the chosen field is replaced,
    // so the other two keep their values when written back.
    TlkRecord record = doc.record(std::uint32_t(edit.strRef), kSeparator);
    (edit.kind == TlkEdit::Kind::SetText ? record.text : edit.kind == TlkEdit::Kind::SetSound ? record.sound : record.duration) =
        edit.value;
    doc.setRecord(std::uint32_t(edit.strRef), std::move(record));
    return std::nullopt;
}
