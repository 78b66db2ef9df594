/*
 * Checks JSON talk table entries one at a time and passes each entry that passes to the table
 * builder. add first settles the StrRef: the given one, or next_ when "strref" is left out. It
 * then encodes the text, sound and duration cells through the code page, tests the sound reference
 * and the duration, and pads any gap with blank entries before appending the record. next_ moves
 * on only when an entry is accepted. A refusal stores its message, prefixed with the entry's
 * place, in error_ and returns false.
 */
#include "TlkEntryChecker.h"

#include "CodePage.h"
#include "JsonReader.h"
#include "NumberText.h"
#include "SoundReference.h"
#include "TlkFormat.h"
#include "TlkOperations.h"

namespace {

constexpr char kSeparator = '.';

} // namespace

bool TlkEntryChecker::fail(const TlkJsonEntry& entry, const std::string& message)
{
    error_ = entryPlace(entry.index) + message;
    return false;
}

bool TlkEntryChecker::encode(const TlkJsonEntry& entry, TlkJsonEntry::Key k, Bytes& out)
{
    std::string problem;
    if (encodeJsonText(entry.cells[k], page_, out, problem)) return true;
    return fail(entry, std::string("\"") + TlkJsonEntry::kKeyNames[k] + "\" " + problem);
}

bool TlkEntryChecker::add(const TlkJsonEntry& entry)
{
    // Without a "strref" key the entry takes next_; for example, after an entry at StrRef 9 the
    // next one is 10.
    std::uint64_t strref = next_;
    if (entry.has(TlkJsonEntry::StrRef)) {
        strref = entry.strref;
        if (strref < next_)
            return fail(entry, "\"strref\" " + std::to_string(strref) + " is below the next StrRef " +
                                   std::to_string(next_) + "; StrRefs must rise from entry to entry");
        if (strref > tlk::kMaxStrRef)
            return fail(entry, "\"strref\" " + std::to_string(strref) + " is above 16777215, the largest StrRef");
    } else if (strref > tlk::kMaxStrRef) {
        return fail(entry, "a talk table holds at most 16777216 entries");
    }
    TlkRecord record;
    if (!encode(entry, TlkJsonEntry::Text, record.text) || !encode(entry, TlkJsonEntry::Sound, record.sound) ||
        !encode(entry, TlkJsonEntry::Duration, record.duration))
        return false;
    if (std::optional<std::string> problem = soundReferenceProblem(record.sound))
        return fail(entry, "\"sound\" " + *problem);
    // The record dialog's own check: a number beyond single precision is
    // refused too, never stored as infinity.
    if (checkDuration(record.duration, kSeparator))
        return fail(entry, "\"duration\": '" + printable(entry.cells[TlkJsonEntry::Duration]) +
                               "' is not a valid floating point value");

    // A jump from next_ 5 to strref 8 adds blank entries 5, 6 and 7, and the record then lands at
    // 8.
    if (strref > next_) builder_.appendBlank(std::uint32_t(strref - next_));
    builder_.append(std::move(record));
    next_ = strref + 1;
    return true;
}
