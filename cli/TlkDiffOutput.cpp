/*
 * Renders a TlkDiff of two talk tables as text lines or as a JSON array, both in the same order.
 * For each changed entry, every field set in its fields mask gives one line or object, in text,
 * sound, duration order. Then the entries from countA up to countB come as added, read from B, and
 * those from countB up to countA as removed, read from A. Only one of those two ranges can hold
 * entries, since a loop from the larger count to the smaller runs no times.
 */
#include "TlkDiffOutput.h"

#include "DisplayText.h"
#include "JsonOutput.h"
#include "NumberText.h"
#include "TlkDiff.h"

#include <cstdio>

namespace {

// The order of fields within one changed entry. Each is a bit tested against Change::fields.
constexpr TlkField kFields[] = {TlkTextField, TlkSoundField, TlkDurationField};

const char* fieldName(TlkField field)
{
    // Any field that is neither text nor sound is named "duration".
    return field == TlkTextField ? "text" : field == TlkSoundField ? "sound" : "duration";
}

std::string bitsText(std::uint32_t bits)
{
    char text[16];
    // %08X pads to eight upper-case hex digits, so bits 255 print as "0x000000FF".
    std::snprintf(text, sizeof text, "0x%08X", unsigned(bits));
    return text;
}

// A field as the text diff shows it. Durations whose texts agree although
// their bits differ (NaNs, minus zero) show their bits too.
std::string shown(const TlkFile& file, std::uint32_t i, TlkField field, const TlkFile& other, const DiffStyle& style)
{
    if (field == TlkTextField) return quotedText(file.text(i), style.page);
    if (field == TlkSoundField) return quotedText(file.sound(i), style.page);
    // An entry without a duration shows "none" rather than an empty text.
    if (!file.hasDuration(i)) return "none";
    std::string text = durationText(file, i);
    // Each side is shown against the other (A with B, then B with A), so when the texts agree both
    // sides get their bits and the two differ visibly.
    if (other.hasDuration(i) && durationText(other, i) == text) text += " (bits " + bitsText(file.durationBits(i)) + ")";
    return text;
}

std::string entryText(const TlkFile& file, std::uint32_t i, const DiffStyle& style)
{
    std::string out = quotedText(file.text(i), style.page) + ", sound " + quotedText(file.sound(i), style.page);
    // Used for added and removed entries, which show all three fields at once instead of one line
    // per field.
    out += ", duration " + (file.hasDuration(i) ? durationText(file, i) : std::string("none"));
    return out;
}

} // namespace

std::string durationText(const TlkFile& file, std::uint32_t i)
{
    if (!file.hasDuration(i)) return {};
    // Printed with "." as the decimal separator.
    return floatToDurationText(tlk::bitsToFloat(file.durationBits(i)), '.');
}

std::string tlkDiffText(const TlkFile& a, const TlkFile& b, const TlkDiff& diff, const DiffStyle& style)
{
    std::string out;
    for (const TlkDiff::Change& change : diff.changed) {
        for (TlkField field : kFields) {
            if (!(change.fields & field)) continue;
            out += style.place("StrRef " + std::to_string(change.strRef)) + " " + fieldName(field) + ": " +
                   style.old(shown(a, change.strRef, field, b, style)) + " -> " +
                   style.now(shown(b, change.strRef, field, a, style)) + "\n";
        }
    }
    // With countA 10 and countB 12, StrRefs 10 and 11 are listed as added, and the removed loop
    // below runs no times.
    for (std::uint32_t i = diff.countA; i < diff.countB; ++i)
        out += style.place("StrRef " + std::to_string(i)) + " added: " + style.now(entryText(b, i, style)) + "\n";
    for (std::uint32_t i = diff.countB; i < diff.countA; ++i)
        out += style.place("StrRef " + std::to_string(i)) + " removed: " + style.old(entryText(a, i, style)) + "\n";
    return out;
}

void writeTlkDiffJson(const TlkFile& a, const TlkFile& b, const TlkDiff& diff, JsonOutput& out)
{
    // Tracks whether any object has been written yet. begin opens the array before the first
    // object and puts a comma before each later one. The close below gives "[]" when nothing was
    // written, so an empty diff is still a valid array.
    bool first = true;
    auto begin = [&](const char* change, std::uint32_t strRef) {
        out.raw(first ? "[\n{\"change\": \"" : ",\n{\"change\": \"");
        first = false;
        out.raw(change);
        out.raw("\", \"strref\": ");
        out.number(strRef);
    };
    // Writes one key of the current object. A duration is a JSON string of durationText, or null
    // when the entry has none.
    auto value = [&](const char* name, const TlkFile& file, std::uint32_t i, TlkField field) {
        out.raw(", \"");
        out.raw(name);
        out.raw("\": ");
        if (field == TlkTextField) out.string(file.text(i));
        else if (field == TlkSoundField) out.string(file.sound(i));
        else if (!file.hasDuration(i)) out.raw("null");
        else out.string(durationText(file, i));
    };
    for (const TlkDiff::Change& change : diff.changed) {
        for (TlkField field : kFields) {
            if (!(change.fields & field)) continue;
            begin("entry", change.strRef);
            out.raw(", \"field\": \"");
            out.raw(fieldName(field));
            out.raw("\"");
            value("old", a, change.strRef, field);
            value("new", b, change.strRef, field);
            out.raw("}");
        }
    }
    // One object per added or removed entry, with all three fields keyed by their field names.
    auto entries = [&](const char* change, const TlkFile& file, std::uint32_t from, std::uint32_t to) {
        for (std::uint32_t i = from; i < to; ++i) {
            begin(change, i);
            for (TlkField field : kFields) value(fieldName(field), file, i, field);
            out.raw("}");
        }
    };
    entries("entry-added", b, diff.countA, diff.countB);
    entries("entry-removed", a, diff.countB, diff.countA);
    out.raw(first ? "[]\n" : "\n]\n");
}
